#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Learner.h"
#include "Road.h"

namespace {

using namespace std::chrono_literals;
using road::Answer;
using road::Learner;
using road::Road;
using road::Shape;

// The longest a frame may take while the back end is gone or slow: the
// window keeps drawing and taking input.
constexpr double FrozenSeconds = 0.5;
constexpr const char* ServerError = "Something went wrong, please try again.: ";

// The road with a fault on the way: a learner of the fixture (path and speed
// chosen, nothing learnt yet) logs in and plays the first unit; the faults
// come at its answers.
class FaultRoadTest : public ::testing::Test {
protected:
    FaultRoadTest()
    {
        const auto started = server.Start();
        EXPECT_TRUE(started) << (started ? "" : started.Error());
    }

    void UpToTheFirstExercise()
    {
        learner.Start();
        learner.LogIn();
        learner.OpenFirstUnit();
        learner.PlayLessonOne();
    }
    // The window drew on while the step waited.
    void NeverFrozen()
    {
        road.Check(road.LongestFrameSeconds() < FrozenSeconds, "frames no more than " + std::to_string(FrozenSeconds) + " s apart");
    }
    // The answers the devserver holds for `exercise`: its points and whether it waits for review.
    bool HeldRight(int exercise) const
    {
        const devserver::LearnerProgress held = learner.Held();
        return held.exerciseScores.contains(exercise) && held.exerciseScores.at(exercise).path > 0;
    }
    bool HeldWrong(int exercise) const
    {
        const auto queue = learner.Held().reviewQueue;
        return std::find(queue.begin(), queue.end(), exercise) != queue.end();
    }

    devserver::Devserver server;
    Road road {server, Shape::Landscape, std::string(TAVUNAI_ROAD_FOLDER) + "/faults-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    Learner learner {road, server, {"Tibo Vessaly", "road@tavunai.test", "Veyari-road-110"}};
};

// The back end goes away twice, at a multiple-choice answer and at a pair:
// the transport failure's alert, the window drawing on, and once the back end
// is back the same answers go through: the question takes them again.
TEST_F(FaultRoadTest, TheBackEndStopsMidLessonAndComesBack)
{
    road::Drive([&] {
        UpToTheFirstExercise();
        road.Step("the back end stops; an answer");
        server.Stop();
        road.Do("tap-label hello");
        const Answer alert = road.Popup(ServerError);
        road.Check(alert.popupTitle == "Tavunai" && alert.popupButtons == std::vector<std::string> {"OK"}, "the alert titled Tavunai with its OK");
        road.Shot();
        NeverFrozen();

        road.Step("the back end comes back; the answer again");
        road.Check(static_cast<bool>(server.Start()), "the back end to start again on its port");
        road.Do("tap-label OK");
        road.Do("tap-label hello");
        road.Do("tap-label Next");
        road.Sent({learner.Answered("1", "right")});
        road.Shot();

        road.Step("on to the pairs");
        road.Do("tap-label thank you");
        road.Do("tap-label Next");
        learner.TrueFalse();
        learner.NextUntil("sela");

        road.Step("the back end stops at a pair");
        server.Stop();
        road.Do("tap-label hello");
        road.Popup(ServerError);
        road.Check(static_cast<bool>(server.Start()), "the back end to start again on its port");
        road.Do("tap-label OK");
        road.Shot();
        road.Do("tap-label hello");
        road.Do("tap-label Continue");
        road.Do("tap-label friend");
        road.Do("tap-label Continue");
        road.Sent({learner.Answered("3", "right"), learner.Answered("3", "right")});
        NeverFrozen();
        road.Check(HeldRight(1) && HeldRight(2) && HeldRight(3), "every answer given since the back end came back held");
        road.Check(!HeldWrong(1) && !HeldWrong(3), "no answer held as wrong");
    });
}

// The answer's request takes ten seconds: the loading panel over the
// exercise meanwhile (no tap gets through it), the window drawing on, then
// the verdict and the way on.
TEST_F(FaultRoadTest, AnAnswerTakesTenSeconds)
{
    road::Drive([&] {
        UpToTheFirstExercise();
        road.Step("an answer that takes 10 s");
        server.Script("UserPoints/addUserActivity.json").Delay(10s);
        const auto asked = std::chrono::steady_clock::now();
        road.Do("tap-label hello");
        road.Shot();
        // A tap waits for what it started 5 s at most: the answer is still on its way.
        road.Check(road.Do("controls").json["controls"].empty(), "the loading panel to cover the screen while the answer is on its way");
        road.Do("wait 2");
        road.Check(road.Do("controls").json["controls"].empty(), "still covered");
        NeverFrozen();
        road.UntilShows("Next", 15s);
        road.Do("tap-label Next");
        road.Check(std::chrono::steady_clock::now() - asked >= 10s, "the verdict after the delay, not before");
        road.Sent({learner.Answered("1", "right")});
        NeverFrozen();

        road.Step("the next answer at once");
        road.Do("tap-label thank you");
        road.Do("tap-label Next");
        road.Sent({learner.Answered("1", "right")});
        road.Check(HeldRight(1), "the answers held");
    });
}

// The back end forgets the learner's token mid-lesson: the answer is refused,
// the app renews its token with the stored password, without an alert, and
// the same answer goes through with the new token.
TEST_F(FaultRoadTest, TheTokenIsRevokedOnTheServer)
{
    road::Drive([&] {
        UpToTheFirstExercise();
        road.Step("the token revoked; an answer");
        const std::string revoked = server.Recorder().Last("UserPoints/addUserActivity.json")->Header("Authorization");
        server.State().accounts.ExpireTokens();
        road.Do("tap-label hello");
        road.Sent({{"users/token.json", {{"type", "site"}, {"email", "road@tavunai.test"}, {"password", "Veyari-road-110"}}, "POST"}});
        road.Check(road.Do("settle").popups == 0, "no alert for a renewed token");
        road.Shot();

        road.Step("the answer again, with the new token");
        road.Do("tap-label hello");
        road.Do("tap-label Next");
        road.Sent({learner.Answered("1", "right")});
        const std::string renewed = server.Recorder().Last("UserPoints/addUserActivity.json")->Header("Authorization");
        road.Check(renewed.starts_with("Bearer ") && renewed != revoked, "the answer sent with the new token");
        road.Check(HeldRight(1), "the answer held");
        NeverFrozen();
    });
}

} // namespace
