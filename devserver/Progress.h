#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"

namespace devserver {

// Points of one skill set: what an answer, an exercise or a unit earned.
struct SkillScores {
    double reading = 0, writing = 0, speaking = 0, listening = 0, path = 0;
    SkillScores& operator+=(const SkillScores& other);
};

// One learner's progress through the course, kept in memory.
struct LearnerProgress {
    std::set<int> completedLessons;
    std::set<int> completedExercises;
    std::set<int> seenFrames;
    std::map<int, SkillScores> exerciseScores; // the right answers' points, by exercise
    std::vector<int> reviewQueue;              // exercises answered wrong, oldest first
    // The streak: fire days earned on local days in a row, the last on lastFireDay.
    int fireDays = 0;
    std::optional<long> lastFireDay; // the local day of the last fire day earned
    // The fixture's fire days were earned through yesterday, by the learner's
    // local day, which the first streak request's offset tells.
    bool fireDaysThroughYesterday = false;
    // Review answers: how many on each local day, and what each right one earned.
    std::map<long, int> reviewAnswers;
    struct ReviewPoints {
        long day = 0;
        int unitId = 0; // the unit of the exercise reviewed; 0 when it was not in the queue
        SkillScores earned;
    };
    std::vector<ReviewPoints> reviewPoints;
    // Points earned before the fixtures' day, which they seed: by lessons and
    // exercises, and by reviews.
    SkillScores earlierPoints;
    SkillScores earlierReviewPoints;
    std::map<long, int> pathMinutes; // minutes of learning by local day
    std::map<long, int> reviewMinutes;
    long utcOffsetSeconds = 0; // the learner's last "timestamp_offset"

    // The day a local clock `utcOffsetSeconds` from UTC shows now, counted from 1970-01-01.
    static long LocalDay(long utcOffsetSeconds);
    long Today() const { return LocalDay(utcOffsetSeconds); }

    // The streak check's first request ("UserPoints/getGlobalFire.json") on the
    // learner's local day (utcOffsetSeconds set first): a local day missed since
    // the last fire day ends the streak, and "achievement" earns today's fire
    // day, once a day. Returns the fire days.
    int StreakCheck(bool achievement);
};

// Every learner's progress, by user id; a learner without any starts empty.
// Thread-safe: each Update runs under one lock.
class Progress {
public:
    // Starts learners as the course fixture says: {"<user id>": {"completed_lessons",
    // "completed_exercises", "seen_frames", "review_queue", "points",
    // "review_points"}}, the points as {"reading", "writing", "speaking",
    // "listening", "path"}; an entry it cannot read is an error of the fixture.
    engine::Status Seed(const nlohmann::json& initial);
    // A learner's fire days from the account fixtures (the user record's
    // badge), earned through yesterday.
    void SeedFireDays(int userId, int fireDays);

    template <class F>
    auto Update(int userId, F&& change)
    {
        std::lock_guard lock(m_mutex);
        return change(m_learners[userId]);
    }

private:
    std::mutex m_mutex;
    std::map<int, LearnerProgress> m_learners;
};

} // namespace devserver
