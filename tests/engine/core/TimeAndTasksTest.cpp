/*
 * Checks the frame clock, delayed and repeating calls, coroutine tasks and event delivery. The
 * fixture puts one component, owner, on a child object of its own, so a test can deactivate or
 * destroy that object and see which calls and tasks end with it. Tests move time by hand and then
 * compare counters or logs that the callbacks write to. The event test at the end needs neither
 * scene nor clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Has no behaviour of its own, so whatever happens comes from the calls and tasks a test gives it.
struct Plain : Component {};

class TimeAndTasksTest : public ::testing::Test, public testing_support::Harness {
protected:
    TimeAndTasksTest()
    {
        Engine().Scenes().AddScene("Main", [this](Scene& scene) { root = &scene.CreateRoot("Root"); });
        Engine().Scenes().LoadSceneNow("Main");
        owner = &root->CreateChild("Owner").AddComponent<Plain>();
    }

    SceneObject* root = nullptr;
    Plain* owner = nullptr;
};

TEST_F(TimeAndTasksTest, DeltaTimeIsCappedAtAThirdOfASecondButRealTimeIsNot)
{
    // Moving the clock and then running a single frame puts all 5 s into one delta, which is what
    // triggers the cap.
    Clock().Advance(5s);
    Engine().Frame();
    EXPECT_DOUBLE_EQ(Time::DeltaSeconds(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaSeconds(), 5.0);
    // Game time adds up the capped deltas, so it falls behind real time after a long frame.
    EXPECT_DOUBLE_EQ(Time::SecondsSinceStart(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(Time::RealSecondsSinceStartup(), 5.0);
    EXPECT_EQ(Time::FrameCount(), 1u);
}

TEST_F(TimeAndTasksTest, TimedCallRunsOnceAfterItsDelayAndCanBeCancelledByName)
{
    int calls = 0;
    owner->Invoke("Retry", 2s, [&] { ++calls; });
    // Adding 100 makes a cancelled call that still ran easy to tell apart: calls would be 101, not
    // 1.
    owner->Invoke("Other", 2s, [&] { calls += 100; });
    EXPECT_TRUE(owner->IsInvoking("Retry"));
    Advance(1.9s);
    EXPECT_EQ(calls, 0);
    owner->CancelInvoke("Other");
    Advance(0.2s);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owner->IsInvoking("Retry"));
    Advance(5s);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeAndTasksTest, EqualNamesAreNotMergedAndCancelTakesThemAll)
{
    int calls = 0;
    owner->Invoke("Check", 1s, [&] { ++calls; });
    owner->Invoke("Check", 1.5s, [&] { ++calls; });
    // 1.2 s lies between the two delays, so one call has run and the other still waits.
    Advance(1.2s);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(owner->IsInvoking("Check"));
    owner->Invoke("Check", 1s, [&] { ++calls; });
    // Two calls named Check wait here, the 1.5 s one and the new one. Had either survived, calls
    // would reach 2.
    owner->CancelInvoke("Check");
    Advance(3s);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeAndTasksTest, RepeatingCallKeepsItsPeriodSurvivesDeactivationAndDiesWithItsObject)
{
    std::vector<double> at;
    owner->InvokeRepeating("Tick", 1s, 1s, [&] { at.push_back(Time::SecondsSinceStart()); });
    owner->Invoke("Once", 0.5s, [] {});
    EXPECT_EQ(Engine().Timers().Count(), 2u);
    EXPECT_EQ(Engine().Timers().SingleCallCount(), 1u);
    owner->Owner().SetActive(false);
    // Ticks fall at 1, 2 and 3 s although the object is inactive; the single call at 0.5 s is used
    // up on the way.
    Advance(3.05s);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(Engine().Timers().SingleCallCount(), 0u);
    EXPECT_NEAR(at[0], 1.0, 1e-6);
    EXPECT_NEAR(at[2], 3.0, 1e-6);
    SceneObject::Destroy(&owner->Owner());
    Advance(3s);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(Engine().Timers().Count(), 0u);
}

// Never ends by itself, so a test has to stop it through its owner. The counter is held by
// reference across the waits and must outlive the task.
Task CountSeconds(int& seconds)
{
    for (;;) {
        co_await WaitForSeconds {1s};
        ++seconds;
    }
}

TEST_F(TimeAndTasksTest, TaskStoppedByDeactivationNeverResumes)
{
    int seconds = 0;
    owner->StartTask(CountSeconds(seconds));
    Advance(2.05s);
    EXPECT_EQ(seconds, 2);
    // No frame runs between the two calls, so the deactivation itself has to end the task;
    // activating the object again does not bring it back.
    owner->Owner().SetActive(false);
    owner->Owner().SetActive(true);
    Advance(3s);
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(Engine().Tasks().Count(), 0u);
}

TEST_F(TimeAndTasksTest, TaskGoesOnWhenOnlyItsComponentIsDisabledAndEndsWithItsObject)
{
    int seconds = 0;
    owner->StartTask(CountSeconds(seconds));
    // Only the component is switched off. The object stays active, and that is what the task
    // depends on.
    owner->SetEnabled(false);
    Advance(1.05s);
    EXPECT_EQ(seconds, 1);
    SceneObject::Destroy(&owner->Owner());
    Advance(2s);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(Engine().Tasks().Count(), 0u);
}

// Both references are used again after a wait, so the caller's variables must live until the task
// is done.
Task Steps(std::vector<std::string>& log, bool& flag)
{
    log.push_back("begin");
    co_await NextFrame {};
    log.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await WaitUntil {[&flag] { return flag; }};
    log.push_back("flag");
}

// The throw comes long after StartTask has returned, so no caller can catch it; the test looks for
// its text in the log instead.
Task Outer(std::vector<std::string>& log, bool& flag)
{
    co_await Steps(log, flag);
    log.push_back("after child");
    throw std::runtime_error("late failure");
}

TEST_F(TimeAndTasksTest, TaskRunsAtOnceToItsFirstWaitAndAwaitsChildTasks)
{
    std::vector<std::string> log;
    bool flag = false;
    TaskId id = owner->StartTask(Outer(log, flag));
    // StartTask has already run through Outer into Steps, up to the first wait, before any frame.
    EXPECT_EQ(log, (std::vector<std::string> {"begin"}));
    // The first frame resumes NextFrame and logs its number; the other two only find the flag
    // still false.
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string> {"begin", "frame 1"}));
    EXPECT_TRUE(Engine().Tasks().IsRunning(id));
    flag = true;
    ScopedLogCapture capture;
    // One frame is enough for the whole chain: the wait ends, Steps finishes, Outer goes on and
    // throws.
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string> {"begin", "frame 1", "flag", "after child"}));
    EXPECT_FALSE(Engine().Tasks().IsRunning(id));
    EXPECT_TRUE(capture.Contains("late failure"));
}

Task StopSelfThenWait(Component& self, int& after)
{
    self.StopAllTasks();
    ++after; // a stop takes effect at the next wait
    co_await NextFrame {};
    ++after;
}

TEST_F(TimeAndTasksTest, TaskThatStopsItselfEndsAtItsNextWait)
{
    int after = 0;
    owner->StartTask(StopSelfThenWait(*owner, after));
    RunFrames(3);
    // Only the increment before the wait ran; 2 would mean the stopped task had been resumed.
    EXPECT_EQ(after, 1);
}

TEST_F(TimeAndTasksTest, TaskOnAnInactiveObjectDoesNotStart)
{
    int seconds = 0;
    owner->Owner().SetActive(false);
    ScopedLogCapture capture;
    EXPECT_FALSE(owner->StartTask(CountSeconds(seconds)));
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST(EventTest, DeliversInOrderAndToleratesChangesDuringDelivery)
{
    Event<> event;
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference, and filled in once the
    // second has been subscribed.
    SubscriptionId second = 0;
    int key = 0;
    event.Subscribe([&] {
        calls.push_back(1);
        // Removes the second listener in the middle of a Raise, before its turn, so 2 is never
        // heard.
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back(4); });
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    // Only the address of key matters; UnsubscribeKey uses it to find this listener again.
    event.Subscribe(&key, [&] { calls.push_back(3); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int> {1, 3}));
    calls.clear();
    event.UnsubscribeKey(&key);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int> {1, 4})); // the listener added now waits for the next Raise
}

} // namespace
