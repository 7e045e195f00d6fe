// The forum screen's post page and post actions: a post with its replies,
// replying, new topics, editing, deleting, reporting and approving. Who may
// do what is decided by the buttons the rows show; the handlers do not test
// the user's role again.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "forum/ForumController.h"
#include "forum/ForumRowParts.h"
#include "forum/ForumUI.h"
#include "foundation/OrientationTwin.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "widgets/ListRows.h"

using namespace ForumRowParts;
using engine::Button;
using engine::SceneObject;
using engine::Text;
using WC = WendroConstants;

namespace {

// Shows one post with its replies and carries out what the user does to posts: create, reply,
// edit, delete, report and approve. The handlers follow one path: read the texts from the panel,
// alert and stop if one is missing, else send a request through the ForumController on the same
// object. The CallBack methods finish the action by closing or clearing its panel and asking for
// the changed list or post again. The post page is built from currentPostDetailsObj, which has to
// be set before PostDetailsPageDisplay runs. Text is typed through the shared virtual keyboard, so
// the input fields are buttons that open it.
constexpr RowSpacing DetailsRows {-80, 165, 40};
// The report list's caption while no reason is chosen, and the reason that asks for words.
constexpr std::string_view ReportOption = "Report Option";
// Compared with the dropdown's caption letter by letter, so the entry in
// WendroCommon::report_flagList has to read exactly the same for the explanation to be asked for.
constexpr std::string_view OtherExplain = "other (explain)";
// The post page's edges once it is left (its bottom and top offsets).
constexpr float LeftBottomOffset = -6.390277f;
constexpr float LeftTopOffset = -0.03212285f;

// A label that is missing reads as empty, so the checks below treat it like a field left blank.
std::string TextOf(const engine::Handle<Text>& label) { return label ? std::string(label->text.Get()) : std::string(); }

void Empty(const engine::Handle<Text>& label)
{
    if (Text* text = label.Get())
        text->text = "";
}

// A topic's title and text, each alerted when empty.
bool TitleAndDetailsGiven(const std::string& title, const std::string& content)
{
    // The title is tested first, and one alert is shown at a time: with both empty the user hears
    // about the title. Blanks count as text.
    if (title.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_ENTER_FORUM_TITLE));
        return false;
    }
    if (content.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_ENTER_FORUM_DETAILS));
        return false;
    }
    return true;
}

// The "Placeholder" child of an input button.
Text* PlaceholderOf(SceneObject& input) { return ComponentOf<Text>(&input, "Placeholder"); }

} // namespace

void ForumUI::PostDetailsBtnClick(const std::string& postId)
{
    if (auto* controller = GetComponent<ForumController>())
        controller->ForumPostDetailsAPICall(postId, ForumController::ForumPostDetailsTag);
}

