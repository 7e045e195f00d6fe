/*
 * Turns the server's answers into the lists of levels and units and sends the player on to the
 * scene a tap asks for. The requests form a chain: the path details lead to the progress time and
 * the streak check, the streak check to the question of waiting reviews, and that answer builds
 * the level rows. Making the first level's row selects it when it is enabled, which builds the
 * unit rows; a tap on a level later takes the same path. Both layouts are filled together and
 * share currentLevelObj. The chosen ids reach the next scene through the preference store.
 */
#include "home/unitpath/LessonLearningPathUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LazyRows.h"
#include "engine/ui/Text.h"
#include "foundation/MoveTo.h"
#include "foundation/OrientationTwin.h"
#include "foundation/ScreenShape.h"
#include "foundation/SidePanelSwipes.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "home/unitpath/LessonLearningPathController.h"
#include "players/DailyStreakCheck.h"
#include "players/UnitMasteryTiers.h"
#include "widgets/FireDayTiers.h"
#include "widgets/ListRows.h"

using engine::Button;
using engine::Color;
using engine::Image;
using engine::PreferenceStore;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;
using WC = WendroConstants;

namespace {

// The steps go with the row templates of the scene: level rows are built there for steps of 80 and
// 70, and unit rows 148 and 90 high leave gaps of 12 and 10 within steps of 160 and 100. Change a
// step and the template's height together.
constexpr RowSpacing LevelRowsL {-40, 80, 0};
constexpr RowSpacing LevelRowsP {-35, 70, 0};
constexpr RowSpacing UnitRowsL {-140, 160, 60};
constexpr RowSpacing UnitRowsP {-75, 100, 25};

// Gives null when the row, the child or the component is missing, so callers test the result and
// skip that part of the row.
template <class T>
T* ComponentOf(SceneObject* row, std::string_view child)
{
    SceneObject* object = row ? row->FindChild(child) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

// The image that shows a level row's icon: the first child of its "ImageMask".
Image* LevelIconOf(SceneObject* row)
{
    SceneObject* mask = row ? row->FindChild("ImageMask") : nullptr;
    // The order in the scene matters: the icon is created before the round cut-out that lies over
    // it. With the two swapped, the level's picture would land on the cut-out.
    SceneObject* icon = mask ? mask->Child(0) : nullptr;
    return icon ? icon->GetComponent<Image>() : nullptr;
}

// The image of the side-panel button (its first child).
Image* SwipeIconOf(SceneObject* swipeButton)
{
    SceneObject* icon = swipeButton ? swipeButton->Child(0) : nullptr;
    return icon ? icon->GetComponent<Image>() : nullptr;
}

// A level row as not selected: white button, black label.
void ResetLevelRow(SceneObject& row)
{
    if (auto* image = ComponentOf<Image>(&row, "LevelBtn"))
        image->color = Color::White();
    if (auto* label = ComponentOf<Text>(&row, "LevelText"))
        label->color = Color::Black();
}

// A score as the row draws it.
float Clamped(int percentage) { return static_cast<float>(std::clamp(percentage, 0, 100)); }

} // namespace

void LessonLearningPathUI::Awake()
{
    // Names the call to repeat for this tag before Start can send the first request.
    renewal.Repeat(LessonLearningPathController::LessonPathDetailsTag, "GettingLessonPathDetailsFromServer",
        engine::Bind(this, &LessonLearningPathUI::GettingLessonPathDetailsFromServer));
}

void LessonLearningPathUI::Start()
{
    // Without a network the screen only alerts, and no request is sent from here. With a token at
    // hand the path details are asked for at once; without one, a token is asked for first.
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    if (!WC::ACCESS_TOKEN.empty()) {
        GettingLessonPathDetailsFromServer();
        return;
    }
    ValidAccessTokenRetrieve();
    // The delay is a fixed time that leaves room for the token to arrive; the call is not tied to
    // the renewal's outcome.
    Invoke("GettingLessonPathDetailsFromServer", TokenRenewalRetry::RepeatDelay, engine::Bind(this, &LessonLearningPathUI::GettingLessonPathDetailsFromServer));
}

void LessonLearningPathUI::Update()
{
    // The first action closes the side panel and the second opens it, the same two methods that
    // the dimmed area and the tab call.
    FollowSwipes([this] { SwipeLeftBtnClick(); }, [this] { SwipeRightBtnClick(); });
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

void LessonLearningPathUI::ValidAccessTokenRetrieve() { renewal.ValidAccessTokenRetrieve(); }

void LessonLearningPathUI::InvalidAccessTokenForService(const std::string& serviceName) { renewal.InvalidAccessTokenForService(serviceName); }

void LessonLearningPathUI::GettingLessonPathDetailsFromServer()
{
    if (auto* controller = GetComponent<LessonLearningPathController>())
        controller->GetLessonPathDetailsAPICall(LessonLearningPathController::LessonPathDetailsTag);
}

void LessonLearningPathUI::LessonLevelSetup()
{
    auto* controller = GetComponent<LessonLearningPathController>();
    if (!controller)
        return;
    // Neither request waits for the other. Only the streak check carries the chain on to the level
    // list.
    controller->GetProgressTimerAPICall(LessonLearningPathController::ProgressTimeTag);
    controller->GlobalFireServiceAPICall(DailyStreakCheck::GlobalFireTag);
}

void LessonLearningPathUI::CallBack_GlobalFireService_Complete()
{
    if (auto* controller = GetComponent<LessonLearningPathController>())
        controller->GetReviewHaveOrNotAPICall(DailyStreakCheck::ReviewHaveOrNotTag);
}

void LessonLearningPathUI::CallBack_ReviewHaveOrNotService_Complete(bool isReviewBtnWillShow, bool, int fireDay)
{
    // The second flag plays no part: it is unnamed here, passed on as false and ignored by
    // ReviewBtnSetup too.
    ReviewBtnSetup(isReviewBtnWillShow, false, fireDay);
}

void LessonLearningPathUI::ReviewBtnSetup(bool reviewShown, bool, int fireDays)
{
    for (Image* icon : {reviewImgL.Get(), reviewImgP.Get()}) {
        // The reference is to the picture, but the button sits on its parent, so the tap is
        // switched there.
        SceneObject* holder = icon ? icon->Owner().Parent() : nullptr;
        if (Button* button = holder ? holder->GetComponent<Button>() : nullptr)
            button->SetInteractable(reviewShown);
    }
    // When no review waits, the picture stays as it was, which at first is the dead tier set by
    // the scene.
    if (reviewShown)
        SetReviewBtnProperImage_BaseOnFireDays(fireDays);
    // The levels are built whether or not reviews wait; this is the step that first fills the
    // screen.
    LessonLearningLevelListSetup();
}

const std::shared_ptr<engine::Sprite>& LessonLearningPathUI::TierPicture(Tier tier) const
{
    // The dead tier leaves the switch and shares the final return, so every path gives back a
    // picture. The result refers to the member itself, not to a copy.
    switch (tier) {
    case Tier::ultra: return ultraRevwSpt;
    case Tier::high: return highRevwSpt;
    case Tier::medium: return mediumRevwSpt;
    case Tier::low: return lowRevwSpt;
    case Tier::dead: break;
    }
    return deadRevwSpt;
}

void LessonLearningPathUI::SetReviewBtnProperImage_BaseOnFireDays(int fireDay)
{
    const std::shared_ptr<engine::Sprite>& picture = TierPicture(FireDayTiers::For(fireDay));
    OrientationTwin<Image> {reviewImgL.Get(), reviewImgP.Get()}.Each([&](Image& image) { image.SetSprite(picture); });
}

void LessonLearningPathUI::LessonLearningLevelListSetup()
{
    // Each layout is filled if it has both its template and its list, no matter which one is
    // showing.
    if (SceneObject* rowTemplate = levelPanelTemplateL.Get(); rowTemplate && levelPanelScrollViewContentL)
        LevelRows(*rowTemplate, *levelPanelScrollViewContentL, ScreenLayout::Landscape);
    if (SceneObject* rowTemplate = levelPanelTemplateP.Get(); rowTemplate && levelPanelScrollViewContentP)
        LevelRows(*rowTemplate, *levelPanelScrollViewContentP, ScreenLayout::Portrait);
}

void LessonLearningPathUI::LevelRows(SceneObject& rowTemplate, SceneObject& content, ScreenLayout layout)
{
    // Old rows go before the list is sized and filled again. With five levels both lists are 5 *
    // 80 = 400 units high, although the portrait rows take only 5 * 70 = 350.
    DestroyRows(content);
    // The portrait list is as high as the landscape one: its rows are closer together.
    content.Rect().SetSizeDelta({0, LevelRowsL.step * static_cast<float>(lessonLevelList.size())});
    // The rows are made as they come into view, from the levels read now.
    engine::LazyRows::Of(content).Reset(lessonLevelList.size(),
        [this, levels = lessonLevelList, rowTemplate = engine::Handle<SceneObject>(rowTemplate), list = engine::Handle<SceneObject>(content), layout](
            std::size_t n) -> SceneObject* {
            // This can run long after LevelRows has returned, so the template and the list are
            // held by handles and tested here. The captured copy of the level list keeps index n
            // valid even if lessonLevelList is refilled.
            if (!rowTemplate || !list)
                return nullptr;
            return &LevelRow(static_cast<int>(n), levels[n], *rowTemplate, *list, layout);
        });
}

// Makes one row, fills it and wires its tap. Row 0 has a side effect: when its level is enabled it
// also becomes the selected level, and the unit lists are rebuilt.
SceneObject& LessonLearningPathUI::LevelRow(
    int i, const std::shared_ptr<const LessonLevelObject>& level, SceneObject& rowTemplate, SceneObject& content, ScreenLayout layout)
{
    const bool portrait = layout == ScreenLayout::Portrait;
    SceneObject* row = nullptr;
    {
        engine::Engine::ConstructionScope scope(engine::Engine::Current());
        row = &SceneObject::Instantiate(rowTemplate, &content);
        // The template is kept inactive so that it never shows; its copy has to be switched on.
        row->SetActive(true);
    }
    row->Rect().SetLocalPosition((portrait ? LevelRowsP : LevelRowsL).Position(static_cast<std::size_t>(i)));

    Text* label = ComponentOf<Text>(row, "LevelText");
    Button* button = ComponentOf<Button>(row, "LevelBtn");
    if (label)
        label->text = level->levelName;
    if (button && label) {
        const engine::Handle<Button> tapped = button;
        const engine::Handle<Text> name = label;
        const engine::Handle<SceneObject> list = &content;
        // Cleared first, so that one tap runs one handler.
        button->OnClick.Clear();
        // The level is shared and stays alive with the handler, while the row's parts are handles
        // that are tested at the tap. In portrait, choosing a level also closes the side panel.
        button->OnClick.Subscribe(*this, [this, level, tapped, name, list, portrait] {
            if (!tapped || !name || !list)
                return;
            LessonLearningUnitListSetup(level, *tapped, *name, *list);
            if (portrait)
                SwipeLeftBtnClick();
        });
    }
    auto* controller = GetComponent<LessonLearningPathController>();
    // A level without an icon address keeps the template's placeholder.
    if (Image* icon = LevelIconOf(row); icon && controller && level->levelIconUrl)
        controller->LevelImageSet(*icon, *level->levelIconUrl);
    // The value is text and is compared exactly: "False" locks the row, anything else leaves it
    // tappable. The mark below compares the level object itself, not its name, and leaves out row
    // 0, which is handled further down.
    if (level->levelEnable == "False") {
        if (button)
            button->SetInteractable(false);
        ResetLevelRow(*row);
    } else if (i > 0 && level == currentLevelObj && label) {
        // A row that comes into view for the level chosen in the other layout is marked too.
        if (auto* image = ComponentOf<Image>(row, "LevelBtn"))
            image->color = selectColor;
        label->color = Color::White();
    }
    // Only "True" selects the first level by itself. With any other value nothing is selected
    // here, and the units wait for a tap on a level.
    if (i == 0 && level->levelEnable == "True" && button && label) {
        // The tab asks for the picture by address as well, because the row's icon may still be the
        // placeholder when LessonLearningUnitListSetup copies it. If the icon is being downloaded,
        // the tab joins the images waiting for it.
        if (Image* swipeIcon = SwipeIconOf(swipeBtn.Get()); portrait && swipeIcon && controller && level->levelIconUrl)
            controller->LevelImageSet(*swipeIcon, *level->levelIconUrl);
        LessonLearningUnitListSetup(level, *button, *label, content);
    }
    return *row;
}

void LessonLearningPathUI::LessonLearningUnitListSetup(
    const std::shared_ptr<const LessonLevelObject>& level, Button& selectedButton, Text& selectedLabel, SceneObject& levelListContent)
{
    // Set before any rows are made, as LevelRow compares later rows with it and VillageBtnClick
    // takes the level id from it.
    currentLevelObj = level;
    // All rows are unmarked first, so the earlier choice need not be remembered.
    for (std::size_t i = 0; i < levelListContent.ChildCount(); ++i)
        ResetLevelRow(*levelListContent.Child(i));
    if (auto* image = selectedButton.GetComponent<Image>())
        image->color = selectColor;
    selectedLabel.color = Color::White();

    // The other layout's list: every row of the same name is marked too.
    SceneObject* other = (ScreenShape::IsWide() ? levelPanelScrollViewContentP : levelPanelScrollViewContentL).Get();
    // Only rows that exist already are reached; those made later mark themselves in LevelRow. If
    // the selection comes from making row 0 of the layout not showing, this is the same list as
    // above, and the mark just removed by the reset is put back.
    for (std::size_t i = 0; other && i < other->ChildCount(); ++i) {
        SceneObject& row = *other->Child(i);
        ResetLevelRow(row);
        auto* label = ComponentOf<Text>(&row, "LevelText");
        if (!label || label->text != selectedLabel.text)
            continue;
        if (auto* image = ComponentOf<Image>(&row, "LevelBtn"))
            image->color = selectColor;
        label->color = Color::White();
    }

    // The tab takes over whatever picture the selected row shows at this moment.
    if (Image* swipeIcon = SwipeIconOf(swipeBtn.Get()))
        if (Image* rowIcon = LevelIconOf(selectedButton.Owner().Parent()))
            swipeIcon->SetSprite(rowIcon->sprite);

    const bool empty = level->levelUnitList.empty();
    OrientationTwin<SceneObject> {noUnitLableObjL.Get(), noUnitLableObjP.Get()}.SetActive(empty);

    // Both layouts get the new level's units, so the two lists agree whichever is showing.
    UnitRows(level, unitPanelTemplateL.Get(), unitPanelScrollViewContentL.Get(), ScreenLayout::Landscape);
    UnitRows(level, unitPanelTemplateP.Get(), unitPanelScrollViewContentP.Get(), ScreenLayout::Portrait);
}

void LessonLearningPathUI::UnitRows(const std::shared_ptr<const LessonLevelObject>& level, SceneObject* rowTemplate, SceneObject* content, ScreenLayout layout)
{
    if (!rowTemplate || !content)
        return;
    DestroyRows(*content);
    const RowSpacing& spacing = layout == ScreenLayout::Portrait ? UnitRowsP : UnitRowsL;
    // The list scrolls to its last unit from the start (an empty one no further
    // than its margin); its rows are made as they come into view.
    content->Rect().SetSizeDelta({0, spacing.Height(level->levelUnitList.size())});
    // The shared level keeps its units alive for rows made later, even after another level has
    // been chosen. The spacing is copied into the function for the same reason.
    engine::LazyRows::Of(*content).Reset(level->levelUnitList.size(),
        [this, level, rowTemplate = engine::Handle<SceneObject>(rowTemplate), list = engine::Handle<SceneObject>(content), spacing](std::size_t n) -> SceneObject* {
            if (!rowTemplate || !list)
                return nullptr;
            engine::Engine::ConstructionScope scope(engine::Engine::Current());
            SceneObject& row = SceneObject::Instantiate(*rowTemplate, list.Get());
            row.SetActive(true);
            row.Rect().SetLocalPosition(spacing.Position(n));
            FillUnitRow(row, *level, level->levelUnitList[n]);
            return &row;
        });
}

void LessonLearningPathUI::FillUnitRow(SceneObject& row, const LessonLevelObject& level, const LessonLevelUnitObject& unit)
{
    if (auto* name = ComponentOf<Text>(&row, "UnitNameText"))
        name->text = unit.unitName;
    if (auto* title = ComponentOf<Text>(&row, "UnitTitleText"))
        title->text = unit.unitDescription;
    // The ids are copied because the handlers below outlive this call, and the unit and level come
    // in only as references.
    const std::string unitId = unit.unitId;
    const std::string levelId = level.levelId;
    // Review and village open once some of the unit is complete; at 0 percent only play can be
    // tapped.
    const bool started = unit.unitCompletePercentage > 0;
    if (auto* play = ComponentOf<Button>(&row, "PlayButton")) {
        play->OnClick.Clear();
        play->OnClick.Subscribe(*this, [this, unitId, levelId] { UnitDetailsScene(unitId, levelId); });
    }
    if (auto* review = ComponentOf<Button>(&row, "UnitReviewBtn")) {
        review->OnClick.Clear();
        review->OnClick.Subscribe(*this, [this, unitId, levelId] { UnitReviewExerciseScene(unitId, levelId); });
        SetUnitReviewIcon(*review, unit.allSkillPercentage);
        review->SetInteractable(started);
    }
    if (auto* village = ComponentOf<Button>(&row, "UnitVillageBtn")) {
        village->OnClick.Clear();
        village->OnClick.Subscribe(*this, [this, unitId, levelId] { UnitVillageBtnClick(unitId, levelId); });
        village->SetInteractable(started);
    }
    const std::pair<const char*, int> skills[] = {{"ReadingExerciseIcon", unit.readingPercentage}, {"WritingExerciseIcon", unit.writingPercentage},
        {"ListeningExerciseIcon", unit.listeningPercentage}, {"SpeakingExerciseIcon", unit.speakingPercentage}};
    // The score sets how solid the icon is, and never hides it: 0 gives 55/255, about 0.22, 50
    // gives 155/255, about 0.61, and 100 gives 255/255, fully opaque. Clamping keeps a score such
    // as 120 at 1.
    for (const auto& [child, score] : skills)
        if (auto* icon = ComponentOf<Image>(&row, child))
            icon->color = Color {1, 1, 1, (2 * Clamped(score) + 55) / 255};
    if (auto* progress = ComponentOf<Image>(&row, "UnitProgressImg")) {
        progress->type = Image::Type::Filled;
        // The fill runs from 0 to 1, so 45 percent becomes 0.45.
        progress->SetFillAmount(Clamped(unit.unitCompletePercentage) / 100);
    }
    if (SceneObject* lock = row.FindChild("UnitContainerLockImg")) {
        lock->SetActive(false);
        if (auto* button = lock->GetComponent<Button>()) {
            button->OnClick.Clear();
            button->OnClick.Subscribe(*this, &LessonLearningPathUI::LockUnitMessage);
        }
        // Only the exact text "False" shows the lock. The buttons under it keep their handlers,
        // since the lock lies over them and answers taps with the message.
        lock->SetActive(unit.unitEnable == "False");
    }
}

void LessonLearningPathUI::SetUnitReviewIcon(Button& unitReviewButton, int percentage)
{
    // Some percentages may have no tier; the button then keeps the picture that came with the
    // template.
    std::optional<Tier> tier = UnitMasteryTiers::For(percentage);
    if (!tier)
        return;
    if (auto* image = unitReviewButton.GetComponent<Image>())
        image->SetSprite(TierPicture(*tier));
}

void LessonLearningPathUI::LockUnitMessage() { WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_UNIT_LOCK)); }

