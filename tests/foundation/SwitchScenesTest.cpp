/*
 * Checks that scenes can be switched by their build index and that an index outside the list
 * leaves the current scene active.
 */
#include "foundation/SwitchScenes.h"
#include "engine/core/Log.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

class SwitchScenesTest : public UiFixture {};

TEST_F(SwitchScenesTest, LoadsTheSceneAtTheBuildIndex)
{
    // "Main" answers to index 0 and "Second" to index 1.
    Engine().Scenes().AddScene("Second", [](Scene& scene) { scene.CreateRoot("Switch").AddComponent<SwitchScenes>(); });
    Load([](SceneObject& c) { c.AddComponent<SwitchScenes>(); });

    Find("Canvas")->GetComponent<SwitchScenes>()->Load1();
    RunFrames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Second");

    // Looked up anew, because the switcher used before belonged to the scene just left.
    auto* switcher = Find("Switch")->GetComponent<SwitchScenes>();
    {
        ScopedLogCapture quiet;
        switcher->SwitchScene(5); // not in the build list: nothing happens
        RunFrames(1);
    }
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Second");
    switcher->Load0();
    RunFrames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Main");
}

} // namespace