// Builds the page from currentPostDetailsObj. Without the panel, the list's content or the main
// post it returns before anything changes on screen.
void ForumUI::PostDetailsPageDisplay()
{
    SceneObject* panel = detailsPostPanel.Get();
    SceneObject* content = childPostsScrollViewContent.Get();
    // Shared copies of the details and the main post keep both alive while the page is built, even
    // if the member is replaced.
    const std::shared_ptr<PostDetailsObj> details = currentPostDetailsObj;
    if (!panel || !content || !details || !details->mainPost)
        return;
    panel->SetActive(true);
    // Called once the panel's state has changed, here and again after PostDetailsBackBtnClick
    // closes it.
    CoverPostListsByDetails();
    const std::shared_ptr<ForumPostListObj> main = details->mainPost;
    if (auto* title = ComponentOf<Text>(panel->FindDescendant("ForumDetailsPost"), "forumTitleText"))
        title->text = Or(main->title);
    // The handler holds the placeholder by handle and reads replyText at the click, so a tap after
    // either has gone does nothing.
    if (SceneObject* input = panel->FindDescendant("ReplyCustomIFBtn"))
        OnlyClick(input->GetComponent<Button>(), *this, [this, placeholder = engine::Handle<Text>(PlaceholderOf(*input))] {
            if (placeholder && replyText)
                VirtualKeyboardOpenForReplyPost(*replyText, *placeholder);
        });
    // The button is tied to the post now shown and the handler shares its ownership, so a reply
    // goes to this post whatever currentPostDetailsObj holds by then.
    OnlyClick(replySubmitBtn ? replySubmitBtn->GetComponent<Button>() : nullptr, *this, [this, main] { ReplyPostSubmitBtnClick(main); });

    DestroyRows(*content);
    // The height starts at the margin and grows with each row, so a post without entries does not
    // keep the height of the one before.
    content->Rect().SetSizeDelta({0, DetailsRows.margin});
    const std::string me = StoredUserId();
    const bool moderator = IsModerator();
    if (SceneObject* rowTemplate = forumReplyTemplate.Get()) {
        engine::Engine::ConstructionScope scope(engine::Engine::Current());
        // Entry 0 is the post itself and the entries after it are its replies. The loop body first
        // does what both need, then leaves early for replies.
        for (std::size_t i = 0; i < details->childPostList.size(); ++i) {
            const std::shared_ptr<ForumPostListObj>& entry = details->childPostList[i];
            SceneObject& row = SceneObject::Instantiate(*rowTemplate, content);
            row.SetName("ReplyRow" + std::to_string(i));
            row.SetActive(true);
            row.Rect().SetLocalPosition(DetailsRows.Position(i));
            content->Rect().SetSizeDelta({0, DetailsRows.Height(i + 1)});
            // With the time "Monday", a count of "12" reads "Monday - 12 views", and a count of
            // "0" leaves just "Monday".
            if (auto* date = ComponentOf<Text>(&row, "dateViewText"))
                date->text = Or(entry->viewer_count) == "0" ? Or(entry->entry_time) : Or(entry->entry_time) + " - " + Or(entry->viewer_count) + " views";
            if (auto* text = ComponentOf<Text>(&row, "postText"))
                text->text = Or(entry->content);
            if (auto* name = ComponentOf<Text>(&row, "userNameText"))
                name->text = Or(entry->user_name);
            auto* picture = ComponentOf<Button>(&row, "userImgMask");
            if (SceneObject* image = picture ? picture->Owner().Child(0) : nullptr; image && entry->user_pic_url && !entry->user_pic_url->empty())
                if (auto* img = image->GetComponent<engine::Image>())
                    UserImgSetup(*img, *entry->user_pic_url);
            OnlyClick(picture, *this, [this, author = Or(entry->user_id)] { UserPublicProfile(author); });
            auto* report = ComponentOf<Button>(&row, "reportBtn");
            OnlyClick(report, *this, [this, entry] { ReportBtnClick(entry); });
            if (i > 0) {
                // Nobody reports their own reply. The button is only ever switched off here; on
                // other replies it stays as the template has it.
                if (report && Or(entry->user_id) == me)
                    report->Owner().SetActive(false);
                continue;
            }
            // The post itself: reportable but by moderators and, as in the lists, on a role "4" author's post.
            if (report)
                report->Owner().SetActive(!moderator && Or(entry->user_role_id) != "4");
            if (SceneObject* topic = row.FindDescendant("postdetailsBtn"))
                topic->SetActive(true);
            if (auto* audio = ComponentOf<Button>(&row, "AudioBtn"); audio && entry->audio_link && !entry->audio_link->empty()) {
                // The recording is fetched while the page is built, so a later tap finds the file
                // or waits for the download already running.
                if (auto* controller = GetComponent<ForumController>())
                    controller->AudioDownloadAndSave(*entry->audio_link);
                audio->Owner().SetActive(true);
                const engine::Handle<Button> pressed = audio;
                // The link is copied and the button held by handle, since the rows are destroyed
                // when the page is built again.
                OnlyClick(audio, *this, [this, link = *entry->audio_link, pressed] {
                    if (pressed)
                        PlaySoundFromURL(link, *pressed);
                });
            }
            // Reached by entry 0 alone, so replies show no badges from here.
            ShowBadges(row, *entry);
        }
    }
    // Just short of the end of the list (0), so the newest reply shows; the title goes back to the top (1).
    SceneObject* scrollView = content->Parent() ? content->Parent()->Parent() : nullptr;
    auto* bar = ComponentOf<engine::Scrollbar>(scrollView, "Scrollbar Vertical");
    if (bar)
        bar->SetValue(0.01f);
    if (SceneObject* heading = panel->FindDescendant("ForumDetailsPost"))
        OnlyClick(ComponentOf<Button>(heading, "postTitleBtn"), *this, [this, scrollbar = engine::Handle<engine::Scrollbar>(bar)] {
            if (scrollbar)
                BackToTopTread(*scrollbar);
        });
}

