// The unit path's endpoints: a learning path's levels and units with the
// learner's percentages and locks, and the minutes of learning left today.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "devserver/Standing.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"

namespace devserver {

namespace {

using nlohmann::json;

constexpr std::string_view PathNotFound = "Learning path not found.";

// The path the form's "path_id" names.
const CoursePath* FormPath(const Request& request, const Backend& backend)
{
    // Text that is no id and an id without a path both end as null, so callers have one case to
    // refuse.
    const std::optional<int> id = ParseId(request.form.Value("path_id"));
    if (!id)
        return nullptr;
    const auto& paths = backend.course.Paths();
    auto it = std::find_if(paths.begin(), paths.end(), [&](const CoursePath& path) { return path.id == *id; });
    return it == paths.end() ? nullptr : &*it;
}

// `standing` must be the one computed for this same unit; nothing here compares the two. The id is
// turned into text, while the percentages keep the type they have in the standing.
json UnitJson(const CourseUnit& unit, const UnitStanding& standing)
{
    return {{"id", std::to_string(unit.id)}, {"name", unit.name}, {"description", unit.description}, {"enable", TrueFalse(standing.open)},
        {"unitPercentage", standing.unitPercentage},
        {"unitFire",
            {{"reding_percentage", standing.reading}, {"writing_percentage", standing.writing}, {"listening_percentage", standing.listening},
                {"speaking_percentage", standing.speaking}, {"all_percentage", standing.all}}}};
}

// Levels by number id, units by text id, as the back end sends them; a level
// without an icon has "image" null.
Answer PathDetails(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"path_id", "user_id"});
    if (checked.refusal)
        return *checked.refusal;
    const CoursePath* path = FormPath(request, backend);
    if (!path)
        return Answer::Failure(PathNotFound);
    const std::map<int, UnitStanding> standing
        = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) { return PathStanding(backend.course, *path, learner); });
    json levels = json::array();
    for (const CourseLevel& level : path->levels) {
        json units = json::array();
        for (const CourseUnit& unit : level.units)
            units.push_back(UnitJson(unit, standing.at(unit.id)));
        const bool open = !level.units.empty() && standing.at(level.units.front().id).open;
        levels.push_back({{"id", level.id}, {"name", level.name}, {"description", level.description},
            {"image", level.image ? json {{"ResizeImageUrl", *level.image}} : json(nullptr)}, {"enable", TrueFalse(open)}, {"units", std::move(units)}});
    }
    return Answer::Success({{"levels", std::move(levels)}});
}

// The learner's minutes per day (their learning speed's; none without one)
// less the path minutes of their local day, never below 0.
Answer ProgressTimer(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"path_id", "user_id", "timestamp_offset"});
    if (checked.refusal)
        return *checked.refusal;
    if (!FormPath(request, backend))
        return Answer::Failure(PathNotFound);
    const std::optional<long> offset = ParseOffset(request.form.Value("timestamp_offset"));
    if (!offset)
        return Answer::Failure("Invalid timestamp_offset.");
    const int perDay = backend.accounts
                           .Read(checked.userId,
                               [](const UserAccount& account) {
                                   const json& speed = account.record.value("learningspeed", json());
                                   return speed.is_object() && speed.value("minutes", json()).is_number_integer() ? speed["minutes"].get<int>() : 0;
                               })
                           .value_or(0);
    const int spent = backend.progress.Update(checked.userId, [&](LearnerProgress& learner) {
        learner.utcOffsetSeconds = *offset;
        return MinutesOn(learner.pathMinutes, learner.Today());
    });
    return Answer::Success({{"time_remaining", std::max(0, perDay - spent)}});
}

} // namespace

void AddUnitPathEndpoints(Router& router, Backend& backend)
{
    router.Post("LearningPath/getPathDetails.json", WithBackend(backend, PathDetails));
    router.Post("UserPoints/getProgressTimer.json", WithBackend(backend, ProgressTimer));
}

} // namespace devserver
