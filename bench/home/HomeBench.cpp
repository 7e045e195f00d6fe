// Build and frame costs of the home screen ("DashBoardScene").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/engine/ui/SceneBench.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "home/DashboardUI.h"

using namespace engine;
using WC = WendroConstants;

namespace {

// A signed-in demo user whose pictures are in the media cache, on a network
// that is down: the screen starts without a request (the no-network alert is
// pressed away), then shows reviews with a 5-day streak.
struct SignedInHome {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavunai-bench-home";

    SignedInHome()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
        DataFolder::SetForTests(folder);
        const std::filesystem::path media = std::filesystem::path(TAVUNAI_FIXTURE_MEDIA) / "img";
        std::filesystem::create_directories(folder / "Tavunai_1");
        for (const char* picture : {"profile-1.png", "path-everyday.png"})
            std::filesystem::copy_file(media / picture, folder / "Tavunai_1" / picture);
        auto& prefs = PreferenceStore::Shared();
        (void)prefs.SetString(WC::USERID, "1");
        (void)prefs.SetString(WC::USERNAME, "Mira Talven");
        (void)prefs.SetString(WC::USER_PROFILE_IMG_URL, "http://127.0.0.1:1/backend/img/profile-1.png");
        (void)prefs.SetString(WC::USER_LEARNING_PATH_IMG_URL, "http://127.0.0.1:1/backend/img/path-everyday.png");
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WC::ACCESS_TOKEN = "bench";
    }
    ~SignedInHome()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }
};

// Building "DashBoardScene" (both layouts, the menu, the overlays, every
// component woken), then unloading it for an empty scene.
void BM_BuildDashBoardScene(benchmark::State& state)
{
    SignedInHome home;
    MeasureSceneBuild(state, WC::DASHBOARD_SCENE);
}
BENCHMARK(BM_BuildDashBoardScene)->Unit(benchmark::kMicrosecond);

// One frame of the home screen with reviews waiting (update, then an
// off-screen render of all of it).
void BM_DashBoardFrame(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInHome home;
    BenchEngine bench(width, height, std::string(WC::DASHBOARD_SCENE));
    while (Popups::Count() > 0)
        (void)Popups::PressOnlyButton();
    bench.engine->Scenes().ActiveScene()->Find("Canvas")->GetComponent<DashboardUI>()->DashBoardMenuBtnSetup(true, 5);
    bench.Step();
    MeasureFrames(state, bench, width, height);
}
BENCHMARK(BM_DashBoardFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The same with the feedback form open over it, a message typed in.
void BM_DashBoardFrameWithFeedbackForm(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInHome home;
    BenchEngine bench(width, height, std::string(WC::DASHBOARD_SCENE));
    while (Popups::Count() > 0)
        (void)Popups::PressOnlyButton();
    Scene& scene = *bench.engine->Scenes().ActiveScene();
    scene.Find("Canvas")->GetComponent<DashboardUI>()->DashBoardMenuBtnSetup(true, 5);
    scene.Find("Canvas/feedbackForm")->SetActive(true);
    scene.Find("Canvas/feedbackForm/Panel/msgIF")->GetComponent<InputField>()->SetText("The review button shows my fire. Could the village list the newest posts first?");
    scene.Find("Canvas/feedbackForm/Panel/emailIF")->GetComponent<InputField>()->SetText("mira.talven@tavunai.test");
    bench.Step();
    MeasureFrames(state, bench, width, height);
}
BENCHMARK(BM_DashBoardFrameWithFeedbackForm)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
