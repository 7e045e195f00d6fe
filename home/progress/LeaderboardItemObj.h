#pragma once

#include <string>

// One row of the leaderboard: a learner, or a section's header row (one with
// a title in leaderboard_headerName).
struct LeaderboardItemObj {
    std::string user_name;
    std::string user_image_url;
    std::string user_point; // the learner's total points as the answer gives them
    std::string user_rank;  // the position within its section, from "1"
    std::string leaderboard_headerName;

    bool IsHeader() const { return !leaderboard_headerName.empty(); }
};
