#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/UserImgObj.h"

// Another user's public profile, as the forum shows it. `id` is never filled.
struct UserProfileObj {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> location;
    std::optional<std::string> profile_description; // empty: the screen shows a default sentence
    std::optional<std::string> public_profile;      // "0": not shared; anything else, null too, is shown
    std::optional<std::string> profile_img_url;
    std::vector<UserImgObj> userImgList;
    int fire_day = 0;
    int social_point = 0;
    // The highest level badge: empty when none is earned, null when no badge was read.
    std::optional<std::string> level_badge_img_url;
};
