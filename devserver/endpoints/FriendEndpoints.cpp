// The friend endpoints: the user search, the friend toggle and the check of a
// learner's Facebook friends. The find-friends screen and the forum both send
// the search and the toggle; the search answers every key either reads.
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/Caller.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"
#include "engine/core/Utf8.h"
#include "engine/store/Json.h"

namespace devserver {

namespace {

using nlohmann::json;

// `object[key]`, or null when it is absent or `object` is no object.
json ValueOf(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? json() : *it;
}

json SettingOf(const json& record, const char* key) { return ValueOf(ValueOf(record, "usersetting"), key); }

// The rule of the public profile: only "public_profile" "0" keeps it to the user.
bool SharesProfile(const json& record) { return SettingOf(record, "public_profile") != json("0"); }

// One user as a search lists them: what the find-friends screen reads ("id",
// "name", "email", "image", "fbId", "googleId", "userType", "friendstatus")
// and the forum ("location", "profile_desc"). Another user's e-mail address
// and Google id are never sent; the location and the description only of a
// user who shares the profile. The Facebook id stays: the screen matches the
// learner's Facebook friends by it.
json SearchEntry(const UserAccount& account, bool isFriend)
{
    const json& record = account.record;
    const bool shared = SharesProfile(record);
    json type = ValueOf(record, "userType");
    return {
        {"id", account.id},
        {"name", ValueOf(record, "name")},
        {"email", nullptr},
        {"image", SettingOf(record, "FullProfileImageUrl")},
        {"fbId", ValueOf(record, "fb_id")},
        {"googleId", nullptr},
        {"userType", type.is_null() ? json(UserTypeName(account.type)) : type},
        {"friendstatus", isFriend},
        {"location", shared ? SettingOf(record, "location") : json()},
        {"profile_desc", shared ? SettingOf(record, "profile_desc") : json()},
    };
}

// What a friend request may name, as the caller sees them.
struct Listed {
    int id;
    json name;
    json picture;
};

// The other active users whose record holds a Facebook id, by that id.
std::unordered_map<std::string, Listed> ByFacebookId(const Backend& backend, int callerId)
{
    std::unordered_map<std::string, Listed> found;
    backend.accounts.ForEach([&](const UserAccount& account) {
        const json fbId = ValueOf(account.record, "fb_id");
        if (account.id != callerId && account.Active() && fbId.is_string() && !fbId.get_ref<const std::string&>().empty())
            found.emplace(fbId.get<std::string>(), Listed {account.id, ValueOf(account.record, "name"), SettingOf(account.record, "FullProfileImageUrl")});
    });
    return found;
}

// "users/getUsersForFriends.json": "user_id" (the caller), "query" (any case,
// any part of the name; empty or absent: everyone). The other active users in
// id order, with "totalCount".
Answer GetUsersForFriends(const Request& request, Backend& backend)
{
    const Checked caller = CheckLearner(request, backend, {"user_id"});
    if (caller.refusal)
        return *caller.refusal;
    const std::string query = engine::Utf8Lowered(request.form.Value("query"));
    const std::vector<int> friendIds = backend.friends.FriendsOf(caller.userId);
    const std::set<int> friends(friendIds.begin(), friendIds.end());
    json users = json::array();
    backend.accounts.ForEach([&](const UserAccount& account) {
        if (account.id == caller.userId || !account.Active())
            return;
        const json name = ValueOf(account.record, "name");
        if (!query.empty() && (!name.is_string() || engine::Utf8Lowered(name.get_ref<const std::string&>()).find(query) == std::string::npos))
            return;
        users.push_back(SearchEntry(account, friends.contains(account.id)));
    });
    const std::size_t count = users.size();
    return Answer::Success({{"resultSet", std::move(users)}, {"totalCount", count}});
}

// "users/addOrRemoveFriend.json": "userId" (the caller), "status" ("1" adds,
// "0" removes), and the friend by "friendId" or, when that is absent or
// empty, by "friendsFbId". Answers the change in "message" (the forum shows it).
Answer AddOrRemoveFriend(const Request& request, Backend& backend)
{
    const Checked caller = CheckLearner(request, backend, {"userId", "status"}, "userId");
    if (caller.refusal)
        return *caller.refusal;
    const Form& form = request.form;
    const std::string_view status = form.Value("status");
    if (status != "1" && status != "0")
        return Answer::Failure("Field \"status\" must be 1 (add) or 0 (remove).");
    std::optional<int> friendId;
    if (const std::string_view byId = form.Value("friendId"); !byId.empty()) {
        friendId = ParseUserId(byId);
        const bool known = friendId && backend.accounts.Read(*friendId, [](const UserAccount& account) { return account.Active(); }).value_or(false);
        if (!known)
            friendId.reset();
    } else if (const std::string_view byFacebook = form.Value("friendsFbId"); !byFacebook.empty()) {
        const auto users = ByFacebookId(backend, 0);
        if (const auto it = users.find(std::string(byFacebook)); it != users.end())
            friendId = it->second.id;
    } else {
        return Answer::Failure(MissingFieldText("friendId"));
    }
    if (!friendId)
        return Answer::Failure("User not found.");
    if (*friendId == caller.userId)
        return Answer::Failure("You cannot add yourself as a friend.");
    if (status == "1") {
        backend.friends.Add(caller.userId, *friendId);
        return Answer::Success(json::array(), "Added to your friends.");
    }
    backend.friends.Remove(caller.userId, *friendId);
    return Answer::Success(json::array(), "Removed from your friends.");
}

// The ids of a Graph answer for the learner's friends,
// {"friends": {"data": [{"id", "name", "picture"}, ...]}}, in order and each
// once; nothing when the text is no such answer.
std::optional<std::vector<std::string>> GraphFriendIds(std::string_view text)
{
    engine::Result<json> parsed = engine::Json::Parse(text);
    if (!parsed)
        return std::nullopt;
    const json list = ValueOf(ValueOf(parsed.Value(), "friends"), "data");
    if (!list.is_array())
        return std::nullopt;
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const json& item : list) {
        const json id = ValueOf(item, "id");
        if (!id.is_string())
            return std::nullopt;
        if (seen.insert(id.get<std::string>()).second)
            ids.push_back(id.get<std::string>());
    }
    return ids;
}

// "users/checkFriend.json": "id" (the caller), "fb_status", "google_status",
// "fb_data" (the app's Graph answer for the learner's Facebook friends, as
// it came), "google_data". Answers those friends who have an account here:
// their name, picture ({"url"} or null), Facebook id and whether the learner
// has marked them. "fb_status" "1" records the learner's Facebook link as on.
Answer CheckFriend(const Request& request, Backend& backend)
{
    const Checked caller = CheckLearner(request, backend, {"id", "fb_data"}, "id");
    if (caller.refusal)
        return *caller.refusal;
    const Form& form = request.form;
    const std::optional<std::vector<std::string>> listed = GraphFriendIds(form.Value("fb_data"));
    if (!listed)
        return Answer::Failure("Invalid Facebook data.");
    const auto users = ByFacebookId(backend, caller.userId);
    json friends = json::array();
    for (const std::string& fbId : *listed) {
        const auto it = users.find(fbId);
        if (it == users.end())
            continue;
        const Listed& user = it->second;
        const bool hasPicture = user.picture.is_string() && !user.picture.get_ref<const std::string&>().empty();
        friends.push_back({{"name", user.name}, {"image", hasPicture ? json {{"url", user.picture}} : json()}, {"fbId", fbId},
            {"friendstatus", backend.friends.IsFriend(caller.userId, user.id)}});
    }
    if (form.Value("fb_status") == "1")
        backend.accounts.Update(caller.userId, [](UserAccount& account) { account.record["fb_status"] = "1"; });
    return Answer::Success(friends);
}

} // namespace

void AddFriendEndpoints(Router& router, Backend& backend)
{
    router.Post("users/getUsersForFriends.json", WithBackend(backend, GetUsersForFriends));
    router.Post("users/addOrRemoveFriend.json", WithBackend(backend, AddOrRemoveFriend));
    router.Post("users/checkFriend.json", WithBackend(backend, CheckFriend));
}

} // namespace devserver
