#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/WorldFrame.h"
#include "tests/support/Harness.h"
#include "widgets/UiBuilder.h"

namespace testing_support {

// A scene "Main" with a 1280x720 canvas "Canvas", filled by `build`.
class UiFixture : public ::testing::Test, public testing_support::Harness {
protected:
    UiFixture()
    {
        Engine().Scenes().AddScene("Main", [this](engine::Scene& scene) {
            canvas = &UiBuilder::Canvas(scene);
            if (build)
                build(*canvas);
        });
    }
    // The scenes go before the test's members that their events write to.
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    void Load(std::function<void(engine::SceneObject&)> builder)
    {
        build = std::move(builder);
        Engine().Scenes().LoadSceneNow("Main");
        RunFrames(1);
    }
    static engine::Rect WorldRect(const engine::SceneObject& o) { return engine::WorldFrame::Of(o).rect; }

    std::function<void(engine::SceneObject&)> build;
    engine::SceneObject* canvas = nullptr;
};

} // namespace testing_support
