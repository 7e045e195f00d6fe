// A frame of the screens' pinch zoom while two fingers move: the panel
// chosen, every button of the scene held, one zoom step.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiService.h"
#include "widgets/UiBuilder.h"
#include "widgets/ZoomFeature.h"

using namespace engine;

namespace {

// Four panels in twin layouts with 300 buttons and two lists, about what a
// lesson screen holds with its exercise panels, and the lesson's zoom.
struct ZoomScene {
    ManualClock* clock = new ManualClock; // owned by the engine
    Engine engine {std::unique_ptr<Clock>(clock)};

    ZoomScene()
    {
        ProcessState::Reset();
        Device::SetScreenSize(1280, 720);
        UiService::Install(engine);
        engine.Scenes().AddScene("Zoom", [](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene);
            Twin panels = UiBuilder::Panels(canvas);
            auto& zoom = canvas.AddComponent<ZoomFeatureLessons>();
            SceneObject* made[4] {};
            int n = 0;
            for (SceneObject* layout : {&panels.landscape, &panels.portrait})
                for (const char* name : {"LessonDay", "Exercise"}) {
                    SceneObject& panel = UiBuilder::Panel(*layout, name, Color::Clear());
                    for (int i = 0; i < 75; ++i)
                        UiBuilder::Button(panel, "Btn" + std::to_string(i), "Option");
                    UiBuilder::Scroll(panel, "List");
                    made[n++] = &panel;
                }
            zoom.landscapeLessonDayPannel = made[0];
            zoom.landscapeExercisePannel = made[1];
            zoom.portraitLessonDayPannel = made[2];
            zoom.portraitExercisePannel = made[3];
        });
        engine.Scenes().LoadSceneNow("Zoom");
        Step();
        Input::Instance()->PushTouch(0, TouchPhase::Began, {400, 360});
        Input::Instance()->PushTouch(1, TouchPhase::Began, {600, 360});
        Step();
    }
    ~ZoomScene() { ProcessState::Reset(); }
    void Step()
    {
        clock->Advance(Seconds(1.0 / 60));
        engine.Frame();
    }
};

// One frame in which the second finger moves: out and in by turns, so the
// panel zooms in and out a step each time.
void BM_TwoFingerZoomFrame(benchmark::State& state)
{
    ZoomScene scene;
    bool out = true;
    for (auto _ : state) {
        Input::Instance()->PushTouch(1, TouchPhase::Moved, {out ? 650.0f : 550.0f, 360});
        out = !out;
        scene.Step();
    }
}
BENCHMARK(BM_TwoFingerZoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace
