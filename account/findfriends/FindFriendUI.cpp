/*
 * Runs the find-friends screen: it loads the users, shows them page by page, searches them, merges
 * in Facebook friends and toggles friendships. Requests go out through FindFriendController, whose
 * handlers call back into the methods here. A user list fills the page and search lists and draws
 * them; the Facebook switch may then start a login, a Graph query and a friend check whose result
 * is put in front of both lists. Drawing replaces the rows, so work that outlasts a drawing finds
 * its objects again through handles or m_drawn. Rejected tokens go to the renewal helper, which
 * repeats the registered call.
 */
#include "account/findfriends/FindFriendUI.h"

#include <algorithm>
#include <utility>

#include "account/findfriends/FindFriendController.h"
#include "account/findfriends/FrinedProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/media/Texture.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/FacebookInvite.h"
#include "foundation/FacebookLogin.h"
#include "foundation/ScreenRequest.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "widgets/UiBuilder.h"

using WC = WendroConstants;

namespace {

// Where row i goes under the list's content, and how tall the content grows.
constexpr float RowX = -3.5f;
// Row i sits at -25 - 50 * i, so row 3 is at -175. The content's height is set to 50 * (i + 1) as
// rows are made, 200 after four rows.
constexpr float RowFirst = -25;
constexpr float RowStep = 50;

// Asks Facebook's Graph API for the signed-in user's friends with name and picture; the raw reply
// is forwarded without being read here.
constexpr const char* FriendsQuery = "/me?fields=friends.fields(name,picture)";

std::string StoredUserId() { return engine::PreferenceStore::Shared().GetString(WC::USERID); }

// The label of a row's toggle: its button's first child.
engine::Text* LabelOf(engine::Button& button)
{
    // Null when the button has no child or the child has no text, so callers test the result.
    engine::SceneObject& object = button.Owner();
    return object.ChildCount() > 0 ? object.Child(0)->GetComponent<engine::Text>() : nullptr;
}

// Only the exact text "False" offers to add; other statuses offer to remove.
const char* LabelFor(const FriendObject& user) { return user.friendStatus == "False" ? FindFriendUI::AddLabel : FindFriendUI::RemoveLabel; }

} // namespace

void FindFriendUI::Awake()
{
    // What runs 2 seconds after a renewal for a rejected answer (or no token).
    renewal.Repeat(FindFriendController::CheckAllFriendTag, "CheckingAllFriend",
        engine::Bind(this, [](FindFriendUI& ui) { ui.CheckingAllFriend(ui.SearchText()); }));
    renewal.Repeat(FindFriendController::CheckSocialFriendTag, "FacebookFriendApiCall", engine::Bind(this, &FindFriendUI::FacebookFriendApiCall));
    // The friend toggle and the Facebook status update have no entry here, because neither is
    // repeated after a renewal.
    renewal.Repeat(FindFriendController::UserUpdateTag, "NextBtnClick", engine::Bind(this, &FindFriendUI::NextBtnClick));
}

void FindFriendUI::Start()
{
    pageIndex = 1;
    maxPageIndex = 1;
    if (WC::ACCESS_TOKEN.empty()) {
        // Takes the route of a rejected token: the renewal's repeat then loads the list, so
        // nothing more is asked here.
        InvalidAccessTokenForAllFriend();
        return;
    }
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    CheckingAllFriend("");
}

void FindFriendUI::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

std::string FindFriendUI::SearchText() const { return searchIF ? searchIF->GetText() : std::string(); }

void FindFriendUI::CheckingAllFriend(const std::string& userSearch)
{
    if (auto* controller = GetComponent<FindFriendController>())
        controller->CheckTavunaiAllFriendList(userSearch, StoredUserId());
}

void FindFriendUI::SearchFriendsBtnClick() { CheckingAllFriend(SearchText()); }

void FindFriendUI::SearchTextUpdate(const std::string& text)
{
    // An empty field shows the pages loaded so far. Any other text searches friendListForSearch,
    // which holds all the site users and the merged Facebook ones, including those on pages not
    // yet shown.
    if (text.empty())
        FriendListSetup(showfrientList);
    else
        FriendListSetup(SearchList(text, friendListForSearch));
}

FriendList FindFriendUI::SearchList(const std::string& text, const FriendList& list)
{
    // Both sides are lowered, so the match ignores case and may start anywhere in the name: "AN"
    // finds "Daniel".
    const std::string wanted = engine::Utf8Lowered(text);
    FriendList found;
    for (const std::shared_ptr<FriendObject>& user : list)
        if (engine::Utf8Lowered(user->name).find(wanted) != std::string::npos)
            found.push_back(user);
    return found;
}

void FindFriendUI::ScrollbarValueChange(float value)
{
    // A page is added when the bar reports exactly 0, something is listed and a page is left. A
    // running search blocks it, because the redraw would replace the matches with the unsearched
    // list.
    if (value != 0 || showfrientList.empty() || !SearchText().empty() || pageIndex + 1 > maxPageIndex)
        return;
    ++pageIndex;
    // If userLimit were 10 and there were 25 site users, maxPageIndex would be 3: page 2 adds
    // entries 10 to 19 and page 3 entries 20 to 24. With exactly 20 users the third page is empty,
    // and the min keeps its start within the list.
    const std::size_t first = std::min(m_siteUsers.size(), static_cast<std::size_t>(userLimit) * static_cast<std::size_t>(pageIndex - 1));
    const std::size_t last = pageIndex == maxPageIndex ? m_siteUsers.size() : std::min(m_siteUsers.size(), first + static_cast<std::size_t>(userLimit));
    // Pages are appended at the end, which leaves merged Facebook entries at the front, where
    // RemoveMergedEntries expects them.
    showfrientList.insert(
        showfrientList.end(), m_siteUsers.begin() + static_cast<std::ptrdiff_t>(first), m_siteUsers.begin() + static_cast<std::ptrdiff_t>(last));
    StartTask(FrinedListSetupWithDelay());
}

engine::Task FindFriendUI::FrinedListSetupWithDelay()
{
    if (engine::SceneObject* panel = loadingPanel.Get())
        panel->SetActive(true);
    co_await engine::WaitForSeconds {PageDelay};
    // The handle is read again because the panel may have gone during the wait.
    if (engine::SceneObject* panel = loadingPanel.Get())
        panel->SetActive(false);
    // Draws the list as it stands after the wait, so a merge or removal made in the meantime is
    // included.
    FriendListSetup(showfrientList);
}

void FindFriendUI::UpdatedFriendListSetup(const FriendList& list, std::int32_t)
{
    totalfrientList = list;
    // The site users as they are now: the Facebook matching, which makes
    // some Facebook users "site" later, does not add them to the pages.
    m_siteUsers.clear();
    std::copy_if(list.begin(), list.end(), std::back_inserter(m_siteUsers), [](const auto& user) { return user->userType == "site"; });
    friendListForSearch = m_siteUsers;
    // Counts one page more than the full ones, which makes it at least 1 even for an empty list.
    maxPageIndex = static_cast<std::int32_t>(m_siteUsers.size() / static_cast<std::size_t>(userLimit)) + 1;
    pageIndex = 1;
    // Cleared without RemoveMergedEntries, because both lists that held merged entries are
    // assigned afresh here. Keeping the old count would make the next removal erase site users.
    fbfrientList.clear();
    const std::size_t shown = std::min(m_siteUsers.size(), static_cast<std::size_t>(userLimit));
    showfrientList.assign(m_siteUsers.begin(), m_siteUsers.begin() + static_cast<std::ptrdiff_t>(shown));
    // Drawn before the Facebook switch is set up, so the site users show while a login or friend
    // check is still under way.
    FriendListSetup(showfrientList);
    FacebookSwitchUISetup();
}

void FindFriendUI::FacebookSwitchUISetup()
{
    if (engine::PreferenceStore::Shared().GetString(WC::USER_FACEBOOK_STATUS) == "1") {
        SwitchOn();
        return;
    }
    // After a list answer nothing is merged: the rows it drew stand.
    const bool merged = !fbfrientList.empty();
    // Empties fbfrientList, so whether anything was merged has to be read before this call.
    SwitchOff();
    if (merged)
        FriendListSetup(showfrientList);
}

