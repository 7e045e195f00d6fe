/*
 * Works out a learner's standing and point totals from the course and the recorded progress,
 * changing neither. PathStanding walks a path's units in order, calls StandingOf for each and adds
 * whether the unit is open. StandingOf takes the skills an exercise trains from the points
 * TypeScores gives its type, so moving a type's points to or from zero also shifts the skill
 * percentages. TotalsOf adds up scores already stored with the learner and does not consult
 * TypeScores.
 */
#include "devserver/Standing.h"

#include <algorithm>
#include <cmath>

namespace devserver {

SkillScores TypeScores(std::string_view type)
{
    if (type == "multiple-choice")
        return {.reading = 2, .listening = 1, .path = 1};
    if (type == "truefalse")
        return {.reading = 2, .path = 1};
    if (type == "match-the-pair")
        return {.reading = 1, .listening = 2, .path = 1};
    if (type == "anagram")
        return {.writing = 3, .path = 1.5};
    if (type == "fill_in_the_blanks")
        return {.reading = 1, .writing = 2, .path = 1.5};
    if (type == "recording")
        return {.speaking = 3, .path = 2};
    // An unlisted type trains no skill, so its exercises count in a unit's overall share but in no
    // skill's.
    return {};
}

namespace {

// Mastered of trained, as a whole percentage; 0 when nothing is trained.
struct Share {
    int trained = 0;
    int mastered = 0;
    void Count(bool trains, bool isMastered)
    {
        trained += trains;
        mastered += trains && isMastered;
    }
    // Integer division rounds down, 2 of 3 giving 66, so 100 means that every counted exercise is
    // mastered.
    int Percentage() const { return trained == 0 ? 0 : mastered * 100 / trained; }
};

} // namespace

UnitStanding StandingOf(const Course& course, const CourseUnit& unit, const LearnerProgress& learner)
{
    int done = 0;
    Share reading, writing, listening, speaking, all;
    for (const CourseStep& step : unit.steps) {
        if (step.isLesson) {
            // Lessons count towards the unit's steps only, not towards mastery.
            done += learner.completedLessons.contains(step.id);
            continue;
        }
        const bool complete = learner.completedExercises.contains(step.id);
        done += complete;
        // A queued exercise still counts as done. With one lesson and three exercises all done and
        // one of them queued, unitPercentage is 4 * 100 / 4 = 100 while all is 2 * 100 / 3 = 66.
        const bool queued = std::find(learner.reviewQueue.begin(), learner.reviewQueue.end(), step.id) != learner.reviewQueue.end();
        const bool mastered = complete && !queued;
        const CourseExercise* exercise = course.FindExercise(step.id);
        const SkillScores trains = exercise ? TypeScores(exercise->type) : SkillScores {};
        reading.Count(trains.reading > 0, mastered);
        writing.Count(trains.writing > 0, mastered);
        listening.Count(trains.listening > 0, mastered);
        speaking.Count(trains.speaking > 0, mastered);
        all.Count(true, mastered);
    }
    UnitStanding standing;
    standing.unitPercentage = unit.steps.empty() ? 0 : done * 100 / static_cast<int>(unit.steps.size());
    standing.reading = reading.Percentage();
    standing.writing = writing.Percentage();
    standing.listening = listening.Percentage();
    standing.speaking = speaking.Percentage();
    standing.all = all.Percentage();
    return standing;
}

std::map<int, UnitStanding> PathStanding(const Course& course, const CoursePath& path, const LearnerProgress& learner)
{
    std::map<int, UnitStanding> units;
    bool previousDone = true; // the last unit with steps so far is at 100 % (none yet: open)
    for (const CourseLevel& level : path.levels)
        for (const CourseUnit& unit : level.units) {
            UnitStanding standing = StandingOf(course, unit, learner);
            // Set before previousDone changes, as a unit's own progress must not decide its lock.
            // Units at 100 %, without steps, at 50 % and at 0 %, in that order, come out open,
            // open, open and closed.
            standing.open = previousDone;
            if (!unit.steps.empty())
                previousDone = standing.unitPercentage == 100;
            units.emplace(unit.id, standing);
        }
    return units;
}

PointTotals TotalsOf(const Course& course, const LearnerProgress& learner)
{
    SkillScores answers = learner.earlierPoints; // lessons' exercises
    for (const auto& [id, earned] : learner.exerciseScores)
        answers += earned;
    // A lesson of 5 frames adds 2 * 5 = 10 path points; an id the course does not know adds none.
    for (int id : learner.completedLessons)
        if (const CourseLesson* lesson = course.FindLesson(id))
            answers.path += PointsPerFrame * static_cast<double>(lesson->frameIds.size());
    SkillScores reviews = learner.earlierReviewPoints;
    for (const LearnerProgress::ReviewPoints& points : learner.reviewPoints)
        reviews += points.earned;
    // Applied to finished sums only: 1.5 and 1.5 points make 3, where rounding each first would
    // give 2.
    auto whole = [](double points) { return static_cast<int>(std::floor(points)); };
    const double skills = answers.reading + answers.writing + answers.speaking + answers.listening + reviews.reading + reviews.writing
        + reviews.speaking + reviews.listening;
    PointTotals totals;
    totals.reading = whole(answers.reading + reviews.reading);
    totals.writing = whole(answers.writing + reviews.writing);
    totals.speaking = whole(answers.speaking + reviews.speaking);
    totals.listening = whole(answers.listening + reviews.listening);
    totals.path = whole(answers.path);
    totals.review = whole(reviews.reading + reviews.writing + reviews.speaking + reviews.listening + reviews.path);
    // Summed from the raw points, not from the fields above, where a review's skill points appear
    // under both the skill and review. With 1.5 path points from exercises and 1.5 from reviews,
    // path shows 1 but the total gains 3.
    totals.total = whole(skills + answers.path + reviews.path);
    return totals;
}

} // namespace devserver
