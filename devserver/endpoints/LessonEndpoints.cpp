// The lesson screen's endpoints: a unit's steps, lessons and exercises from
// the course, and the learner's progress (seen frames, answers and their
// points, completed steps, minutes, fire days, the review queue).
#include <algorithm>

#include <nlohmann/json.hpp>

#include "devserver/Standing.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"

namespace devserver {

namespace {

using nlohmann::json;

// Which kind of step a form names: a lesson ("lesson_id") or an exercise ("exercise_id").
enum class StepKind { Lesson, Exercise };

// A step of the unit the form names, by its id; none when either is unknown.
std::optional<int> FormStep(const Request& request, const Backend& backend, PathField path, StepKind kind)
{
    // Callers dereference FindLesson or FindExercise with the id returned here and make no null
    // test of their own. The HasStep check below has to stay in front of them.
    const bool isLesson = kind == StepKind::Lesson;
    const std::optional<UnitPlace> place = FormUnit(request, backend, path);
    const std::optional<int> id = ParseId(request.form.Value(isLesson ? "lesson_id" : "exercise_id"));
    // The kind is part of the match: the id of an exercise sent as "lesson_id" does not pass
    // unless the unit also has a lesson with that id.
    if (!place || !id || !Course::HasStep(*place->unit, {isLesson, *id}))
        return std::nullopt;
    return id;
}

bool StepComplete(const LearnerProgress& learner, const CourseStep& step)
{
    // Lessons and exercises are completed in separate sets, so the same number may stand for one
    // of each without a clash.
    return step.isLesson ? learner.completedLessons.contains(step.id) : learner.completedExercises.contains(step.id);
}

// The refusal of a locked unit's steps.
constexpr std::string_view UnitLocked = "This unit is locked.";

// A day has this many minutes, whatever the reports add up to.
constexpr int MinutesPerDay = 24 * 60;

// Lists a unit's steps in course order, each with the learner's own completion flag. An unknown
// unit and a locked one get different failures.
Answer UnitDetails(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"path_id", "user_id", "unit_id", "level_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<UnitPlace> place = FormUnit(request, backend, PathField::Named);
    if (!place)
        return Answer::Failure("Unit not found.");
    json steps = json::array();
    // The callback returns only whether the unit is open and fills `steps` on the way, so the lock
    // and the completion flags are read from the same progress.
    const bool open = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        // A locked unit's steps are not handed out (the unit path shows its lock).
        if (!PathStanding(backend.course, *place->path, learner).at(place->unit->id).open)
            return false;
        for (const CourseStep& step : place->unit->steps) {
            const std::string id = std::to_string(step.id);
            // Each step carries both id keys, and the one that does not apply is null. Lesson 12
            // gives "lesson_id" "12" as text, "exercise_id" null and "flowType" "lesson".
            steps.push_back({{"lesson_id", step.isLesson ? json(id) : json(nullptr)}, {"exercise_id", step.isLesson ? json(nullptr) : json(id)},
                {"flowType", step.isLesson ? "lesson" : "exercise"}, {"complete", TrueFalse(StepComplete(learner, step))}});
        }
        return true;
    });
    if (!open)
        return Answer::Failure(UnitLocked);
    return Answer::Success(steps);
}

// Answers the course's stored results for a lesson, with the learner's completion status written
// in. Nothing is marked as completed here; ScorePerSet does that.
Answer Lesson(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"lesson_id", "unit_id", "level_id", "user_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<int> id = FormStep(request, backend, PathField::Absent, StepKind::Lesson);
    if (!id)
        return Answer::Failure("Lesson not found.");
    // A copy, because the status below belongs to one learner while the course's results serve all
    // of them. FormStep has already matched the id to a lesson step of the unit.
    json results = backend.course.FindLesson(*id)->results;
    const bool done = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) { return learner.completedLessons.contains(*id); });
    results["IsCompleted"]["status"] = TrueFalse(done);
    return Answer::Success(results);
}

// Works as Lesson does, but looks the id up among the exercises and reads completedExercises.
Answer Exercise(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"exercise_id", "unit_id", "level_id", "user_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<int> id = FormStep(request, backend, PathField::Absent, StepKind::Exercise);
    if (!id)
        return Answer::Failure("Exercise not found.");
    // Copied for the same reason as in Lesson: the learner's status must not end up in the course.
    json results = backend.course.FindExercise(*id)->results;
    const bool done = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) { return learner.completedExercises.contains(*id); });
    results["IsCompleted"]["status"] = TrueFalse(done);
    return Answer::Success(results);
}

