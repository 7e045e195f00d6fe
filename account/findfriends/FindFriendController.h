#pragma once

#include <string>
#include <string_view>

#include "account/findfriends/FriendObject.h"
#include "engine/core/Task.h"
#include "engine/net/WebForm.h"
#include "foundation/Controller.h"

class FindFriendUI;

// Builds the find-friends screen's requests and handles their answers, which
// FindFriendModel's task hands to the handler of their service name (Routes);
// ReturnResponds is not used. Each handler checks the envelope itself: a
// rejected token goes to the screen, a status other than "True" stops without
// an alert, and a key read that is missing ends the handler (engine::JsonError).
class FindFriendController : public Controller {
public:
    static constexpr const char* CheckAllFriendTag = "checkTavunaiAllFriend";
    static constexpr const char* CheckSocialFriendTag = "checkSocialFriend";
    static constexpr const char* FriendAddRemoveTag = "FriendAddRemove";
    static constexpr const char* UserUpdateTag = "UserUpdate";
    static constexpr const char* FbStatusUpdateTag = "fbStatusUpdateAPI";

    // The learner's Facebook friends who use the service, from the last friend check.
    FriendList fbCommonFrientList;
    // The last user list's users by type: "site", "fb", and any other or none.
    FriendList siteFrientList;
    FriendList fbFrientList;
    FriendList googleFrientList;
    // New with every user list: its site, then Facebook, then other users.
    FriendList totalFrientList;

    // "users/getUsersForFriends.json": "user_id", "query" (empty: everyone).
    void CheckTavunaiAllFriendList(std::string _userSearch, std::string _id);
    // "users/addOrRemoveFriend.json": "userId", "status" ("1" add, "0" remove),
    // then "friendsFbId" and "friendId", each only when not empty. The request
    // runs as part of the caller's task: when it ends, the answer's handler has run.
    engine::Task FriendInviteOrDeleteAPICall(std::string _id, std::string _friendStatus, std::string _fbID, std::string _friendID);
    // "users/checkFriend.json": "id" (the stored "userid"; `_id` is not used),
    // "fb_status", "google_status", "fb_data", and "google_data" always empty.
    void CheckSocialFriendList(std::string _id, std::string _fb_status, std::string _google_status, std::string _fb_data, std::string _google_data);
    // "users/updateuser.json": "id" (the stored "userid"), then `_fieldName` = `_value`.
    void UpdateUserAPICall(std::string _fieldName, std::string _value, std::string _serviceName);

    // The user list: the three lists refilled in place, then the screen gets
    // the total list and "totalCount".
    void ReturnRespondsForCheckAllFriend(const std::string& jsonString);
    // The friend check: fbCommonFrientList refilled, the Facebook matching
    // run, and the screen gets the rewritten fbFrientList.
    void ReturnRespondsForCheckSocialFriend(const std::string& jsonString);
    // The toggle: a rejected token renews the token and shows MESSAGE_TRY_AGAIN
    // (nothing is repeated); "True" tells the screen it is confirmed.
    void ReturnRespondsForAddRemoveFriend(const std::string& jsonString);
    // The end of onboarding: "True" opens the home screen at once.
    void ReturnRespondsForUserUpdate(const std::string& jsonString);
    // Switching Facebook off: only a passed answer with a "fb_status" that is
    // not null stores it under "userFacebookStatus"; nothing else happens.
    void ReturnRespondsForFbStatusUpdate(const std::string& jsonString);

    // Marks each user of fbFrientList "fb" when it is one of fbCommonFrientList
    // (taking that entry's picture and friend status), else "site".
    void FacebookFriendFilter();
    // Whether `user` is a Facebook friend: the first entry of
    // fbCommonFrientList with exactly its Facebook id, whose picture and
    // friend status it then takes. A user without a Facebook id is none.
    bool isCommonFbFrined(FriendObject& user);

    static const AnswerRoutes<FindFriendController> Routes;

private:
    FindFriendUI* Screen() const;
};
