#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"

// What every screen's benchmarks measure, once for all of them.

// The scene's build: `scene` of the build list built (both layouts, every
// component woken), then unloaded for an empty scene, each iteration.
inline void MeasureSceneBuild(benchmark::State& state, std::string_view scene)
{
    BenchEngine bench(960, 540, "Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        bench.engine->Scenes().LoadSceneNow(scene);
        bench.engine->Scenes().LoadSceneNow("Empty");
    }
}

// A frame of what `bench` shows: the update, then an off-screen render of
// all of it, each iteration; the counter "drawn" says how much one frame drew.
inline void MeasureFrames(benchmark::State& state, BenchEngine& bench, int width, int height)
{
    engine::OffscreenTarget target(width, height);
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
