// The day's countdown, the idle check and the fire camp on the lesson screen,
// through the app's scene against the devserver, with the minutes left today
// stored directly as the unit path stores them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebService.h"
#include "exercises/PlayerPopups.h"
#include "players/DailyAllowanceTimer.h"
#include "tests/players/lesson/LessonScreen.h"
#include "widgets/TierPictures.h"

namespace {

using namespace lesson_test;

// Runs the lesson screen through minutes of game time and checks the countdown, the minute
// reports, the idle and day-end popups and the fire camp. A test stores the minutes left before
// the screen opens, lets the opening requests finish, then moves to moments counted from
// `started`, so an expected label is the stored time less the seconds run. Labels and camps are
// read in both layouts, since the two are kept in step whichever is showing. The order of the
// recorded streak requests shows which way the screen went.
constexpr const char* UnitDetails = "LearningPath/getUnitDetails.json";
constexpr const char* ProgressTimer = "UserPoints/addProgressTimer.json";
// Both "nextuse" and "achievement" go to this endpoint and differ in their "type" field, which is
// why StreakRequests reads that field.
constexpr const char* GlobalFire = "UserPoints/getGlobalFire.json";
constexpr const char* ReviewCheck = "Review/getReviewHaveOrNot.json";
// The popup texts are compared whole, so a change of wording in the app has to be made here too.
constexpr const char* DayEndMessage = "You have completed your allocated time for today. Please click OK to continue.";
constexpr const char* IdleMessage = "You are idle for 2 minutes. Please click OK to continue.";

json Reviews(int fireDays) { return {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", fireDays}}}}; }

// RunTo measures from `started`, so a test that does not use OpenAndSettle has to set it right
// after Open.
class LessonTimersTest : public ::testing::Test, public LessonScreen {
protected:
    void StoreMinutes(int minutes) { (void)engine::PreferenceStore::Shared().SetInt(WendroConstants::USER_TIME_REMAINING_KEY, minutes); }
    // The odd default tells a key that was never stored from a stored 0, which means the day is
    // used up.
    int StoredMinutes() { return engine::PreferenceStore::Shared().GetInt(WendroConstants::USER_TIME_REMAINING_KEY, -999); }

    // Opens the screen and waits for its lesson and the streak check's "nextuse".
    void OpenAndSettle()
    {
        Open();
        // Taken before the waits, so the time spent loading counts as screen time in RunTo.
        started = Now();
        ASSERT_TRUE(RunUntilLessonShown());
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(GlobalFire) == 1 && Idle(); }));
        // A few frames let the screen act on the answer; with no minutes left it now sends the
        // review check.
        RunFrames(4);
        // The review check goes out only in some tests, so it is waited for only if it was sent.
        // Waiting for it regardless would fail the tests that start with minutes left.
        if (Server().Recorder().Count(ReviewCheck) == 1) {
            ASSERT_TRUE(RunUntil([&] { return Idle(); }));
            RunFrames(4);
        }
    }
    static bool Idle()
    {
        engine::WebService& web = engine::WebService::Current();
        // Requests that have ended are counted as well as those in flight, so the service is idle
        // only when both counts are zero.
        return web.InFlightCount() == 0 && web.EndedCount() == 0;
    }
    // Runs to `seconds` after the screen started, letting answers in on the way.
    void RunTo(double seconds)
    {
        // The small tolerance absorbs rounding in the summed frame times; without it a sum just
        // under the target would cost one frame too many.
        while (Now() - started < seconds - 1e-9) {
            if (!Idle())
                (void)RunUntil([&] { return Idle() || Now() - started >= seconds - 1e-9; });
            else
                RunFrames(1);
        }
    }

