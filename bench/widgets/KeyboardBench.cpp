// Costs of the on-screen keyboard: a key press typed into both copies of a
// blank, and fitting the keys to the screen.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "widgets/KeyboardController.h"
#include "widgets/UiBuilder.h"
#include "widgets/VeyariKeyboard.h"

using namespace engine;

namespace {

// The Veyari keyboard shown on a 1280x720 canvas, typing into two labels.
struct ShownKeyboard {
    ManualClock* clock = new ManualClock; // owned by the engine
    Engine engine {std::unique_ptr<Clock>(clock)};
    SceneObject* root = nullptr;
    SceneObject* blankL = nullptr;
    SceneObject* blankP = nullptr;

    ShownKeyboard()
    {
        ProcessState::Reset();
        Device::SetScreenSize(1280, 720);
        UiService::Install(engine);
        engine.Scenes().AddScene("Keyboard", [this](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene);
            blankL = &UiBuilder::Label(canvas, "BlankL", "");
            blankP = &UiBuilder::Label(canvas, "BlankP", "");
            root = &VeyariKeyboard::Build(canvas);
            auto& host = root->AddComponent<KeyboardController>();
            host.mainCanvas = &canvas;
            host.Text = blankL->GetComponent<Text>();
            host.TextP = blankP->GetComponent<Text>();
            VeyariKeyboard::Connect(*root, host);
        });
        engine.Scenes().LoadSceneNow("Keyboard");
        Step();
        root->SetActive(true);
        Step();
    }
    ~ShownKeyboard() { ProcessState::Reset(); }
    void Step()
    {
        clock->Advance(Seconds(1.0 / 60));
        engine.Frame();
    }
};

// A letter key's click: mapped, raised, and appended to both labels.
void BM_KeyPressIntoBothLabels(benchmark::State& state)
{
    ShownKeyboard keyboard;
    Button& key = *keyboard.root->Find("KeyPanel/Lower/Row2/a")->GetComponent<Button>();
    Text& landscape = *keyboard.blankL->GetComponent<Text>();
    Text& portrait = *keyboard.blankP->GetComponent<Text>();
    for (auto _ : state) {
        key.Press();
        if (landscape.text->size() > 64) {
            landscape.text = std::string();
            portrait.text = std::string();
        }
    }
    benchmark::DoNotOptimize(portrait.text->size());
}
BENCHMARK(BM_KeyPressIntoBothLabels)->Unit(benchmark::kMicrosecond);

// KeyboardAdjust over every key of both cases.
void BM_KeyboardAdjust(benchmark::State& state)
{
    ShownKeyboard keyboard;
    auto& host = *keyboard.root->GetComponent<KeyboardController>();
    for (auto _ : state)
        host.KeyboardAdjust();
}
BENCHMARK(BM_KeyboardAdjust)->Unit(benchmark::kMicrosecond);

} // namespace