void FindFriendUI::SwitchOn()
{
    isFacebookOn = true;
    if (engine::Button* button = fbBtn.Get()) {
        // Off while the Facebook steps run; FacebookFilterListSetup turns it on again when the
        // friend check has been answered.
        button->SetInteractable(false);
        if (auto* image = button->GetComponent<engine::Image>())
            image->sprite = fbOnSpt;
    }
    if (engine::SceneObject* invite = fbInviteBtnObject.Get())
        invite->SetActive(true);
    engine::FacebookSdk& sdk = engine::FacebookSdk::Current();
    // Enters the chain at the step still needed: logged in goes straight to the friend query,
    // initialized goes to the login, and otherwise OnInitComplete leads on to the login.
    if (sdk.IsLoggedIn())
        FacebookFriendApiCall();
    else if (sdk.IsInitialized())
        CallFBLogin();
    else
        sdk.Init(engine::Bind(this, &FindFriendUI::OnInitComplete));
}

void FindFriendUI::SwitchOff()
{
    isFacebookOn = false;
    if (engine::Button* button = fbBtn.Get()) {
        button->SetInteractable(true);
        if (auto* image = button->GetComponent<engine::Image>())
            image->sprite = fbOffSpt;
    }
    if (engine::SceneObject* invite = fbInviteBtnObject.Get())
        invite->SetActive(false);
    // Changes the lists but draws nothing; the callers redraw when rows have to go.
    RemoveMergedEntries();
}

void FindFriendUI::RemoveMergedEntries()
{
    // Relies on the merged entries being the first ones in both lists, as many as fbfrientList
    // holds. With 3 merged before 20 site users, the first 3 are erased and the 20 stay. The min
    // keeps the range valid for a shorter list.
    for (FriendList* list : {&showfrientList, &friendListForSearch})
        list->erase(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(std::min(fbfrientList.size(), list->size())));
    fbfrientList.clear();
}

void FindFriendUI::FacebookOnOffToggoleBtnClick()
{
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    // Emptied because the drawing that follows shows the unsearched list, and a leftover text
    // would also block further pages.
    if (engine::InputField* field = searchIF.Get())
        field->SetText("");
    if (!isFacebookOn) {
        // Switching on stores nothing: the friend check that follows tells the back end.
        SwitchOn();
        return;
    }
    SwitchOff();
    FriendListSetup(showfrientList);
    // The screen is switched off without waiting for the back end. The stored status changes only
    // when the answer brings one.
    if (auto* controller = GetComponent<FindFriendController>())
        controller->UpdateUserAPICall("fb_status", "0", FindFriendController::FbStatusUpdateTag);
}

void FindFriendUI::OnInitComplete()
{
    FacebookLogin::LogInitComplete();
    CallFBLogin();
}

void FindFriendUI::CallFBLogin()
{
    FacebookLogin::Start({"public_profile", "email", "user_friends"}, engine::Bind(this, &FindFriendUI::HandleResult));
}

void FindFriendUI::HandleResult(const engine::FacebookResult* result)
{
    // Any other outcome of the login stops here, with no friend query.
    if (FacebookLogin::LoggedIn(result))
        FacebookFriendApiCall();
}

void FindFriendUI::FacebookFriendApiCall()
{
    engine::FacebookSdk::Current().GraphRequest(FriendsQuery, engine::Bind(this, &FindFriendUI::GetFriendInfo));
}

void FindFriendUI::GetFriendInfo(const engine::FacebookResult* result)
{
    // Whatever the Graph request reports goes to the back end as it is.
    if (auto* controller = GetComponent<FindFriendController>())
        controller->CheckSocialFriendList(StoredUserId(), "1", "0", result ? result->rawResult : std::string(), "");
}

void FindFriendUI::FacebookFilterListSetup(const FriendList& list)
{
    if (engine::Button* button = fbBtn.Get())
        button->SetInteractable(true);
    // A pass that overlapped another replaces its merge rather than adding to it.
    RemoveMergedEntries();
    // Holds all Facebook users of the last list, including those the check has just marked "site";
    // they are drawn with the site picture.
    fbfrientList = list;
    // Put in front of both lists, so a search finds these users too and RemoveMergedEntries can
    // count them off again.
    for (FriendList* target : {&showfrientList, &friendListForSearch})
        target->insert(target->begin(), fbfrientList.begin(), fbfrientList.end());
    FriendListSetup(showfrientList);
}

