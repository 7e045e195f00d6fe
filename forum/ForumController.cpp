/*
 * Sends the forum's requests and brings their answers to the screen. Each request method fills a
 * form, or an address for the one GET, and hands it to the ForumModel together with a service name
 * chosen by the caller. That name comes back with the answer in ReturnResponds, which picks the
 * handler from Routes. Handlers have ForumAnswerReader fill the records held by ForumUI and then
 * call the screen to redraw. Adding or removing a friend takes its own path, because the screen
 * must be told when the change is not confirmed.
 */
#include "forum/ForumController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "forum/ForumAnswerReader.h"
#include "forum/ForumModel.h"
#include "forum/ForumUI.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "players/AnswerKeys.h"
#include "players/DailyStreakCheck.h"

namespace Json = engine::Json;
using engine::PreferenceStore;
using engine::WebForm;
using WC = WendroConstants;

namespace {

// Read from the preferences at each request rather than kept here, so a request carries the user
// stored at that moment.
std::string StoredUserId() { return PreferenceStore::Shared().GetString(WC::USERID); }
std::string StoredPathId() { return std::to_string(PreferenceStore::Shared().GetInt(WC::USER_LEARNING_PATH)); }

// Leaves the field out altogether for an empty text, which is different from sending it empty as
// the plain AddField calls do.
void AddIfGiven(WebForm& form, const char* name, const std::string& value)
{
    if (!value.empty())
        form.AddField(name, value);
}

// A topic or a reply: "forum_id", "user_id", "title", "content", "type".
WebForm PostForm(const std::string& forumId, const std::string& title, const std::string& content, const std::string& type)
{
    // Shared by the new topic and the reply, so a field added here goes out with both.
    WebForm form;
    form.AddField("forum_id", forumId);
    form.AddField("user_id", StoredUserId());
    form.AddField("title", title);
    form.AddField("content", content);
    form.AddField("type", type);
    return form;
}

// An edit or an approval: "title", "content", "user_id", "post_id".
WebForm EditForm(const std::string& title, const std::string& content, const std::string& postId)
{
    // Shared by the edit and the approval, which go to the same endpoint; a field added here goes
    // out with both.
    WebForm form;
    form.AddField("title", title);
    form.AddField("content", content);
    form.AddField("user_id", StoredUserId());
    form.AddField("post_id", postId);
    return form;
}

// The empty text is refused explicitly because std::all_of is true for an empty range. "42"
// passes; "", "-1" and "4 2" do not.
bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Maps the service name of an answer to its handler. The three post lists share one handler since
// their answers are read the same way. AddOrRemoveFriendTag has no row because ReturnResponds
// deals with it before the table is used. A new request whose answer comes through here needs a
// row.
const AnswerRoutes<ForumController, Json::Value&> ForumController::Routes {"ForumController",
    {
        {ForumListTag, &ForumController::ReturnRespondsForForumList},
        {ForumPostListTag, &ForumController::ReturnRespondsForPostList},
        {FlagForumPostListTag, &ForumController::ReturnRespondsForPostList},
        {FriendPostListTag, &ForumController::ReturnRespondsForPostList},
        {ForumPostCreateTag, &ForumController::ReturnRespondsForPostCreate},
        {ForumReplyPostTag, &ForumController::ReturnRespondsForReply},
        {ForumPostDetailsTag, &ForumController::ReturnRespondsForPostDetails},
        {ForumPostEditTag, &ForumController::ReturnRespondsForPostEdit},
        {ForumPostApproveTag, &ForumController::ReturnRespondsForPostApprove},
        {DeletePostTag, &ForumController::ReturnRespondsForPostDelete},
        {FlagPostTag, &ForumController::ReturnRespondsForPostReport},
        {PublicUserDetailsTag, &ForumController::UpdatedPublicUserSetting},
        {UserFriendListTag, &ForumController::ReturnRespondsForFriendList},
        {GetUserForFriendsTag, &ForumController::ReturnRespondsForUserSearch},
    }};

// Looked up at each call and may be null. The private handlers use the result unchecked, relying
// on ReturnResponds having found a screen before dispatching, so they should not be called from
// elsewhere without that test.
ForumUI* ForumController::Screen() const { return GetComponent<ForumUI>(); }

// With an empty level, unit "3" and an empty label, the form holds just "path_id", "user_id" and
// "unit_id".
void ForumController::ForumListAPICall(const std::string& _levelId, const std::string& _unitId, const std::string& _labelType, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("path_id", StoredPathId());
    form.AddField("user_id", StoredUserId());
    AddIfGiven(form, "level_id", _levelId);
    AddIfGiven(form, "unit_id", _unitId);
    AddIfGiven(form, "labelType", _labelType);
    PostWithToken<ForumModel>(WendroServiceConstants::GET_FORUM_LIST_ENDPOINT, std::move(form), _serviceName);
}

// Whether the posts replace the shown list or are added to it is not settled here but by the page
// number the answer reports.
void ForumController::ForumPostListAPICall(const std::string& _forumId, const std::string& _page, const std::string& _searchText, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("user_id", StoredUserId());
    form.AddField("page", _page);
    form.AddField("forum_id", _forumId);
    form.AddField("type", "normal");
    form.AddField("timestamp_offset", DailyStreakCheck::TimestampOffset());
    form.AddField("q", _searchText);
    PostWithToken<ForumModel>(WendroServiceConstants::GET_FORUM_POST_LIST_ENDPOINT, std::move(form), _serviceName);
}

// Under FlagForumPostListTag the answer fills the same ForumUI::forumPostList as the normal list,
// so the two are not held side by side.
void ForumController::FlagForumPostListAPICall(const std::string& _searchText, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("page", "1");
    form.AddField("timestamp_offset", DailyStreakCheck::TimestampOffset());
    form.AddField("q", _searchText);
    PostWithToken<ForumModel>(WendroServiceConstants::GET_FLAG_POST_LIST_ENDPOINT, std::move(form), _serviceName);
}

void ForumController::ForumPostCreateAPICall(
    const std::string& _forumId, const std::string& _title, const std::string& _content, const std::string& _type, const std::string& _serviceName)
{
    PostWithToken<ForumModel>(WendroServiceConstants::CREATE_FORUM_POST_ENDPOINT, PostForm(_forumId, _title, _content, _type), _serviceName);
}

// Goes to the same endpoint as a new topic; "parent_id" is the one field that sets the two
// requests apart.
void ForumController::ForumReplyPostAPICall(const std::string& _forumId, const std::string& _title, const std::string& _content,
    const std::string& _type, const std::string& _parentId, const std::string& _serviceName)
{
    WebForm form = PostForm(_forumId, _title, _content, _type);
    form.AddField("parent_id", _parentId);
    PostWithToken<ForumModel>(WendroServiceConstants::CREATE_FORUM_POST_ENDPOINT, std::move(form), _serviceName);
}

void ForumController::ForumPostDetailsAPICall(const std::string& _postId, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("post_id", _postId);
    form.AddField("user_id", StoredUserId());
    form.AddField("timestamp_offset", DailyStreakCheck::TimestampOffset());
    PostWithToken<ForumModel>(WendroServiceConstants::GET_POST_DETAILS_ENDPOINT, std::move(form), _serviceName);
}

void ForumController::ForumPostEditAPICall(const std::string& _title, const std::string& _content, const std::string& _postId, const std::string& _serviceName)
{
    PostWithToken<ForumModel>(WendroServiceConstants::EDIT_POST_ENDPOINT, EditForm(_title, _content, _postId), _serviceName);
}

// An approval is an edit with a status, so it sends the title and content along as well; the
// caller has to pass the texts the post should have afterwards.
void ForumController::ForumPostApproveAPICall(const std::string& _title, const std::string& _content, const std::string& _postId, const std::string& _serviceName)
{
    WebForm form = EditForm(_title, _content, _postId);
    form.AddField("status", "A");
    PostWithToken<ForumModel>(WendroServiceConstants::EDIT_POST_ENDPOINT, std::move(form), _serviceName);
}

void ForumController::ForumPostDeleteAPICall(const std::string& _postId, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("post_id", _postId);
    PostWithToken<ForumModel>(WendroServiceConstants::DELETE_POST_ENDPOINT, std::move(form), _serviceName);
}

void ForumController::FlagPostAPICall(const std::string& _postId, const std::string& _reportType, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("user_id", StoredUserId());
    form.AddField("post_id", _postId);
    form.AddField("report_type", _reportType);
    PostWithToken<ForumModel>(WendroServiceConstants::FLAG_A_POST_ENDPOINT, std::move(form), _serviceName);
}

void ForumController::UserFriendListAPICall(const std::string& _serviceName)
{
    WebForm form;
    form.AddField("user_id", StoredUserId());
    PostWithToken<ForumModel>(WendroServiceConstants::GET_USER_FRIENDS_ENDPOINT, std::move(form), _serviceName);
}

void ForumController::GetUserForFriendsAPICall(const std::string& _searchText, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("user_id", StoredUserId());
    form.AddField("query", _searchText);
    PostWithToken<ForumModel>(WendroServiceConstants::GET_USERS_FOR_FRIENDS_ENDPOINT, std::move(form), _serviceName);
}

// Uses the endpoint of the normal post list. The "type" value and the "user_id" passed in, rather
// than the stored one, turn it into the list of one user's posts.
void ForumController::FriendPostListAPICall(
    const std::string& _userId, const std::string& _forumId, const std::string& _page, const std::string& _searchText, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("user_id", _userId);
    form.AddField("page", _page);
    AddIfGiven(form, "forum_id", _forumId);
    form.AddField("type", "postbyuser");
    form.AddField("timestamp_offset", DailyStreakCheck::TimestampOffset());
    form.AddField("q", _searchText);
    PostWithToken<ForumModel>(WendroServiceConstants::GET_FORUM_POST_LIST_ENDPOINT, std::move(form), _serviceName);
}

// The field names here are "userId" and "friendId", not "user_id" as in the other forms, and the
// user's own id comes from the caller instead of the preferences. Sent with AddOrRemoveFriendTag,
// the request gets the special answer handling in ReturnResponds.
void ForumController::FriendInviteOrDeleteAPICall(const std::string& _id, const std::string& _friendStatus, const std::string& _friendID, const std::string& _serviceName)
{
    WebForm form;
    form.AddField("userId", _id);
    form.AddField("status", _friendStatus);
    form.AddField("friendId", _friendID);
    PostWithToken<ForumModel>(WendroServiceConstants::ADD_REMOVEFRIEND_ENDPOINT, std::move(form), _serviceName);
}

// User id "42" gives the endpoint's address followed by "42.json". A character such as "/" or "?"
// in the id would change which address is asked, hence the test for digits. A refused id sends
// nothing, so no answer or callback follows.
void ForumController::GetUserDetailsAPICall(const std::string& userId, const std::string& _serviceName)
{
    if (!AllDigits(userId)) {
        engine::Log::Warning("ForumController: a public profile is asked for only by a user id of digits");
        return;
    }
    auto* model = GetComponent<ForumModel>();
    if (!model)
        return;
    model->GetServiceMethod(Endpoint(WendroServiceConstants::GET_USER_DETAILS_ENDPOINT) + userId + ".json", AuthorizationHeader, BearerValue(), _serviceName);
}

// Takes every answer, first making sure there is a screen to receive it. Ordinary service names go
// through Routes with the common checks; the friend change is parsed and checked here so that each
// way out can be covered by one guard.
void ForumController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    engine::Log::Debug("ForumController: " + serviceName);
    ForumUI* screen = Screen();
    // Must stay ahead of the dispatch: the handlers dereference the screen without a test of their
    // own.
    if (!screen) {
        engine::Log::Error("ForumController: no ForumUI on \"" + Owner().Path() + "\" for " + serviceName);
        return;
    }
    if (serviceName != AddOrRemoveFriendTag) {
        DispatchChecked(Routes, jsonString, serviceName, screen->renewal);
        return;
    }
    // Put back unless the answer confirms the change, also when reading it ends early.
    struct Unconfirmed {
        // Kept as a handle and tested again in the destructor, so the pointer found at the start
        // is not simply assumed to be valid at the end.
        engine::Handle<ForumUI> screen;
        bool confirmed = false;
        // Runs on each way out of the scope: the two early returns below, an exception from
        // reading the answer, and the normal end, where confirmed keeps it quiet.
        ~Unconfirmed()
        {
            if (!confirmed && screen)
                screen->FriendChangeNotConfirmed();
        }
    } change {screen};
    // Parsed only after the guard exists, so a text that is not valid JSON also puts the row back.
    Json::Value answer = ServiceResponseEnvelope::Parse(jsonString);
    switch (ServiceResponseEnvelope::Check(answer)) {
    // The renewal is told which service was refused; on return the guard still undoes the row, as
    // this answer confirmed nothing.
    case ServiceResponseEnvelope::Outcome::TokenRejected: screen->renewal.InvalidAccessTokenForService(serviceName); return;
    case ServiceResponseEnvelope::Outcome::Failed: return;
    case ServiceResponseEnvelope::Outcome::Passed: break;
    }
    // Read before confirmed is set: if the message is missing and this throws, the change still
    // counts as unconfirmed.
    const std::string message = AnswerKeys::DataMessage(answer);
    // Set before the callback, so that leaving the callback early does not put back a change the
    // server has accepted.
    change.confirmed = true;
    screen->CallBack_addOrRemoveFriendAPICall(message);
}

