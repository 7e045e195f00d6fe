#pragma once

#include <optional>
#include <string>

// An entry of the forum's friend list or of its search for new friends.
struct FriendObj {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> email; // stored, never shown
    std::optional<std::string> imageUrl;
    std::optional<std::string> location;
    std::optional<std::string> profile_desc;
    std::optional<std::string> user_type;    // "site", "fb" or "google"
    std::optional<std::string> post_counter; // the friend list's count of the user's topics
    bool friend_tatus = false;               // the add/remove button flips it
};
