// Parsing the lesson screen's answers into records, against a bare parse of
// the same text: the largest lesson or exercise answer of the devserver's course.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "devserver/Devserver.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "players/LessonAnswerReader.h"

namespace {

struct LargestAnswer {
    std::string text;
    bool isLesson = true;
    std::string name;
};

// The course's answers as the devserver sends them, and the largest of them.
const LargestAnswer& Largest()
{
    // Built on the first call and kept for the life of the process, so loading the course and
    // dumping its answers happens once; both benchmarks fetch it before their timed loops.
    static const LargestAnswer largest = [] {
        devserver::Course course;
        if (!course.Load(devserver::DefaultFixturesFolder() / "course.json", "http://127.0.0.1:40000/backend/"))
            return LargestAnswer {};
        LargestAnswer best;
        auto consider = [&](const nlohmann::json& results, bool isLesson, const std::string& name) {
            // The results are wrapped in the same envelope that the mapping benchmark checks
            // later. The wrapper adds the same bytes to every candidate, so it doesn't change
            // which one is largest.
            const nlohmann::json answer = {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", results}}}};
            std::string text = answer.dump();
            // Only a strictly larger text replaces the best, so a tie keeps the earlier answer and
            // a step met again in another unit changes nothing. With sizes 800, 1200 and 1200, the
            // second is kept.
            if (text.size() > best.text.size())
                best = {std::move(text), isLesson, name};
        };
        // Only lessons and exercises that some unit lists as a step are compared.
        for (const devserver::CoursePath& path : course.Paths())
            for (const devserver::CourseLevel& level : path.levels)
                for (const devserver::CourseUnit& unit : level.units)
                    for (const devserver::CourseStep& step : unit.steps) {
                        if (step.isLesson)
                            consider(course.FindLesson(step.id)->results, true, "lesson " + std::to_string(step.id));
                        else
                            consider(course.FindExercise(step.id)->results, false, "exercise " + std::to_string(step.id));
                    }
        return best;
    }();
    return largest;
}

void BM_BareJsonParseOfTheLargestCourseAnswer(benchmark::State& state)
{
    const LargestAnswer& answer = Largest();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(answer.text));
    state.SetLabel(answer.name + ", " + std::to_string(answer.text.size()) + " bytes");
    // Total bytes over the run, from which the library reports throughput: 1,000 iterations of a
    // 20,000-byte answer count as 20,000,000 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer.text.size()));
}
BENCHMARK(BM_BareJsonParseOfTheLargestCourseAnswer)->Unit(benchmark::kMicrosecond);

// The lesson controller's path for a lesson or exercise answer: parse, the
// envelope checks, the records and the asset lists.
void BM_ParseAndMapTheLargestCourseAnswer(benchmark::State& state)
{
    const LargestAnswer& answer = Largest();
    std::vector<std::string> images, sounds;
    for (auto _ : state) {
        engine::Json::Value parsed = ServiceResponseEnvelope::Parse(answer.text);
        if (ServiceResponseEnvelope::Check(parsed) != ServiceResponseEnvelope::Outcome::Passed)
            return state.SkipWithError("the envelope did not pass");
        // A reference into parsed, not a copy, so parsed has to stay alive until the readers below
        // are done.
        engine::Json::Value& results = parsed["data"]["results"];
        // Lessons and exercises go to different readers, which is why the flag is stored along
        // with the text.
        if (answer.isLesson)
            benchmark::DoNotOptimize(LessonAnswerReader::Lesson(results));
        else
            benchmark::DoNotOptimize(LessonAnswerReader::Exercise(results));
        LessonAnswerReader::AssetLists(results, images, sounds);
    }
    state.SetLabel(answer.name + ", " + std::to_string(answer.text.size()) + " bytes");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer.text.size()));
}
BENCHMARK(BM_ParseAndMapTheLargestCourseAnswer)->Unit(benchmark::kMicrosecond);

} // namespace
