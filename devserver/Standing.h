#pragma once

#include <map>
#include <string_view>

#include "devserver/Course.h"
#include "devserver/Progress.h"

namespace devserver {

// The points a lesson earns once done, for each of its frames (the path points).
inline constexpr double PointsPerFrame = 2;

// The points a right answer of an exercise type earns; a wrong one earns none.
// A type earns points in the skills it trains.
SkillScores TypeScores(std::string_view type);

// How far one learner has come in one unit, as the unit path shows it. Every
// value is a whole percentage, 0 to 100.
struct UnitStanding {
    int unitPercentage = 0; // the unit's steps done
    // The unit's exercises that train a skill (their type earns points in it),
    // mastered: done and not waiting for review. 0 without such exercises.
    int reading = 0, writing = 0, listening = 0, speaking = 0;
    int all = 0; // every exercise of the unit, mastered
    bool open = false;
};

// A unit's standing, without its lock (open is false).
UnitStanding StandingOf(const Course& course, const CourseUnit& unit, const LearnerProgress& learner);

// Every unit of a path, by unit id, with its lock. Units follow each other in
// path order, across levels: a unit opens when the last unit before it that
// has steps is at 100 % (a unit without steps can never be done, so it holds
// nobody back); the path's units before its first unit with steps, and that
// one, are open. A level opens with its first unit.
std::map<int, UnitStanding> PathStanding(const Course& course, const CoursePath& path, const LearnerProgress& learner);

// Every point a learner has earned, in whole points (each sum rounded down),
// as the progress screen and the leaderboard show them. The skills count the
// answers of lessons and of reviews; the path points are the lessons' frames
// and the exercises' bonus; the review points everything the reviews earned;
// the total every point, once.
struct PointTotals {
    int reading = 0, writing = 0, speaking = 0, listening = 0;
    int path = 0;
    int review = 0;
    int total = 0;
};
PointTotals TotalsOf(const Course& course, const LearnerProgress& learner);

} // namespace devserver