// Records one seen frame of a lesson. It relies on UserActivity having checked the token and
// passes on no user id from the form, so `userId` must be the checked one.
Answer LessonFrameSeen(const Request& request, Backend& backend, int userId)
{
    if (auto missing = request.form.FirstMissing({"path_id", "lesson_id", "unit_id", "level_id", "lessonframe_id"}); !missing.empty())
        return Answer::Failure(MissingFieldText(missing));
    const std::optional<int> lesson = FormStep(request, backend, PathField::Named, StepKind::Lesson);
    const std::optional<int> frame = ParseId(request.form.Value("lessonframe_id"));
    if (!lesson)
        return Answer::Failure("Lesson not found.");
    const std::vector<int>& frames = backend.course.FindLesson(*lesson)->frameIds;
    // The frame must belong to the named lesson; a valid number from another lesson is refused
    // before the progress is touched.
    if (!frame || std::find(frames.begin(), frames.end(), *frame) == frames.end())
        return Answer::Failure("Lesson frame not found.");
    backend.progress.Update(userId, [&](LearnerProgress& learner) { learner.seenFrames.insert(*frame); });
    return Answer::Success(json::array(), "Activity saved.");
}

// Books the points of one answer and queues a wrongly answered exercise for review. Like
// LessonFrameSeen, it expects a `userId` that UserActivity has checked.
Answer ExerciseAnswered(const Request& request, Backend& backend, int userId)
{
    if (auto missing = request.form.FirstMissing({"path_id", "exercise_id", "unit_id", "level_id", "card_id", "answar_type", "experiencecard_ids"});
        !missing.empty())
        return Answer::Failure(MissingFieldText(missing));
    const std::optional<int> exercise = FormStep(request, backend, PathField::Named, StepKind::Exercise);
    if (!exercise)
        return Answer::Failure("Exercise not found.");
    const std::string answer(request.form.Value("answar_type"));
    // Only two words get past this point, so the code below may treat whatever is not "right" as
    // "wrong".
    if (answer != "right" && answer != "wrong")
        return Answer::Failure("Unknown answer type.");
    // The points depend on the exercise's type alone; a wrong answer adds a default SkillScores.
    const SkillScores earned = answer == "right" ? TypeScores(backend.course.FindExercise(*exercise)->type) : SkillScores {};
    backend.progress.Update(userId, [&](LearnerProgress& learner) {
        // Answers add up: two right answers to one exercise leave twice its type's scores here.
        // ScorePerSet and UnitCompleteScore read these sums later.
        learner.exerciseScores[*exercise] += earned;
        std::vector<int>& queue = learner.reviewQueue;
        // An exercise already waiting is not queued again, so three wrong answers in a row leave
        // one entry. A right answer leaves the queue as it is.
        if (answer == "wrong" && std::find(queue.begin(), queue.end(), *exercise) == queue.end())
            queue.push_back(*exercise);
    });
    // The answer carries the points of this one reply, not the sum kept in exerciseScores.
    json results = ScoreFields(earned, "");
    results["type"] = answer;
    return Answer::Success(results, "Activity saved.");
}

// Checks the caller once for the three activity types and hands the checked user id on. Fields
// that only one type needs are left to its handler, because the list here applies to all three.
Answer UserActivity(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id", "activity_type"});
    if (checked.refusal)
        return *checked.refusal;
    const std::string_view type = request.form.Value("activity_type");
    if (type == "lesson")
        return LessonFrameSeen(request, backend, checked.userId);
    if (type == "exercise")
        return ExerciseAnswered(request, backend, checked.userId);
    if (type == "review")
        return ReviewAnswered(request, backend, checked.userId);
    return Answer::Failure("Unknown activity type.");
}

// The ids of a comma-separated list; none when one of them is no id.
std::optional<std::vector<int>> IdList(std::string_view text)
{
    // "4,7" takes two rounds: "4" is read and cut off with its comma, then "7" has no comma left
    // and the list {4, 7} is returned. An empty text, "4," and "4,,7" each leave an empty piece,
    // which ParseId refuses, so a returned list holds at least one id.
    std::vector<int> ids;
    while (true) {
        const auto comma = text.find(',');
        const std::optional<int> id = ParseId(text.substr(0, comma));
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
        if (comma == std::string_view::npos)
            return ids;
        text.remove_prefix(comma + 1);
    }
}

