// Preference store writes (each one an atomic, fsynced replacement of the
// file) and parsing a back-end answer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A store holding a signed-in user's record (about 30 keys), as the app keeps it.
void BM_PreferenceStoreWrite(benchmark::State& state)
{
    // The process id gives each running benchmark process its own folder, removed with its
    // contents after the loop.
    fs::path folder = fs::temp_directory_path() / ("tavunai-bench-store-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::PreferenceStore store(folder / "preferences.json");
    for (int i = 0; i < 30; ++i)
        (void)store.SetString("key" + std::to_string(i), "a value of some twenty characters");
    // Lives outside the loop so that every write stores a new number. The first one adds a 31st
    // key and later ones replace its value, so the record stays about the same size.
    std::int32_t value = 0;
    for (auto _ : state)
        if (!store.SetInt("userTimeRemainingForTheDay", ++value))
            return state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(folder);
}
BENCHMARK(BM_PreferenceStoreWrite)->Unit(benchmark::kMicrosecond);

void BM_ParseAnswerAndReadRecord(benchmark::State& state)
{
    // Opens the root object, "data" and the "results" array, which the closing "]}}" ends in
    // reverse order.
    std::string answer = R"({"message": "valid token", "data": {"status": true, "message": "", "results": [)";
    // The comma goes before each row except row 0, which keeps the array valid JSON without a
    // trailing comma.
    for (int i = 0; i < 100; ++i)
        answer += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "name": "Unit )" + std::to_string(i)
            + R"(", "levelEnable": true, "all_percentage": 42.5, "image": "https://example.org/img/unit.png"})";
    answer += "]}}";
    for (auto _ : state) {
        auto parsed = engine::Json::Parse(answer);
        const auto& results = engine::Json::Require(engine::Json::Require(parsed.Value(), "data"), "results");
        // Adding up what is read gives the field lookups a result to keep; the ids alone come to
        // 4,950. The boolean "levelEnable" is read as text, so that path is timed as well.
        std::int64_t sum = 0;
        for (const auto& row : results)
            sum += engine::Json::RequireInt32(row, "id") + static_cast<std::int64_t>(engine::Json::RequireText(row, "levelEnable").size());
        benchmark::DoNotOptimize(sum);
    }
    // The rate is in bytes of answer text, though the time covers both the parse and the reading
    // of 100 rows.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer.size()));
}
BENCHMARK(BM_ParseAnswerAndReadRecord)->Unit(benchmark::kMicrosecond);

} // namespace