void ForumUI::BackToTopTread(engine::Scrollbar& verticalScrollBar) { verticalScrollBar.SetValue(1); }

// Leaves the post page: keyboard away, panel back to its resting edges, post list asked for again,
// and only then the panel closed.
void ForumUI::PostDetailsBackBtnClick()
{
    if (SceneObject* keyboard = keyboardObj.Get())
        keyboard->SetActive(false);
    if (SceneObject* panel = detailsPostPanel.Get()) {
        // Replying resizes and shifts the panel, so its bottom and top are set back here and the
        // next post opens at full size. The horizontal offsets are kept.
        panel->Rect().SetOffsetMin({panel->Rect().OffsetMin().x, LeftBottomOffset});
        panel->Rect().SetOffsetMax({panel->Rect().OffsetMax().x, LeftTopOffset});
    }
    SelectedForumPostListUpdate();
    if (SceneObject* panel = detailsPostPanel.Get())
        panel->SetActive(false);
    CoverPostListsByDetails();
}

// ---- New topics

void ForumUI::CreateNewPostBtnClick()
{
    // The forum of reported posts only collects posts from elsewhere, so a new topic is refused
    // before any panel opens.
    if (IsReportedPostsForum()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_NEW_POST_NOT_CREATED_UNDER_REPORT_PORT));
        return;
    }
    // Emptied at each opening, so a draft left from an earlier topic does not come back.
    Empty(forumCreateTitleText);
    Empty(forumCreateDetailsText);
    // Has to come before the loop, which skips inputs that are not active in the hierarchy; with
    // the panel still closed neither field would get its click handler.
    if (SceneObject* panel = createNewPostPanel.Get())
        panel->SetActive(true);
    const std::pair<const char*, engine::Handle<Text>*> inputs[]
        = {{"CustomIFForPostTitle", &forumCreateTitleText}, {"CustomIFForPostDetails", &forumCreateDetailsText}};
    for (const auto& [name, text] : inputs) {
        SceneObject* input = Owner().FindDescendant(name);
        if (!input || !input->ActiveInHierarchy())
            continue;
        OnlyClick(input->GetComponent<Button>(), *this, [this, text = *text, placeholder = engine::Handle<Text>(PlaceholderOf(*input))] {
            if (text && placeholder)
                VirtualKeyboardOpen(*text, *placeholder);
        });
        // Switches on the input's children, the placeholder among them, to match the texts just
        // emptied.
        for (std::size_t i = 0; i < input->ChildCount(); ++i)
            input->Child(i)->SetActive(true);
    }
}

void ForumUI::CreateNewPostSubmitBtnClick()
{
    // Both orientations' search fields are cleared before the check, so they end up empty even
    // when the topic is then refused for a missing title.
    OrientationTwin<engine::InputField> {searchIFL.Get(), searchIFP.Get()}.SetText("");
    const std::string title = TextOf(forumCreateTitleText);
    const std::string content = TextOf(forumCreateDetailsText);
    if (!TitleAndDetailsGiven(title, content))
        return;
    // Without a chosen forum the request carries an empty forum id.
    if (auto* controller = GetComponent<ForumController>())
        controller->ForumPostCreateAPICall(
            currentForumListObj ? Or(currentForumListObj->id) : std::string(), title, content, "create", ForumController::ForumPostCreateTag);
    // Only the keyboard closes here. The panel and its texts are left alone, so the words are
    // still there if the request fails.
    if (SceneObject* keyboard = keyboardObj.Get())
        keyboard->SetActive(false);
}

void ForumUI::CreateNewPostCancelBtnClick()
{
    Empty(forumCreateTitleText);
    Empty(forumCreateDetailsText);
    // The pair type made for landscape and portrait serves here to switch two unlike objects off
    // in one call; either may be missing.
    OrientationTwin<SceneObject> {createNewPostPanel.Get(), keyboardObj.Get()}.SetActive(false);
}

// ---- Replies

