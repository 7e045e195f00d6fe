// Build costs of the account scenes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeFacebookSdk.h"
#include "engine/platform/FakeGoogleSignIn.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/UiService.h"

using namespace engine;

namespace {

// Building an account scene (both arrangements, the panels, every component
// woken), then unloading it for an empty scene.
void BuildAccountScene(benchmark::State& state, const char* scene)
{
    auto folder = std::filesystem::temp_directory_path() / "tavunai-bench-account";
    // Process-wide state outlives each benchmark function, so every run starts from a reset; the
    // data folder, screen size and fake sign-in services are set after it.
    ProcessState::Reset();
    DataFolder::SetForTests(folder);
    Device::SetScreenSize(960, 540);
    // No frame runs here and the manual clock is never advanced, so no time passes for the scenes.
    Engine engine(std::make_unique<ManualClock>());
    UiService::Install(engine);
    FakeFacebookSdk::Install();
    FakeGoogleSignIn::Install();
    RegisterBuildList(engine.Scenes());
    // Its builder creates nothing, so loading it adds little beyond the teardown of the scene it
    // replaces.
    engine.Scenes().AddScene("Empty", [](Scene&) {});
    for (auto _ : state) {
        // Both loads fall inside the timed loop, so the reported figure is build plus unload;
        // ending on "Empty" makes each later iteration start from the same state.
        engine.Scenes().LoadSceneNow(scene);
        engine.Scenes().LoadSceneNow("Empty");
    }
    ProcessState::Reset();
    std::filesystem::remove_all(folder);
}

// The name given here is looked up among the registered scenes, so it has to match one that
// RegisterBuildList adds.
void BM_BuildLoginScene(benchmark::State& state) { BuildAccountScene(state, "LoginScene"); }
BENCHMARK(BM_BuildLoginScene)->Unit(benchmark::kMicrosecond);
void BM_BuildSignUpScene(benchmark::State& state) { BuildAccountScene(state, "SignUpScene"); }
BENCHMARK(BM_BuildSignUpScene)->Unit(benchmark::kMicrosecond);
void BM_BuildLearningPathScene(benchmark::State& state) { BuildAccountScene(state, "LearningPathScene"); }
BENCHMARK(BM_BuildLearningPathScene)->Unit(benchmark::kMicrosecond);
void BM_BuildLearningSpeedScene(benchmark::State& state) { BuildAccountScene(state, "LearningSpeedScene"); }
BENCHMARK(BM_BuildLearningSpeedScene)->Unit(benchmark::kMicrosecond);
void BM_BuildFindFriendsScene(benchmark::State& state) { BuildAccountScene(state, "FindFriendsScene"); }
BENCHMARK(BM_BuildFindFriendsScene)->Unit(benchmark::kMicrosecond);

} // namespace
