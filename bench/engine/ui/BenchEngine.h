#pragma once

#include <memory>
#include <string>

#include "app/BuildList.h"
#include "engine/core/Engine.h"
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
