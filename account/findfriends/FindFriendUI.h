#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "account/findfriends/FriendObject.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "foundation/TokenRenewalRetry.h"

namespace engine {
class Button;
class Image;
class InputField;
class Scrollbar;
class SceneObject;
struct Sprite;
struct FacebookResult;
} // namespace engine

// The find-friends screen ("FindFriendsScene"), the last onboarding step: the
// other users, fifty more each time the list is scrolled to its end, searched
// on the back end or filtered by name here; a toggle per user adds or removes
// them as a friend; the Facebook switch merges the learner's Facebook friends
// who use the service in front. Next ends onboarding (home), Start learning
// opens the unit path.
//
// The Facebook switch is off (interactable, fbOffSpt, no invite button, no
// merged entries), waiting (not interactable, fbOnSpt, the invite button, no
// merged entries yet) or on (interactable, fbOnSpt, the invite button, the
// matched Facebook users in front). A login that fails or is cancelled, and a
// friend check that fails, leave it waiting for as long as the screen lasts.
class FindFriendUI : public engine::Component {
public:
    bool isFacebookOn = false;
    std::shared_ptr<engine::Sprite> fbOnSpt;
    std::shared_ptr<engine::Sprite> fbOffSpt;
    engine::Handle<engine::Button> fbBtn;
    // The row template: "Name", "Image", "UserTypeImage", "InviteBtn" (its
    // first child the label "+" or "--") and a FrinedProperty on its root.
    engine::Handle<engine::SceneObject> friendPanelTemplate;
    engine::Handle<engine::SceneObject> friedPanelScrollViewContent;
    engine::Handle<engine::SceneObject> fbInviteBtnObject;
    std::shared_ptr<engine::Sprite> fbSpt;
    std::shared_ptr<engine::Sprite> googleSpt;
    std::shared_ptr<engine::Sprite> siteSpt;
    // The row button tapped last.
    engine::Handle<engine::Button> currentInviteBtn;
    // All users of the last list answer: its site users, then the Facebook ones, then the rest.
    FriendList totalfrientList;
    // What the list shows without a search text: the merged Facebook users, then the pages loaded.
    FriendList showfrientList;
    // The Facebook users merged in front of the two lists; none after a list answer or switching off.
    FriendList fbfrientList;
    // What a typed search filters: the merged Facebook users, then every site user of the last answer.
    FriendList friendListForSearch;
    engine::Handle<engine::Scrollbar> verticalScrollBar;
    std::int32_t userLimit = 50;
    std::int32_t pageIndex = 1;
    std::int32_t maxPageIndex = 1;
    engine::Handle<engine::InputField> searchIF;
    // The screen's own busy sign, for the picture downloads and the page delay.
    engine::Handle<engine::SceneObject> loadingPanel;

    // Handlers of the scene's controls.
    void SearchFriendsBtnClick();
    void SearchTextUpdate(const std::string& text);
    // Called with the list's scroll bar value on every change: loads the next page at the bottom (0).
    void ScrollbarValueChange(float value);
    void FacebookOnOffToggoleBtnClick();
    void FacebookInviteFriend();
    void NextBtnClick();
    void StartLearingBtnClick();

    // Called by the FindFriendController.
    void UpdatedFriendListSetup(const FriendList& list, std::int32_t count);
    void FacebookFilterListSetup(const FriendList& list);
    // The back end confirmed the toggle whose answer is being handled.
    void FriendAddOrRemoveUpdateUI();
    void InvalidAccessTokenForAllFriend();
    void InvalidAccessTokenForCheckFriend();
    void InvalidAccessTokenForUserUpdate();
    void ValidAccessTokenRetrieve();

    // The user list request, with the search text and the stored "userid".
    void CheckingAllFriend(const std::string& userSearch);
    void FacebookSwitchUISetup();
    // The Graph request for the learner's Facebook friends; its answer goes to the back end.
    void FacebookFriendApiCall();
    void CallFBLogin();
    void OnInitComplete();
    void HandleResult(const engine::FacebookResult* result);
    void GetFriendInfo(const engine::FacebookResult* result);
    // Replaces the rows by one per user of `list`.
    void FriendListSetup(const FriendList& list);
    // Adds the user as a friend when the button reads "+", else removes them.
    void FriendInviteUpdate(engine::Button& button, const std::shared_ptr<FriendObject>& user);
    // The users of `list` whose name holds `text`, ignoring letter case, in list order.
    static FriendList SearchList(const std::string& text, const FriendList& list);
    // Shows the downloaded picture in `image` while it exists; the template's stays otherwise.
    engine::Task GetImage(std::string url, engine::Handle<engine::Image> image);
    engine::Task FrinedListSetupWithDelay();

    // The page delay before a loaded page is drawn.
    static constexpr engine::Seconds PageDelay {0.5};
    static constexpr const char* AddLabel = "+";
    static constexpr const char* RemoveLabel = "--";

    TokenRenewalRetry renewal {*this};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // A row as drawn: its toggle button and its user.
    struct DrawnRow {
        engine::Handle<engine::Button> invite;
        std::shared_ptr<FriendObject> user;
    };

    std::string SearchText() const;
    void SwitchOff();
    void SwitchOn();
    // Takes the merged Facebook users off the front of the two lists.
    void RemoveMergedEntries();
    engine::Task ToggleFriend(std::shared_ptr<FriendObject> user, std::string previousStatus, engine::Task request);
    engine::Button* DrawnInviteOf(const FriendObject* user) const;

    // The site users of the last list answer, as they were then: the pages come from them.
    FriendList m_siteUsers;
    std::vector<DrawnRow> m_drawn;
    // Users whose toggle is in flight: their rows take no tap.
    std::unordered_set<const FriendObject*> m_toggling;
    // Set by FriendAddOrRemoveUpdateUI while a toggle's answer is handled; the
    // toggle's task reads it as soon as the handler returns.
    bool m_toggleConfirmed = false;
};
