#pragma once

#include <optional>
#include <vector>

#include "engine/store/Json.h"
#include "home/progress/LeaderboardItemObj.h"
#include "home/progress/LevelbadgeObj.h"

// Reads the progress screen's two answers ("data"."results" of each). A key
// that must be there and is missing, a number that is not a 32-bit whole
// number or a badge status that reads neither true nor false throws
// engine::JsonError, before anything is returned: the handler then shows
// nothing.
class ProgressReader {
public:
    // The progress tab's values, in the order ProgressUI::CallBack_ProgressDataAPICall takes them.
    struct ProgressData {
        int reviewScore = 0, socialScore = 0, pathScore = 0, readingScore = 0, writingScore = 0, listeningScore = 0, speakingScore = 0, totalScore = 0;
        int fireDays = 0;     // "FireData"."fire_days"
        int socialPoints = 0; // "badge"."socialpoint"
        // "badge"."levelbadge" in order; none when it is not an array (the last answer's badges stay).
        std::optional<std::vector<LevelbadgeObj>> levelBadges;
    };
    static ProgressData Progress(const engine::Json::Value& results);

    // The leaderboard's rows: the header ("Top Learners" with "leaderboard_flag"
    // "1", else "My Friends"), the top learners, then (with flag "1" and any
    // friends) the header "My Friends" and the friends, each section ranked
    // from 1. None when "friends" is not an array: the rows stay as they are.
    static std::optional<std::vector<LeaderboardItemObj>> Leaderboard(const engine::Json::Value& results);

    // A badge's "status" through its text form: "True" or "False" in any
    // letter case, blanks around it ignored; anything else throws.
    static bool Status(const engine::Json::Value& status);

    static constexpr const char* TopLearners = "Top Learners";
    static constexpr const char* MyFriends = "My Friends";
};