// Marks a lesson or a set of exercises as completed and answers the points for it. The form's
// "activity_type" decides which: a lesson is a single id, while "exercise_id" may be a
// comma-separated list.
Answer ScorePerSet(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id", "activity_type", "path_id", "unit_id", "level_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::string_view type = request.form.Value("activity_type");
    if (type == "lesson") {
        // This field is tested apart from the others because only a lesson needs it; the exercise
        // branch does the same with "exercise_id".
        if (!request.form.Has("lesson_id"))
            return Answer::Failure(MissingFieldText("lesson_id"));
        const std::optional<int> lesson = FormStep(request, backend, PathField::Named, StepKind::Lesson);
        if (!lesson)
            return Answer::Failure("Lesson not found.");
        backend.progress.Update(checked.userId, [&](LearnerProgress& learner) { learner.completedLessons.insert(*lesson); });
        // The points follow from the number of frames in the lesson, not from seenFrames. The key
        // "path_score_total" below is the one ScoreFields builds for an exercise set with the
        // suffix "_total".
        const double points = PointsPerFrame * static_cast<double>(backend.course.FindLesson(*lesson)->frameIds.size());
        return Answer::Success({{"path_score_total", points}});
    }
    if (type != "exercise")
        return Answer::Failure("Unknown activity type.");
    if (!request.form.Has("exercise_id"))
        return Answer::Failure(MissingFieldText("exercise_id"));
    const std::optional<UnitPlace> place = FormUnit(request, backend, PathField::Named);
    const std::optional<std::vector<int>> ids = IdList(request.form.Value("exercise_id"));
    if (!place || !ids)
        return Answer::Failure("Exercise not found.");
    // Every id is checked before the update starts, so one foreign id in the list leaves no
    // exercise of the set marked as completed.
    for (int id : *ids)
        if (!Course::HasStep(*place->unit, {false, id}))
            return Answer::Failure("Exercise not found.");
    SkillScores totals;
    backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        for (int id : *ids) {
            learner.completedExercises.insert(id);
            // operator[] adds an empty entry for an exercise without recorded answers, so such an
            // exercise can be completed too.
            totals += learner.exerciseScores[id];
        }
    });
    json results = ScoreFields(totals, "_total");
    results["exercise_set"] = "True";
    return Answer::Success(results);
}

// Sums up a unit for the screen shown at its end: points, standing and today's minutes. It does
// not require the unit to be finished and marks nothing as completed.
Answer UnitCompleteScore(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"unit_id", "level_id", "user_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<UnitPlace> place = FormUnit(request, backend, PathField::Absent);
    if (!place)
        return Answer::Failure("Unit not found.");
    json results;
    // The whole result is built inside one update, so the points, the percentage and the minutes
    // describe the same state of the learner.
    backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        SkillScores unit;
        for (const CourseStep& step : place->unit->steps) {
            // Exercise points count as soon as answers have earned them, whether or not the set
            // was completed. A lesson counts only once ScorePerSet has marked it.
            if (!step.isLesson)
                unit += learner.exerciseScores[step.id];
            else if (learner.completedLessons.contains(step.id))
                unit.path += PointsPerFrame * static_cast<double>(backend.course.FindLesson(step.id)->frameIds.size());
        }
        // This assigns the whole object, so it must come before the lines that add further keys.
        results = ScoreFields(unit, "");
        results["review_score"] = 0;
        results["social_score"] = 0;
        results["unitname"] = place->unit->name;
        results["message"] = "Kāla! You have finished " + place->unit->name + ".";
        results["unitFire"] = {{"all_percentage", StandingOf(backend.course, *place->unit, learner).all}};
        results["reviewTime"] = MinutesOn(learner.reviewMinutes, learner.Today());
        results["pathTime"] = MinutesOn(learner.pathMinutes, learner.Today());
    });
    return Answer::Success(results);
}

