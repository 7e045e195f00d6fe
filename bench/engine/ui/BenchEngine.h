#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/media/Texture.h"
#include "engine/platform/Device.h"
#include "engine/ui/UiService.h"

// A headless engine with the UI and the app's build list on a manual clock,
// showing one scene, for the UI benchmarks: each Step is a frame a 60th of a
// second after the last.
struct BenchEngine {
    engine::ManualClock* clock;
    std::unique_ptr<engine::Engine> engine;

    // A scene of the app's build list.
    BenchEngine(int width, int height, const std::string& scene)
        : BenchEngine(width, height, scene, nullptr)
    {
    }
    // A scene of the benchmark's own, added to the build list.
    BenchEngine(int width, int height, const std::string& scene, engine::SceneBuilder build)
    {
        engine::Device::Reset();
        engine::Device::SetScreenSize(width, height);
        auto c = std::make_unique<engine::ManualClock>();
        clock = c.get();
        engine = std::make_unique<engine::Engine>(std::move(c));
        engine::UiService::Install(*engine);
        RegisterBuildList(engine->Scenes());
        if (build)
            engine->Scenes().AddScene(scene, std::move(build));
        engine->Scenes().LoadSceneNow(scene);
        Step();
    }
    void Step()
    {
        clock->Advance(engine::Seconds(1.0 / 60));
        engine->Frame();
    }
};

// A white picture with rounded corners of `radius` pixels, sliced at the radius.
inline std::shared_ptr<engine::Sprite> RoundedSprite(int size, int radius)
{
    auto texture = std::make_shared<engine::Texture>(size, size, engine::Color::White());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(std::max({radius - x - 1, x - (size - radius), 0}));
            float dy = static_cast<float>(std::max({radius - y - 1, y - (size - radius), 0}));
            float outside = std::sqrt(dx * dx + dy * dy) - static_cast<float>(radius) + 1;
            texture->SetPixel(x, y, engine::Color {1, 1, 1, std::clamp(1 - outside, 0.0f, 1.0f)});
        }
    auto sprite = engine::Sprite::FromTexture(texture);
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = static_cast<float>(radius);
    return sprite;
}
