#pragma once

#include <cstdint>
#include <optional>

#include "engine/store/Json.h"

// The answer of the streak check's second step ("data"."results"): whether
// review exercises are waiting and the learner's fire days.
//     {"haveReviewExercise": "True", "FireData": {"fire_days": 5},
//      "progressData": {"pathTimeMinute": 12, "reviewTimeMinute": 3}}
struct ReviewAvailability {
    // Minutes of path and of review today.
    struct ProgressMinutes {
        std::int32_t pathTimeMinute = 0;
        std::int32_t reviewTimeMinute = 0;
    };

    // Whether a screen needs "progressData" (the unit path) or does not read it.
    enum class Progress { NotRead, Required };

    // "haveReviewExercise" is "True" (in text form); any other value is none.
    bool haveReviewExercise = false;
    // "FireData"."fire_days" when reviews are waiting; otherwise 0.
    std::int32_t fire_days = 0;
    // Read only when required and reviews are waiting.
    std::optional<ProgressMinutes> progressData;

    // The answer's "results"; none when it must be dropped: "haveReviewExercise"
    // missing, or "True" with a "fire_days" (or, when required, a minute count)
    // that is missing or no 32-bit whole number.
    static std::optional<ReviewAvailability> Read(const engine::Json::Value& results, Progress progress = Progress::NotRead);
};
