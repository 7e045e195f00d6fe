// Frame and build costs of the UI: the sample scene with its 200-row lists.
#include <benchmark/benchmark.h>

#include "app/SampleScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiService.h"

using namespace engine;

namespace {

struct SampleEngine {
    ManualClock* clock;
    std::unique_ptr<Engine> engine;

    SampleEngine(int width, int height)
    {
        Device::Reset();
        Device::SetScreenSize(width, height);
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        engine = std::make_unique<Engine>(std::move(c));
        UiService::Install(*engine);
        engine->Scenes().AddScene(SampleSceneName, BuildSampleScene);
        engine->Scenes().LoadSceneNow(SampleSceneName);
        Step();
    }
    void Step()
    {
        clock->Advance(Seconds(1.0 / 60));
        engine->Frame();
    }
};

// One frame of the sample scene (update, then an off-screen render of every
// widget in view), with the visible list scrolling a little each frame so
// rows enter and leave the view.
void BM_SampleSceneFrame(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SampleEngine sample(width, height);
    OffscreenTarget target(width, height);
    const char* list = width > height ? "Canvas/LandscapePanel/RowListL" : "Canvas/PortraitPanel/RowListP";
    auto* scroll = sample.engine->Scenes().ActiveScene()->Find(list)->GetComponent<ScrollRect>();
    float position = 1;
    for (auto _ : state) {
        position = position <= 0 ? 1 : position - 0.002f;
        scroll->SetVerticalNormalizedPosition(position);
        sample.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_SampleSceneFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// Building the sample scene: two layouts of 200 rows each, about 3,000 objects.
void BM_BuildSampleScene(benchmark::State& state)
{
    SampleEngine sample(960, 540);
    for (auto _ : state)
        sample.engine->Scenes().LoadSceneNow(SampleSceneName);
}
BENCHMARK(BM_BuildSampleScene)->Unit(benchmark::kMillisecond);

} // namespace
