// Pictures that are both scaled and tinted: disabled buttons in their
// half-transparent grey and skill icons faded by score, as the unit path and
// the lesson screens show them, against the same screen drawn untinted.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AppWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A round badge of 128x128 in two colours with a soft edge, as a skill icon is.
std::shared_ptr<Sprite> IconSprite()
{
    constexpr int Size = 128;
    auto texture = std::make_shared<Texture>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float alpha = std::clamp(64 - r, 0.0f, 1.0f);
            texture->SetPixel(x, y, r < 40 ? Color {0.95f, 0.75f, 0.2f, alpha} : Color {0.18f, 0.43f, 0.45f, alpha});
        }
    return Sprite::FromTexture(texture);
}

// Eight locked levels' buttons (disabled: the selectable's half-transparent
// grey over a rounded white picture) and eight icons faded by score, on a
// panel; untinted, the buttons are interactable and the icons opaque.
struct TintedScene {
    bool tinted = true;
    std::shared_ptr<Sprite> rounded = RoundedSprite(48, 16);
    std::shared_ptr<Sprite> icon = IconSprite();

    void Build(Scene& scene)
    {
        Engine::ConstructionScope scope(Engine::Current());
        SceneObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        auto& background = canvas.AddComponent<Image>();
        background.color = Color::FromBytes(244, 241, 234);
        for (int i = 0; i < 8; ++i) {
            const float x = 0.25f + 0.5f * static_cast<float>(i % 2), y = 0.88f - 0.25f * static_cast<float>(i / 2);
            SceneObject& button = canvas.CreateChild("Level" + std::to_string(i));
            button.Rect().Place({x, y}, {360, 96});
            auto& image = button.AddComponent<Image>();
            image.SetSprite(rounded);
            auto& b = button.AddComponent<Button>();
            b.SetInteractable(!tinted);
            SceneObject& label = button.CreateChild("Text");
            label.Rect().Stretch(24, 8, 24, 8);
            auto& text = label.AddComponent<Text>();
            text.text = "Level " + std::to_string(i + 1);
            text.fontSize = 32;
            text.alignment = TextAnchor::MiddleCenter;
            text.color = Color::FromBytes(31, 42, 48);
            SceneObject& badge = canvas.CreateChild("Icon" + std::to_string(i));
            badge.Rect().Place({x - 0.2f, y}, {112, 112});
            auto& picture = badge.AddComponent<Image>();
            picture.SetSprite(icon);
            picture.color = tinted ? Color {1, 1, 1, 0.3f + 0.08f * static_cast<float>(i)} : Color::White();
        }
    }
};

// One frame of that screen (update, then an off-screen render of all of it),
// redrawn every frame as a screen whose picture changes is.
void BM_TintedPicturesFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    TintedScene scene;
    scene.tinted = state.range(2) != 0;
    BenchEngine bench(width, height, "Tinted", [&scene](Scene& s) { scene.Build(s); });
    OffscreenTarget target(width, height);
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_TintedPicturesFrame)->ArgNames({"w", "h", "tinted"})->Args({960, 540, 1})->Args({540, 960, 1})->Args({960, 540, 0})->Args({540, 960, 0})->Unit(benchmark::kMillisecond);

// The same frame drawn by the app's window, on SDL's offscreen video driver
// (a window nobody sees, with the software renderer's window surface): the
// window takes the same path for tinted pictures as the off-screen target, so
// its frame costs what BM_TintedPicturesFrame's does.
void BM_TintedPicturesWindowFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    TintedScene scene;
    scene.tinted = state.range(2) != 0;
    BenchEngine bench(width, height, "Tinted", [&scene](Scene& s) { scene.Build(s); });
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    {
        AppWindow window(*bench.engine, "bench", width, height, AppWindow::Offscreen::Allowed);
        if (!window) {
            state.SkipWithError(("no window: " + window.Error()).c_str());
            return;
        }
        for (auto _ : state) {
            bench.Step();
            window.DrawAndPresent();
        }
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(BM_TintedPicturesWindowFrame)
    ->ArgNames({"w", "h", "tinted"})
    ->Args({960, 540, 1})
    ->Args({540, 960, 1})
    ->Args({960, 540, 0})
    ->Args({540, 960, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
