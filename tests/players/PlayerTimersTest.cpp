/*
 * Runs the countdown, minute reports, idle popup and streak check of a lesson screen against a
 * local devserver on a manually driven clock. A bare screen class starts the timers and steps them
 * each frame, while the fixture builds it into a scene with labels, fire camp images and the
 * request-sending components. A test stores the day's minutes first and then opens the scene,
 * because the allowance is picked up when the screen starts. It then moves game time forward and
 * checks label texts, popups, stored minutes and the requests the server recorded. Preferences,
 * input, popups and the request record outlive a scene, so tests that open it repeatedly reset
 * what they changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebService.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/DailyAllowanceTimer.h"
#include "players/lesson/LessonLearingUI.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/support/AppHarness.h"
#include "widgets/TierPictures.h"

using namespace std::chrono_literals;
using WC = WendroConstants;
using nlohmann::json;

namespace {

constexpr const char* ProgressTimer = "UserPoints/addProgressTimer.json";
constexpr const char* GlobalFire = "UserPoints/getGlobalFire.json";
constexpr const char* ReviewCheck = "Review/getReviewHaveOrNot.json";
// The text the labels hold before the timers touch them; finding it later proves that nothing was
// written.
constexpr const char* SceneText = "--:--";

// Wraps results in the answer shape the service calls expect. The JSON library turns a braced list
// into an object when each element is a pair starting with a string, so the nesting here yields
// objects, not arrays.
json Envelope(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }
// Takes the fire days as JSON rather than an int, so a test can also send a fraction or a word.
// The review flag is the text "True", not a boolean.
json Reviews(json fireDays) { return {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", std::move(fireDays)}}}}; }

// The least a player screen does for its timers: they start with the screen
// and step every frame. Everything else of the lesson screen is left out.
class TimedLessonUI : public LessonLearingUI {
public:
    // Service names whose token was refused, in order. Each Open() builds a new component, so the
    // list starts empty for every case.
    std::vector<std::string> renewals;

    void InvalidAccessTokenForService(const std::string& serviceName) override { renewals.push_back(serviceName); }
    // The remaining callbacks do nothing, so answers to other lesson calls cannot affect a timer
    // test.
    void UnitDetailsListing(int) override {}
    void CallBack_LessonExerciseDetailsAPICall(const std::string&) override {}
    void CallBack_AssetDownload() override {}
    void LessonComplete_Updated_Successfully(float) override {}
    void ExerciseComplete_Updated_Successfully(float, float, float, float, float, bool) override {}
    void ExerciseSetComplete_Updated_Successfully(float, float, float, float, float, bool) override {}
    void CallBack_UnitCompleteAPI(int, const std::string&, const std::string&, int, bool) override {}
    void CallBack_SaveRecordAudioAPI(const std::string&, const std::string&, bool) override {}
    void CallBack_EmailShare(const std::string&) override {}
    void CallBack_ForumShare(const std::string&) override {}

protected:
    // The timers begin in the screen's first frame, not at construction, so minutes stored before
    // Open() are the ones counted.
    void Start() override { StartTimers(); }
    void Update() override { UpdateTimers(); }
};

// The timers on a lesson screen's object with its client, against the devserver,
// signed in as the demo learner. The screen starts when Open() is called.
class PlayerTimersTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    PlayerTimersTest()
    {
        StoreDemoCredentials();
        FetchToken();
        (void)Prefs().SetInt(WC::USER_LEARNING_PATH, 1);
        (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "1");
        (void)Prefs().SetString(WC::SELECTED_UNIT_ID, "1");
        // This only registers the builder; it runs on each load and points ui at the new
        // component. A test can therefore open the scene several times and get fresh labels,
        // images and timers.
        Engine().Scenes().AddScene("Timers", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateRoot("Lesson");
            auto label = [&](const char* name) {
                auto& text = root.CreateChild(name).AddComponent<engine::Text>();
                text.text = SceneText;
                return &text;
            };
            // The images start hidden, so seeing them active later proves that the streak check
            // switched them on.
            auto camp = [&](const char* name) {
                engine::SceneObject& object = root.CreateChild(name);
                object.SetActive(false);
                return &object.AddComponent<engine::Image>();
            };
            // The screen, controller and model sit on one object, as the timers' requests go out
            // through the client beside the screen.
            ui = &root.AddComponent<TimedLessonUI>();
            root.AddComponent<LessonLearningController>();
            root.AddComponent<LessonLearningModel>();
            ui->timerTextL = label("TimerTextL");
            ui->timerTextP = label("TimerTextP");
            ui->fireCampImgL = camp("FireCampL");
            ui->fireCampImgP = camp("FireCampP");
            ui->ultraRevwSpt_no_bg = pictures.ultra;
            ui->highRevwSpt_no_bg = pictures.high;
            ui->mediumRevwSpt_no_bg = pictures.medium;
            ui->lowRevwSpt_no_bg = pictures.low;
            ui->deadRevwSpt_no_bg = pictures.dead;
        });
        // Drops the token request made above, so that Endpoints() lists only what the test itself
        // causes.
        Server().Recorder().Clear();
    }

    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    const devserver::RequestRecorder& Sent() { return Server().Recorder(); }
    void StoreMinutes(int minutes) { (void)Prefs().SetInt(WC::USER_TIME_REMAINING_KEY, minutes); }
    // The fallback of -999 keeps a missing key apart from a stored 0.
    int StoredMinutes() { return Prefs().GetInt(WC::USER_TIME_REMAINING_KEY, -999); }

    // Loads the scene and runs the frame the screen starts in.
    void Open()
    {
        // The start time is taken after the first frame, so Since() is 0 once the screen has
        // started and the labels show the full allowance.
        Engine().Scenes().LoadSceneNow("Timers");
        RunFrames(1);
        started = engine::Time::SecondsSinceStart();
    }
    // Game seconds since the screen started.
    double Since() const { return engine::Time::SecondsSinceStart() - started; }
    // Runs to `seconds` after the start; the answers of the requests sent
    // meanwhile come in on the way (a transfer waited for past 30 s of the
    // manual clock counts as stalled).
    void RunTo(double seconds)
    {
        // The small tolerance absorbs rounding in the summed frame times. Without it, a clock a
        // hair under 60 would run one frame too many, and the test that expects the popup only in
        // the frame after 60 s would fail.
        while (Since() < seconds - 1e-9) {
            if (IsBusy())
                (void)RunUntil([&] { return !IsBusy() || Since() >= seconds - 1e-9; });
            else
                RunFrames(1);
        }
    }
    // Holds a key down, so the idle check sees input every frame.
    void HoldKey() { Input().PushKey(engine::KeyCode::LeftShift, true); }

    std::string LabelL() const { return ui->timerTextL->text; }
    std::string LabelP() const { return ui->timerTextP->text; }
    // Both images must be active for true, so a false result still allows one of them to be
    // showing. Tests that need both hidden check each image separately.
    bool CampShown() const { return ui->fireCampImgL->Owner().ActiveSelf() && ui->fireCampImgP->Owner().ActiveSelf(); }
    bool LabelsShown() const { return ui->timerTextL->Owner().ActiveSelf() && ui->timerTextP->Owner().ActiveSelf(); }
    // The placeholder lets a test compare against "no popup" without handling an empty optional.
    std::string Popup() const { return TopPopup() ? TopPopup()->message : std::string("(none)"); }

    // Sends step 1 as the unit answer does, and waits for the chain to end.
    void NextUse()
    {
        // The wait is for one recorded request in total, so the record must hold no earlier global
        // fire call, or the wait would end at once.
        ui->GetGlobalFireServiceCall("nextuse");
        WaitForRequests(GlobalFire, 1);
        Settle();
    }
    void WaitForRequests(const char* endpoint, std::size_t count)
    {
        // The count is the total since the record was last cleared, not the number of further
        // requests. A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(RunUntil([&] { return Sent().Count(endpoint) >= count; })) << endpoint;
    }
    // Runs until nothing is in flight, then a few frames more for the answers.
    void Settle()
    {
        ASSERT_TRUE(RunUntil([&] { return !IsBusy(); }));
        RunFrames(4);
    }
    // Transfers that have ended but are still counted by the service also keep this true, so
    // Settle() does not stop before they are dealt with.
    bool IsBusy()
    {
        engine::WebService& web = engine::WebService::Current();
        return web.InFlightCount() != 0 || web.EndedCount() != 0;
    }

    // Comparing the whole list checks the order of the calls and also that no other request was
    // sent.
    std::vector<std::string> Endpoints()
    {
        std::vector<std::string> endpoints;
        for (const devserver::RecordedRequest& request : Sent().All())
            endpoints.push_back(request.endpoint);
        return endpoints;
    }

    // Initialized before the constructor body runs. The tests compare sprite pointers with these
    // same objects, so a match means the very picture and not an equal one.
    const TierPictures pictures = TierPictures::WithoutBackground();
    // Null until the first Open() and replaced by each later one, so the label and image helpers
    // may be called only after the scene is open.
    TimedLessonUI* ui = nullptr;
    double started = 0;
};

TEST_F(PlayerTimersTest, ThirtyMinutesShowAtOnceAndTheFirstMinuteIsReportedAboutAMinuteLater)
{
    StoreMinutes(30);
    Open();
    EXPECT_EQ(LabelL(), "30:00");
    EXPECT_EQ(LabelP(), "30:00");
    // Part seconds are cut off: 1800 - 0.5 = 1799.5 shows as 29:59.
    RunTo(0.5);
    EXPECT_EQ(LabelL(), "29:59");
    EXPECT_FALSE(ui->dayTimeEnd);
    EXPECT_TRUE(ui->IsInvoking(DailyAllowanceTimer::ProgressTimerCall));

    // The label counts continuously, but the minute is booked by a separate check shortly after it
    // is full: at 60 s the stored value is still 30, by 61 s it is 29.
    RunTo(60);
    EXPECT_EQ(LabelL(), "29:00");
    EXPECT_EQ(Sent().Count(ProgressTimer), 0u);
    EXPECT_EQ(StoredMinutes(), 30);
    RunTo(61);
    EXPECT_EQ(StoredMinutes(), 29);
    WaitForRequests(ProgressTimer, 1);
    const devserver::RecordedRequest report = *Sent().Last(ProgressTimer);
    EXPECT_EQ(report.method, "PUT");
    EXPECT_EQ(report.FieldNames(), (std::vector<std::string> {"path_id", "level_id", "unit_id", "user_id", "timer_type", "minute_spent", "timestamp_offset"}));
    EXPECT_EQ(report.Field("timer_type"), "path");
    EXPECT_EQ(report.Field("minute_spent"), "1");
    EXPECT_EQ(report.Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    EXPECT_EQ(Popup(), "(none)");
}

TEST_F(PlayerTimersTest, TheLabelsShowMinutesAndSecondsWithTwoDigitsAtLeast)
{
    // Seconds are cut, not rounded, so 59.99 gives 00:59. In the last case the largest int,
    // 2147483647, becomes 2147483648 as a float, which is why the label shows one minute more than
    // the int can hold.
    const std::pair<float, const char*> cases[] = {
        {1800, "30:00"},
        {1799.5f, "29:59"},
        {61.5f, "01:01"},
        {59.99f, "00:59"},
        {0, "00:00"},
        {6000, "100:00"},
        {static_cast<float>(std::numeric_limits<int>::max()) * 60.0f, "2147483648:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(DailyAllowanceTimer::CountdownText(seconds), text) << seconds;

    StoreMinutes(100);
    Open();
    EXPECT_EQ(LabelL(), "100:00");
    EXPECT_EQ(LabelP(), "100:00");
}

TEST_F(PlayerTimersTest, OneMinuteEndsTheDayWithOneReportAndItsOkSendsTheAchievement)
{
    StoreMinutes(1);
    Open();
    // At exactly 60 s the timer stands at zero and the day is not over yet; the next frame takes
    // it below zero and raises the popup.
    RunTo(60);
    EXPECT_EQ(Popup(), "(none)");
    EXPECT_EQ(LabelL(), "00:00");
    RunFrames(1);
    EXPECT_EQ(TopPopup()->title, "Tavunai");
    EXPECT_EQ(Popup(), "You have completed your allocated time for today. Please click OK to continue.");
    EXPECT_EQ(TopPopup()->labels, std::vector<std::string> {"OK"});
    EXPECT_TRUE(ui->dayTimeEnd);
    EXPECT_EQ(LabelL(), "00:00") << "the labels keep their last text";

    // The popup does not pause the countdown, and the last minute is reported once.
    RunTo(61);
    WaitForRequests(ProgressTimer, 1);
    EXPECT_EQ(StoredMinutes(), 0);
    // The countdown runs on below zero behind the popup, while the labels stay at 00:00.
    EXPECT_LT(ui->timer, -1.0f);
    EXPECT_TRUE(ui->timeStarted);

    // Scripted before the press, because "OK" starts the chain that asks for the reviews. Eight
    // fire days select the high picture.
    Server().Script(ReviewCheck).Json(Envelope(Reviews(8)));
    ASSERT_TRUE(PressPopup("OK"));
    WaitForRequests(ReviewCheck, 1);
    Settle();
    // A single progress entry shows that the last minute was not reported again when the day
    // ended.
    EXPECT_EQ(Endpoints(), (std::vector<std::string> {ProgressTimer, GlobalFire, ReviewCheck}));
    const devserver::RecordedRequest achievement = *Sent().Last(GlobalFire);
    EXPECT_EQ(achievement.FieldNames(), (std::vector<std::string> {"user_id", "timestamp_offset", "type"}));
    EXPECT_EQ(achievement.Field("type"), "achievement");
    EXPECT_EQ(achievement.Field("user_id"), "1");
    EXPECT_EQ(Sent().Last(ReviewCheck)->FieldNames(), std::vector<std::string> {"user_id"});
    EXPECT_TRUE(CampShown());
    EXPECT_FALSE(LabelsShown());
    EXPECT_EQ(ui->fireCampImgL->sprite.Get(), pictures.high);
    EXPECT_EQ(ui->fireCampImgP->sprite.Get(), pictures.high);
    EXPECT_EQ(Popup(), "(none)") << "one day-end popup";
}

TEST_F(PlayerTimersTest, WithNoMinutesLeftTheLabelsAreNeverWrittenYetEveryMinuteOfUseIsReported)
{
    // A missing key reads as 0, as a stored 0 does.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "0 stored" : "no key");
        (void)Prefs().DeleteKey(WC::USER_TIME_REMAINING_KEY);
        if (stored)
            StoreMinutes(0);
        Server().Recorder().Clear();
        Open();
        EXPECT_TRUE(ui->dayTimeEnd);
        // Without steady input the idle popup would come at 120 s and pause the count before the
        // third minute.
        HoldKey();
        RunTo(60.5);
        EXPECT_EQ(Sent().Count(ProgressTimer), 0u);
        // Three full minutes have passed by now, each reported shortly after its end, although the
        // allowance was zero from the start.
        RunTo(181.5);
        EXPECT_TRUE(RunUntil([&] { return Sent().Count(ProgressTimer) == 3; }));
        EXPECT_EQ(LabelL(), SceneText);
        EXPECT_EQ(LabelP(), SceneText);
        EXPECT_EQ(Popup(), "(none)");
        // At zero nothing is written back: a missing key stays missing and a stored 0 keeps its
        // key.
        EXPECT_EQ(Prefs().HasKey(WC::USER_TIME_REMAINING_KEY), stored) << "never below 0";
        // The held key would otherwise carry over into the next round.
        Input().ReleaseAll();
    }
}

// Unlike an allowance of 0, which shows no popup at the start, a negative one ends the day at
// once. The smallest int is included because taking one minute off it would overflow.
TEST_F(PlayerTimersTest, AStoredValueBelowZeroEndsTheDayInTheFirstFrame)
{
    for (const int minutes : {-3, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(minutes);
        StoreMinutes(minutes);
        Open();
        EXPECT_EQ(Popup(), "You have completed your allocated time for today. Please click OK to continue.");
        EXPECT_EQ(LabelL(), SceneText);
        engine::Popups::CloseAll();
        RunFrames(70); // the first minute check passes without overflow
        EXPECT_EQ(StoredMinutes(), minutes);
    }
}

TEST_F(PlayerTimersTest, AnAllowanceAtTheTopOfTheIntRangeCountsWithoutOverflow)
{
    StoreMinutes(std::numeric_limits<int>::max());
    Open();
    RunFrames(70);
    // At this size neighbouring floats lie 8192 seconds apart, so the time of 70 frames is lost in
    // rounding and the label does not move.
    EXPECT_EQ(LabelL(), "2147483648:00");
    EXPECT_FALSE(ui->dayTimeEnd);
    EXPECT_EQ(Popup(), "(none)");
}

TEST_F(PlayerTimersTest, TwoMinutesWithoutInputPauseTheCountdownUntilOk)
{
    StoreMinutes(30);
    Open();
    RunTo(119.9);
    EXPECT_EQ(Popup(), "(none)");
    RunTo(120);
    EXPECT_EQ(TopPopup()->title, "Tavunai");
    EXPECT_EQ(Popup(), "You are idle for 2 minutes. Please click OK to continue.");
    EXPECT_FALSE(ui->timeStarted);
    EXPECT_EQ(LabelL(), "28:00");
    // Only the first minute has been booked here. The second is full at 120 s, but its check comes
    // slightly later and is held back by the pause.
    WaitForRequests(ProgressTimer, 1);

    RunTo(200);
    EXPECT_EQ(LabelL(), "28:00");
    EXPECT_EQ(LabelP(), "28:00");
    EXPECT_EQ(Sent().Count(ProgressTimer), 1u) << "no minute while idle";
    EXPECT_EQ(StoredMinutes(), 29);

    ASSERT_TRUE(PressPopup("OK"));
    EXPECT_TRUE(ui->timeStarted);
    const double resumed = Since();
    // The count resumes from where it stopped: 1680 - 1.5 = 1678.5 seconds, shown as 27:58. The
    // held-back second minute is booked in this stretch too.
    RunTo(resumed + 1.5);
    EXPECT_EQ(LabelL(), "27:58");
    WaitForRequests(ProgressTimer, 2);
    EXPECT_EQ(StoredMinutes(), 28);
    // The next idle popup is two minutes after the "OK".
    RunTo(resumed + 119);
    EXPECT_EQ(Popup(), "(none)");
    RunTo(resumed + 121);
    EXPECT_EQ(Popup(), "You are idle for 2 minutes. Please click OK to continue.");
}

TEST_F(PlayerTimersTest, InputHeldOrPressedMovesTheIdleDeadline)
{
    StoreMinutes(30);
    Open();
    RunTo(100);
    TapAt({5, 5}); // a touch on nothing at all still counts
    // Measured after the tap, so the two minutes run from the input itself. The check at 119 s
    // after it lies well past the first deadline of 120 s.
    const double touched = Since();
    RunTo(touched + 119);
    EXPECT_EQ(Popup(), "(none)");
    HoldKey();
    RunTo(touched + 400);
    EXPECT_EQ(Popup(), "(none)");
    EXPECT_TRUE(ui->timeStarted);
}

TEST_F(PlayerTimersTest, AResumeOrRegainedFocusRestartsTheTwoMinutes)
{
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> at100;
        // Game seconds at which the idle popup is due: 100 + 120 = 220 when the event restarts the
        // wait, or the unchanged 120 when it does not.
        double popupAt;
    };
    const Case cases[] = {
        {"back from pause", [](auto& e) { e.SetApplicationPause(true), e.SetApplicationPause(false); }, 220},
        {"paused", [](auto& e) { e.SetApplicationPause(true); }, 120},
        {"focus regained", [](auto& e) { e.SetApplicationFocus(false), e.SetApplicationFocus(true); }, 220},
        {"focus lost", [](auto& e) { e.SetApplicationFocus(false); }, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreMinutes(30);
        Open();
        RunTo(100);
        c.at100(Engine());
        // Checking just before and just after the expected time pins the deadline down, rather
        // than only showing that a popup comes at some point.
        RunTo(c.popupAt - 0.1);
        EXPECT_EQ(Popup(), "(none)");
        RunTo(c.popupAt + 0.02);
        EXPECT_EQ(Popup(), "You are idle for 2 minutes. Please click OK to continue.");
        engine::Popups::CloseAll();
        // The "focus lost" case leaves the engine without focus, and the engine is shared by all
        // cases.
        Engine().SetApplicationFocus(true);
    }
}

TEST_F(PlayerTimersTest, AStalledFrameCountsAsAThirdOfASecond)
{
    StoreMinutes(30);
    Open();
    // The clock jumps 10 s within one frame, yet the countdown loses only a third of a second, so
    // a long stall does not use up the learner's minutes.
    Clock().Advance(10s);
    Engine().Frame();
    EXPECT_FLOAT_EQ(ui->timer, 1800.0f - 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(Since(), 1.0 / 3.0) << "the idle check's game time too";
}

TEST_F(PlayerTimersTest, StoppedTimersReportNothingAndShowNoIdlePopup)
{
    StoreMinutes(30);
    Open();
    ui->StopTimers();
    // Long enough to pass both the first minute report and the idle deadline, had the timers been
    // running.
    RunTo(200);
    EXPECT_EQ(Sent().Count(ProgressTimer), 0u);
    EXPECT_EQ(Popup(), "(none)");
    EXPECT_EQ(LabelL(), "30:00");
}

TEST_F(PlayerTimersTest, AFailedReportIsAlertedAndTheStoredMinutesDropAllTheSame)
{
    engine::ScopedLogCapture quiet;
    Server().Script(ProgressTimer).Status(500).Always();
    StoreMinutes(5);
    Open();
    // Keeps the idle popup away at 120 s, where it could be mistaken for the alert of a failed
    // report.
    HoldKey();
    RunTo(61);
    WaitForRequests(ProgressTimer, 1);
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the server error text.
    EXPECT_EQ(Popup().rfind(std::string(WendroMessage::MESSAGE_SERVER_ERROR) + ": ", 0), 0u) << Popup();
    EXPECT_EQ(StoredMinutes(), 4);
    // The first alert must be gone, or the wait for a popup at the end would be met by it and not
    // by the second failure.
    engine::Popups::CloseAll();
    RunTo(121);
    WaitForRequests(ProgressTimer, 2);
    EXPECT_EQ(StoredMinutes(), 3);
    EXPECT_TRUE(RunUntil([&] { return TopPopup().has_value(); })) << "an alert each minute";
}

// -- The streak check -------------------------------------------------------------

TEST_F(PlayerTimersTest, WithMinutesLeftTheNextUseAnswerSendsNoStepTwoAndTheCountdownStays)
{
    StoreMinutes(10);
    Open();
    NextUse();
    // The answer to step 1 arrives, but since the day is not over the review check is not sent.
    EXPECT_EQ(Endpoints(), std::vector<std::string> {GlobalFire});
    EXPECT_EQ(Sent().Last(GlobalFire)->Field("type"), "nextuse");
    EXPECT_TRUE(LabelsShown());
    EXPECT_FALSE(ui->fireCampImgL->Owner().ActiveSelf());
    EXPECT_FALSE(ui->fireCampImgP->Owner().ActiveSelf());
}

TEST_F(PlayerTimersTest, WithTheDayOverAtStartTheFireCampShowsTheTierOfTheFireDays)
{
    struct Case {
        json availability;
        // Points at the fixture's shared pointer, so the case names a picture without taking a
        // share in it.
        const std::shared_ptr<engine::Sprite>* picture;
    };
    const Case cases[] = {
        {Reviews(5), &pictures.medium}, {Reviews(14), &pictures.ultra}, {Reviews(2), &pictures.low}, {Reviews(-4), &pictures.dead},
        {{{"haveReviewExercise", "False"}, {"FireData", {{"fire_days", 9}}}}, &pictures.dead}, // no reviews: 0 days
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.availability.dump());
        // No minutes left means the day is over from the first frame, which is what lets the chain
        // go on to step 2.
        StoreMinutes(0);
        Server().Recorder().Clear();
        Server().Script(ReviewCheck).Json(Envelope(c.availability));
        Open();
        NextUse();
        EXPECT_EQ(Endpoints(), (std::vector<std::string> {GlobalFire, ReviewCheck}));
        EXPECT_TRUE(CampShown());
        EXPECT_FALSE(LabelsShown());
        EXPECT_EQ(ui->fireCampImgL->sprite.Get(), *c.picture);
        EXPECT_EQ(ui->fireCampImgP->sprite.Get(), *c.picture);
    }
}

TEST_F(PlayerTimersTest, TheDemoLearnerWithReviewsWaitingGetsTheFireCampOfTheirStreak)
{
    // Served as the back end keeps it: the demo's four fire days, reviews waiting.
    StoreMinutes(0);
    // No answer is scripted, so the devserver replies from its own data; four days fall in the
    // same medium tier as the five above.
    Open();
    NextUse();
    EXPECT_EQ(Endpoints(), (std::vector<std::string> {GlobalFire, ReviewCheck}));
    EXPECT_EQ(ui->fireCampImgL->sprite.Get(), pictures.medium);
}

TEST_F(PlayerTimersTest, AStreakAnswerThatCannotBeReadDrawsNothingAndARejectedTokenOnlyRenews)
{
    engine::ScopedLogCapture quiet;
    struct Case {
        const char* name;
        std::function<void(devserver::Devserver&)> script;
        // The requests expected in order: both steps when step 2 is reached, only the first when
        // step 1 is refused or fails.
        std::vector<std::string> sent;
        std::vector<std::string> renewals;
    };
    const Case cases[] = {
        {"no fire days",
            [](auto& s) {
                s.Script(ReviewCheck).Json(Envelope({{"haveReviewExercise", "True"}, {"FireData", json::object()}}));
            },
            {GlobalFire, ReviewCheck}, {}},
        {"a fraction", [](auto& s) { s.Script(ReviewCheck).Json(Envelope(Reviews(2.5))); }, {GlobalFire, ReviewCheck}, {}},
        {"a word", [](auto& s) { s.Script(ReviewCheck).Json(Envelope(Reviews("many"))); }, {GlobalFire, ReviewCheck}, {}},
        {"step 2 refused", [](auto& s) { s.Script(ReviewCheck).RejectToken(); }, {GlobalFire, ReviewCheck}, {"getReviewHaveOrNot"}},
        {"step 1 refused", [](auto& s) { s.Script(GlobalFire).RejectToken(); }, {GlobalFire}, {"globalFireServiceAPI"}},
        {"step 1 failed", [](auto& s) { s.Script(GlobalFire).Failure("No streak today."); }, {GlobalFire}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that refuse the token come before others, so each one fetches it anew. The record
        // is cleared afterwards to leave that request out of the comparison.
        FetchToken();
        StoreMinutes(0);
        Server().Recorder().Clear();
        c.script(Server());
        Open();
        NextUse();
        EXPECT_EQ(Endpoints(), c.sent);
        EXPECT_EQ(ui->renewals, c.renewals);
        // Whatever went wrong, the screen stays as it was: countdown labels visible and fire camp
        // hidden.
        EXPECT_TRUE(LabelsShown());
        EXPECT_FALSE(ui->fireCampImgL->Owner().ActiveSelf());
        engine::Popups::CloseAll();
    }
}

} // namespace
