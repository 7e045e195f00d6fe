// Costs of the progress screen ("ProgressScene"): the scene's build, a frame
// of the progress tab with its badges, and the leaderboard's rows built again
// in both layouts from a hundred learners.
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
#include "engine/ui/Popups.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "home/progress/ProgressController.h"
#include "home/progress/ProgressUI.h"

using namespace engine;
using WC = WendroConstants;
using nlohmann::json;

namespace {

constexpr const char* ImageRoot = "http://127.0.0.1:1/backend/img/";

// A signed-in demo user whose path picture, level badges and learners'
// pictures are in the media cache, on a network that is down: the screen
// starts without a request (the no-network alert is pressed away).
struct SignedInProgress {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavunai-bench-progress";

    SignedInProgress()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
        DataFolder::SetForTests(folder);
        const std::filesystem::path media = std::filesystem::path(TAVUNAI_FIXTURE_MEDIA) / "img";
        std::filesystem::create_directories(folder / "Tavunai_1");
        for (const char* picture : {"path-everyday.png", "badge-level-1.png", "badge-level-2.png", "badge-level-3.png", "profile-1.png",
                 "profile-3.png", "profile-50.png", "profile-51.png"})
            std::filesystem::copy_file(media / picture, folder / "Tavunai_1" / picture);
        auto& prefs = PreferenceStore::Shared();
        (void)prefs.SetString(WC::USERID, "1");
        (void)prefs.SetInt(WC::USER_LEARNING_PATH, 1);
        (void)prefs.SetString(WC::USER_LEARNING_PATH_IMG_URL, std::string(ImageRoot) + "path-everyday.png");
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WC::ACCESS_TOKEN = "bench";
    }
    ~SignedInProgress()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }
};

std::string Envelope(json results)
{
    return json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}.dump();
}

// The demo account's progress as the devserver sends it, with six level badges.
std::string ProgressAnswer()
{
    json badges = json::array();
    for (int i = 0; i < 6; ++i)
        badges.push_back({{"name", "Level " + std::to_string(i + 1)},
            {"image", std::string(ImageRoot) + "badge-level-" + std::to_string(i % 3 + 1) + ".png"}, {"status", i < 4}});
    return Envelope({{"reading_score", 30}, {"writing_score", 20}, {"speaking_score", 6}, {"listening_score", 16}, {"review_total_score", 11},
        {"path_total_score", 40}, {"total_score", 115}, {"FireData", {{"fire_days", 4}}}, {"social_score", 120},
        {"badge", {{"socialpoint", 120}, {"levelbadge", std::move(badges)}}}});
}

// A leaderboard of `learners` top learners and ten friends, their pictures cached.
std::string LeaderboardAnswer(int learners)
{
    const char* pictures[] = {"profile-1.png", "profile-3.png", "profile-50.png", "profile-51.png"};
    auto learner = [&](int i) {
        return json {{"totalpoint", 5000 - i},
            {"user", {{"name", "Learner " + std::to_string(i + 1)}, {"usersetting", {{"FullProfileImageUrl", std::string(ImageRoot) + pictures[i % 4]}}}}}};
    };
    json top = json::array(), friends = json::array();
    for (int i = 0; i < learners; ++i)
        top.push_back(learner(i));
    for (int i = 0; i < 10; ++i)
        friends.push_back(learner(i * 3));
    return Envelope({{"leaderboard_flag", "1"}, {"top_users", std::move(top)}, {"friends", std::move(friends)}});
}

ProgressUI& Screen(BenchEngine& bench)
{
    while (Popups::Count() > 0)
        (void)Popups::PressOnlyButton();
    return *bench.engine->Scenes().ActiveScene()->Find("Canvas")->GetComponent<ProgressUI>();
}
ProgressController& Controller(BenchEngine& bench)
{
    return *bench.engine->Scenes().ActiveScene()->Find("Canvas")->GetComponent<ProgressController>();
}

// Building "ProgressScene" (both layouts, both tabs, the side panel, the row
// templates, every component woken), then unloading it for an empty scene.
void BM_BuildProgressScene(benchmark::State& state)
{
    SignedInProgress progress;
    MeasureSceneBuild(state, WC::PROGRESS_SCENE);
}
BENCHMARK(BM_BuildProgressScene)->Unit(benchmark::kMicrosecond);

// One frame of the progress tab once the answer is shown (the scores, the
// streak, ten tinted badges, six level badges): update, then an off-screen
// render of all of it.
void BM_ProgressFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInProgress progress;
    BenchEngine bench(width, height, std::string(WC::PROGRESS_SCENE));
    (void)Screen(bench);
    Controller(bench).ReturnResponds(ProgressAnswer(), ProgressController::ProgressDataTag);
    bench.Step();
    MeasureFrames(state, bench, width, height);
}
BENCHMARK(BM_ProgressFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The leaderboard answer of 100 top learners and 10 friends handled: read,
// then both layouts' 112 rows destroyed and built again (their pictures from
// the cache), and the frame that removes the old rows.
void BM_LeaderboardRows100(benchmark::State& state)
{
    SignedInProgress progress;
    BenchEngine bench(960, 540, std::string(WC::PROGRESS_SCENE));
    ProgressUI& ui = Screen(bench);
    ProgressController& controller = Controller(bench);
    const std::string answer = LeaderboardAnswer(100);
    for (auto _ : state) {
        controller.ReturnResponds(answer, ProgressController::LeaderboardDataTag);
        bench.Step();
    }
    state.counters["rows"] = static_cast<double>(ui.leaderBoardScrollViewContentL->ChildCount() + ui.leaderBoardScrollViewContentP->ChildCount());
}
BENCHMARK(BM_LeaderboardRows100)->Unit(benchmark::kMillisecond);

} // namespace