// The load is asynchronous and its result is not used, so whatever the next scene needs must be
// stored before this call.
void LessonLearningPathUI::Open(std::string_view scene) { (void)engine::Engine::Current().Scenes().LoadSceneAsync(scene); }

void LessonLearningPathUI::UnitDetailsScene(const std::string& unitID, const std::string& levelID)
{
    PreferenceStore& preferences = PreferenceStore::Shared();
    // Both ids are written as one batch and committed before the scene opens, since Open takes
    // nothing but the scene's name.
    PreferenceStore::Batch batch(preferences);
    (void)preferences.SetString(WC::SELECTED_LEVEL_ID, levelID);
    (void)preferences.SetString(WC::SELECTED_UNIT_ID, unitID);
    (void)batch.Commit();
    Open(WC::LESSON_LEARNING_SCENE);
}

// Shares its scene with ReviewExerciseBtnClick. The flag tells the two apart: 1 here for one
// unit's review, 0 there for the general one.
void LessonLearningPathUI::UnitReviewExerciseScene(const std::string& unitID, const std::string& levelID)
{
    PreferenceStore& preferences = PreferenceStore::Shared();
    PreferenceStore::Batch batch(preferences);
    (void)preferences.SetInt(WC::IS_UNIT_REVEW_EXERCISE, 1);
    (void)preferences.SetString(WC::SELECTED_LEVEL_ID, levelID);
    (void)preferences.SetString(WC::SELECTED_UNIT_ID, unitID);
    (void)batch.Commit();
    Open(WC::REVIEW_EXERCISE_SCENE);
}

