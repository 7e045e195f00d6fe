#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/Accounts.h"

namespace devserver {

// The shapes of the user object the devserver sends.
class UserRecords {
public:
    // The user object of a new account: every key a client reads, with the
    // settings of a fresh account (switches on, no learning path yet, no
    // badges, no gallery).
    static nlohmann::json New(int id, UserType type, std::string_view name, std::string_view email, std::string_view socialId, std::string_view pictureUrl);

    // What anyone may see of a user: id, name, type, gallery, badges and the
    // public part of the settings. Never the e-mail, provider ids, role,
    // switches or the parental-lock code. A user who does not share the
    // profile ("public_profile" "0") shows only the name and that flag, with
    // the profile's other keys null and no pictures.
    static nlohmann::json PublicProfile(const nlohmann::json& record);

    // The reminder time as the settings object shows it beside its 24-hour
    // "motivation_time" ("19:30:00"): "07:30:PM", the three parts the settings
    // screen reads. A text that is no time of day gives the empty text.
    static std::string FormatedMotivationTime(std::string_view motivationTime);

    // The fire days a record's badge shows ("badge"."firebadges"."fire_days"); 0 without.
    static int FireDays(const nlohmann::json& record);
    // Makes a record's (or profile's) badge show these fire days; one without a badge stays as it is.
    static void ShowFireDays(nlohmann::json& record, int fireDays);
};

} // namespace devserver
