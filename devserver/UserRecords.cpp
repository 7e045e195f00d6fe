/*
 * Builds the JSON user object of a new account, cuts a stored one down to what other users may
 * see, and reads or sets the streak in its badge. The functions keep no state and work only on the
 * JSON passed in. GetUser first makes the public copy and then writes the current streak into it,
 * so the stored record is not changed.
 */
#include "devserver/UserRecords.h"

#include <charconv>
#include <cstdio>
#include <initializer_list>

namespace devserver {

using nlohmann::json;

std::string UserRecords::FormatedMotivationTime(std::string_view motivationTime)
{
    int hours = 0, minutes = 0;
    const char* text = motivationTime.data();
    // The length test comes first because the later tests index into the text. Each from_chars
    // call must stop exactly at the end of its two digits, so "1x:30" fails, and a sign it
    // accepts, as in "-5:30", is caught by the range test.
    if (motivationTime.size() < 5 || motivationTime[2] != ':' || std::from_chars(text, text + 2, hours).ptr != text + 2
        || std::from_chars(text + 3, text + 5, minutes).ptr != text + 5 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return {};
    // Hours 0 and 12 both show as 12, and 19 shows as 7: "00:05:00" gives "12:05:AM".
    const int shown = hours % 12 == 0 ? 12 : hours % 12;
    char formatted[16];
    std::snprintf(formatted, sizeof formatted, "%02d:%02d:%s", shown, minutes, hours < 12 ? "AM" : "PM");
    return formatted;
}

json UserRecords::New(int id, UserType type, std::string_view name, std::string_view email, std::string_view socialId, std::string_view pictureUrl)
{
    // nlohmann::json turns a braced list into an object only when every element is a pair that
    // starts with a string, hence the double braces around one-entry objects such as "firebadges".
    // Flags are the strings "0" and "1", and PublicProfile compares against that string.
    json record = {
        {"id", id},
        {"name", name},
        {"email", email},
        {"userType", UserTypeName(type)},
        {"fb_id", nullptr},
        {"google_id", nullptr},
        {"apple_id", nullptr},
        {"fb_status", type == UserType::fb ? "1" : "0"},
        {"google_status", type == UserType::google ? "1" : "0"},
        {"is_active", "1"},
        {"learningpath_id", nullptr},
        {"learningpath", nullptr},
        {"learningspeed_id", nullptr},
        {"learningspeed", nullptr},
        {"role", {{"id", 2}, {"role", "Learner"}}},
        {"usersetting",
            {{"profile_desc", ""}, {"location", ""}, {"push_notification", "1"}, {"email_notification", "1"}, {"news_event", "1"},
                {"motivation", "0"}, {"motivation_time", "08:00:00"}, {"FormatedMotivationTime", FormatedMotivationTime("08:00:00")},
                {"age_over_adult", "0"}, {"parental_lock_on", "0"}, {"parental_lock", nullptr}, {"public_profile", "1"}, {"public_leaderboard", "1"},
                {"audio_archive", "0"}, {"hearing", "0"}, {"badges", ""}, {"profile_picture", ""}, {"FullProfileImageUrl", pictureUrl}}},
        {"badge", {{"socialpoint", 0}, {"firebadges", {{"fire_days", 0}}}, {"levelbadge", json::array()}}},
        {"userimages", json::array()},
    };
    // At most one provider id is filled in; with an empty key all three stay null.
    if (const std::string_view key = SocialIdKey(type); !key.empty())
        record[std::string(key)] = socialId;
    return record;
}

namespace {
// A key absent from the source stays absent in the target instead of becoming null.
void CopyKeys(const json& from, json& to, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (auto it = from.find(key); it != from.end())
            to[key] = *it;
}
} // namespace

json UserRecords::PublicProfile(const json& record)
{
    json profile = json::object();
    CopyKeys(record, profile, {"id", "name"});
    const auto settings = record.find("usersetting");
    const bool hasSettings = settings != record.end() && settings->is_object();
    // Only the string "0" hides a profile; a record without settings or without the flag counts as
    // shared.
    const bool shared = !hasSettings || settings->value("public_profile", json()) != json("0");
    if (!shared) {
        // The keys a public profile has, empty: a reader finds each and only learns it is not shared.
        profile["userimages"] = json::array();
        profile["usersetting"]
            = {{"profile_desc", nullptr}, {"location", nullptr}, {"public_profile", "0"}, {"badges", nullptr}, {"FullProfileImageUrl", nullptr}};
        profile["badge"] = nullptr;
        return profile;
    }
    CopyKeys(record, profile, {"userType", "userimages", "badge"});
    if (!hasSettings) {
        profile["usersetting"] = nullptr;
        return profile;
    }
    json publicSettings = json::object();
    CopyKeys(*settings, publicSettings, {"profile_desc", "location", "public_profile", "badges", "FullProfileImageUrl"});
    profile["usersetting"] = std::move(publicSettings);
    return profile;
}

int UserRecords::FireDays(const json& record)
{
    // The const operator[] must not be used with a missing key, so each level is tested with
    // contains before it is read.
    const json* badges = record.is_object() && record.contains("badge") ? &record["badge"] : nullptr;
    const json* fire = badges && badges->is_object() && badges->contains("firebadges") ? &(*badges)["firebadges"] : nullptr;
    if (!fire || !fire->is_object() || !fire->contains("fire_days") || !(*fire)["fire_days"].is_number_integer())
        return 0;
    return (*fire)["fire_days"].get<int>();
}

void UserRecords::ShowFireDays(json& record, int fireDays)
{
    if (!record.is_object() || !record.contains("badge") || !record["badge"].is_object())
        return;
    // The non-const operator[] adds "firebadges" or "fire_days" where missing. The null badge of
    // an unshared profile has already returned above, so its streak stays hidden.
    record["badge"]["firebadges"]["fire_days"] = fireDays;
}

} // namespace devserver
