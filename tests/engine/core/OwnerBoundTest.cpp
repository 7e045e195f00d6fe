/*
 * Checks that callbacks tied to a component go silent once that component's object is destroyed,
 * and that one reset call restores process-wide values. The fixture keeps one root object; Make
 * hangs named listeners under it that all write to the shared heard list, and Destroy removes one
 * of them and runs a frame. The owner tests compare heard before and after a destroy and clear it
 * in between, so a call that still reaches a dead owner shows up as an extra string. The last test
 * needs no scene and works on namespace-level values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Hear and HearText use heard without a null check, so a Listener has to come from Make, which
// sets it.
struct Listener : Component {
    std::vector<std::string>* heard = nullptr;
    std::string name;
    void Hear() { heard->push_back(name); }
    void HearText(const std::string& text) { heard->push_back(name + ": " + text); }
};

// Callbacks bound to an owner (subscriptions, Bind, timed calls) do nothing
// once the owner is destroyed, whatever still holds them.
class OwnerBoundTest : public ::testing::Test, public testing_support::Harness {
protected:
    OwnerBoundTest()
    {
        Engine().Scenes().AddScene("Main", [this](Scene& scene) { root = &scene.CreateRoot("Root"); });
        Engine().Scenes().LoadSceneNow("Main");
    }
    Listener& Make(std::string name)
    {
        auto& listener = root->CreateChild(name).AddComponent<Listener>();
        listener.heard = &heard;
        // Moved only here, after CreateChild has used the same name for the object.
        listener.name = std::move(name);
        return listener;
    }
    void Destroy(Listener& listener)
    {
        // Tests count the object as gone only after a frame has run. The reference must not be
        // used once this returns.
        SceneObject::Destroy(&listener.Owner());
        RunFrames(1);
    }

    SceneObject* root = nullptr;
    std::vector<std::string> heard;
};

TEST_F(OwnerBoundTest, ASubscriptionEndsWithItsOwner)
{
    Event<> changed;
    Event<const std::string&> named;
    Listener& kept = Make("kept");
    Listener& gone = Make("gone");
    changed.Subscribe(kept, &Listener::Hear);
    // The lambda never touches gone, so only the owner passed to Subscribe can silence it after
    // the destroy.
    changed.Subscribe(gone, [&] { heard.push_back("gone's lambda"); });
    named.Subscribe(gone, &Listener::HearText);
    changed.Raise();
    named.Raise("a");
    EXPECT_EQ(heard, (std::vector<std::string> {"kept", "gone's lambda", "gone: a"}));
    EXPECT_EQ(changed.ListenerCount(), 2u);

    Destroy(gone);
    heard.clear();
    changed.Raise();
    named.Raise("b");
    EXPECT_EQ(heard, (std::vector<std::string> {"kept"}));
    EXPECT_EQ(changed.ListenerCount(), 1u);
    EXPECT_FALSE(named.HasListeners());
}

TEST_F(OwnerBoundTest, AnEventSubscribedOnEveryVisitDoesNotGrow)
{
    Event<> shared; // as a static event lives across scenes
    // Each pass leaves one subscription of a destroyed owner behind. Kept entries would make the
    // count below 11 instead of 1.
    for (int visit = 0; visit < 10; ++visit) {
        Listener& screen = Make("screen");
        shared.Subscribe(screen, &Listener::Hear);
        Destroy(screen);
    }
    Make("last");
    shared.Subscribe(*root->FindChild("last")->GetComponent<Listener>(), &Listener::Hear);
    EXPECT_EQ(shared.ListenerCount(), 1u);
    shared.Raise();
    EXPECT_EQ(heard, (std::vector<std::string> {"last"}));
}

TEST_F(OwnerBoundTest, ABoundCallbackAndATimedCallOfADestroyedOwnerDoNothing)
{
    Listener& gone = Make("gone");
    Listener& scheduler = Make("scheduler");
    std::function<void()> bound = Bind(gone, &Listener::Hear);
    std::function<void(const std::string&)> boundText = Bind(&gone, &Listener::HearText);
    // This timer belongs to gone and goes with it. The scheduler's timer below outlives gone, so
    // there the bound callback itself must notice the loss.
    gone.Invoke("Retry", 1s, Bind(gone, &Listener::Hear));
    // A timed call of one component acting for another.
    scheduler.Invoke("Later", 1s, Bind(gone, &Listener::Hear));
    bound();
    boundText("now");
    EXPECT_EQ(heard, (std::vector<std::string> {"gone", "gone: now"}));

    Destroy(gone);
    heard.clear();
    bound();
    boundText("later");
    EXPECT_EQ(Engine().Timers().Count(), 1u); // the scheduler's; gone's ended with it
    // Two seconds pass the 1 s delay: the scheduler's call falls due, adds nothing to heard and is
    // then used up.
    Advance(2s);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Engine().Timers().Count(), 0u);
}

// Process-wide values of both kinds, as the engine's and the app's are declared.
ProcessWide<std::vector<int>> g_values;
// The function supplies the start value, so Reset has to bring back 7, not zero.
ProcessWide<int> g_counter([] { return 7; });
std::string g_plain = "start";
// A plain variable has no reset of its own, so this object supplies one. The text repeats the
// initial value above; change both together.
const ProcessReset g_plainReset {[] { g_plain = "start"; }};

TEST(ProcessStateTest, OneCallPutsEveryKindBackAsAtStart)
{
    g_values->push_back(1);
    *g_counter = 9;
    g_plain = "changed";
    ProcessState::Reset();
    EXPECT_TRUE(g_values->empty());
    EXPECT_EQ(*g_counter, 7);
    EXPECT_EQ(g_plain, "start");
}

} // namespace
