// The review screen's endpoints: the learner's review queue (exercises
// answered wrong and not yet reviewed right), the review answers with the
// day's count toward the daily goal, and today's review points.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "devserver/Standing.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"

namespace devserver {

namespace {

using nlohmann::json;

constexpr std::string_view UnitNotFound = "Unit not found.";

// The unit a queue or points request names by "unit_id": none asked for
// (empty or absent), the unit's id, or an id the course does not know.
struct UnitFilter {
    // Must be tested before `unitId`: an unknown unit also leaves that at 0, which would otherwise
    // pass for every unit.
    bool known = true;
    int unitId = 0; // 0: every unit
};

// Three outcomes: empty text gives {true, 0}, an id found in any path of the course gives {true,
// id}, and everything else gives {false, 0}.
UnitFilter FilterOf(const Request& request, const Backend& backend)
{
    const std::string_view text = request.form.Value("unit_id");
    if (text.empty())
        return {};
    const std::optional<int> id = ParseId(text);
    if (!id)
        return {false, 0};
    for (const CoursePath& path : backend.course.Paths())
        for (const CourseLevel& level : path.levels)
            for (const CourseUnit& unit : level.units)
                if (unit.id == *id)
                    return {true, *id};
    return {false, 0};
}

// An exercise outside all units gives 0, which never equals the unit of a set filter. Such an
// exercise therefore shows up only when no unit is asked for.
int UnitIdOf(const Backend& backend, int exerciseId)
{
    const CourseUnit* unit = backend.course.UnitOfExercise(exerciseId);
    return unit ? unit->id : 0;
}

Answer ReviewExercises(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id", "unit_id"});
    if (checked.refusal)
        return *checked.refusal;
    const UnitFilter filter = FilterOf(request, backend);
    if (!filter.known)
        return Answer::Failure(UnitNotFound);
    const std::vector<int> queue = backend.progress.Update(checked.userId, [](LearnerProgress& learner) { return learner.reviewQueue; });
    json entries = json::array();
    for (int id : queue)
        if (const CourseExercise* exercise = backend.course.FindExercise(id); exercise && (!filter.unitId || UnitIdOf(backend, id) == filter.unitId))
            entries.push_back(exercise->reviewEntry);
    return Answer::Success(entries);
}

Answer ReviewPoints(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id"});
    if (checked.refusal)
        return *checked.refusal;
    const UnitFilter filter = FilterOf(request, backend);
    if (!filter.known)
        return Answer::Failure(UnitNotFound);
    const SkillScores totals = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        SkillScores sum;
        for (const LearnerProgress::ReviewPoints& points : learner.reviewPoints)
            if (points.day == learner.Today() && (!filter.unitId || points.unitId == filter.unitId))
                sum += points.earned;
        return sum;
    });
    return Answer::Success(ScoreFields(totals, "_total"));
}

} // namespace

Answer ReviewAnswered(const Request& request, Backend& backend, int userId)
{
    // A unit review names its unit by path, unit and level; a general review none of them.
    const bool unitReview = request.form.Has("path_id") || request.form.Has("unit_id") || request.form.Has("level_id");
    if (unitReview) {
        if (auto missing = request.form.FirstMissing({"path_id", "unit_id", "level_id"}); !missing.empty())
            return Answer::Failure(MissingFieldText(missing));
        if (!FormUnit(request, backend, PathField::Named))
            return Answer::Failure(UnitNotFound);
    }
    if (auto missing = request.form.FirstMissing({"card_id", "answar_type", "experiencecard_ids", "prompt_type", "response_type", "exercise_type"});
        !missing.empty())
        return Answer::Failure(MissingFieldText(missing));
    const std::string answer(request.form.Value("answar_type"));
    if (answer != "right" && answer != "wrong")
        return Answer::Failure("Unknown answer type.");
    const std::string type(request.form.Value("exercise_type"));
    const SkillScores typeScores = TypeScores(type);
    if (typeScores.path == 0)
        return Answer::Failure("Unknown exercise type.");
    const std::string cardId(request.form.Value("card_id"));
    const SkillScores earned = answer == "right" ? typeScores : SkillScores {};
    const int counter = backend.progress.Update(userId, [&](LearnerProgress& learner) {
        // The queued exercise the answer is about: of that type, holding that card.
        std::vector<int>& queue = learner.reviewQueue;
        auto entry = std::find_if(queue.begin(), queue.end(), [&](int id) {
            const CourseExercise* exercise = backend.course.FindExercise(id);
            return exercise && exercise->type == type && exercise->reviewCardIds.contains(cardId);
        });
        const int unitId = entry == queue.end() ? 0 : UnitIdOf(backend, *entry);
        if (answer == "right" && entry != queue.end())
            queue.erase(entry);
        const long today = learner.Today();
        learner.reviewPoints.push_back({today, unitId, earned});
        return ++learner.reviewAnswers[today];
    });
    json results = ScoreFields(earned, "");
    results["type"] = answer;
    results["showModal"] = "True";
    results["review_counter"] = counter;
    return Answer::Success(results, "Activity saved.");
}

void AddReviewEndpoints(Router& router, Backend& backend)
{
    router.Post("Review/getReviewExercise.json", WithBackend(backend, ReviewExercises));
    router.Post("UserPoints/getReviewScoreByUserId.json", WithBackend(backend, ReviewPoints));
}

} // namespace devserver
