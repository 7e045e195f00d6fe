#pragma once

#include <string>
#include <string_view>

#include "engine/net/WebForm.h"

// The two form requests of the daily streak check. Step 1 tells the back end
// that the learner is here ("nextuse") or has used up the day's allowance
// ("achievement"); its answer is only checked. Step 2 asks whether reviews are
// waiting and how long the streak of fire days is (ReviewAvailability). Both
// carry the bearer header; each screen sends them through its own transport,
// under these service tags, and draws the answer its own way.
struct DailyStreakCheck {
    static constexpr const char* GlobalFireTag = "globalFireServiceAPI";
    static constexpr const char* ReviewHaveOrNotTag = "getReviewHaveOrNot";

    // The "type" of step 1.
    static constexpr std::string_view NextUse = "nextuse";
    static constexpr std::string_view Achievement = "achievement";

    // Step 1, to GET_GLOBAL_FIRE_ENDPOINT: "user_id", "timestamp_offset", "type".
    static engine::WebForm GlobalFireForm(std::string_view userId, std::string_view type);
    // Step 2, to GET_REVIEW_HAVE_OR_NOT_ENDPOINT: "user_id".
    static engine::WebForm ReviewHaveOrNotForm(std::string_view userId);

    // The local time zone's standard offset from UTC (daylight saving not
    // applied) in whole seconds, negative west of UTC, as decimal text. Read
    // afresh for every request, so a change of the device's zone counts at once.
    static std::string TimestampOffset();
};