void FindFriendUI::FriendListSetup(const FriendList& list)
{
    engine::SceneObject* content = friedPanelScrollViewContent.Get();
    const engine::SceneObject* rowTemplate = friendPanelTemplate.Get();
    if (!content || !rowTemplate)
        return;
    // The index runs over all children, so it counts on destroyed rows keeping their place during
    // the loop. Such rows can still be found for a while, hence the IsDestroyPending test in
    // DrawnInviteOf.
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        engine::SceneObject::Destroy(content->Child(i));
    // The list may be one of this screen's own, which the rows' taps change.
    const FriendList users = list;
    // Forgets the old rows, so a toggle that ends later updates the row drawn here for its user.
    m_drawn.clear();
    m_drawn.reserve(users.size());
    UiBuilder::Rows(
        *content, *rowTemplate, static_cast<int>(users.size()),
        [](int i) {
            return engine::Vec2 {RowX, RowFirst - RowStep * static_cast<float>(i)};
        },
        [&](engine::SceneObject& row, int i) {
            content->Rect().SetSizeDelta({0, RowStep * static_cast<float>(i + 1)});
            const std::shared_ptr<FriendObject>& user = users[static_cast<std::size_t>(i)];
            if (engine::SceneObject* name = row.FindChild("Name"))
                if (auto* text = name->GetComponent<engine::Text>())
                    text->text = user->name;
            engine::Button* invite = nullptr;
            if (engine::SceneObject* object = row.FindChild("InviteBtn"))
                invite = object->GetComponent<engine::Button>();
            if (invite) {
                if (engine::Text* label = LabelOf(*invite))
                    label->text = LabelFor(*user);
                // The button is held by handle, as its row may be destroyed first, while the
                // shared pointer keeps the user alive for the tap.
                invite->OnClick.Subscribe(*this, [this, button = engine::Handle<engine::Button>(invite), user] {
                    if (button)
                        FriendInviteUpdate(*button, user);
                });
                // A redraw during a running toggle must not offer a second tap for the same user;
                // ToggleFriend enables this new button when it ends.
                invite->SetInteractable(!m_toggling.contains(user.get()));
            }
            if (auto* property = row.GetComponent<FrinedProperty>())
                property->friend_name = user->name;
            if (engine::SceneObject* picture = row.FindChild("Image"); picture && user->image && !user->image->empty())
                if (auto* image = picture->GetComponent<engine::Image>())
                    StartTask(GetImage(*user->image, engine::Handle<engine::Image>(image)));
            if (engine::SceneObject* typeIcon = row.FindChild("UserTypeImage")) {
                // A user without a type shows no icon. Below, a type other than "fb" or "google"
                // gets the site picture.
                typeIcon->SetActive(user->userType.has_value());
                if (auto* image = typeIcon->GetComponent<engine::Image>(); image && user->userType)
                    image->sprite = *user->userType == "fb" ? fbSpt : *user->userType == "google" ? googleSpt : siteSpt;
            }
            // Rows without a button are recorded as well; their handle is empty and DrawnInviteOf
            // passes over them.
            m_drawn.push_back({invite, user});
        });
}

engine::Task FindFriendUI::GetImage(std::string url, engine::Handle<engine::Image> image)
{
    // Not cached: every drawing downloads its pictures again. A picture that
    // fails to come or to decode leaves the template's.
    return SendScreenRequest(engine::WebRequest::GetTexture(std::move(url)), loadingPanel, std::nullopt, [image](engine::WebRequest& answer) {
        // Read only when the download is done: a redraw may have removed the row by then, and the
        // picture is then dropped.
        engine::Image* target = image.Get();
        std::shared_ptr<engine::Texture> texture = answer.DownloadedTexture();
        if (target && texture)
            target->sprite = engine::Sprite::FromTexture(std::move(texture));
    });
}

void FindFriendUI::FriendInviteUpdate(engine::Button& button, const std::shared_ptr<FriendObject>& user)
{
    // One request per user at a time, even if the user stands in several rows; different users may
    // be toggled side by side.
    if (!user || m_toggling.contains(user.get()))
        return;
    auto* controller = GetComponent<FindFriendController>();
    if (!controller)
        return;
    currentInviteBtn = &button;
    const engine::Text* label = LabelOf(button);
    // The direction comes from the label the learner tapped, not from the stored status.
    const bool add = label && label->text.Get() == AddLabel;
    // Set ahead of the answer, so a redraw in the meantime shows the expected state. Tapping the
    // add label on a user with "False" writes "True" and sends "1"; if that is not confirmed,
    // ToggleFriend puts "False" back.
    std::string previousStatus = std::exchange(user->friendStatus, add ? "True" : "False");
    engine::Task request = controller->FriendInviteOrDeleteAPICall(StoredUserId(), add ? "1" : "0", user->fbId.value_or(""), std::to_string(user->id));
    // Marked before the task starts, because the task removes the mark at its end and could
    // otherwise do so before it was set.
    m_toggling.insert(user.get());
    button.SetInteractable(false);
    StartTask(ToggleFriend(user, std::move(previousStatus), std::move(request)));
}