// Used by the village button of a unit row and, with no unit named, by the one in the top bar.
void LessonLearningPathUI::UnitVillageBtnClick(const std::string& unitID, const std::string& levelID)
{
    PreferenceStore& preferences = PreferenceStore::Shared();
    PreferenceStore::Batch batch(preferences);
    (void)preferences.SetString(WC::SELECTED_LEVEL_ID, levelID);
    (void)preferences.SetString(WC::SELECTED_UNIT_ID, unitID);
    (void)batch.Commit();
    Open(WC::FORUM_SCENE);
}

void LessonLearningPathUI::VillageBtnClick()
{
    // Until a level has been selected there is no level id to pass on.
    if (!currentLevelObj)
        return;
    UnitVillageBtnClick("", currentLevelObj->levelId);
}

void LessonLearningPathUI::ReviewExerciseBtnClick()
{
    (void)PreferenceStore::Shared().SetInt(WC::IS_UNIT_REVEW_EXERCISE, 0);
    // The stored level and unit ids are left as they are; only the flag changes.
    Open(WC::REVIEW_EXERCISE_SCENE);
}

void LessonLearningPathUI::ContinueBtnClick()
{
    // Continue goes back to the unit stored last; with none stored, the tap does nothing.
    if (PreferenceStore::Shared().GetString(WC::SELECTED_UNIT_ID).empty())
        return;
    Open(WC::LESSON_LEARNING_SCENE);
}

