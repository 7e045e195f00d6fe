// The forum screen's frame: the start and the token cycle, the forum lists,
// the post lists with paging and search, the side panels, and the pictures
// and badges of posts.
#include "forum/ForumUI.h"

#include <sstream>

#include "account/SocialPointTiers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "forum/ForumController.h"
#include "forum/ForumModel.h"
#include "forum/ForumRowParts.h"
#include "foundation/MoveTo.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/OrientationTwin.h"
#include "foundation/SceneBack.h"
#include "foundation/ScreenShape.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "widgets/FireDayTiers.h"
#include "widgets/ForumKeyboardController.h"
#include "widgets/ListRows.h"

using namespace ForumRowParts;
using engine::Button;
using engine::Color;
using engine::Image;
using engine::PreferenceStore;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;
using WC = WendroConstants;

namespace {

// Position(i) places row i, and Height(n) gives the content's height for n rows, so a list grows
// with its rows. The forum buttons share one spacing in both layouts, while the post rows have one
// per layout.
constexpr RowSpacing ForumBtnRows {-40, 60, 0};
constexpr RowSpacing PostRowsP {-90, 185, 25};
constexpr RowSpacing PostRowsL {-100, 165, 40};

// The forum whose title asks for its unit's forums instead of its posts, and
// the news forum, where only moderators start topics (its title as the back
// end sends it, with the typographic apostrophe, and as the same bytes read
// as Windows-1252).
constexpr std::string_view LessonsByUnit = "Lessons by Unit";
constexpr std::string_view WhatsNew = "What\xe2\x80\x99s New";
constexpr std::string_view WhatsNewMisread = "What\xc3\xa2\xe2\x82\xac\xe2\x84\xa2s New";

// A forum button as not selected: its image white, its title (first child) black.
void PlainLook(SceneObject& button)
{
    // Both looks find the title as the button's first child, so the row templates must keep their
    // label there. A missing image or label is skipped.
    if (auto* image = button.GetComponent<Image>())
        image->color = Color::White();
    if (SceneObject* title = button.Child(0))
        if (auto* text = title->GetComponent<Text>())
            text->color = Color::Black();
}

// The counterpart of PlainLook. It doesn't clear the other buttons, so ForumBtnClick first runs
// PlainLook over the whole list and then marks one.
void SelectedLook(SceneObject& button, Color selectColor)
{
    if (auto* image = button.GetComponent<Image>())
        image->color = selectColor;
    if (SceneObject* title = button.Child(0))
        if (auto* text = title->GetComponent<Text>())
            text->color = Color::White();
}

// The text of a local x as the side panel's stops are told apart ("-300", "110").
std::string Decimal(float x)
{
    // A stream prints a float with six significant digits and no trailing zeros, so -300.0 and
    // -299.99997 both give "-300". That absorbs the small rounding left by a slide, which
    // comparing the floats directly would not.
    std::ostringstream out;
    out << x;
    return out.str();
}

std::string StoredString(std::string_view key) { return PreferenceStore::Shared().GetString(key); }

} // namespace

// Read from the store at each call, so a changed role counts from the next row or tap on. Any
// value but "moderator", a missing one included, gives the learner's view.
bool ForumUI::IsModerator() const { return StoredString(WC::USER_ROLE) == "moderator"; }

std::string ForumUI::StoredUserId() { return StoredString(WC::USERID); }

// False while no forum is selected; a null id counts only on a selected forum.
bool ForumUI::IsReportedPostsForum() const { return currentForumListObj && !currentForumListObj->id; }

void ForumUI::Awake()
{
    // Registers the forum list request as the one to repeat under its tag. It goes through the
    // token check again instead of straight to the request, as the token may still be empty by
    // then.
    renewal.Repeat(ForumController::ForumListTag, "ForumListSetupWithAccessTokenCheck", engine::Bind(this, &ForumUI::ForumListSetupWithAccessTokenCheck));
}

void ForumUI::Start()
{
    ForumListSetupWithAccessTokenCheck();
    isLoadingPosts = false;
    currentForumPostListPageInfo = {1, 0};
    // With the strip at -100 this slides it to 110, so the forums are open when the screen starts.
    // On a wide screen it also sends the friends' panel to its hidden place.
    SwipeRightBtnClick();
    m_orientationSubscription = OrientationAdjust::OnOrientationChanged.Subscribe(*this, [this] { ResizeDetailsPannel(); });
    // ResizeDetailsPannel starts from these four values each time, so they have to be taken before
    // the first resize; otherwise a shifted layout would become the base for all later ones.
    if (SceneObject* details = detailsPostPanel.Get()) {
        oldDetailsPannelOffsetMin = details->Rect().OffsetMin();
        oldDetailsPannelOffsetMax = details->Rect().OffsetMax();
        oldDetailsPannelPosition = details->Rect().LocalPosition();
        oldDetailsPannelScale = details->Rect().LocalScale();
    }
}

