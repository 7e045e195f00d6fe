#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One user as the find-friends screen lists them ("users/getUsersForFriends.json",
// or a Facebook friend from "users/checkFriend.json"). The optional fields are
// none where the answer carried null.
struct FriendObject {
    std::int32_t id = 0; // 0 when the answer carried none
    std::string name;
    std::optional<std::string> email;
    std::optional<std::string> image; // the picture's address
    std::optional<std::string> fbId;
    std::optional<std::string> googleId;
    std::string friendStatus;            // "True" when already the learner's friend, else "False"
    std::optional<std::string> userType; // "site", "fb" or "google"; the Facebook matching rewrites it
};

// A list of users. The screen's lists share their users: a toggled friend
// status, or a type the Facebook matching rewrote, shows in every list that
// holds the user.
using FriendList = std::vector<std::shared_ptr<FriendObject>>;