void LessonLearningPathUI::BackBtnClick() { Open(WC::DASHBOARD_SCENE); }

void LessonLearningPathUI::SwipeRightBtnClick()
{
    // The slide starts from where the panel is now, not from its closed place, so a swipe in the
    // middle of a move turns it round without a jump.
    if (SceneObject* panel = swipePanelForPortrait.Get())
        StartTask(MoveTo(panel->Rect().LocalPosition(), SidePanelOpen, SidePanelMove, panel));
    if (SceneObject* dim = panelForLockUnitScroll.Get())
        dim->SetActive(true);
    // The tab is hidden while the panel is open; closing is left to a swipe, the dimmed area or
    // the choice of a level.
    if (SceneObject* button = swipeBtn.Get())
        button->SetActive(false);
}

void LessonLearningPathUI::SwipeLeftBtnClick()
{
    // The reverse of SwipeRightBtnClick: all three parts must change together, or the dimmed area
    // would go on taking taps meant for the units.
    if (SceneObject* panel = swipePanelForPortrait.Get())
        StartTask(MoveTo(panel->Rect().LocalPosition(), SidePanelClosed, SidePanelMove, panel));
    if (SceneObject* dim = panelForLockUnitScroll.Get())
        dim->SetActive(false);
    if (SceneObject* button = swipeBtn.Get())
        button->SetActive(true);
}