// Adds reported minutes to one of the learner's two timers for the current day and answers that
// timer's new sum. All fields are checked first, so a refused report changes neither the minutes
// nor the stored offset.
Answer ProgressTimer(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"path_id", "level_id", "unit_id", "user_id", "timer_type", "minute_spent", "timestamp_offset"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<long> offset = ParseOffset(request.form.Value("timestamp_offset"));
    if (!offset)
        return Answer::Failure("Invalid timestamp_offset.");
    const std::optional<int> minutes = ParseId(request.form.Value("minute_spent"));
    // ParseId lets no negative number through, so a report adds between 0 and 1440 minutes.
    if (!minutes || *minutes > MinutesPerDay)
        return Answer::Failure("Invalid minute_spent.");
    const std::string_view timer = request.form.Value("timer_type");
    // With other names refused here, the callback can take anything but "path" to mean "review".
    if (timer != "path" && timer != "review")
        return Answer::Failure("Unknown timer type.");
    const int today = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        // Stored before Today() is called, so the day is picked with the offset of this request
        // already in place.
        learner.utcOffsetSeconds = *offset;
        const long day = learner.Today();
        // A reference into the map: the first report of a day creates its entry at 0, and the
        // assignment below writes straight into it.
        int& spent = (timer == "path" ? learner.pathMinutes : learner.reviewMinutes)[day];
        // Both timers share the day. With 1400 path minutes, 30 review minutes and a report of 60
        // for the path, the sum 1460 is cut to 1440 - 30 = 1410.
        const int other = MinutesOn(timer == "path" ? learner.reviewMinutes : learner.pathMinutes, day);
        // A day has 1440 minutes, whatever the reports add up to.
        spent = std::min(spent + *minutes, std::max(0, MinutesPerDay - other));
        return spent;
    });
    return Answer::Success({{"minutes_today", today}});
}

// Runs the learner's streak check and answers the fire days it returns. The offset is saved first,
// as in ProgressTimer, and stays stored for later requests.
Answer GlobalFire(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id", "timestamp_offset", "type"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<long> offset = ParseOffset(request.form.Value("timestamp_offset"));
    if (!offset)
        return Answer::Failure("Invalid timestamp_offset.");
    const std::string_view type = request.form.Value("type");
    // Just these two types pass, so the flag given to StreakCheck is true for "achievement" and
    // false for "nextuse".
    if (type != "nextuse" && type != "achievement")
        return Answer::Failure("Unknown type.");
    const int fireDays = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        learner.utcOffsetSeconds = *offset;
        return learner.StreakCheck(type == "achievement");
    });
    return Answer::Success({{"fire_days", fireDays}});
}

Answer ReviewHaveOrNot(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id"});
    if (checked.refusal)
        return *checked.refusal;
    // fireDays is reported as stored, without a StreakCheck; GlobalFire is the endpoint here that
    // runs one. The minutes are those of the learner's current day, 0 for a timer without a
    // report.
    json results = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        return json {{"haveReviewExercise", TrueFalse(!learner.reviewQueue.empty())}, {"FireData", {{"fire_days", learner.fireDays}}},
            {"progressData",
                {{"pathTimeMinute", MinutesOn(learner.pathMinutes, learner.Today())}, {"reviewTimeMinute", MinutesOn(learner.reviewMinutes, learner.Today())}}}};
    });
    return Answer::Success(results);
}

} // namespace

void AddLessonEndpoints(Router& router, Backend& backend)
{
    // These five are registered for PUT only, unlike the four in the loop below, which reach the
    // same handler by either method.
    router.Put("LearningPath/getUnitDetails.json", WithBackend(backend, UnitDetails));
    router.Put("Lessons/getLessons.json", WithBackend(backend, Lesson));
    router.Put("Exercise/GetExercise.json", WithBackend(backend, Exercise));
    router.Put("UserPoints/getScorePerSet.json", WithBackend(backend, ScorePerSet));
    router.Put("UserPoints/getUnitCompleteScore.json", WithBackend(backend, UnitCompleteScore));
    // The review screen, the home screen and the unit path send these as form POSTs.
    for (const auto method : {"PUT", "POST"}) {
        router.Add(method, "UserPoints/addUserActivity.json", WithBackend(backend, UserActivity));
        router.Add(method, "UserPoints/addProgressTimer.json", WithBackend(backend, ProgressTimer));
        router.Add(method, "UserPoints/getGlobalFire.json", WithBackend(backend, GlobalFire));
        router.Add(method, "Review/getReviewHaveOrNot.json", WithBackend(backend, ReviewHaveOrNot));
    }
}

} // namespace devserver
