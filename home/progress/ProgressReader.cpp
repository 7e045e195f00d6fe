/*
 * Turns the two parsed answers of the progress screen into plain structs and rows, keeping no
 * state between calls. Fields the screen cannot do without go through the throwing Require
 * helpers, while names, pictures and points go through Member and TextOrEmpty, where a gap becomes
 * empty text. Results are built in locals, so a throw part way hands the caller nothing half
 * filled.
 */
#include "home/progress/ProgressReader.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace Json = engine::Json;

namespace {

// The value of object.key; null for a missing key or an object that is none.
const Json::Value& Member(const Json::Value& object, std::string_view key)
{
    // Static, because the function returns a reference that must outlive the call; this also lets
    // lookups be nested without checks between them.
    static const Json::Value none;
    if (!object.is_object())
        return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// A value's text form, set only when it is not null: empty otherwise.
std::string TextOrEmpty(const Json::Value& value) { return Json::TextForm(value).value_or(std::string()); }

std::vector<LevelbadgeObj> LevelBadges(const Json::Value& list)
{
    std::vector<LevelbadgeObj> badges;
    badges.reserve(list.size());
    for (const Json::Value& entry : list) {
        LevelbadgeObj badge;
        badge.name = TextOrEmpty(Member(entry, "name"));
        badge.image_url = TextOrEmpty(Member(entry, "image"));
        // A badge without a status keeps the struct's default. The null test has to come first:
        // null reads as empty text, which Status rejects, and one throw discards the whole answer.
        if (const Json::Value& status = Member(entry, "status"); !status.is_null())
            badge.staus = ProgressReader::Status(status);
        badges.push_back(std::move(badge));
    }
    return badges;
}

LeaderboardItemObj Header(const char* title)
{
    LeaderboardItemObj header;
    header.leaderboard_headerName = title;
    return header;
}

// A section's learners, ranked from 1 in the answer's order.
void AddLearners(const Json::Value& list, std::vector<LeaderboardItemObj>& items)
{
    // Local to the call, so the second section starts at 1 again. Learners with equal points still
    // get different ranks.
    int rank = 0;
    for (const Json::Value& entry : list) {
        const Json::Value& user = Member(entry, "user");
        LeaderboardItemObj item;
        item.user_point = TextOrEmpty(Member(entry, "totalpoint"));
        item.user_name = TextOrEmpty(Member(user, "name"));
        item.user_image_url = TextOrEmpty(Member(Member(user, "usersetting"), "FullProfileImageUrl"));
        item.user_rank = std::to_string(++rank);
        items.push_back(std::move(item));
    }
}

// Asks only for the key's presence; the caller then decides what a value that is not an array
// means.
void RequireKey(const Json::Value& object, const char* key)
{
    if (!Json::Has(object, key))
        throw engine::JsonError("JSON: missing key \"" + std::string(key) + "\"");
}

} // namespace

bool ProgressReader::Status(const Json::Value& status)
{
    std::string text = TextOrEmpty(status);
    // Takes unsigned char since std::isspace is undefined for negative char values.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse iterator is the position just past the last non-blank, so " True "
    // becomes "True". Text of blanks alone is already empty here and nothing is erased.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw engine::JsonError("JSON: a badge status that reads neither true nor false");
}

ProgressReader::ProgressData ProgressReader::Progress(const Json::Value& results)
{
    ProgressData data;
    data.readingScore = Json::RequireInt32(results, "reading_score");
    data.writingScore = Json::RequireInt32(results, "writing_score");
    data.speakingScore = Json::RequireInt32(results, "speaking_score");
    data.listeningScore = Json::RequireInt32(results, "listening_score");
    data.reviewScore = Json::RequireInt32(results, "review_total_score");
    data.pathScore = Json::RequireInt32(results, "path_total_score");
    data.totalScore = Json::RequireInt32(results, "total_score");
    data.fireDays = Json::RequireInt32(Json::Require(results, "FireData"), "fire_days");
    data.socialScore = Json::RequireInt32(results, "social_score");
    const Json::Value& badge = Json::Require(results, "badge");
    data.socialPoints = Json::RequireInt32(badge, "socialpoint");
    RequireKey(badge, "levelbadge");
    // An empty array still sets the optional, to an empty list, which differs from leaving it
    // unset.
    if (const Json::Value& list = Member(badge, "levelbadge"); list.is_array())
        data.levelBadges = LevelBadges(list);
    return data;
}

std::optional<std::vector<LeaderboardItemObj>> ProgressReader::Leaderboard(const Json::Value& results)
{
    const bool top = Json::RequireText(results, "leaderboard_flag") == "1";
    // Both keys are checked before the type of "friends", so a missing "top_users" throws even
    // when no rows would be returned.
    RequireKey(results, "top_users");
    RequireKey(results, "friends");
    const Json::Value& friends = Member(results, "friends");
    if (!friends.is_array())
        return std::nullopt;
    std::vector<LeaderboardItemObj> items;
    items.push_back(Header(top ? TopLearners : MyFriends));
    if (const Json::Value& topUsers = Member(results, "top_users"); topUsers.is_array())
        AddLearners(topUsers, items);
    // Without the flag the first header already reads "My Friends". With it, two top learners and
    // one friend give five rows: header, 1, 2, header, 1.
    if (top && !friends.empty())
        items.push_back(Header(MyFriends));
    AddLearners(friends, items);
    return items;
}