void ForumUI::ReplyPostSubmitBtnClick(const std::shared_ptr<ForumPostListObj>& _parentPost)
{
    const std::string reply = TextOf(replyText);
    if (reply.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_REPLY_NOT_BE_EMPTY));
        return;
    }
    if (auto* controller = GetComponent<ForumController>(); controller && _parentPost)
        controller->ForumReplyPostAPICall(Or(_parentPost->forum_id), Or(_parentPost->title), reply, "reply", Or(_parentPost->id), ForumController::ForumReplyPostTag);
}

void ForumUI::CallBack_ReplyDone()
{
    Empty(replyText);
    if (SceneObject* input = detailsPostPanel ? detailsPostPanel->FindDescendant("ReplyCustomIFBtn") : nullptr)
        if (Text* placeholder = PlaceholderOf(*input))
            placeholder->Owner().SetActive(true);
    if (currentPostDetailsObj && currentPostDetailsObj->mainPost)
        PostDetailsBtnClick(Or(currentPostDetailsObj->mainPost->id));
}

// ---- Edits

void ForumUI::EditPost(const std::string& title, const std::string& content, const std::string& postId)
{
    if (Text* text = editForumTitleText.Get())
        text->text = title;
    if (Text* text = editForumDetailsText.Get())
        text->text = content;
    SceneObject* panel = editPostPanel.Get();
    if (!panel)
        return;
    panel->SetActive(true);
    const std::pair<const char*, engine::Handle<Text>*> inputs[]
        = {{"CustomIFForEditPostTitle", &editForumTitleText}, {"CustomIFForEditPostDetails", &editForumDetailsText}};
    for (const auto& [name, text] : inputs) {
        SceneObject* input = panel->FindDescendant(name);
        if (!input)
            continue;
        Text* placeholder = PlaceholderOf(*input);
        // The handle is copied out of the table, because the table ends with this method while the
        // click comes later.
        OnlyClick(input->GetComponent<Button>(), *this, [this, text = *text, hint = engine::Handle<Text>(placeholder)] {
            if (text && hint)
                VirtualKeyboardOpen(*text, *hint);
        });
        if (placeholder)
            placeholder->Owner().SetActive(false);
    }
    // Set at each opening, so the button carries the id of the post now being edited and not that
    // of an earlier one.
    OnlyClick(ComponentOf<Button>(panel, "SubmitBtn"), *this, [this, postId] { EditPostSubmitBtnClick(postId); });
    OnlyClick(ComponentOf<Button>(panel, "CancelBtn"), *this, &ForumUI::EditPostCancelBtnClick);
}

// Checks the texts as a new topic's are checked. The panel stays open until CallBack_PostEditDone,
// so after an alert the user can go on typing.
void ForumUI::EditPostSubmitBtnClick(const std::string& postId)
{
    OrientationTwin<engine::InputField> {searchIFL.Get(), searchIFP.Get()}.SetText("");
    const std::string title = TextOf(editForumTitleText);
    const std::string content = TextOf(editForumDetailsText);
    if (!TitleAndDetailsGiven(title, content))
        return;
    if (auto* controller = GetComponent<ForumController>())
        controller->ForumPostEditAPICall(title, content, postId, ForumController::ForumPostEditTag);
}

void ForumUI::EditPostCancelBtnClick()
{
    if (SceneObject* panel = editPostPanel.Get())
        panel->SetActive(false);
}

void ForumUI::CallBack_PostEditDone()
{
    // Closing the panel is the same step as cancelling; the list is then fetched again to show the
    // new words.
    EditPostCancelBtnClick();
    SelectedForumPostListUpdate();
}

// ---- Deleting

void ForumUI::DeletePost(const std::string& postId)
{
    // Nothing is sent until the user picks the yes option; the cancel option has an empty action.
    // The id is copied, as the popup outlives this call.
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_FOR_DELETE_POST_CONFIRMATION),
        {{std::string(WendroMessage::OPTIONS_CANCEL), {}}, {std::string(WendroMessage::OPTIONS_YES), [this, postId] {
                                                                if (auto* controller = GetComponent<ForumController>())
                                                                    controller->ForumPostDeleteAPICall(postId, ForumController::DeletePostTag);
                                                            }}});
}

void ForumUI::CallBack_PostDeleteDone(const std::string& msg)
{
    // The list is fetched again on OK, so the deleted row stays behind the popup until then.
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), msg, {{"OK", [this] { SelectedForumPostListUpdate(); }}});
}

