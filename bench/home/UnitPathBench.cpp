// Costs of the unit path ("LessonLearningPathDetailsScene"): reading a large
// path-details answer, a level tap that rebuilds both unit lists, the scene's
// build and its frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/engine/ui/SceneBench.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "home/unitpath/LessonLearningPathUI.h"
#include "home/unitpath/LessonPathReader.h"

using namespace engine;
using WC = WendroConstants;
using nlohmann::json;

namespace {

constexpr const char* IconRoot = "http://127.0.0.1:1/backend/img/";

// A path-details answer of `levels` levels of `units` units each, with texts
// as long as the course's and every level but the second with its icon.
std::string PathAnswer(int levels, int units)
{
    json list = json::array();
    for (int l = 0; l < levels; ++l) {
        json unitList = json::array();
        for (int u = 0; u < units; ++u) {
            const int id = l * units + u + 1;
            unitList.push_back({{"id", std::to_string(id)}, {"name", "Unit " + std::to_string(id) + ": at the market"},
                {"description", "Bread, water and the words to ask for them."}, {"enable", u < units / 2 ? "True" : "False"}, {"unitPercentage", (id * 7) % 101},
                {"unitFire",
                    {{"reding_percentage", id % 100}, {"writing_percentage", (id * 3) % 100}, {"listening_percentage", (id * 5) % 100},
                        {"speaking_percentage", (id * 11) % 100}, {"all_percentage", (id * 13) % 100}}}});
        }
        list.push_back({{"id", l + 1}, {"name", "Level " + std::to_string(l + 1)}, {"description", "Greetings and the words of every day."},
            {"image", l == 1 ? json(nullptr) : json {{"ResizeImageUrl", std::string(IconRoot) + "level-first-words.png"}}},
            {"enable", l < 2 ? "True" : "False"}, {"units", std::move(unitList)}});
    }
    return json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", {{"levels", std::move(list)}}}}}}.dump();
}

// What the screen's controller does with the answer: parse, the envelope's
// checks, then the levels and their units read into records.
void BM_ReadPathDetails(benchmark::State& state)
{
    const std::string answer = PathAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Json::Value parsed = ServiceResponseEnvelope::Parse(answer);
        if (ServiceResponseEnvelope::Check(parsed) != ServiceResponseEnvelope::Outcome::Passed)
            state.SkipWithError("the answer did not pass the envelope's checks");
        LessonPathReader::LevelList levels;
        benchmark::DoNotOptimize(LessonPathReader::AppendLevels(ServiceResponseEnvelope::Results(parsed), levels));
        benchmark::DoNotOptimize(levels.data());
    }
    state.counters["bytes"] = static_cast<double>(answer.size());
}
BENCHMARK(BM_ReadPathDetails)->Args({10, 30})->Unit(benchmark::kMicrosecond);

// The same answer through nlohmann's parser alone, for comparison.
void BM_ParsePathDetailsOnly(benchmark::State& state)
{
    const std::string answer = PathAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(json::parse(answer));
}
BENCHMARK(BM_ParsePathDetailsOnly)->Args({10, 30})->Unit(benchmark::kMicrosecond);

// A signed-in demo user whose level icon is in the media cache, on a network
// that is down: the screen starts without a request (the no-network alert is
// pressed away); the levels are then put in as the controller would.
struct SignedInPath {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavunai-bench-unitpath";

    SignedInPath()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
        DataFolder::SetForTests(folder);
        std::filesystem::create_directories(folder / "Tavunai_1");
        std::filesystem::copy_file(std::filesystem::path(TAVUNAI_FIXTURE_MEDIA) / "img" / "level-first-words.png", folder / "Tavunai_1" / "level-first-words.png");
        (void)PreferenceStore::Shared().SetString(WC::USERID, "1");
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WC::ACCESS_TOKEN = "bench";
    }
    ~SignedInPath()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }
};

