// Build and frame costs of the review screen ("ReviewExerciseScene").
#include <benchmark/benchmark.h>

#include "bench/engine/ui/BenchEngine.h"
#include "bench/players/BenchLearner.h"
#include "engine/core/Scene.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "foundation/WendroConstants.h"
#include "players/review/ReviewPlayer.h"

using namespace engine;
using WC = WendroConstants;

namespace {

// The demo account, whose review queue holds one exercise of each type.
struct Reviewer : players_bench::SignedInLearner {
    Reviewer()
        : players_bench::SignedInLearner(1, "review")
    {
    }
};

// Building "ReviewExerciseScene" (both layouts, every exercise type's panels,
// the popups, every component woken), then unloading it for an empty scene.
void BM_BuildReviewExerciseScene(benchmark::State& state)
{
    Reviewer reviewer;
    BenchEngine bench(960, 540, "Empty", [](Scene&) {});
    for (auto _ : state) {
        bench.engine->Scenes().LoadSceneNow(WC::REVIEW_EXERCISE_SCENE);
        bench.engine->Scenes().LoadSceneNow("Empty");
    }
}
BENCHMARK(BM_BuildReviewExerciseScene)->Unit(benchmark::kMicrosecond);

// The frame of the review screen after a queue entry is shown: the demo's
// multiple-choice and true/false entries in turn, each set up in both
// layouts, then one frame: update and an off-screen render of all of it.
void BM_ReviewFrameAfterAnEntry(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Reviewer reviewer;
    BenchEngine bench(width, height, std::string(WC::REVIEW_EXERCISE_SCENE));
    ReviewPlayer& screen = *bench.engine->Scenes().ActiveScene()->FindComponent<ReviewPlayer>();
    if (!players_bench::RunUntil(bench, [&] { return screen.exerciseObjectList.size() >= 2 && screen.currentExerciseDetailsObject; })) {
        state.SkipWithError("the queue did not show");
        return;
    }
    OffscreenTarget target(width, height);
    bench.Step();
    target.Render();
    int entry = 0;
    for (auto _ : state) {
        screen.DisplayExercise_From_ExerciseList(entry);
        entry = 1 - entry;
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_ReviewFrameAfterAnEntry)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
