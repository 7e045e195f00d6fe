// Frame loop and scene construction costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Counter : Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// One frame with 10,000 active objects, each with one updating component.
void BM_FrameWith10000UpdatingComponents(benchmark::State& state)
{
    auto clock = std::make_unique<ManualClock>();
    ManualClock& manual = *clock;
    Engine engine(std::move(clock));
    engine.Scenes().AddScene("Bench", [](Scene& scene) {
        SceneObject& root = scene.CreateRoot("Root");
        for (int i = 0; i < 10'000; ++i)
            root.CreateChild("Item").AddComponent<Counter>();
    });
    engine.Scenes().LoadSceneNow("Bench");
    engine.Frame();
    for (auto _ : state) {
        manual.Advance(Seconds(1.0 / 60));
        engine.Frame();
    }
    state.counters["components"] = static_cast<double>(engine.UpdatingComponentCount());
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

// Building a 2,000-object scene (a tree of panels and rows, a component on each),
// then destroying it by loading an empty scene.
void BM_BuildAndDestroy2000ObjectScene(benchmark::State& state)
{
    Engine engine(std::make_unique<ManualClock>());
    engine.Scenes().AddScene("Empty", [](Scene&) {});
    engine.Scenes().AddScene("Big", [](Scene& scene) {
        SceneObject& root = scene.CreateRoot("Canvas");
        for (int panel = 0; panel < 40; ++panel) {
            SceneObject& p = root.CreateChild("Panel");
            p.AddComponent<Counter>();
            for (int row = 0; row < 49; ++row)
                p.CreateChild("Row").AddComponent<Counter>();
        }
    });
    for (auto _ : state) {
        engine.Scenes().LoadSceneNow("Big");
        engine.Scenes().LoadSceneNow("Empty");
    }
}
BENCHMARK(BM_BuildAndDestroy2000ObjectScene)->Unit(benchmark::kMicrosecond);

} // namespace
