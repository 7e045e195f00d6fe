// Parsing a review queue answer into records, against a bare parse of the
// same text: 100 entries cycled from the devserver course's exercises.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "devserver/Devserver.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "players/review/ReviewQueueReader.h"

namespace {

// The text is built once, on the first call, and kept in a function-local static. Both benchmarks
// therefore read the same bytes, and building them stays outside the timed loops.
const std::string& QueueOf100()
{
    static const std::string text = [] {
        devserver::Course course;
        if (!course.Load(devserver::DefaultFixturesFolder() / "course.json", "http://127.0.0.1:40000/backend/"))
            return std::string();
        std::vector<const nlohmann::json*> entries;
        // Ids without an exercise are skipped. The pointers refer into `course`, so they must be
        // used before the lambda returns; the entries are copied into `results` below.
        for (int id = 1; id < 100; ++id)
            if (const devserver::CourseExercise* exercise = course.FindExercise(id))
                entries.push_back(&exercise->reviewEntry);
        nlohmann::json results = nlohmann::json::array();
        // The entries repeat in order until there are 100. With 7 exercises, result 7 is entry 0
        // again and result 99 is entry 99 % 7 = 1. The emptiness test comes first because the
        // remainder would otherwise divide by zero.
        for (std::size_t i = 0; !entries.empty() && results.size() < 100; ++i)
            results.push_back(*entries[i % entries.size()]);
        return nlohmann::json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", results}}}}.dump();
    }();
    return text;
}

void BM_BareJsonParseOfA100EntryReviewQueue(benchmark::State& state)
{
    const std::string& text = QueueOf100();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetLabel(std::to_string(text.size()) + " bytes");
    // Bytes per iteration times iterations gives a throughput that can be compared directly with
    // the other benchmark's, since both take the same text.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BareJsonParseOfA100EntryReviewQueue)->Unit(benchmark::kMicrosecond);

// The review controller's path for a queue answer: parse, the envelope checks, the records.
void BM_ParseAndMapA100EntryReviewQueue(benchmark::State& state)
{
    const std::string& text = QueueOf100();
    for (auto _ : state) {
        engine::Json::Value parsed = ServiceResponseEnvelope::Parse(text);
        if (ServiceResponseEnvelope::Check(parsed) != ServiceResponseEnvelope::Outcome::Passed)
            return state.SkipWithError("the envelope did not pass");
        // A new list per iteration keeps the count check below valid; a list kept across
        // iterations would hold 200 records after the second one.
        RecordList<ExerciseDetailsObject> queue;
        ReviewQueueReader::AppendEntries(parsed["data"]["results"], queue);
        // A reader that drops entries would look faster than it is, so a short list ends the run
        // with an error instead of a time.
        if (queue.size() != 100)
            return state.SkipWithError("not every entry was read");
        benchmark::DoNotOptimize(queue);
    }
    state.SetLabel(std::to_string(text.size()) + " bytes");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndMapA100EntryReviewQueue)->Unit(benchmark::kMicrosecond);

} // namespace
