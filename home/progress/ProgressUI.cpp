/*
 * Drives both layouts of the progress screen at once: choosing a tab restyles the buttons and
 * panels of the two layouts, closes the side panel and sends a request through ProgressController.
 * The answer comes back through a CallBack_ method, which writes the same values into each
 * layout's objects. levelbadgeObjList and leaderBoardItemList are only read here, so they must be
 * filled before the matching callback runs. Awake has to come before the first badge build,
 * because it records the container heights that each build starts from.
 */
#include "home/progress/ProgressUI.h"

#include <stdexcept>
#include <utility>

#include "account/SocialPointTiers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/MoveTo.h"
#include "foundation/OrientationTwin.h"
#include "foundation/SidePanelSwipes.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "home/progress/ProgressController.h"
#include "home/progress/ProgressModel.h"
#include "widgets/FireDayTiers.h"

using engine::Button;
using engine::Color;
using engine::Image;
using engine::PreferenceStore;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;
using WC = WendroConstants;

namespace {

constexpr const char* YourProgress = "Your Progress";
constexpr const char* LeaderBoard = "Leader Board";
// The one child of a level-badge container that stays when its badges are built again.
constexpr std::string_view ProgressPanelName = "ProgressPanel";
// Leaderboard rows: row i at (0, RowTop - step * i), the content 25 + step * (i + 1) high.
constexpr float RowTop = -50;
// With the step of 70, three rows sit at y = -50, -120 and -190, and the content is 25 + 70 * 3 =
// 235 high.
constexpr float RowMargin = 25;
constexpr float RowStepL = 70;
constexpr float RowStepP = 50;

// A null row, a missing child and a child without the component all give null, so callers need to
// test only the result.
template <class T>
T* ComponentOf(SceneObject* row, std::string_view child)
{
    SceneObject* object = row ? row->FindChild(child) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

// A tab button's label: its "Text" child.
Text* LabelOf(Button* button) { return button ? ComponentOf<Text>(&button->Owner(), "Text") : nullptr; }

// Only y changes; the width is read back and written again as it was.
void SetHeight(SceneObject& content, float height) { content.Rect().SetSizeDelta({content.Rect().SizeDelta().x, height}); }

SceneObject* CopyOf(SceneObject& rowTemplate, SceneObject& content)
{
    engine::Engine::ConstructionScope scope(engine::Engine::Current());
    SceneObject& row = SceneObject::Instantiate(rowTemplate, &content);
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    row.SetActive(true);
    return &row;
}

} // namespace

void ProgressUI::Awake()
{
    // Each request is registered under the tag it is also sent with. That tag is what
    // InvalidAccessTokenForService receives, so the two must stay the same for the right request
    // to be repeated after a renewal.
    renewal.Repeat(ProgressController::ProgressDataTag, "GetProgressDataAPICall", engine::Bind(this, &ProgressUI::GetProgressDataAPICall));
    renewal.Repeat(ProgressController::LeaderboardDataTag, "GetLeaderboardDataAPICall", engine::Bind(this, &ProgressUI::GetLeaderboardDataAPICall));
    // The heights the scene gives the level badges' containers: each build starts from them.
    if (SceneObject* content = levelBadgeContentL.Get())
        m_levelBadgeHeightL = content->Rect().SizeDelta().y;
    if (SceneObject* content = levelBadgeContentP.Get())
        m_levelBadgeHeightP = content->Rect().SizeDelta().y;
}

void ProgressUI::Start()
{
    // At start the panel is put in its open place directly, without the slide that MovePanel
    // makes, and the button that would open it is hidden to match.
    if (SceneObject* panel = swipePanelForPortrait.Get())
        panel->Rect().SetLocalPosition(SidePanelOpen);
    if (SceneObject* button = swipeBtn.Get())
        button->SetActive(false);
    // One of three things happens: without a network there is an alert and no request, with an
    // empty token the renewal comes first, and otherwise the request goes out at once.
    if (!WendroCommon::IsNetworkReachable())
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
    else if (WC::ACCESS_TOKEN.empty())
        InvalidAccessTokenForService(ProgressController::ProgressDataTag); // renews, then asks 2 s later
    else
        GetProgressDataAPICall();
    // Runs in all three cases, so the progress tab is selected even when nothing could be
    // requested.
    ProgressBtnHightedByDefault();
}

void ProgressUI::Update()
{
    // Swipes go through the same handlers as the buttons, which keeps the panel and swipeBtn in
    // step whichever way the user moves it.
    FollowSwipes([this] { SwipeLeftBtnClick(); }, [this] { SwipeRightBtnClick(); });
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

void ProgressUI::ValidAccessTokenRetrieve() { renewal.ValidAccessTokenRetrieve(); }

void ProgressUI::InvalidAccessTokenForService(const std::string& serviceName) { renewal.InvalidAccessTokenForService(serviceName); }

void ProgressUI::GetProgressDataAPICall()
{
    // The learning path is read from the preferences on each call, so a repeated request uses the
    // path stored at that moment.
    if (auto* controller = GetComponent<ProgressController>())
        controller->GetProgressDataAPI(PreferenceStore::Shared().GetInt(WC::USER_LEARNING_PATH), ProgressController::ProgressDataTag);
}

void ProgressUI::GetLeaderboardDataAPICall()
{
    if (auto* controller = GetComponent<ProgressController>())
        controller->GetLeaderboardDataAPI(ProgressController::LeaderboardDataTag);
}

// -- Tabs and the side panel ------------------------------------------------------

void ProgressUI::ProgressBtnHightedByDefault()
{
    // Everything is deselected before one tab is selected; without this the other tab's panel
    // would stay visible beneath or beside the chosen one.
    AllBtnnDeselect();
    SelectIndivitualPanel(progessBtnL.Get(), progessPanelL.Get());
    SelectIndivitualPanel(progessBtnP.Get(), progessPanelP.Get());
    if (Text* title = progressTitleTextForP.Get())
        title->text = YourProgress;
}

void ProgressUI::AllBtnnDeselect()
{
    DeselectIndivitualPanel(progessBtnL.Get(), progessPanelL.Get());
    DeselectIndivitualPanel(leaderboardBtnL.Get(), leaderboardPanelL.Get());
    DeselectIndivitualPanel(progessBtnP.Get(), progessPanelP.Get());
    DeselectIndivitualPanel(leaderboardBtnP.Get(), leaderboardPanelP.Get());
}

// Background, label and panel are handled independently: a null button still lets the panel be
// shown, and a button without an Image still gets its label recoloured.
void ProgressUI::SelectIndivitualPanel(Button* button, SceneObject* panel)
{
    if (Image* background = button ? button->GetComponent<Image>() : nullptr)
        background->color = selectBtnColor;
    if (Text* label = LabelOf(button))
        label->color = Color::White();
    if (panel)
        panel->SetActive(true);
}

void ProgressUI::DeselectIndivitualPanel(Button* button, SceneObject* panel)
{
    if (Image* background = button ? button->GetComponent<Image>() : nullptr)
        background->color = deselectBtnColor;
    if (Text* label = LabelOf(button))
        label->color = Color::Black();
    if (panel)
        panel->SetActive(false);
}

void ProgressUI::ProgressBtnClick()
{
    // The tab changes before the request is sent, so the panel shows its earlier scores until
    // CallBack_ProgressDataAPICall writes new ones.
    ProgressBtnHightedByDefault();
    SwipeLeftBtnClick();
    GetProgressDataAPICall();
}

void ProgressUI::LeaderboardBtnClick()
{
    AllBtnnDeselect();
    SelectIndivitualPanel(leaderboardBtnL.Get(), leaderboardPanelL.Get());
    SelectIndivitualPanel(leaderboardBtnP.Get(), leaderboardPanelP.Get());
    SwipeLeftBtnClick();
    if (Text* title = progressTitleTextForP.Get())
        title->text = LeaderBoard;
    GetLeaderboardDataAPICall();
}

// The slide starts from where the panel stands now, not from a fixed end. From open to closed it
// covers 220 units in 0.25 seconds.
void ProgressUI::MovePanel(Vec2 to)
{
    if (SceneObject* panel = swipePanelForPortrait.Get())
        StartTask(MoveTo(panel->Rect().LocalPosition(), to, SidePanelMove, panel));
}

void ProgressUI::SwipeLeftBtnClick()
{
    MovePanel(SidePanelClosed);
    // The button changes at once, while the panel is still sliding.
    if (SceneObject* button = swipeBtn.Get())
        button->SetActive(true);
}

void ProgressUI::SwipeRightBtnClick()
{
    MovePanel(SidePanelOpen);
    if (SceneObject* button = swipeBtn.Get())
        button->SetActive(false);
}

// The result of the load is dropped on purpose; nothing on this screen waits for it.
void ProgressUI::BackBtnClick() { (void)engine::Engine::Current().Scenes().LoadSceneAsync(WC::DASHBOARD_SCENE); }

// -- The progress tab --------------------------------------------------------------

void ProgressUI::CallBack_ProgressDataAPICall(int reviewScore, int socialScore, int pathScore, int readingScore, int writingScore, int listeningScore,
    int speakingScore, int totalScore, int fireDays, int socialPoints)
{
    // Pairs each score with its label in both layouts. The social label takes socialScore, while
    // socialPoints goes only to the badges below.
    const std::pair<OrientationTwin<Text>, int> scores[] = {
        {{reviewScoreTextL.Get(), reviewScoreTextP.Get()}, reviewScore},
        {{pathScoreTextL.Get(), pathScoreTextP.Get()}, pathScore},
        {{readingTextL.Get(), readingTextP.Get()}, readingScore},
        {{writingTextL.Get(), writingTextP.Get()}, writingScore},
        {{listeningTextL.Get(), listeningTextP.Get()}, listeningScore},
        {{speakingTextL.Get(), speakingTextP.Get()}, speakingScore},
        {{totalScoreTextL.Get(), totalScoreTextP.Get()}, totalScore},
        {{socialPointTextL.Get(), socialPointTextP.Get()}, socialScore},
    };
    for (const auto& [labels, score] : scores)
        labels.SetText(std::to_string(score));
    SetReviewBtnProperImage_BaseOnFireDays(fireDays);
    SetPathIcon();
    BadgesSetup(fireDays, socialPoints);
}

void ProgressUI::SetReviewBtnProperImage_BaseOnFireDays(int fireDays)
{
    std::shared_ptr<engine::Sprite> picture;
    // Uses the same tier lookup as the fire badges, so picture and badges agree. Unlike the
    // badges, the picture is also set for 0 or fewer days.
    switch (FireDayTiers::For(fireDays)) {
    case Tier::ultra: picture = ultraRevwSpt; break;
    case Tier::high: picture = highRevwSpt; break;
    case Tier::medium: picture = mediumRevwSpt; break;
    case Tier::low: picture = lowRevwSpt; break;
    case Tier::dead: picture = deadRevwSpt; break;
    }
    OrientationTwin<Image> {reviewIconL.Get(), reviewIconP.Get()}.Each([&](Image& image) { image.SetSprite(picture); });
}

void ProgressUI::SetPathIcon()
{
    // The address comes from the preferences, not from the progress answer, so the icon follows
    // whatever address was stored last.
    const std::string address = PreferenceStore::Shared().GetString(WC::USER_LEARNING_PATH_IMG_URL);
    ImgSetupFromURL(pathIconP.Get(), address);
    ImgSetupFromURL(pathIconL.Get(), address);
}

void ProgressUI::ImgSetupFromURL(Image* image, std::string_view address)
{
    auto* model = GetComponent<ProgressModel>();
    if (!image || !model)
        return;
    // The exception is caught here, for each picture, so that one bad address does not stop the
    // loops in LevelBadges and LeaderboardRows halfway. Other exception types still pass through.
    try {
        model->WebServiceCallGETForTexture(image, address);
    } catch (const std::invalid_argument&) {
        engine::Log::Warning("ProgressUI: a picture address that is not absolute is not loaded");
    }
}

void ProgressUI::BadgesSetup(int fireDays, int socialPoints)
{
    if (fireDays >= 1) {
        const Tier reached = FireDayTiers::For(fireDays);
        const std::pair<Tier, OrientationTwin<Image>> fires[] = {
            {Tier::ultra, {ultraBadgeImgL.Get(), ultraBadgeImgP.Get()}},
            {Tier::high, {highBadgeImgL.Get(), highBadgeImgP.Get()}},
            {Tier::medium, {mediumBadgeImgL.Get(), mediumBadgeImgP.Get()}},
            {Tier::low, {lowBadgeImgL.Get(), lowBadgeImgP.Get()}},
            {Tier::dead, {deadBadgeImgL.Get(), deadBadgeImgP.Get()}},
        };
        // Relies on the order of the Tier values: if medium is reached, every tier whose value is
        // not above medium's is lit and the rest get inactiveColor. Reordering the enum would
        // change which badges light up.
        for (const auto& [tier, badge] : fires)
            badge.SetColor(tier <= reached ? activeColor : inactiveColor);
    }
    if (socialPoints >= 0) {
        const std::pair<int, OrientationTwin<Image>> socials[] = {
            {5, {social_5_badgeL.Get(), social_5_badgeP.Get()}},
            {100, {social_100_badgeL.Get(), social_100_badgeP.Get()}},
            {250, {social_250_badgeL.Get(), social_250_badgeP.Get()}},
            {1000, {social_1000_badgeL.Get(), social_1000_badgeP.Get()}},
            {5000, {social_5000_badgeL.Get(), social_5000_badgeP.Get()}},
        };
        // Each threshold is asked about on its own, so several badges can be lit together, and the
        // rule for reaching one stays in SocialPointTiers.
        for (const auto& [threshold, badge] : socials)
            badge.SetColor(SocialPointTiers::Reached(threshold, socialPoints) ? activeColor : inactiveColor);
    }
    // Both containers are built from the same list. The scale shrinks only the badge itself; the
    // distance between badges is LevelBadgeStep in either layout.
    LevelBadges(levelBadgeContentL.Get(), LevelBadgeFirstL, 1, m_levelBadgeHeightL);
    LevelBadges(levelBadgeContentP.Get(), LevelBadgeFirstP, LevelBadgeScaleP, m_levelBadgeHeightP);
}

void ProgressUI::LevelBadges(SceneObject* content, Vec2 first, float scale, float firstHeight)
{
    SceneObject* badgeTemplate = levelBadgeTemplate.Get();
    if (!content || !badgeTemplate)
        return;
    // Children are spared by name alone, so the panel in the scene must keep the name in
    // ProgressPanelName or it is removed with the old badges.
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        if (SceneObject* child = content->Child(i); child->Name() != ProgressPanelName)
            SceneObject::Destroy(child);
    // Back at the scene's height: otherwise each build would add its steps to the last one's.
    float height = firstHeight;
    for (std::size_t n = 0; n < levelbadgeObjList.size(); ++n) {
        const LevelbadgeObj& entry = levelbadgeObjList[n];
        SceneObject* badge = CopyOf(*badgeTemplate, *content);
        // Badges run downwards in list order: in the L layout the third one (n = 2) is at y = -520
        // - 80 * 2 = -680.
        badge->Rect().SetLocalPosition({first.x, first.y - LevelBadgeStep * static_cast<float>(n)});
        badge->Rect().SetLocalScale({scale, scale});
        Image* image = badge->GetComponent<Image>();
        if (!image)
            continue;
        // An entry without an address keeps the template's picture. The tint below is set on the
        // image itself, whether or not a picture is loaded.
        if (!entry.image_url.empty())
            ImgSetupFromURL(image, entry.image_url);
        image->color = entry.staus ? activeColor : inactiveColor;
        // The first five badges fit the scene's height. With seven, n = 5 and n = 6 each add 80,
        // so the container grows by 160.
        if (n >= LevelBadgesHeld)
            height += LevelBadgeStep;
    }
    SetHeight(*content, height);
}

// -- The leaderboard ---------------------------------------------------------------

void ProgressUI::CallBack_LeaderboardDataAPICall()
{
    LeaderboardRows(leaderBoardItemTemplateP.Get(), leaderBoardScrollViewContentP.Get(), RowStepP);
    LeaderboardRows(leaderBoardItemTemplateL.Get(), leaderBoardScrollViewContentL.Get(), RowStepL);
    // The label depends on the count alone: exactly one entry shows it, any other number hides it.
    OrientationTwin<SceneObject> {noFriendToShowLbL.Get(), noFriendToShowLbP.Get()}.SetActive(leaderBoardItemList.size() == 1);
}

void ProgressUI::LeaderboardRows(SceneObject* rowTemplate, SceneObject* content, float step)
{
    if (!rowTemplate || !content)
        return;
    // No child is spared here, unlike in the level badge containers, so the row template must not
    // be placed inside the content.
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        SceneObject::Destroy(content->Child(i));
    for (std::size_t n = 0; n < leaderBoardItemList.size(); ++n) {
        const LeaderboardItemObj& item = leaderBoardItemList[n];
        SceneObject* row = CopyOf(*rowTemplate, *content);
        row->Rect().SetLocalPosition({0, RowTop - step * static_cast<float>(n)});
        // Set again for every row, so the last one decides: two rows with the step of 50 end at 25
        // + 100 = 125.
        SetHeight(*content, RowMargin + step * static_cast<float>(n + 1));
        // A header uses the same template as a learner's row and takes a full step in the list.
        // All its children are hidden first and only HeaderTitle is switched back on, so the order
        // of these two steps matters.
        if (item.IsHeader()) {
            for (std::size_t c = 0; c < row->ChildCount(); ++c)
                row->Child(c)->SetActive(false);
            if (SceneObject* header = row->FindChild("HeaderTitle")) {
                if (SceneObject* title = header->Child(0))
                    if (auto* label = title->GetComponent<Text>())
                        label->text = item.leaderboard_headerName;
                header->SetActive(true);
            }
            // Skips the learner fields, whose children have just been hidden.
            continue;
        }
        // Each cell is looked up by its child's name, and one that is missing is left out without
        // affecting the others.
        if (auto* rank = ComponentOf<Text>(row, "SerialNoText"))
            rank->text = item.user_rank;
        if (auto* name = ComponentOf<Text>(row, "userNameText"))
            name->text = item.user_name;
        if (auto* points = ComponentOf<Text>(row, "PointText"))
            points->text = item.user_point + " Pts";
        // The picture is the mask's first child, found by position and not by name, so the order
        // of children in the template counts.
        SceneObject* mask = row->FindChild("userImgMask");
        SceneObject* picture = mask ? mask->Child(0) : nullptr;
        // Without an address the template's own picture stays on the row.
        if (Image* image = picture ? picture->GetComponent<Image>() : nullptr; image && !item.user_image_url.empty())
            ImgSetupFromURL(image, item.user_image_url);
    }
}
