/*
 * Checks how scenes are loaded, swapped and unloaded by reading the order of events from one
 * shared log. The two scenes each hold a Recorder named after them, and two SceneUnloaded
 * subscribers write to the same list, so component callbacks and scene events form a single
 * sequence. Tests start in First with an empty log, request a load, run frames and compare what
 * was written.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/Harness.h"

using namespace engine;
using Log_ = std::vector<std::string>;

namespace {

class ScenesTest : public ::testing::Test, public testing_support::Harness {
protected:
    ScenesTest()
    {
        // The order of the names matters: LoadByBuildIndex loads index 1 and expects Second.
        for (const char* name : {"First", "Second"})
            Engine().Scenes().AddScene(name, [this, name](Scene& scene) { scene.CreateRoot("Root").AddComponent<Recorder>(log, name); });
        Engine().Scenes().SceneUnloaded.Subscribe([this](const std::string& name) { log.push_back("unloaded " + name); });
        Engine().Scenes().SceneUnloaded.Subscribe([this](const std::string& name) { log.push_back("also unloaded " + name); });
        Engine().Scenes().LoadSceneNow("First");
        // Lets First get through its Start before the log is cleared, so the tests see only its
        // Update from here on.
        RunFrames(1);
        log.clear();
    }

    // The scenes go before the log their components write to.
    ~ScenesTest() override { Engine().Scenes().UnloadAll(); }

    // As a member of the derived class, the log dies before the Harness base does, which is why
    // the destructor unloads the scenes itself.
    Log_ log;
};

TEST_F(ScenesTest, ImmediateLoadSwapsAtTheEndOfTheFrameUnloadingTheOldSceneFirst)
{
    Engine().Scenes().LoadScene("Second");
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "First");
    RunFrames(1);
    // First still gets its Update because the swap waits for the end of the frame. Second is awake
    // by then, but has no Start yet.
    EXPECT_EQ(log, (Log_ {"First.Update", "First.OnDisable", "First.OnDestroy", "unloaded First", "also unloaded First", "Second.Awake", "Second.OnEnable"}));
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Second");
}

TEST_F(ScenesTest, FindComponentsListsEveryOneHiddenObjectsIncludedRootByRoot)
{
    Scene& scene = *Engine().Scenes().ActiveScene();
    SceneObject& hidden = scene.Root(0)->CreateChild("Hidden");
    hidden.SetActive(false);
    auto& inner = hidden.CreateChild("Inner").AddComponent<Recorder>(log, "Inner");
    auto& other = scene.CreateRoot("Other").AddComponent<Recorder>(log, "Other");
    // The order is depth first: the first root, its descendants, then the next root.
    EXPECT_EQ(scene.FindComponents<Recorder>(), (std::vector<Recorder*> {scene.Root(0)->GetComponent<Recorder>(), &inner, &other}));
}

TEST_F(ScenesTest, LoadByBuildIndex)
{
    Engine().Scenes().LoadScene(1);
    RunFrames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Second");
    EXPECT_EQ(Engine().Scenes().ActiveScene()->BuildIndex(), 1);
}

TEST_F(ScenesTest, BackgroundLoadKeepsTheOldSceneRunningUntilTheNewOneIsReady)
{
    std::shared_ptr<AsyncSceneLoad> load;
    auto* first = Engine().Scenes().ActiveScene()->FindComponent<Recorder>();
    // First is updated again in the second frame, so without the check on load it would request a
    // second load.
    first->onUpdate = [&] {
        if (!load)
            load = Engine().Scenes().LoadSceneAsync("Second");
    };
    RunFrames(1);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(Engine().Scenes().IsLoadPending());
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "First");
    EXPECT_EQ(log, (Log_ {"First.Update"}));
    log.clear();
    RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(Engine().Scenes().IsLoadPending());
    // The reverse of an immediate load: Second wakes before First is disabled and destroyed.
    EXPECT_EQ(log, (Log_ {"First.Update", "Second.Awake", "Second.OnEnable", "First.OnDisable", "First.OnDestroy", "unloaded First", "also unloaded First"}));
    log.clear();
    RunFrames(1);
    // Start comes with the first full frame after the swap, just before Update.
    EXPECT_EQ(log, (Log_ {"Second.Start", "Second.Update"}));
}

TEST_F(ScenesTest, UnloadingASceneEndsItsTimedCallsAndTasks)
{
    auto* recorder = Engine().Scenes().ActiveScene()->FindComponent<Recorder>();
    int calls = 0;
    recorder->Invoke("Later", std::chrono::seconds(1), [&] { ++calls; });
    Engine().Scenes().LoadScene("Second");
    RunFrames(1);
    // Goes past the 1 s delay, so a timer that survived the unload would have raised calls to 1.
    Advance(std::chrono::seconds(2));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Engine().Timers().Count(), 0u);
}

TEST_F(ScenesTest, UnknownSceneIsRefusedWithAMessage)
{
    ScopedLogCapture capture;
    // LoadScene hands back no result here, so the logged message and the unchanged scene are what
    // show the refusal.
    Engine().Scenes().LoadScene("Nowhere");
    EXPECT_EQ(Engine().Scenes().LoadSceneAsync("Nowhere"), nullptr);
    RunFrames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "First");
    EXPECT_TRUE(capture.Contains("\"Nowhere\" is not in the build list"));
}

} // namespace