engine::Task FindFriendUI::ToggleFriend(std::shared_ptr<FriendObject> user, std::string previousStatus, engine::Task request)
{
    // The answer's handler runs inside the request; this task goes on the
    // moment it returns, before anything else runs, so the confirmation read
    // here is this toggle's.
    try {
        // The task is empty when the controller found no model; the toggle then goes on as
        // unconfirmed and is rolled back.
        if (request.Valid())
            co_await request;
    } catch (const engine::JsonError& error) {
        // A handler that fails on its answer must not end this task, or the user would stay marked
        // as toggling and the button disabled.
        engine::Log::Warning(std::string("FindFriendController: the friend toggle's answer ended its handler: ") + error.what());
    }
    // Reading also resets the flag, so one confirmation cannot count for the next toggle.
    const bool confirmed = std::exchange(m_toggleConfirmed, false);
    m_toggling.erase(user.get());
    // Not confirmed (refused, a rejected token, a transport failure, an
    // unreadable answer): the user's status goes back to what the back end holds.
    if (!confirmed)
        user->friendStatus = std::move(previousStatus);
    // The tapped row's label flips; a row drawn since shows the status as it stands.
    if (engine::Button* invite = DrawnInviteOf(user.get())) {
        // May be another button than the one tapped, since the list can have been redrawn while
        // the request ran.
        invite->SetInteractable(true);
        if (engine::Text* label = LabelOf(*invite))
            label->text = LabelFor(*user);
    }
}

engine::Button* FindFriendUI::DrawnInviteOf(const FriendObject* user) const
{
    // Compares users by address, which works because redraws reuse the same FriendObjects until a
    // new user list arrives. After that an old user has no row and the result is null.
    for (const DrawnRow& row : m_drawn)
        if (row.user.get() == user)
            if (engine::Button* invite = row.invite.Get(); invite && !invite->Owner().IsDestroyPending())
                return invite;
    return nullptr;
}

// Only raises the flag; the waiting ToggleFriend reads it and updates the row.
void FindFriendUI::FriendAddOrRemoveUpdateUI() { m_toggleConfirmed = true; }

void FindFriendUI::InvalidAccessTokenForAllFriend() { renewal.InvalidAccessTokenForService(FindFriendController::CheckAllFriendTag); }

void FindFriendUI::InvalidAccessTokenForCheckFriend() { renewal.InvalidAccessTokenForService(FindFriendController::CheckSocialFriendTag); }

void FindFriendUI::InvalidAccessTokenForUserUpdate() { renewal.InvalidAccessTokenForService(FindFriendController::UserUpdateTag); }

// Renews without naming a call to repeat, which suits the friend toggle and the page's next
// button.
void FindFriendUI::ValidAccessTokenRetrieve() { renewal.ValidAccessTokenRetrieve(); }

void FindFriendUI::NextBtnClick()
{
    if (WC::ACCESS_TOKEN.empty()) {
        // No token: renew, and try again 2 seconds later for as long as none is held.
        ValidAccessTokenRetrieve();
        // Comes back to this same method, so the token is tested again before anything is sent.
        Invoke("NextBtnClick", TokenRenewalRetry::RepeatDelay, engine::Bind(this, &FindFriendUI::NextBtnClick));
        return;
    }
    // The scene is left by the answer's handler, not here, so the learner stays on this screen
    // until the back end accepts the update.
    if (auto* controller = GetComponent<FindFriendController>())
        controller->UpdateUserAPICall("complete_findfriend_page", "1", FindFriendController::UserUpdateTag);
}

void FindFriendUI::StartLearingBtnClick() { engine::Engine::Current().Scenes().LoadScene(WC::LESSON_LEARNINGPATH_DETAILS); }

void FindFriendUI::FacebookInviteFriend() { FacebookInvite::Share(); }