// Unlike the handlers, this is reached without passing through ReturnResponds, so it tests for the
// screen itself.
void ForumController::FriendChangeNotConfirmed()
{
    if (ForumUI* screen = Screen())
        screen->FriendChangeNotConfirmed();
}

// AppendForums only adds, so the list is emptied first; otherwise a second answer would show each
// forum twice. The screen is set up again only when the results were an array.
void ForumController::ReturnRespondsForForumList(Json::Value& answer)
{
    ForumUI* screen = Screen();
    screen->forumList.clear();
    if (ForumAnswerReader::AppendForums(ServiceResponseEnvelope::Results(answer), screen->forumList))
        screen->ForumListSetup();
}

// No clearing here, since ReadPostList does that itself on page 1 and later pages must keep the
// earlier posts. The report reasons go to WendroCommon::report_flagList, which is shared outside
// this screen. If the reading throws, the screen is not set up again.
void ForumController::ReturnRespondsForPostList(Json::Value& answer)
{
    ForumUI* screen = Screen();
    if (ForumAnswerReader::ReadPostList(
            ServiceResponseEnvelope::Results(answer), {screen->currentForumPostListPageInfo, screen->forumPostList, WendroCommon::report_flagList}))
        screen->ForumPostListSetup(screen->forumPostList);
}

