/*
 * Opens the review scene in a test harness with a chosen exercise queue, and compares what the
 * screen shows with the requests the server recorded. A test first sets the queue and the stored
 * preferences, because the screen reads them as it starts, and then reports answers, by calling
 * the player or by tapping controls. Each wait watches the recorder's counts together with the
 * loading panel, so clearing the recorder decides which requests a count refers to. Server replies
 * are scripted beforehand where a test needs a delay, a refused token or particular verdict
 * fields. Screen objects come in a landscape and a portrait copy, and several checks go through
 * both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/MatchPairExercise.h"
#include "exercises/MatchPairType.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "players/review/ReviewPlayer.h"
#include "tests/support/AppHarness.h"

namespace {

using nlohmann::json;
using WC = WendroConstants;
using namespace std::chrono_literals;

// The review screen through the app's build list against the devserver, as
// the demo account in a general review with 30 minutes left today; the demo's
// review queue is set by each test.
class ReviewScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    // GoogleTest builds a new fixture for each test, so these values are set afresh every time. A
    // test that needs others, such as no minutes left, overwrites them in its body before calling
    // Open.
    ReviewScreenTest()
    {
        StoreDemoCredentials();
        FetchToken();
        WendroCommon::FolderCreate("Tavunai_1");
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetInt(WC::USER_LEARNING_PATH, 1);
        (void)prefs.SetString(WC::SELECTED_LEVEL_ID, "1");
        (void)prefs.SetString(WC::SELECTED_UNIT_ID, "");
        (void)prefs.SetInt(WC::IS_UNIT_REVEW_EXERCISE, 0);
        (void)prefs.SetInt(WC::USER_TIME_REMAINING_KEY, 30);
        // This is a variable of the process, not a stored preference. Without the reset, a scene
        // name left by an earlier test would decide where the Back button leads.
        WC::PREVIOUS_SCENE = std::string(WC::LESSON_LEARNINGPATH_DETAILS);
    }

    // Replaces the whole queue on the server only. A screen that is already open keeps its list
    // until it asks for the queue again.
    void Queue(std::vector<int> exercises)
    {
        Server().State().progress.Update(1, [&](devserver::LearnerProgress& learner) { learner.reviewQueue = exercises; });
    }
    // Opens the screen and waits for its first entry (or the empty queue's popup).
    void Open()
    {
        // Dropping earlier requests makes the count of exactly 1 below mean this opening's own
        // request, also when a test calls Open in a loop.
        Server().Recorder().Clear();
        Engine().Scenes().LoadSceneNow(WC::REVIEW_EXERCISE_SCENE);
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("Review/getReviewExercise.json") == 1 && !Busy(); }));
        RunFrames(2);
    }
    // The component is looked up on each call because loading the scene again builds a new one. A
    // reference kept across Open would belong to the old scene.
    ReviewPlayer& Screen() { return *Engine().Scenes().ActiveScene()->FindComponent<ReviewPlayer>(); }
    // A missing panel counts as not busy, so a wait can also end in a scene that has no such
    // panel.
    bool Busy() const { return Find("Canvas/LoadingPanel") && Find("Canvas/LoadingPanel")->ActiveSelf(); }
    std::string Type() { return TextOrEmpty(Screen().currentExerciseDetailsObject->exercise_type); }
    // A missing popup or child yields "(none)", which fails the caller's comparison with a
    // readable text instead of dereferencing null.
    static std::string TextOf(engine::SceneObject* popup, const char* child)
    {
        engine::SceneObject* object = popup ? popup->FindChild(child) : nullptr;
        return object ? object->GetComponent<engine::Text>()->text.Get() : std::string("(none)");
    }
    // Looks at the whole chain of parents: an object switched on inside the layout that is not in
    // use does not count as shown. Checks that cover both layouts use ActiveSelf instead.
    static bool Shown(const engine::Handle<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

    // Answers the entry on screen as its component would, and waits for the verdict.
    void Answer(bool right, const std::string& prompt, const std::string& response)
    {
        // The count is taken before the report, so the helper needs no cleared recorder: with 2
        // reports already recorded it waits for the third.
        const std::size_t before = Server().Recorder().Count("UserPoints/addUserActivity.json");
        Screen().ExerciseFrameUpdateAPICall(right, prompt, response);
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/addUserActivity.json") == before + 1 && !Busy(); }));
        RunFrames(1);
    }
    // Works on the landscape button, so that layout must be the active one. The wait comes first
    // because the button appears only with the verdict.
    void TapNext()
    {
        ASSERT_TRUE(RunUntil([&] { return Shown(Screen().NextFrameBtnObjL); })) << "the verdict's Next";
        ASSERT_TRUE(Tap(*Screen().NextFrameBtnObjL.Get()));
        RunFrames(2);
    }
    // Builds a successful reply whose result is a wrong answer with no reading score. Keys in
    // `extra` replace those defaults or are added to them: passing a review_counter of 24 leaves
    // type and reading_score as they are and adds a third key.
    static json Verdict(json extra)
    {
        json results = {{"type", "wrong"}, {"reading_score", 0}};
        results.update(extra);
        return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", results}}}};
    }

    // As a member it exists before the constructor's body runs and until the fixture is destroyed,
    // so the set-up falls within its scope as well.
    engine::ScopedLogCapture quiet;
};

// Answers all three entries wrong. The Next after the last one finds no further entry, so the
// screen asks for the queue again and starts over at index 0, with the same three entries still
// waiting.
TEST_F(ReviewScreenTest, ThreeEntriesThenTheNextUseStepANewQueueAndItsFirstEntry)
{
    Queue({1, 2, 13});
    Open();
    ASSERT_EQ(Screen().exerciseObjectList.size(), 3u);
    EXPECT_EQ(Type(), "multiple-choice");
    EXPECT_EQ(Screen().exerciseInstructionL->text.Get(), "Choose the English for the Veyari word.");
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/getGlobalFire.json") == 1; }));
    EXPECT_EQ(Server().Recorder().Last("UserPoints/getGlobalFire.json")->Field("type"), "nextuse");

    Answer(false, "1", "4");
    TapNext();
    EXPECT_EQ(Type(), "truefalse");
    Answer(false, "2", "2");
    TapNext();
    EXPECT_EQ(Screen().currentExerciseIndex, 2);
    // Cleared before the last answer so that the counts of 1 below belong to the second queue, not
    // to the one Open fetched.
    Server().Recorder().Clear();
    Answer(false, "13", "14");
    TapNext();
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("Review/getReviewExercise.json") == 1 && !Busy(); }));
    // The new queue's streak check goes out once the queue is read: wait for the server to see it.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/getGlobalFire.json") > 0; }));
    RunFrames(2);
    // The streak check goes out with the new queue; the server records it on a thread of its own.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/getGlobalFire.json") == 1; }));
    EXPECT_EQ(Server().Recorder().Last("UserPoints/getGlobalFire.json")->Field("type"), "nextuse");
    EXPECT_EQ(Screen().currentExerciseIndex, 0);
    EXPECT_EQ(Screen().exerciseObjectList.size(), 3u) << "the wrong answers wait still";
    EXPECT_EQ(Type(), "multiple-choice");
}

// A true/false entry whose statement is a picture ("Does the picture show
// the number?"): the picture is asked for after the entry and shown, in both
// layouts.
TEST_F(ReviewScreenTest, APictureStatementIsFetchedAndShown)
{
    Queue({20});
    Open();
    ASSERT_EQ(Type(), "truefalse");
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("/backend/img/card-dava.png") == 1; }));
    // Only one of the two layouts is in use at a time, which is why the picture's own active flag
    // is checked and not its visibility in the hierarchy.
    for (engine::SceneObject* panel : {Screen().trueFalsePanelL.Get(), Screen().trueFalsePanelP.Get()}) {
        engine::SceneObject* picture = panel->FindChild("ResponsePanel")->FindDescendant("Image");
        ASSERT_TRUE(picture) << panel->Path();
        // The request being recorded does not mean the sprite is set: the reply still has to
        // arrive and be decoded, so each panel gets a wait of its own.
        ASSERT_TRUE(RunUntil([&] { return picture->GetComponent<engine::Image>()->sprite != nullptr; })) << panel->Path();
        EXPECT_TRUE(picture->ActiveSelf()) << panel->Path();
    }
}

// With the verdict's Next bar shown, no answer control of any type lies under
// it, in either shape and at the usual window sizes.
TEST_F(ReviewScreenTest, TheNextBarCoversNoAnswerOfAnyTypeInEitherShape)
{
    // Three sizes are wider than high and two are higher than wide, so both layouts are covered.
    // Each size opens the screen once for each exercise.
    for (const auto& [width, height] : {std::pair {960, 540}, {1280, 720}, {1920, 1080}, {540, 960}, {720, 1280}}) {
        SetScreen(width, height);
        for (int exercise : {1, 2, 3, 4, 5, 7, 20}) {
            Queue({exercise});
            Open();
            const bool wide = width > height;
            engine::SceneObject& next = *(wide ? Screen().NextFrameBtnObjL : Screen().NextFrameBtnObjP);
            // The bar is switched on by hand, through the button's parent, so the geometry can be
            // checked without reporting an answer.
            next.Parent()->SetActive(true);
            RunFrames(1);
            const engine::Rect bar = engine::WorldFrame::Of(*next.Parent()).rect;
            engine::SceneObject& area = *(wide ? Screen().exerciseDiplayPanelL : Screen().exerciseDiplayPanelP);
            // Comparing with an empty list, rather than asking whether the result is empty, makes
            // a failure print the buttons that lie under the bar.
            EXPECT_EQ(testing_support::ButtonsMeeting(area, bar), std::vector<std::string> {}) << width << "x" << height << ", exercise " << exercise;
        }
    }
}

TEST_F(ReviewScreenTest, AnEmptyQueueSaysSoAndOkGoesBackWhereTheLearnerCameFrom)
{
    // Pairs the scene remembered as previous with the one OK must lead to. An empty name, an
    // unknown one and the review scene itself all fall back to the dashboard; returning to the
    // review would only meet the empty queue again.
    const std::pair<std::string, std::string_view> cases[] = {
        {std::string(WC::LESSON_LEARNINGPATH_DETAILS), WC::LESSON_LEARNINGPATH_DETAILS},
        {"", WC::DASHBOARD_SCENE},
        {"NoSuchScene", WC::DASHBOARD_SCENE},
        {std::string(WC::REVIEW_EXERCISE_SCENE), WC::DASHBOARD_SCENE},
    };
    // Signed in, as the home screen leaves it: with nowhere known to go back to, home.
    (void)engine::PreferenceStore::Shared().SetString(WC::IS_LOGGED_IN_USER, "true");
    Queue({});
    for (const auto& [previous, expected] : cases) {
        Open();
        // Set while the popup is already up, so the test passes only if the screen reads the name
        // when OK is pressed and not when it loads.
        WC::PREVIOUS_SCENE = previous;
        ASSERT_TRUE(TopPopup()) << previous;
        EXPECT_EQ(TopPopup()->message, "There are no exercises in this review queue.");
        EXPECT_EQ(TopPopup()->labels, std::vector<std::string> {"OK"});
        ASSERT_TRUE(PressPopup("OK"));
        // `want` is a copy with a name of its own, because lambdas could not capture structured
        // bindings before C++20.
        ASSERT_TRUE(RunUntil([&, want = expected] { return Engine().Scenes().ActiveSceneName() == want; })) << previous;
        RunFrames(2);
        // Popups of the scene arrived at are dismissed too, so the next round's TopPopup is the
        // review's own.
        while (TopPopup())
            ASSERT_TRUE(PressPopup("OK"));
    }
}

// The same entry is answered four times without moving on, each time with a scripted counter: 24
// fills the bar partly, 25 opens the popup, 26 keeps the bar full without a popup, and a reply
// that turns the panel off hides it.
TEST_F(ReviewScreenTest, TheGoalBarFollowsTheCountsAndOpensItsPopupAtExactly25)
{
    Queue({1});
    Open();
    EXPECT_FALSE(Shown(Screen().reviewProgressPanel)) << "hidden until a verdict counts";
    auto verdict = [&](json extra) {
        // The reply has to be scripted before Answer sends the report, or the server would give
        // its ordinary verdict.
        Server().Script("UserPoints/addUserActivity.json").Json(Verdict(std::move(extra)));
        Answer(false, "1", "4");
    };
    verdict({{"showModal", "True"}, {"review_counter", 24}});
    ASSERT_TRUE(Shown(Screen().reviewProgressPanel));
    // 24 of 25 gives a fill of 0.96. The flag arrives as text, and both "True" and "true" switch
    // the panel on.
    EXPECT_FLOAT_EQ(Screen().reviewProgressImg->FillAmount(), 24.0f / 25.0f);
    EXPECT_FALSE(Shown(Screen().review_Point_Popup_L));

    verdict({{"showModal", "true"}, {"review_counter", 25}});
    EXPECT_FLOAT_EQ(Screen().reviewProgressImg->FillAmount(), 1.0f);
    for (const auto& popup : {Screen().review_Point_Popup_L, Screen().review_Point_Popup_P}) {
        ASSERT_TRUE(popup && popup->ActiveSelf());
        EXPECT_EQ(TextOf(popup.Get(), "CompleteText"), "You have completed your review for today.");
        EXPECT_FALSE(popup->FindChild("PointText")->ActiveSelf());
        EXPECT_TRUE(popup->FindChild("NextUnitBtn")->ActiveSelf());
        // With both buttons visible they stand mirrored about the popup's centre: if one is at x =
        // 120, the other is at -120.
        EXPECT_FLOAT_EQ(popup->FindChild("ContinueReviewBtn")->Rect().LocalPosition().x, -popup->FindChild("NextUnitBtn")->Rect().LocalPosition().x);
    }
    // One tap in the landscape popup has to close the portrait copy as well, or it would still be
    // open after the window is turned.
    ASSERT_TRUE(Tap(*Screen().review_Point_Popup_L->FindChild("ContinueReviewBtn")));
    RunFrames(1);
    EXPECT_FALSE(Screen().review_Point_Popup_L->ActiveSelf());
    EXPECT_FALSE(Screen().review_Point_Popup_P->ActiveSelf());

    verdict({{"showModal", "True"}, {"review_counter", 26}});
    // 26 of 25 would be 1.04, so the fill is held at 1.
    EXPECT_FLOAT_EQ(Screen().reviewProgressImg->FillAmount(), 1.0f) << "full";
    EXPECT_FALSE(Shown(Screen().review_Point_Popup_L)) << "past the goal nothing opens";
    EXPECT_EQ(Screen().reviewCountForPopup, 26);

    // This reply carries no counter, so the remembered count stays at 26 while the panel is
    // hidden.
    verdict({{"showModal", "False"}});
    EXPECT_FALSE(Shown(Screen().reviewProgressPanel));
    EXPECT_EQ(Screen().reviewCountForPopup, 26) << "follows the last count that was shown";
}

TEST_F(ReviewScreenTest, AMultipleChoiceReportNamesItsOptionsAfterThePromptUnlessTheyHoldIt)
{
    Queue({1});
    Open();
    // The prompt is 12 in both cases. "7,9" does not contain it, so it is put in front and
    // "12,7,9" is sent. "112,7" contains the characters 12 within 112, which counts as holding it,
    // so the list goes out unchanged.
    const std::pair<std::string, std::string> cases[] = {{"7,9", "12,7,9"}, {"112,7", "112,7"}};
    for (const auto& [options, sent] : cases) {
        Screen().experiencecard_ids_for_mcq = options;
        Answer(true, "12", "7");
        const auto report = Server().Recorder().Last("UserPoints/addUserActivity.json");
        EXPECT_EQ(report->Field("experiencecard_ids"), sent) << options;
        EXPECT_EQ(report->Field("card_id"), "12");
        EXPECT_EQ(report->Field("activity_type"), "review");
        EXPECT_EQ(report->Field("prompt_type"), "l, a");
        EXPECT_EQ(report->Field("response_type"), "e");
        EXPECT_EQ(report->Field("exercise_type"), "multiple-choice");
        // Checking the number of fields catches an additional one, such as a unit's, that the
        // checks by name would not notice.
        EXPECT_EQ(report->FieldNames().size(), 8u) << "a general review names no unit";
    }
}

// The first entry is a multiple choice and brings the Next bar; the second is an anagram and
// brings the points popup, whose own button moves on.
TEST_F(ReviewScreenTest, ChoiceAndTrueFalseVerdictsBringNextOtherTypesTheirPopup)
{
    Queue({1, 4});
    Open();
    Answer(false, "1", "4");
    EXPECT_TRUE(Screen().NextFrameBtnObjL->ActiveSelf());
    EXPECT_TRUE(Screen().NextFrameBtnObjP->ActiveSelf()) << "both layouts";
    EXPECT_FALSE(Shown(Screen().singleExercisePointPopUpL));
    TapNext();
    EXPECT_FALSE(Screen().NextFrameBtnObjL->ActiveSelf());
    ASSERT_EQ(Type(), "anagram");

    Answer(true, "2", "2");
    for (const auto& popup : {Screen().singleExercisePointPopUpL, Screen().singleExercisePointPopUpP}) {
        ASSERT_TRUE(popup->ActiveSelf());
        EXPECT_EQ(TextOf(popup.Get(), "PointText"), "+4.5 XP") << "writing 3 and a bonus of 1.5";
    }
    EXPECT_FALSE(Screen().NextFrameBtnObjL->ActiveSelf());
    Server().Recorder().Clear();
    // The anagram was the last entry, so moving on fetches the queue again. Exercise 1 was
    // answered wrong and is still in it; exercise 4 was answered right and is gone, which leaves
    // one.
    ASSERT_TRUE(Tap(*Screen().singleExercisePointPopUpL->FindChild("NextFrameButton")));
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("Review/getReviewExercise.json") == 1 && !Busy(); }));
    RunFrames(2);
    EXPECT_FALSE(Shown(Screen().singleExercisePointPopUpL));
    EXPECT_EQ(Screen().exerciseObjectList.size(), 1u) << "the right anagram left the queue";
}

// A pair matched in the review while its token is refused (which only empties
// the token) or while no token is held is not used up: it takes its answer
// again once the screen has renewed the token, reported right both times.
TEST_F(ReviewScreenTest, APairWhoseAnswerWasNotTakenIsMatchedAgain)
{
    Queue({3});
    Open();
    ASSERT_EQ(Type(), "match-the-pair");
    MatchPairExercise& pairs = *Screen().GetComponent<MatchPairExercise>();
    // Finds the card that answers the prompt currently selected. It is evaluated anew at each use,
    // so it follows the selection and the state of the cards at that moment.
    auto rightResponse = [&]() -> engine::SceneObject& {
        for (const auto& response : pairs.responseObjList_ForMatchPairL)
            if (response->GetComponent<MatchPairType>()->cardId == TextOrEmpty(pairs.selectedPromtCard_ForMatchPair->respondsId))
                return *response.Get();
        // The lambda has to return a reference, so the first card stands in when none matches;
        // at() throws if there are no cards.
        return *pairs.responseObjList_ForMatchPairL.at(0).Get();
    };
    // A card whose button still takes input has not been used up.
    auto open = [&] { return rightResponse().GetComponent<engine::Button>()->Interactable(); };
    Server().Script("UserPoints/addUserActivity.json").RejectToken();
    ASSERT_TRUE(Tap(rightResponse()));
    ASSERT_TRUE(RunUntil([&] { return WC::ACCESS_TOKEN.empty() && !Busy(); }));
    EXPECT_TRUE(open()) << "refused: open again";
    // No token is held now, so this tap sends no report and only starts the renewal. The third tap
    // is the one whose answer counts.
    ASSERT_TRUE(Tap(rightResponse()));
    ASSERT_TRUE(RunUntil([&] { return !WC::ACCESS_TOKEN.empty(); })) << "without a token the tap renews it";
    EXPECT_TRUE(open()) << "not sent: open again";
    ASSERT_TRUE(Tap(rightResponse()));
    ASSERT_TRUE(RunUntil([&] { return Shown(Screen().singleExercisePointPopUpL); }));
    std::vector<std::string> verdicts;
    for (const auto& request : Server().Recorder().To("UserPoints/addUserActivity.json"))
        verdicts.push_back(request.Field("answar_type").value_or(""));
    // Three taps but two reports: the refused one and the accepted one.
    EXPECT_EQ(verdicts, (std::vector<std::string> {"right", "right"}));
    EXPECT_FALSE(open()) << "taken this time";
}

// Two fingers spreading over the question zoom the exercise shown to 1.5 in
// five steps without answering it; a pinch closing puts it back at 1.
TEST_F(ReviewScreenTest, TwoFingersZoomTheExerciseShownWithoutAnsweringIt)
{
    Queue({1});
    Open();
    ReviewPlayer& screen = Screen();
    // The zoom applies to the layout in use, so the test picks the panel that is visible in the
    // hierarchy.
    engine::SceneObject& panel = *(screen.exerciseDiplayPanelL->ActiveInHierarchy() ? screen.exerciseDiplayPanelL : screen.exerciseDiplayPanelP);
    const engine::Vec2 centre = engine::WorldFrame::Of(panel).rect.Center();
    Server().Recorder().Clear();
    FingerDown(0, centre);
    FingerDown(1, centre - engine::Vec2 {100, 0});
    // The distance between the fingers grows from 100 to 120, 140, 160, 180 and 200. It doubles,
    // yet the scale ends at 1.5: it grows by a fixed 0.1 a step, not by the ratio of the
    // distances.
    for (int step = 1; step <= 5; ++step)
        MoveTwoFingers(centre, centre - engine::Vec2 {100.0f + 20.0f * static_cast<float>(step), 0});
    // Repeated additions of 0.1 gather rounding error, hence the tolerance.
    EXPECT_NEAR(panel.Rect().LocalScale().x, 1.5f, 1e-5);
    FingerUp(1, centre - engine::Vec2 {200, 0});
    FingerUp(0, centre);
    EXPECT_EQ(Server().Recorder().Count("UserPoints/addUserActivity.json"), 0) << "a pinch answers nothing";
    // A second pinch closing: closer than where it began, one step out a frame, down to 1.
    FingerDown(0, centre);
    FingerDown(1, centre - engine::Vec2 {100, 0});
    // The distance shrinks by 8 a step, from 92 down to 36. Five steps bring 1.5 back to 1, and
    // the other three show that the scale goes no lower.
    for (int step = 1; step <= 8; ++step)
        MoveTwoFingers(centre, centre - engine::Vec2 {100.0f - 8.0f * static_cast<float>(step), 0});
    FingerUp(1, centre - engine::Vec2 {36, 0});
    FingerUp(0, centre);
    RunFrames(2);
    EXPECT_FLOAT_EQ(panel.Rect().LocalScale().x, 1.0f);
    EXPECT_EQ(Server().Recorder().Count("UserPoints/addUserActivity.json"), 0);
}

// Lets the last minute run out once in a unit review and once in a general one. The sequence is
// the time popup, then OK, then the streak request and the points popup.
TEST_F(ReviewScreenTest, TheDayEndsWithTheAchievementStepAndTheDaysPoints)
{
    struct Case {
        int unitReview;
        std::string text;
    };
    const Case cases[] = {
        {1, "You have completed your time goal for the day. You have completed 20 Reviews questions. Please complete 5 more to unlock the next unit."},
        {0, "You have completed your time goal for the day."},
    };
    for (const Case& c : cases) {
        (void)engine::PreferenceStore::Shared().SetInt(WC::USER_TIME_REMAINING_KEY, 1);
        (void)engine::PreferenceStore::Shared().SetInt(WC::IS_UNIT_REVEW_EXERCISE, c.unitReview);
        (void)engine::PreferenceStore::Shared().SetString(WC::SELECTED_UNIT_ID, "1");
        Queue({1});
        Open();
        // Set directly instead of answering 20 entries. The unit text is built from it: 20 done,
        // and 25 - 20 = 5 to go.
        Screen().reviewCountForPopup = 20;
        EXPECT_EQ(Screen().timerTextL->text.Get(), "00:59");
        // One second more than the minute that was left, so the countdown is certain to reach
        // zero.
        Advance(61s);
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/addProgressTimer.json") == 1; }));
        ASSERT_TRUE(TopPopup());
        EXPECT_EQ(TopPopup()->message, "You have completed your allocated time for today. Please click OK to continue.");
        EXPECT_EQ(engine::PreferenceStore::Shared().GetInt(WC::USER_TIME_REMAINING_KEY), 0);
        const auto minute = Server().Recorder().Last("UserPoints/addProgressTimer.json");
        ASSERT_TRUE(minute);
        EXPECT_EQ(minute->Field("timer_type"), "review");
        ASSERT_TRUE(PressPopup("OK"));
        // The streak step and the points go out together.
        ASSERT_TRUE(RunUntil([&] {
            // Last can come back empty until the request is recorded, so it is tested before its
            // field is read.
            const auto fire = Server().Recorder().Last("UserPoints/getGlobalFire.json");
            return Shown(Screen().review_Point_Popup_L) && !Busy() && fire && fire->Field("type") == "achievement";
        }));
        // A unit review sends one field more with the points request than a general review does.
        EXPECT_EQ(Server().Recorder().Last("UserPoints/getReviewScoreByUserId.json")->FieldNames().size(), c.unitReview == 1 ? 2u : 1u);
        for (const auto& popup : {Screen().review_Point_Popup_L, Screen().review_Point_Popup_P}) {
            EXPECT_EQ(TextOf(popup.Get(), "CompleteText"), c.text);
            EXPECT_EQ(TextOf(popup.Get(), "PointText"), "0 XP");
            EXPECT_FALSE(popup->FindChild("MessageText")->ActiveSelf());
            EXPECT_FALSE(popup->FindChild("NextUnitBtn")->ActiveSelf());
            // With the other button hidden, the remaining one sits in the centre instead of at its
            // mirrored place.
            EXPECT_FLOAT_EQ(popup->FindChild("ContinueReviewBtn")->Rect().LocalPosition().x, 0);
        }
        while (TopPopup())
            ASSERT_TRUE(PressPopup("OK"));
    }
}

TEST_F(ReviewScreenTest, WithNoMinutesLeftNoPopupComesAndTheFireReplacesTheTimer)
{
    (void)engine::PreferenceStore::Shared().SetInt(WC::USER_TIME_REMAINING_KEY, 0);
    Queue({1});
    Open();
    ASSERT_TRUE(RunUntil([&] { return Screen().fireCampImgP->Owner().ActiveSelf(); }));
    for (const auto& fire : {Screen().fireCampImgL, Screen().fireCampImgP}) {
        EXPECT_TRUE(fire->Owner().ActiveSelf());
        EXPECT_EQ(fire->sprite, Screen().mediumRevwSpt) << "four fire days";
    }
    EXPECT_FALSE(Screen().timerTextL->Owner().ActiveSelf());
    EXPECT_FALSE(Screen().timerTextP->Owner().ActiveSelf());
    // Longer than a full minute, so a popup caused by the countdown would have appeared by now.
    Advance(70s);
    EXPECT_FALSE(TopPopup()) << "the day was over already: " << (TopPopup() ? TopPopup()->message : "");
    EXPECT_FALSE(Shown(Screen().review_Point_Popup_L));
    EXPECT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/addProgressTimer.json") >= 1; })) << "a minute of use is still reported";
}

TEST_F(ReviewScreenTest, ASoundButtonStartsAndStopsItsSoundAndAnotherSoundTakesOver)
{
    Queue({1});
    Open();
    // The player is given complete addresses, while the recorder is asked by path.
    const std::string root = Server().Root() + "backend/";
    const std::string first = root + "audio/card-sela.ogg";
    const std::string second = root + "audio/card-vunai.ogg";
    engine::AudioSource& player = *Screen().objAudioPlay.Get();
    Screen().PlaySoundFromURLUpdated(first, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player.IsPlaying(); })) << "downloaded, then played on the retry";
    Screen().PlaySoundFromURLUpdated(first, nullptr);
    EXPECT_FALSE(player.IsPlaying()) << "the same sound again stops it";
    Screen().PlaySoundFromURLUpdated(first, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player.IsPlaying(); }));
    Screen().PlaySoundFromURLUpdated(second, nullptr);
    // Playing alone would prove nothing, since the first sound may still be running. The
    // remembered address and the cached file show that the second one has taken over.
    ASSERT_TRUE(RunUntil([&] { return player.IsPlaying() && Screen().previousSoundPath == second && UserMediaCache::IsCached(second); }));
    // The first sound was started twice but requested once: the second start used the cached copy.
    EXPECT_EQ(Server().Recorder().Count("/backend/audio/card-sela.ogg"), 1u);
    Screen().PlaySoundFromURLUpdated("", nullptr);
    // Leaves time for a retry to happen, so an unchanged address shows that there was none.
    Advance(3s);
    EXPECT_EQ(Screen().previousSoundPath, second) << "an empty address plays nothing and is not retried";
}

// Loads the scene directly instead of through Open, which would wait for the very reply that has
// to be still outstanding when Back is tapped.
TEST_F(ReviewScreenTest, BackWhileTheQueueIsOnItsWayLeavesAndItsAnswerIsNeverHandled)
{
    Queue({1});
    Server().Script("Review/getReviewExercise.json").Delay(300ms);
    Engine().Scenes().LoadSceneNow(WC::REVIEW_EXERCISE_SCENE);
    RunFrames(2);
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/BackBtnL"));
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WC::LESSON_LEARNINGPATH_DETAILS; }));
    // Well past the 300 ms delay, so the reply has had time to arrive after the screen is gone; it
    // must not change the scene.
    Advance(1s);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), WC::LESSON_LEARNINGPATH_DETAILS);
}

} // namespace