    engine::Text& Label(bool landscape) { return *(landscape ? Screen().timerTextL : Screen().timerTextP).Get(); }
    engine::Image& Camp(bool landscape) { return *(landscape ? Screen().fireCampImgL : Screen().fireCampImgP).Get(); }
    // A placeholder stands for no popup, so tests can compare texts without testing for null
    // first.
    std::string Popup() const { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    std::vector<std::string> StreakRequests()
    {
        std::vector<std::string> sent;
        for (const auto& request : Server().Recorder().All())
            if (request.endpoint == GlobalFire)
                sent.push_back(*request.Field("type"));
            else if (request.endpoint == ReviewCheck)
                sent.push_back("reviews");
        return sent;
    }

    const TierPictures fires = TierPictures::WithoutBackground();
    double started = 0;
};

TEST_F(LessonTimersTest, TheCountdownSitsInBothHeadersAndTheNextUseAnswerLeavesIt)
{
    StoreMinutes(30);
    OpenAndSettle();
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        const std::string s = landscape ? "L" : "P";
        engine::SceneObject* label
            = (landscape ? InLandscape("HeaderL/CountdownAreaL/TimerBoxL/TimerTextL") : InPortrait("HeaderP/CountdownAreaP/TimerBoxP/TimerTextP"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::Text>(), &Label(landscape));
        EXPECT_TRUE(label->ActiveSelf());
        EXPECT_FALSE(Camp(landscape).Owner().ActiveSelf());
        // Sharing the label's parent is what lets the camp appear in the same spot when the label
        // is hidden.
        EXPECT_EQ(Camp(landscape).Owner().Parent(), label->Parent()) << "the fire camp takes the label's place";
    }
    EXPECT_EQ(StreakRequests(), std::vector<std::string> {"nextuse"});
    EXPECT_TRUE(Screen().IsInvoking(DailyAllowanceTimer::ProgressTimerCall));

    RunTo(30.5);
    // 1800 - 30.5 leaves 1769.5 seconds, shown as 29:29. The half second keeps the check away from
    // the change of a digit.
    EXPECT_EQ(Label(true).text.Get(), "29:29");
    EXPECT_EQ(Label(false).text.Get(), "29:29");
    RunTo(61);
    // The report is due after one full minute; the wait allows for its way to the server.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(ProgressTimer) == 1; }));
    const auto report = *Server().Recorder().Last(ProgressTimer);
    EXPECT_EQ(report.Field("unit_id"), "1");
    EXPECT_EQ(report.Field("timer_type"), "path");
    EXPECT_EQ(StoredMinutes(), 29);

    // Two minutes without input on the lesson screen: paused until "OK".
    RunTo(120);
    EXPECT_EQ(Popup(), IdleMessage);
    RunTo(150);
    // The label stopped when the popup came at 120 seconds: 1800 - 120 = 1680, or 28:00. The 30
    // seconds under the popup are not taken off.
    EXPECT_EQ(Label(true).text.Get(), "28:00");
    ASSERT_TRUE(PressPopup("OK"));
    RunTo(152);
    // Two seconds after "OK" the label has lost two seconds, so counting resumes from where it
    // stopped.
    EXPECT_EQ(Label(true).text.Get(), "27:58");
}

TEST_F(LessonTimersTest, WithNoMinutesLeftTheNextUseAnswerBringsTheFireCampInBothLayouts)
{
    StoreMinutes(0);
    Server().Script(ReviewCheck).Json(Answer(Reviews(5)));
    OpenAndSettle();
    EXPECT_EQ(StreakRequests(), (std::vector<std::string> {"nextuse", "reviews"}));
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        EXPECT_FALSE(Label(landscape).Owner().ActiveSelf());
        // The placeholder text is still there, which shows that the countdown never started, not
        // that it ran and was hidden.
        EXPECT_EQ(Label(landscape).text.Get(), "--:--") << "never written";
        EXPECT_TRUE(Camp(landscape).Owner().ActiveSelf());
        EXPECT_EQ(Camp(landscape).sprite.Get(), fires.medium);
    }
    // A day that was already used up on opening brings the camp without the day-end popup.
    EXPECT_EQ(Popup(), "(none)");
}

TEST_F(LessonTimersTest, TheDayEndsOnTheLessonScreenAndItsOkBringsTheFireCamp)
{
    StoreMinutes(1);
    OpenAndSettle();
    RunTo(60);
    EXPECT_EQ(Popup(), "(none)");
    // At exactly 60 seconds the day has not ended yet; the popup has to come within the next tenth
    // of a second.
    RunTo(60.1);
    EXPECT_EQ(Popup(), DayEndMessage);
    RunTo(61);
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(ProgressTimer) == 1; }));
    // The last minute is reported and taken off although the popup is still open.
    EXPECT_EQ(StoredMinutes(), 0);

    // Set before "OK" is pressed, because that press sends "achievement" and then the review check
    // that this answers.
    Server().Script(ReviewCheck).Json(Answer({{"haveReviewExercise", "False"}}));
    ASSERT_TRUE(PressPopup("OK"));
    ASSERT_TRUE(RunUntil([&] { return Camp(true).Owner().ActiveSelf(); }));
    EXPECT_EQ(StreakRequests(), (std::vector<std::string> {"nextuse", "achievement", "reviews"}));
    EXPECT_EQ(Camp(true).sprite.Get(), fires.dead) << "no reviews waiting";
    EXPECT_EQ(Camp(false).sprite.Get(), fires.dead);
    EXPECT_FALSE(Label(true).Owner().ActiveSelf());
    EXPECT_FALSE(Label(false).Owner().ActiveSelf());
}

TEST_F(LessonTimersTest, TheUnitCompletePopupStopsTheCountdownForGood)
{
    StoreMinutes(30);
    // With both entries "True" nothing is left to play, so the unit popup comes instead of a
    // lesson. OpenAndSettle would wait for a lesson in vain, so the test opens the screen itself.
    Server().Script(UnitDetails).Json(Unit({{"lesson", 1, "True"}, {"exercise", 1, "True"}}));
    Open();
    started = Now();
    ASSERT_TRUE(RunUntil([&] { return PlayerPopups::IsShowing(Screen().unitCompletePopUpL); }));
    EXPECT_FALSE(Screen().timeStarted);
    const std::string shown = Label(true).text;
    // 200 seconds is past both the first minute's report at 60 and the idle popup at 120, so
    // either would show up if a timer were still running.
    RunTo(200);
    EXPECT_EQ(Label(true).text.Get(), shown);
    EXPECT_EQ(Server().Recorder().Count(ProgressTimer), 0u) << "no minute once the unit is done";
    EXPECT_EQ(Popup(), "(none)") << "no idle popup either";
    EXPECT_EQ(StoredMinutes(), 30);
}

} // namespace