// The answer's content is not used; that it passed the checks is enough to let the screen update
// its list.
void ForumController::ReturnRespondsForPostCreate(Json::Value&) { Screen()->SelectedForumPostListUpdate(); }

void ForumController::ReturnRespondsForReply(Json::Value&) { Screen()->CallBack_ReplyDone(); }

// The new details are read completely before the assignment. If the reading throws, the screen
// keeps the previous details and the page is not displayed.
void ForumController::ReturnRespondsForPostDetails(Json::Value& answer)
{
    ForumUI* screen = Screen();
    screen->currentPostDetailsObj = ForumAnswerReader::ReadPostDetails(ServiceResponseEnvelope::Results(answer));
    screen->PostDetailsPageDisplay();
}

void ForumController::ReturnRespondsForPostEdit(Json::Value&) { Screen()->CallBack_PostEditDone(); }

void ForumController::ReturnRespondsForPostApprove(Json::Value&) { Screen()->CallBack_PostApproveDone(); }

// The message is read before the screen is called, so an answer without a readable one ends here
// and the callback is not made.
void ForumController::ReturnRespondsForPostDelete(Json::Value& answer) { Screen()->CallBack_PostDeleteDone(AnswerKeys::DataMessage(answer)); }

void ForumController::ReturnRespondsForPostReport(Json::Value& answer) { Screen()->CallBack_PostReportDone(AnswerKeys::DataMessage(answer)); }

