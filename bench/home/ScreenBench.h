#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"

// What the home screens' benchmarks time the same way.
namespace screen_bench {

// Each iteration builds `scene` of the build list (every component woken)
// and unloads it for an empty scene.
inline void BuildAndUnload(benchmark::State& state, std::string_view scene)
{
    BenchEngine bench(960, 540, "Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        bench.engine->Scenes().LoadSceneNow(scene);
        bench.engine->Scenes().LoadSceneNow("Empty");
    }
}

// Each iteration is one frame of the scene as it stands: the update, then an
// off-screen render of all of it at the benchmark's size; the count of what
// was drawn is reported.
inline void Frames(benchmark::State& state, BenchEngine& bench)
{
    engine::OffscreenTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}

} // namespace screen_bench