// ---- Reports

void ForumUI::ReportBtnClick(const std::shared_ptr<ForumPostListObj>& postListObj)
{
    SceneObject* panel = reportPanel.Get();
    engine::Dropdown* reasons = reportOptions_dropdown.Get();
    if (!panel || !reasons || !postListObj)
        return;
    panel->SetActive(true);
    // No reason chosen yet: a tap on any of them, the first too, chooses it.
    reasons->ClearOptions();
    // Set without notifying, so the reset does not count as a choice by the user.
    reasons->SetValueWithoutNotify(engine::Dropdown::NoneChosen);
    // Written after the value, so the caption reads as "nothing chosen" whatever reason the last
    // report left there.
    if (Text* caption = reasons->captionText.Get())
        caption->text = std::string(ReportOption);
    reasons->AddOptions(WendroCommon::report_flagList);
    OnlyClick(ComponentOf<Button>(panel, "SubmitBtn"), *this, [this, postId = Or(postListObj->id)] { ReportSubmitBtn(postId); });
    OnlyClick(ComponentOf<Button>(panel, "CancelBtn"), *this, &ForumUI::ReportCancelBtnClick);
}

void ForumUI::ChooseOptionFromReportDropDownOptionDone(int index)
{
    // An index of -1 is no choice, so the explanation field stays as it is.
    if (index == -1)
        return;
    const engine::Dropdown* reasons = reportOptions_dropdown.Get();
    const Text* caption = reasons ? reasons->captionText.Get() : nullptr;
    // Shown for "other (explain)" and hidden for any other reason, so changing one's mind takes
    // the field away again.
    if (engine::InputField* explain = OtherExplainReportIF.Get())
        explain->Owner().SetActive(caption && caption->text.Get() == OtherExplain);
}

void ForumUI::ReportSubmitBtn(const std::string& postId)
{
    const engine::Dropdown* reasons = reportOptions_dropdown.Get();
    const Text* caption = reasons ? reasons->captionText.Get() : nullptr;
    // Without a caption the text counts as the unchosen one, so the user is asked for a reason and
    // no empty report goes out.
    std::string reportType = caption ? std::string(caption->text.Get()) : std::string(ReportOption);
    if (reportType == ReportOption) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_SELECT_REPORT_OPTION));
        return;
    }
    if (reportType == OtherExplain) {
        const std::string explanation = OtherExplainReportIF ? OtherExplainReportIF->GetText() : std::string();
        if (explanation.empty()) {
            WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_REPORT_EXPLAIN));
            return;
        }
        // The words are joined to the reason, so one text is sent: "other (explain)" with "off
        // topic" becomes "other (explain): off topic".
        reportType += ": " + explanation;
    }
    if (auto* controller = GetComponent<ForumController>())
        controller->FlagPostAPICall(postId, reportType, ForumController::FlagPostTag);
}

void ForumUI::ReportCancelBtnClick()
{
    // The explanation field is hidden along with the panel, so the next report opens without it
    // until its reason is picked.
    if (engine::InputField* explain = OtherExplainReportIF.Get())
        explain->Owner().SetActive(false);
    if (SceneObject* panel = reportPanel.Get())
        panel->SetActive(false);
}

void ForumUI::CallBack_PostReportDone(const std::string& msg)
{
    if (SceneObject* panel = reportPanel.Get())
        panel->SetActive(false);
    // The list is asked for again once the user has read the server's message and pressed OK.
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), msg, {{"OK", [this] { SelectedForumPostListUpdate(); }}});
}

// ---- Approving

void ForumUI::ApproveBtnClick(const std::string& title, const std::string& forumContent, const std::string& postId)
{
    if (auto* controller = GetComponent<ForumController>())
        controller->ForumPostApproveAPICall(title, forumContent, postId, ForumController::ForumPostApproveTag);
}

void ForumUI::CallBack_PostApproveDone()
{
    // Approving is done from the list of reported posts, so that list is fetched again at once,
    // without a popup and without going through SelectedForumPostListUpdate.
    if (auto* controller = GetComponent<ForumController>())
        controller->FlagForumPostListAPICall("", ForumController::FlagForumPostListTag);
}
