/*
 * Keeps learners' scores, streaks of active days and completed work, and seeds them from JSON.
 * Days are whole numbers counted in the learner's local time, so a streak is judged by comparing
 * day numbers. A seeded streak has no date until the first StreakCheck gives it one.
 */
#include "devserver/Progress.h"

#include <chrono>

#include <nlohmann/json.hpp>

namespace devserver {

SkillScores& SkillScores::operator+=(const SkillScores& other)
{
    reading += other.reading;
    writing += other.writing;
    speaking += other.speaking;
    listening += other.listening;
    path += other.path;
    return *this;
}

long LearnerProgress::LocalDay(long utcOffsetSeconds)
{
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const long long local = now + utcOffsetSeconds;
    // Division truncates toward zero, so negative times are shifted to round down: -1 gives -86400
    // / 86400 = -1, the day before day 0.
    return static_cast<long>(local >= 0 ? local / 86400 : (local - 86399) / 86400);
}

int LearnerProgress::StreakCheck(bool achievement)
{
    const long today = Today();
    // This must come before the gap check. A seeded streak of 5 is dated yesterday, so it survives
    // today and an achievement makes it 6.
    if (fireDaysThroughYesterday) {
        lastFireDay = today - 1;
        fireDaysThroughYesterday = false;
    }
    // On day 100, a last day of 99 keeps the streak, while 98 means a day was missed and it starts
    // over.
    if (lastFireDay && *lastFireDay < today - 1) {
        fireDays = 0;
        lastFireDay.reset();
    }
    // A day already earned (or one the clock has gone back before) earns nothing more.
    if (achievement && (!lastFireDay || *lastFireDay < today)) {
        ++fireDays;
        lastFireDay = today;
    }
    return fireDays;
}

void Progress::SeedFireDays(int userId, int fireDays)
{
    Update(userId, [&](LearnerProgress& learner) {
        learner.fireDays = fireDays;
        // A streak of zero needs no date, so the flag stays off and the first achievement counts
        // as day 1.
        learner.fireDaysThroughYesterday = fireDays > 0;
        learner.lastFireDay.reset();
    });
}

namespace {
SkillScores SeededPoints(const nlohmann::json& entry, const char* key)
{
    const nlohmann::json points = entry.value(key, nlohmann::json::object());
    // The values are matched by position, so this order must follow the fields of SkillScores.
    // Missing skills count as 0.
    return {points.value("reading", 0.0), points.value("writing", 0.0), points.value("speaking", 0.0), points.value("listening", 0.0), points.value("path", 0.0)};
}
} // namespace

engine::Status Progress::Seed(const nlohmann::json& initial)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [key, entry] : initial.items()) {
        try {
            // A key that does not start with a number makes stoi throw, which the catch below
            // turns into a failure naming the user.
            LearnerProgress& learner = m_learners[std::stoi(key)];
            for (int id : entry.value("completed_lessons", std::vector<int>()))
                learner.completedLessons.insert(id);
            for (int id : entry.value("completed_exercises", std::vector<int>()))
                learner.completedExercises.insert(id);
            for (int id : entry.value("seen_frames", std::vector<int>()))
                learner.seenFrames.insert(id);
            // The queue and points are replaced, whereas the ids above are added to what the
            // learner already has.
            learner.reviewQueue = entry.value("review_queue", std::vector<int>());
            learner.earlierPoints = SeededPoints(entry, "points");
            learner.earlierReviewPoints = SeededPoints(entry, "review_points");
        } catch (const std::exception& error) {
            return engine::Status::Failure("the progress of user \"" + key + "\" cannot be read: " + error.what());
        }
    }
    return {};
}

} // namespace devserver