// The screen with `levels` levels of `units` units, the first level open.
LessonLearningPathUI& ShowPath(BenchEngine& bench, int levels, int units)
{
    while (Popups::Count() > 0)
        (void)Popups::PressOnlyButton();
    auto& ui = *bench.engine->Scenes().ActiveScene()->Find("Canvas")->GetComponent<LessonLearningPathUI>();
    Json::Value answer = ServiceResponseEnvelope::Parse(PathAnswer(levels, units));
    (void)LessonPathReader::AppendLevels(ServiceResponseEnvelope::Results(answer), ui.lessonLevelList);
    ui.CallBack_ReviewHaveOrNotService_Complete(true, false, 5);
    bench.Step();
    return ui;
}

// A tap on a level of N units, then on another: both unit lists (landscape
// and portrait) destroyed and built again each time, and the frame that
// removes the old rows.
void BM_UnitPathLevelTap(benchmark::State& state)
{
    SignedInPath path;
    BenchEngine bench(960, 540, std::string(WC::LESSON_LEARNINGPATH_DETAILS));
    LessonLearningPathUI& ui = ShowPath(bench, 10, static_cast<int>(state.range(0)));
    SceneObject& levels = *ui.levelPanelScrollViewContentL;
    std::size_t tap = 0;
    for (auto _ : state) {
        const std::size_t level = tap++ % 2;
        SceneObject& row = *levels.Child(level);
        ui.LessonLearningUnitListSetup(
            ui.lessonLevelList[level], *row.FindChild("LevelBtn")->GetComponent<Button>(), *row.FindChild("LevelText")->GetComponent<Text>(), levels);
        bench.Step();
    }
    state.counters["rows"] = static_cast<double>(ui.unitPanelScrollViewContentL->ChildCount() + ui.unitPanelScrollViewContentP->ChildCount());
}
BENCHMARK(BM_UnitPathLevelTap)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// The level lists of both layouts built from N levels (the first level's
// units, five, with them), and the frame after: what the path-details answer
// of a path of N levels costs the screen once it is read.
void BM_UnitPathLevelListBuild(benchmark::State& state)
{
    SignedInPath path;
    BenchEngine bench(960, 540, std::string(WC::LESSON_LEARNINGPATH_DETAILS));
    const std::string answer = PathAnswer(static_cast<int>(state.range(0)), 5);
    Json::Value parsed; // the answer, read and freed outside the timing
    for (auto _ : state) {
        state.PauseTiming();
        bench.engine->Scenes().LoadSceneNow(WC::LESSON_LEARNINGPATH_DETAILS);
        while (Popups::Count() > 0)
            (void)Popups::PressOnlyButton();
        auto& ui = *bench.engine->Scenes().ActiveScene()->Find("Canvas")->GetComponent<LessonLearningPathUI>();
        parsed = ServiceResponseEnvelope::Parse(answer);
        (void)LessonPathReader::AppendLevels(ServiceResponseEnvelope::Results(parsed), ui.lessonLevelList);
        state.ResumeTiming();
        ui.CallBack_ReviewHaveOrNotService_Complete(true, false, 5);
        bench.Step();
        state.counters["rows"] = static_cast<double>(ui.levelPanelScrollViewContentL->ChildCount() + ui.levelPanelScrollViewContentP->ChildCount());
    }
}
BENCHMARK(BM_UnitPathLevelListBuild)->Arg(100)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Building "LessonLearningPathDetailsScene" (both layouts, the templates, every
// component woken), then unloading it for an empty scene.
void BM_BuildLessonLearningPathDetailsScene(benchmark::State& state)
{
    SignedInPath path;
    MeasureSceneBuild(state, WC::LESSON_LEARNINGPATH_DETAILS);
}
BENCHMARK(BM_BuildLessonLearningPathDetailsScene)->Unit(benchmark::kMicrosecond);

// One frame of the unit path showing a level of 30 units (update, then an
// off-screen render of all of it).
void BM_LessonLearningPathFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInPath path;
    BenchEngine bench(width, height, std::string(WC::LESSON_LEARNINGPATH_DETAILS));
    (void)ShowPath(bench, 10, 30);
    MeasureFrames(state, bench, width, height);
}
BENCHMARK(BM_LessonLearningPathFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