void ForumUI::OnDisable()
{
    // Ends the subscription made in Start, whose handler uses this screen. The id goes back to 0,
    // its value before Start.
    OrientationAdjust::OnOrientationChanged.Unsubscribe(m_orientationSubscription);
    m_orientationSubscription = 0;
}

void ForumUI::Update()
{
    // One swipe moves the portrait strip by one stop at most: left goes 110, -100, -300, right
    // goes the other way.
    switch (engine::Input::Swipe()) {
    case engine::SwipeDirection::Left: SwipeLeftBtnClick(); break;
    case engine::SwipeDirection::Right: SwipeRightBtnClick(); break;
    case engine::SwipeDirection::None: break;
    }
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

// ---- Start and the token cycle

void ForumUI::ForumListSetupWithAccessTokenCheck()
{
    // With a token the lists are requested at once. Without one a renewal starts and
    // GetForumListFromServer runs after RepeatDelay; if the token is still empty then, it hands
    // this method on to be run again, so the two take turns until a token is there.
    if (!WC::ACCESS_TOKEN.empty()) {
        GetForumListFromServer();
        return;
    }
    ValidAccessTokenRetrieve();
    Invoke("GetForumListFromServer", TokenRenewalRetry::RepeatDelay, engine::Bind(this, &ForumUI::GetForumListFromServer));
}

void ForumUI::GetForumListFromServer()
{
    if (WC::ACCESS_TOKEN.empty())
        StartTask(TokenRenewalRetry::CheckingAccessTokenAfterDelay(TokenRenewalRetry::RepeatDelay, engine::Bind(this, &ForumUI::ForumListSetupWithAccessTokenCheck)));
    else if (auto* controller = GetComponent<ForumController>())
        controller->ForumListAPICall(StoredString(WC::SELECTED_LEVEL_ID), StoredString(WC::SELECTED_UNIT_ID), "", ForumController::ForumListTag);
    GetFriendListAPICall();
}

void ForumUI::ValidAccessTokenRetrieve() { renewal.ValidAccessTokenRetrieve(); }

void ForumUI::InvalidAccessTokenForService(const std::string& serviceName) { renewal.InvalidAccessTokenForService(serviceName); }

void ForumUI::GetFriendListAPICall()
{
    if (auto* controller = GetComponent<ForumController>())
        controller->UserFriendListAPICall(ForumController::UserFriendListTag);
}

// ---- The forums

void ForumUI::ForumListSetup()
{
    // Each call taps the first forum of its own list, but ForumBtnClick requests posts just for
    // the layout in view. On a portrait screen the landscape pass sets the selection and returns
    // early, and the portrait pass sends the one request.
    ForumButtons(forumBtnTemplateL.Get(), forumBtnScrollViewContentL.Get(), ScreenLayout::Landscape);
    ForumButtons(forumBtnTemplateP.Get(), forumBtnScrollViewContentP.Get(), ScreenLayout::Portrait);
}

void ForumUI::ForumButtons(SceneObject* rowTemplate, SceneObject* content, ScreenLayout layout)
{
    if (!rowTemplate || !content)
        return;
    const bool isLandscape = layout == ScreenLayout::Landscape;
    DestroyRows(*content);
    // The units' forums came in answer to a tap on "Lessons by Unit": a first
    // forum of that title again is not tapped, or the list would be asked for without end.
    const bool fromUnitsEntry = currentForumListObj && Or(currentForumListObj->title) == LessonsByUnit;
    const engine::Handle<SceneObject> list = content;
    for (std::size_t i = 0; i < forumList.size(); ++i) {
        // The tap handler below copies this shared pointer, so a button keeps its record alive
        // even after forumList has been replaced.
        const std::shared_ptr<ForumListObj>& forum = forumList[i];
        SceneObject* row = nullptr;
        {
            engine::Engine::ConstructionScope scope(engine::Engine::Current());
            row = &SceneObject::Instantiate(*rowTemplate, content);
            row->SetName("ForumBtn" + std::to_string(i));
            row->SetActive(true);
        }
        row->Rect().SetLocalPosition(ForumBtnRows.Position(i));
        content->Rect().SetSizeDelta({0, ForumBtnRows.Height(i + 1)});
        auto* button = row->GetComponent<Button>();
        SceneObject* titleObject = row->FindChild("Text");
        auto* title = titleObject ? titleObject->GetComponent<Text>() : nullptr;
        // A row without a button or a label stays in the list but can't be tapped, and as the
        // first row it isn't selected either.
        if (!button || !title)
            continue;
        title->text = Or(forum->title);
        // The handler outlives this call, so it holds handles and tests them at the tap instead of
        // keeping raw pointers to objects that a rebuilt list destroys.
        const engine::Handle<Button> tapped = button;
        const engine::Handle<Text> name = title;
        // Leaves the row with exactly the two handlers added below, which select the forum and
        // then move the side panel.
        button->OnClick.Clear();
        button->OnClick.Subscribe(*this, [this, forum, tapped, name, list, isLandscape] {
            if (tapped && name && list)
                ForumBtnClick(forum, *tapped, *name, *list, isLandscape);
        });
        // Moves the panels aside after the choice. In portrait a left swipe takes the strip from
        // 110 to -100, closing the forums; in landscape on a wide screen a right swipe hides the
        // friends' panel.
        button->OnClick.Subscribe(*this, isLandscape ? &ForumUI::SwipeRightBtnClick : &ForumUI::SwipeLeftBtnClick);
        // Calls ForumBtnClick directly and not through OnClick, so that selecting the first forum
        // by code doesn't slide the panels as a real tap does.
        if (i == 0 && !(fromUnitsEntry && Or(forum->title) == LessonsByUnit))
            ForumBtnClick(forum, *button, *title, *content, isLandscape);
    }
}

void ForumUI::ForumBtnClick(const std::shared_ptr<ForumListObj>& forumListObj, Button& _selectBtn, Text& _selctBtnText, SceneObject& _parentObj, bool isLandscape)
{
    // Shown first for every forum, so the button comes back when a learner leaves the news forum,
    // the one case that hides it.
    const auto newTopic = OrientationTwin<SceneObject> {newTopicBtnObjL.Get(), newTopicBtnObjP.Get()};
    newTopic.SetActive(true);
    if (const std::string& title = _selctBtnText.text; (title == WhatsNew || title == WhatsNewMisread) && !IsModerator())
        newTopic.SetActive(false);

    // LoadMoreForumPost sends the field's text with each further page, so text left from the last
    // forum would filter the new forum's next pages.
    OrientationTwin<engine::InputField> {searchIFL.Get(), searchIFP.Get()}.SetText("");
    // Page 1 of 0 means that no page is left, so scrolling asks for no page 2 of this forum until
    // an answer has brought the real total.
    currentForumPostListPageInfo = {1, 0};
    currentForumListObj = forumListObj;
    // Ends the paging of a friend's topics, which LoadMoreForumPost would otherwise prefer to the
    // forum just selected.
    m_pagedFriendId.reset();

    for (std::size_t i = 0; i < _parentObj.ChildCount(); ++i)
        PlainLook(*_parentObj.Child(i));
    SelectedLook(_selectBtn.Owner(), selectColor);
    // The other layout's list shows the same forum selected.
    if (SceneObject* other = (ScreenShape::IsWide() ? forumBtnScrollViewContentP : forumBtnScrollViewContentL).Get())
        for (std::size_t i = 0; i < other->ChildCount(); ++i) {
            SceneObject& button = *other->Child(i);
            PlainLook(button);
            SceneObject* title = button.Child(0);
            auto* text = title ? title->GetComponent<Text>() : nullptr;
            // The two lists have separate buttons built from the same records, so the matching one
            // is found by its title.
            if (text && text->text == _selctBtnText.text)
                SelectedLook(button, selectColor);
        }

    // Only the list the learner sees loads (a square screen counts as portrait).
    if (isLandscape != (ScreenShape::Visible() == ScreenLayout::Landscape))
        return;
    // The selection above is already set for both layouts at this point. Reported posts have no
    // forum id to send, so they have a request of their own.
    if (forumListObj->id)
        ForumListAPICallFunction(*forumListObj);
    else if (auto* controller = GetComponent<ForumController>())
        controller->FlagForumPostListAPICall("", ForumController::FlagForumPostListTag);
}

void ForumUI::ForumListAPICallFunction(const ForumListObj& forumListObj)
{
    auto* controller = GetComponent<ForumController>();
    if (!controller)
        return;
    // Callers check the id first. "Lessons by Unit" loads no posts: it sends "unitfetch" under the
    // forum list's tag, while each other forum asks for its page 1 without a search text.
    if (Or(forumListObj.title) != LessonsByUnit)
        controller->ForumPostListAPICall(Or(forumListObj.id), "1", "", ForumController::ForumPostListTag);
    else
        controller->ForumListAPICall(StoredString(WC::SELECTED_LEVEL_ID), StoredString(WC::SELECTED_UNIT_ID), "unitfetch", ForumController::ForumListTag);
}

// ---- The posts

void ForumUI::ForumPostListSetup(const std::vector<std::shared_ptr<ForumPostListObj>>& _forumPostList)
{
    // The list passed in decides just whether the "no posts" label shows; the rows come from the
    // member forumPostList, which holds the pages loaded so far.
    OrientationTwin<SceneObject> {noPostLableObjL.Get(), noPostLableObjP.Get()}.SetActive(_forumPostList.empty());
    PostRows(forumPostPanelTemplateP.Get(), forumPostPanelScrollViewContentP.Get(), ScreenLayout::Portrait);
    PostRows(forumPostPanelTemplateL.Get(), forumPostPanelScrollViewContentL.Get(), ScreenLayout::Landscape);
    // Cleared last, because the rebuild changes the content's height and can move the scroll bar.
    // While a requested page is being laid out, the guard still keeps LoadMoreForumPost from
    // asking for another.
    isLoadingPosts = false;
}

void ForumUI::PostRows(SceneObject* rowTemplate, SceneObject* content, ScreenLayout layout)
{
    if (!rowTemplate || !content)
        return;
    // All rows are rebuilt for each new page, earlier pages included. The size is set to zero
    // first, so an empty list leaves nothing to scroll.
    DestroyRows(*content);
    content->Rect().SetSizeDelta({0, 0});
    const RowSpacing& spacing = layout == ScreenLayout::Portrait ? PostRowsP : PostRowsL;
    engine::Engine::ConstructionScope scope(engine::Engine::Current());
    for (std::size_t i = 0; i < forumPostList.size(); ++i) {
        SceneObject& row = SceneObject::Instantiate(*rowTemplate, content);
        row.SetName("PostRow" + std::to_string(i));
        row.SetActive(true);
        row.Rect().SetLocalPosition(spacing.Position(i));
        content->Rect().SetSizeDelta({0, spacing.Height(i + 1)});
        FillPostRow(row, forumPostList[i]);
    }
}

// Fills a fresh copy of the template. Parts are looked up by name and skipped when the template
// lacks them, so a renamed part loses its content or its handler without an error.
void ForumUI::FillPostRow(SceneObject& row, const std::shared_ptr<ForumPostListObj>& post)
{
    if (auto* title = ComponentOf<Text>(&row, "forumTitleText"))
        title->text = Or(post->title);
    // Counts come as text and are compared as text. A count of "0" shows the time alone, while
    // "12" adds " - 12 views" to it.
    if (auto* date = ComponentOf<Text>(&row, "dateViewText"))
        date->text = Or(post->viewer_count) == "0" ? Or(post->entry_time) : Or(post->entry_time) + " - " + Or(post->viewer_count) + " views";
    if (auto* text = ComponentOf<Text>(&row, "postText"))
        text->text = Or(post->content);
    if (auto* name = ComponentOf<Text>(&row, "userNameText"))
        name->text = Or(post->user_name);
    if (auto* replies = ComponentOf<Text>(&row, "replyText")) {
        const std::string& count = Or(post->reply_count);
        // "0" gives "No Replies Yet", "1" gives "1 Reply" and "5" gives "5 Replies".
        replies->text = count == "0" ? std::string("No Replies Yet") : count == "1" ? count + " Reply" : count + " Replies";
    }

    const std::string me = StoredString(WC::USERID);
    const bool moderator = IsModerator();
    const std::string postId = Or(post->id);
    // The button is the round mask and its first child the picture. Without an address the picture
    // stays as the template has it, but the tap still opens the author's profile.
    if (auto* picture = ComponentOf<Button>(&row, "userImgMask")) {
        SceneObject* image = picture->Owner().Child(0);
        if (Image* img = image ? image->GetComponent<Image>() : nullptr; img && post->user_pic_url && !post->user_pic_url->empty())
            UserImgSetup(*img, *post->user_pic_url);
        picture->OnClick.Subscribe(*this, [this, author = Or(post->user_id)] { UserPublicProfile(author); });
    }
    const bool own = Or(post->user_id) == me;
    for (const char* name : {"EditBtn", "DeleteBtn"})
        if (auto* button = ComponentOf<Button>(&row, name))
            button->Owner().SetActive(moderator || own);
    // The handler shares the post's record, so the title and content are read at the tap and not
    // when the row was built.
    if (auto* edit = ComponentOf<Button>(&row, "EditBtn"))
        edit->OnClick.Subscribe(*this, [this, post] { EditPost(Or(post->title), Or(post->content), Or(post->id)); });
    if (auto* remove = ComponentOf<Button>(&row, "DeleteBtn"))
        remove->OnClick.Subscribe(*this, [this, postId] { DeletePost(postId); });
    if (auto* report = ComponentOf<Button>(&row, "reportBtn")) {
        report->OnClick.Subscribe(*this, [this, post] { ReportBtnClick(post); });
        // A moderator thus sees edit and delete but no report. A learner sees edit and delete on
        // their own posts and report on those of others, except where the author's role id is "4".
        if (own || Or(post->user_role_id) == "4" || moderator)
            report->Owner().SetActive(false);
    }
    if (auto* approve = ComponentOf<Button>(&row, "ApproveBtn")) {
        // Hidden for everyone first, then shown again and bound just for a moderator who is
        // looking at the reported posts.
        approve->Owner().SetActive(false);
        if (moderator && IsReportedPostsForum()) {
            approve->OnClick.Subscribe(*this, [this, post] { ApproveBtnClick(Or(post->title), Or(post->content), Or(post->id)); });
            approve->Owner().SetActive(true);
        }
    }
    if (auto* details = ComponentOf<Button>(&row, "postdetailsBtn"))
        details->OnClick.Subscribe(*this, [this, postId] { PostDetailsBtnClick(postId); });
    if (auto* audio = ComponentOf<Button>(&row, "AudioBtn"); audio && post->audio_link && !post->audio_link->empty()) {
        // Asks for the recording while the row is being filled, ahead of any tap. The call is made
        // once per layout and again at each rebuild of the rows.
        if (auto* controller = GetComponent<ForumController>())
            controller->AudioDownloadAndSave(*post->audio_link);
        audio->Owner().SetActive(true);
        const engine::Handle<Button> pressed = audio;
        audio->OnClick.Subscribe(*this, [this, link = *post->audio_link, pressed] {
            if (pressed)
                PlaySoundFromURL(link, *pressed);
        });
    }
    ShowBadges(row, *post);
    // Done last, when it is settled which buttons of the row are shown.
    if (auto* buttons = ComponentOf<engine::RowLayout>(&row, "ButtonRow"))
        buttons->Rebuild();
}

void ForumUI::ShowBadges(SceneObject& row, const ForumPostListObj& post)
{
    // Turns pictures on but never off, so it relies on the panel's three pictures starting hidden.
    // They are taken by position: fire, social, level.
    SceneObject* panel = row.FindDescendant("badgePanel");
    if (!panel)
        return;
    panel->SetActive(true);
    auto badge = [&](std::size_t i) -> Image* {
        SceneObject* child = panel->Child(i);
        return child ? child->GetComponent<Image>() : nullptr;
    };
    if (Image* fire = badge(0); fire && post.fire_day > 0) {
        fire->Owner().SetActive(true);
        SetFireCampImage_BaseOnFireDays(*fire, post.fire_day);
    }
    // The lowest badge starts at 5 points. With 4 the picture stays hidden; with 5 it shows and
    // gets its sprite.
    if (Image* social = badge(1); social && post.social_point > 4) {
        social->Owner().SetActive(true);
        SetSocialBadge_BaseOnSocialPoint(*social, post.social_point);
    }
    if (Image* level = badge(2); level && post.level_badge_image_url && !post.level_badge_image_url->empty()) {
        level->Owner().SetActive(true);
        UserImgSetup(*level, *post.level_badge_image_url);
    }
}

void ForumUI::LoadMoreForumPost()
{
    // One of the two must be set. The friend is tested first below, so the branches that read
    // currentForumListObj run only when a forum is selected.
    if (!currentForumListObj && !m_pagedFriendId)
        return; // nothing to page before a forum is selected
    // The bar at the end of its list (its value 0, the bottom) in the layout the learner sees.
    auto atEnd = [](const engine::Handle<engine::Scrollbar>& bar) { return bar && bar->Value() <= 0.001f; };
    for (ScreenLayout layout : {ScreenLayout::Landscape, ScreenLayout::Portrait}) {
        const bool landscape = layout == ScreenLayout::Landscape;
        // At most one pass gets through: the layout must be the one in view, its bar at the end,
        // and no request under way.
        if (!atEnd(landscape ? verticalScrollBarL : verticalScrollBarP) || ScreenShape::Visible() != layout || isLoadingPosts)
            continue;
        // Set before the request, as the bar can report several changes while the answer is on its
        // way. It stays set until ForumPostListSetup lays out a list, also when no page was left
        // to ask for.
        isLoadingPosts = true;
        auto* controller = GetComponent<ForumController>();
        if (!controller)
            return;
        // On page 2 of 5 the next request is for "3"; on page 5 of 5, or 1 of 0, none is sent.
        const bool pagesLeft = currentForumPostListPageInfo.currentPage < currentForumPostListPageInfo.totalPage;
        const std::string nextPage = std::to_string(currentForumPostListPageInfo.currentPage + 1);
        if (m_pagedFriendId) {
            // A friend's topics page on as that list.
            if (pagesLeft)
                controller->FriendPostListAPICall(*m_pagedFriendId, "", nextPage, "", ForumController::FriendPostListTag);
        } else if (!currentForumListObj->id) {
            // This request takes no page number, so pagesLeft isn't consulted.
            controller->FlagForumPostListAPICall("", ForumController::FlagForumPostListTag);
        } else if (pagesLeft) {
            // The search text goes with each page, so that the next one continues the same result.
            // It is read from the field of the layout in view.
            engine::InputField* search = (landscape ? searchIFL : searchIFP).Get();
            controller->ForumPostListAPICall(*currentForumListObj->id, nextPage, search ? search->GetText() : std::string(), ForumController::ForumPostListTag);
        }
    }
}

void ForumUI::SearchBtnClick()
{
    if (!currentForumListObj)
        return;
    // A search starts a new list from page 1 of the selected forum, even when a friend's topics
    // were showing.
    currentForumPostListPageInfo = {1, 0};
    m_pagedFriendId.reset();
    const auto fields = OrientationTwin<engine::InputField> {searchIFL.Get(), searchIFP.Get()};
    const std::string searchText = fields.GetText();
    // Written back to both fields, so both layouts show the same search and paging finds it after
    // a rotation too.
    fields.SetText(searchText);
    auto* controller = GetComponent<ForumController>();
    if (!controller)
        return;
    if (currentForumListObj->id)
        controller->ForumPostListAPICall(*currentForumListObj->id, "1", searchText, ForumController::ForumPostListTag);
    else
        controller->FlagForumPostListAPICall(searchText, ForumController::FlagForumPostListTag);
}

void ForumUI::SelectedForumPostListUpdate()
{
    // The twin serves here just as a pair of panels to switch off together, not as two layouts of
    // one.
    OrientationTwin<SceneObject> {detailsPostPanel.Get(), createNewPostPanel.Get()}.SetActive(false);
    // Has to follow the line above, since it reads whether the post page is active in order to
    // bring the lists back.
    CoverPostListsByDetails();
    m_pagedFriendId.reset();
    if (!currentForumListObj)
        return;
    if (currentForumListObj->id)
        ForumListAPICallFunction(*currentForumListObj);
    else if (auto* controller = GetComponent<ForumController>())
        controller->FlagForumPostListAPICall("", ForumController::FlagForumPostListTag);
}

void ForumUI::BackBtnClick() { SceneBack::Open(WC::FORUM_SCENE); }

// ---- Pictures and badges

void ForumUI::UserImgSetup(Image& img, const std::string& address)
{
    if (auto* model = GetComponent<ForumModel>())
        model->GetMethodForImg(address, &img);
}

void ForumUI::SetFireCampImage_BaseOnFireDays(Image& img, int fireDay)
{
    // The dead tier returns without touching the image; each other case sets the pointer before it
    // is used.
    const std::shared_ptr<engine::Sprite>* picture = nullptr;
    switch (FireDayTiers::For(fireDay)) {
    case Tier::ultra: picture = &ultraRevwSpt_no_bg; break;
    case Tier::high: picture = &highRevwSpt_no_bg; break;
    case Tier::medium: picture = &mediumRevwSpt_no_bg; break;
    case Tier::low: picture = &lowRevwSpt_no_bg; break;
    case Tier::dead: return;
    }
    img.SetSprite(*picture);
}

void ForumUI::SetSocialBadge_BaseOnSocialPoint(Image& socialBadgeImg, int social_point)
{
    const std::optional<int> badge = SocialPointTiers::Highest(social_point);
    if (!badge)
        return;
    // Paired by index with SocialPointTiers::Badges, so a badge at index 2 gets
    // social_badge_spt_250. A new badge needs an entry at the same place in both, as the loop runs
    // over the size of Badges and would read past the end of a shorter array here.
    const std::shared_ptr<engine::Sprite>* pictures[]
        = {&social_badge_spt_5000, &social_badge_spt_1000, &social_badge_spt_250, &social_badge_spt_100, &social_badge_spt_5};
    for (std::size_t i = 0; i < SocialPointTiers::Badges.size(); ++i)
        if (SocialPointTiers::Badges[i] == *badge)
            socialBadgeImg.SetSprite(*pictures[i]);
}

// ---- Side panels

void ForumUI::CoverPostListsByDetails()
{
    // Call this after each change of the post page's visibility, since nothing here watches the
    // panel. A missing panel counts as not covering the lists.
    const SceneObject* details = detailsPostPanel.Get();
    const bool covered = details && details->ActiveSelf();
    OrientationTwin<SceneObject> {postAreaL.Get(), postAreaP.Get()}.SetActive(!covered);
}

void ForumUI::SlidePortraitPanel(float x)
{
    // Slides from where the strip is now to the given x, and always to the same height.
    if (SceneObject* panel = swipePanelForPortrait.Get())
        StartTask(MoveTo(panel->Rect().LocalPosition(), {x, PortraitPanelY}, SlideTime, panel));
}

void ForumUI::SwipeRightBtnClick()
{
    // The strip's place is the only record of what is open. Between two stops x matches none of
    // them, so a swipe during a slide doesn't move the strip; at 110 a right swipe has nowhere
    // further to go.
    const std::string stop = swipePanelForPortrait ? Decimal(swipePanelForPortrait->Rect().LocalPosition().x) : std::string();
    if (stop == Decimal(FriendsShownX)) {
        SlidePortraitPanel(PanelsClosedX);
        if (Image* button = forumFriendSwipeBtnP.Get())
            button->SetSprite(expandSpt);
    } else if (stop == Decimal(PanelsClosedX)) {
        SlidePortraitPanel(ForumsShownX);
        if (SceneObject* tab = swipeBtn.Get())
            tab->SetActive(false);
        if (Image* button = forumFriendSwipeBtnP.Get())
            button->SetSprite(expandSpt);
    }
    // The landscape panel moves whatever stop the portrait strip is at.
    if (ScreenShape::IsWide())
        FriendPanelMoveRight();
}

void ForumUI::SwipeLeftBtnClick()
{
    const std::string stop = swipePanelForPortrait ? Decimal(swipePanelForPortrait->Rect().LocalPosition().x) : std::string();
    const bool closed = stop == Decimal(PanelsClosedX);
    if (closed || stop == Decimal(ForumsShownX)) {
        // From -100 the strip goes to -300 and shows the friends; from 110 it goes to -100 and
        // just closes the forums.
        SlidePortraitPanel(closed ? FriendsShownX : PanelsClosedX);
        if (SceneObject* lock = panelForLockPostScroll.Get())
            lock->SetActive(false);
        // The forums are no longer shown after either move, so the tab that opens them returns.
        if (SceneObject* tab = swipeBtn.Get())
            tab->SetActive(true);
        // The icon is also state: FriendPanelBtnClickToSwipeLeftP reads it to choose the
        // direction. Only the move to the friends sets collapseSpt.
        if (Image* button = forumFriendSwipeBtnP.Get())
            button->SetSprite(closed ? collapseSpt : expandSpt);
    }
    if (ScreenShape::IsWide())
        FriendPanelMoveLeft();
}

void ForumUI::FriendPanelMoveLeft()
{
    if (SceneObject* panel = swipePanelForLandscape.Get())
        StartTask(MoveTo(panel->Rect().LocalPosition(), LandscapeFriendsShown, SlideTime, panel));
    // Changed at once and not when the slide ends, so the next tap on the button already goes the
    // other way.
    if (Image* button = forumFriendSwipeBtnL.Get())
        button->SetSprite(collapseSpt);
}

void ForumUI::FriendPanelMoveRight()
{
    if (SceneObject* panel = swipePanelForLandscape.Get())
        StartTask(MoveTo(panel->Rect().LocalPosition(), LandscapeFriendsHidden, SlideTime, panel));
    if (Image* button = forumFriendSwipeBtnL.Get())
        button->SetSprite(expandSpt);
}

void ForumUI::FriendPanelBtnClickToSwipeLeft()
{
    // Compares the sprite objects, not their pictures, so the button has to hold expandSpt itself
    // and not an equal copy. A missing button leads to the move right.
    if (forumFriendSwipeBtnL && forumFriendSwipeBtnL->sprite == expandSpt)
        FriendPanelMoveLeft();
    else
        FriendPanelMoveRight();
}

void ForumUI::FriendPanelBtnClickToSwipeLeftP()
{
    // With the forums open the icon is expandSpt as well, so a first tap goes from 110 to -100 and
    // it takes a second one to reach the friends at -300.
    if (forumFriendSwipeBtnP && forumFriendSwipeBtnP->sprite == expandSpt)
        SwipeLeftBtnClick();
    else
        SwipeRightBtnClick();
}

// ---- The details panel over the keyboard

void ForumUI::ResetDetalsPannel()
{
    SceneObject* details = detailsPostPanel.Get();
    if (!details)
        return;
    // Relies on Start having stored the four values while the panel still had its first layout.
    details->Rect().SetLocalPosition(oldDetailsPannelPosition);
    details->Rect().SetLocalScale(oldDetailsPannelScale);
    details->Rect().SetOffsetMin(oldDetailsPannelOffsetMin);
    details->Rect().SetOffsetMax(oldDetailsPannelOffsetMax);
}

void ForumUI::ResizeDetailsPannel()
{
    engine::Log::Debug("ADJUSTING DETAILS PANNEL!");
    // Each resize starts from the stored layout, or the shifts below would add up with every
    // rotation. Without a keyboard the panel simply stays in that layout.
    ResetDetalsPannel();
    SceneObject* details = detailsPostPanel.Get();
    SceneObject* keyboard = keyboardObj.Get();
    auto* host = keyboard ? keyboard->GetComponent<ForumKeyboardController>() : nullptr;
    if (!details || !host)
        return;
    // Runs before SpaceLeft and percent are read below, so that they are taken after the keyboard
    // has adjusted.
    host->KeyboardAdjust();
    const Vec2 canvas = canvasTransform ? canvasTransform->Rect().Size() : Vec2 {};
    const bool wide = ScreenShape::IsWide();
    const Vec2 position = details->Rect().LocalPosition();
    // Lowers the panel by a tenth of the canvas's height on a wide screen, else of its width: a
    // width of 400 gives 40. Without a canvas the shift is 0.
    details->Rect().SetLocalPosition({position.x, position.y - (wide ? canvas.y : canvas.x) * 0.1f});
    const Vec2 screen = engine::Device::ScreenSize();
    if (wide) {
        // Longer screens get a smaller bottom offset. 1920 x 1080 has a ratio of 1.78 and gives
        // 0.085 * 1080 = 91.8; 2400 x 1080 has 2.22 and gives 0.042 * 1080 = 45.36.
        const float bottom = screen.x / screen.y < 2 ? 0.085f * screen.y : 0.07f * 0.6f * screen.y;
        details->Rect().SetOffsetMin({details->Rect().OffsetMin().x, bottom});
        details->Rect().SetOffsetMax({details->Rect().OffsetMax().x, 45});
    } else {
        const float spaceLeft = host->SpaceLeft();
        // The bottom edge follows the keyboard: a percent of 0.5 with 300 of space left gives an
        // offset of 150.
        const float bottom = host->percent() * spaceLeft;
        details->Rect().SetOffsetMin({details->Rect().OffsetMin().x, bottom});
        details->Rect().SetOffsetMax({details->Rect().OffsetMax().x, 0.02f * canvas.y});
        engine::Log::Debug("Y SIZE: " + Decimal(spaceLeft) + " | Botom: " + Decimal(bottom));
    }
}