// Each answer makes a new profile object instead of overwriting the old one, so whoever still
// holds the previous pointer sees it unchanged.
void ForumController::UpdatedPublicUserSetting(Json::Value& answer)
{
    ForumUI* screen = Screen();
    screen->currentUserProfileObj = std::make_shared<UserProfileObj>(ForumAnswerReader::ReadPublicProfile(ServiceResponseEnvelope::Results(answer)));
    screen->ProfileSetup();
}

// The filter accepts every entry. The list is set up even when no entry was added, so an empty
// answer also clears the rows of an earlier one.
void ForumController::ReturnRespondsForFriendList(Json::Value& answer)
{
    ForumUI* screen = Screen();
    screen->friendList.clear();
    ForumAnswerReader::AppendFriends(
        ServiceResponseEnvelope::Results(answer), ForumAnswerReader::Friends::FriendList, screen->friendList, [](const FriendObj&) { return true; });
    screen->FriendListSetup();
}

// For three users with the statuses "true", "False" and "false", the second and third are kept.
// The filter runs on the record already read, so an entry that would be dropped must still be
// readable.
void ForumController::ReturnRespondsForUserSearch(Json::Value& answer)
{
    ForumUI* screen = Screen();
    screen->userForFriendList.clear();
    // The search lists only users who are not friends yet (a null status counts as not).
    ForumAnswerReader::AppendFriends(ServiceResponseEnvelope::Results(answer), ForumAnswerReader::Friends::Search, screen->userForFriendList,
        [](const FriendObj& user) { return !user.friend_tatus; });
    screen->UserListSetupForFriend(screen->userForFriendList);
}

// Forwards to the reader, so the rule for choosing the badge is kept in one place.
std::string ForumController::Get_highestLevelBadgeUrl(Json::Value& arrayData) { return ForumAnswerReader::HighestLevelBadgeUrl(arrayData); }

// The picture goes to the Image found on the given object itself, not on a child. Without a
// ForumModel on this controller's object the call does nothing.
void ForumController::UserGalleryImageLoadFromURL(const std::string& url, const std::string&, engine::SceneObject& obj)
{
    if (auto* model = GetComponent<ForumModel>())
        model->GalleryPicture(obj.GetComponent<engine::Image>(), url);
}

// The cache is left to the model; without one the request is silently dropped.
void ForumController::AudioDownloadAndSave(const std::string& soundPath)
{
    if (auto* model = GetComponent<ForumModel>())
        model->AudioDownloadAndSave(soundPath);
}
