// The lesson screen after something is on screen, against the devserver: the
// lesson's score and its popup, the answers' reports and verdicts, the exercise
// sets with their replays and scores, and the unit's popup.
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/PlayerPopups.h"
#include "exercises/RecordingExercise.h"
#include "foundation/WendroMessage.h"
#include "players/lesson/LessonLearningController.h"
#include "tests/players/lesson/LessonScreen.h"
#include "widgets/MicrophoneCapture.h"

namespace {

using namespace lesson_test;
using engine::SceneObject;

// Joins GoogleTest's fixture with the lesson screen's test bench. The screen is held in two
// copies, names ending in L for landscape and in P for portrait; the helpers tap and watch the
// landscape one, and the tests look at the portrait one where both must agree. Helpers that use
// ASSERT return void, as GoogleTest requires, and a fatal failure there leaves the helper alone,
// not the test that called it.
class LessonAnswersTest : public ::testing::Test, public LessonScreen {
protected:
    // The cast to int lets the tests compare with plain literals without mixing signed and
    // unsigned.
    int Count(const char* endpoint) { return static_cast<int>(Server().Recorder().Count(endpoint)); }

    static bool Shown(const engine::Handle<SceneObject>& popup) { return PlayerPopups::IsShowing(popup); }
    static std::string TextOf(SceneObject* parent, std::string_view child)
    {
        SceneObject* object = parent ? parent->FindChild(child) : nullptr;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? std::string(text->text) : std::string("<none>");
    }

    // Opens the unit with the steps given (the course's lessons and exercises).
    void OpenUnit(const std::vector<UnitStep>& steps)
    {
        // Scripted before the screen opens, so that its request for the unit already meets these
        // steps.
        Server().Script("LearningPath/getUnitDetails.json").Json(Unit(steps));
        Open();
    }

    // Answers the question on screen, rightly or not, by tapping the landscape copy.
    void Answer(bool right)
    {
        LessonPlayer& screen = Screen();
        // Three things must hold before a tap counts: the exercise's details are there, its panel
        // is active, and the loading panel no longer lies over the screen.
        ASSERT_TRUE(RunUntil([&] {
            return screen.currentExerciseDetailsObject && InLandscape("exerciseDiplayPanelL")->ActiveSelf() && !Find("Canvas/LoadingPanel")->ActiveSelf();
        }));
        const auto& exercise = *screen.currentExerciseDetailsObject;
        const auto& frame = *exercise.exerciseFrameList[static_cast<std::size_t>(screen.currentExerciseFrameIndex)];
        if (TextOrEmpty(exercise.exercise_type) == "truefalse") {
            // Comparing the two flags picks the button for all four cases. For a true statement,
            // right = true presses True and right = false presses False; for a false statement
            // answered wrongly, false == false gives true and True is pressed.
            const bool pressTrue = frame.isTrue_ForTrueFalse == right;
            ASSERT_TRUE(Tap(*screen.trueFalsePanelL->FindChild(pressTrue ? "TrueBtn" : "FalseBtn")));
            return;
        }
        // A multiple-choice option of the landscape copy: one of the right ones, or another.
        SceneObject* answers = screen.multipleChoicePanelL->Child(1);
        // The options sit two levels down, in containers under the answers object, so both levels
        // are walked.
        for (std::size_t c = 0; c < answers->ChildCount(); ++c)
            for (std::size_t i = 0; i < answers->Child(c)->ChildCount(); ++i) {
                SceneObject& option = *answers->Child(c)->Child(i);
                // An option can be active itself inside a container that is switched off, so both
                // flags are looked at; neither kind of hidden option can take a tap.
                if (!option.ActiveSelf() || !option.Parent()->ActiveSelf())
                    continue;
                // Rightness is decided by identity: the option is right when the screen's list of
                // right options holds this very object. Its text or card id plays no part.
                const bool isRight = std::any_of(screen.mcqRightOptionGameObjList.begin(), screen.mcqRightOptionGameObjList.end(),
                    [&](const engine::Handle<SceneObject>& h) { return h.Get() == &option; });
                // The first option of the wanted kind is tapped, so a wrong answer picks the same
                // option whenever the options stand in the same order.
                if (isRight == right) {
                    ASSERT_TRUE(Tap(option));
                    return;
                }
            }
        FAIL() << "no option to tap";
    }
    // After the verdict: the Next-frame button, tapped.
    void GoOn()
    {
        // The button comes with the server's verdict, some frames after the answer, so it is
        // waited for and not tapped straight away.
        ASSERT_TRUE(RunUntil([&] { return Shown(Screen().NextFrameBtnObjL); }));
        ASSERT_TRUE(Tap(*Screen().NextFrameBtnObjL));
    }
    // Plays every question of the set's exercises until a set popup or the
    // next lesson comes; `right(pass)` says how the pass is answered.
    void PlaySet(const std::function<bool(int pass)>& right)
    {
        LessonPlayer& screen = Screen();
        // Held, so that a new answer's record cannot take its address.
        std::shared_ptr<const ExerciseDetailsObject> answered;
        // No frame has index -1, and the held exercise is still null, so the first question on
        // screen counts as new.
        int answeredFrame = -1;
        // The cap makes a set that keeps asking questions fail the test instead of looping for
        // ever.
        for (int answers = 0; answers < 40; ++answers) {
            // The next question: another exercise (a new answer of the server's
            // for each pass) or another frame, once its preload is over.
            auto nextQuestion = [&] {
                const std::shared_ptr<const ExerciseDetailsObject>& exercise = screen.currentExerciseDetailsObject;
                return exercise && (exercise != answered || screen.currentExerciseFrameIndex != answeredFrame) && screen.assetDownloadCount <= 0
                    && InLandscape("exerciseDiplayPanelL")->ActiveSelf() && !Find("Canvas/LoadingPanel")->ActiveSelf();
            };
            auto setPopup = [&] { return Shown(screen.exercise_Complete_Popup_L) || Shown(screen.exercise_Perfect_Complete_Popup_L); };
            // The popup is part of the wait because after the last answer no new question comes;
            // waiting for a question alone would run into the time limit.
            ASSERT_TRUE(RunUntil([&] { return setPopup() || nextQuestion(); }));
            if (setPopup())
                return;
            // Both halves of the question's identity are noted before answering. Within an
            // exercise the frame index changes; between exercises or passes the details object
            // does, even where the index is 0 again.
            answered = screen.currentExerciseDetailsObject;
            answeredFrame = screen.currentExerciseFrameIndex;
            // The screen counts replays from 0, so the first play is pass 1 and the third replay
            // is pass 4. The count is read after the wait, when the screen has already settled
            // which pass the question belongs to.
            Answer(right(screen.repeatExerciseCount + 1));
            GoOn();
        }
        FAIL() << "the set did not end";
    }
    // The cards the set popup reviews: one per id.
    std::vector<std::string> MissedCardIds()
    {
        // The order of the list is kept, because the tests compare the whole vector and so also
        // check in which order the misses are reviewed.
        std::vector<std::string> ids;
        for (const auto& card : PlayerPopups::OnePerCardId(Screen().incorrectPromptCardListForDisplay))
            ids.push_back(TextOrEmpty(card->cardId));
        return ids;
    }
    // One endpoint scores both a finished lesson and a finished exercise set; the tests tell the
    // two apart by the lesson_id or exercise_id field of the request.
    const char* SET = "UserPoints/getScorePerSet.json";
};

TEST_F(LessonAnswersTest, TheFirstNextAfterALessonsLastFrameAsksForItsScoreTheSecondMovesOn)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    LessonPlayer& screen = Screen();
    // Five taps lead from frame 0 to frame 5, the last of this lesson's six frames. The sixth tap,
    // below, finds no further frame and asks for the score.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
    ASSERT_EQ(screen.currentLessonFrameIndex, 5);
    ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.lesson_Complete_Popup_L); }));
    EXPECT_EQ(Server().Recorder().Last(SET)->Field("lesson_id"), "1");
    EXPECT_TRUE(Shown(screen.lesson_Complete_Popup_P));
    // Six frames at 2 points each make the 12.
    EXPECT_EQ(TextOf(screen.lesson_Complete_Popup_L.Get(), "PointLb"), "+12 XP"); // 2 points a frame
    // With the popup open there is no way back into the lesson's frames.
    EXPECT_FALSE(screen.previousBtnL->Interactable());

    // The quick review: the lesson's cards one per id; Previous on card 0 shows the last.
    const RecordList<CardObj> cards = screen.GetLesson_CardObjectsList();
    // With a single card, the first and the last would be the same and the wrap-around below would
    // prove nothing.
    ASSERT_GE(cards.size(), 2u);
    SceneObject* panel = screen.lesson_Complete_Popup_L->FindChild("QuickReviewPanel");
    EXPECT_TRUE(screen.lesson_Complete_Popup_L->FindChild("QuickReviewLb")->ActiveSelf());
    EXPECT_EQ(TextOf(panel, "VeyariText"), TextOrEmpty(cards.front()->veyariText));
    ASSERT_TRUE(Tap(*screen.lesson_Complete_Popup_L->FindChild("PreviousBtn")));
    // One step back from index 0 lands on size - 1, so with four cards it would be index 3.
    EXPECT_EQ(screen.index_for_lesson_complete_quick_review, static_cast<int>(cards.size()) - 1);
    EXPECT_EQ(TextOf(panel, "VeyariText"), TextOrEmpty(cards.back()->veyariText));
    // The tap went to the landscape copy, yet the portrait copy must show the same card, since
    // both are driven by one index.
    EXPECT_EQ(TextOf(screen.lesson_Complete_Popup_P->FindChild("QuickReviewPanel"), "VeyariText"), TextOrEmpty(cards.back()->veyariText));

    // Next goes on under the popup: the popup closes and the next step is asked for.
    ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
    EXPECT_FALSE(Shown(screen.lesson_Complete_Popup_L));
    ASSERT_TRUE(RunUntil([&] { return Count("Exercise/GetExercise.json") == 1; }));
    // Still one: the second Next moved on without asking for the score again.
    EXPECT_EQ(Count(SET), 1);
}

TEST_F(LessonAnswersTest, ALessonWithoutCardsHidesItsReviewAndAScoreAskedWithoutATokenComesAgain)
{
    // A single frame holding nothing but an HTML block leaves the lesson without a card to review,
    // and also makes the first Next the one that asks for the score.
    Server().Script("Lessons/getLessons.json").Json(Lesson({Frame(101, 1, {HtmlBlock("<b>sela</b>")})}));
    OpenUnit({{"lesson", 1, "False"}, {"exercise", 1, "False"}});
    ASSERT_TRUE(RunUntilLessonShown());
    LessonPlayer& screen = Screen();
    // Cleared after the lesson is shown, so that loading it still has its token and the score
    // request is the one that meets an empty one.
    WendroConstants::ACCESS_TOKEN.clear();
    ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
    // An absence cannot be waited for, so a few frames are run to give a request sent too early
    // the time to be recorded.
    RunFrames(5);
    EXPECT_EQ(Count(SET), 0); // renewal first
    // Carries the screen past its pause for the renewal. The score request then goes out by
    // itself, with no second tap on Next.
    Advance(engine::Seconds(2.1));
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.lesson_Complete_Popup_L); }));
    EXPECT_EQ(Count(SET), 1);
    for (const auto& popup : {screen.lesson_Complete_Popup_L, screen.lesson_Complete_Popup_P}) {
        EXPECT_FALSE(popup->FindChild("QuickReviewLb")->ActiveSelf());
        EXPECT_FALSE(popup->FindChild("QuickReviewPanel")->ActiveSelf());
    }
}

TEST_F(LessonAnswersTest, AMultipleChoiceAnswerReportsTheOptionsAndItsVerdictBringsNext)
{
    OpenUnit({{"exercise", 1, "False"}, {"exercise", 2, "False"}, {"lesson", 2, "False"}});
    Answer(true);
    // The verdict follows the report, so once the button shows, the recorder is sure to hold the
    // request that is read next.
    ASSERT_TRUE(RunUntil([&] { return Shown(Screen().NextFrameBtnObjL); }));
    const auto report = Server().Recorder().Last("UserPoints/addUserActivity.json");
    EXPECT_EQ(report->Field("exercise_id"), "1");
    EXPECT_EQ(report->Field("answar_type"), "right");
    EXPECT_EQ(report->Field("card_id"), "1");
    EXPECT_EQ(report->Field("experiencecard_ids"), "1,4,2"); // the options hold the prompt's id
    EXPECT_TRUE(Shown(Screen().NextFrameBtnObjP));
    GoOn();
    // Checked without a wait: the tap itself takes the button away and moves from frame 0 to frame
    // 1 of the same exercise.
    EXPECT_FALSE(Shown(Screen().NextFrameBtnObjL));
    EXPECT_EQ(Screen().currentExerciseFrameIndex, 1);

    // Without a token an answer is not reported, and no verdict comes.
    WendroConstants::ACCESS_TOKEN.clear();
    // The count so far is the baseline, which leaves the check independent of how many answers
    // were reported before.
    const int reports = Count("UserPoints/addUserActivity.json");
    Answer(false);
    RunFrames(30);
    EXPECT_EQ(Count("UserPoints/addUserActivity.json"), reports);
    EXPECT_FALSE(Shown(Screen().NextFrameBtnObjL));
}

TEST_F(LessonAnswersTest, ASetWithoutWrongAnswersIsScoredOnceWithThePerfectPopupThenTheNextLesson)
{
    OpenUnit({{"exercise", 1, "False"}, {"exercise", 2, "False"}, {"lesson", 2, "False"}});
    PlaySet([](int) { return true; });
    LessonPlayer& screen = Screen();
    // PlaySet ends on either set popup; this narrows it to the perfect one.
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.exercise_Perfect_Complete_Popup_L); }));
    EXPECT_EQ(Count(SET), 1);
    // The set is scored as a whole, its exercise ids joined by commas in the order played.
    EXPECT_EQ(Server().Recorder().Last(SET)->Field("exercise_id"), "1,2");
    // One load for each of the two exercises means that no replay took place.
    EXPECT_EQ(Count("Exercise/GetExercise.json"), 2);
    EXPECT_FALSE(Shown(screen.exercise_Complete_Popup_L));
    EXPECT_TRUE(screen.nextBtnL->Owner().ActiveSelf());
    // The label and its spacing are checked, not the number after them.
    EXPECT_NE(TextOf(screen.exercise_Perfect_Complete_Popup_L.Get(), "TotalScoreText").find("TOTAL    "), std::string::npos);
    // Its overlay dims the whole screen; the screen's Next, over it, goes on.
    const engine::Rect dim = engine::WorldFrame::Of(*screen.exercise_Perfect_Complete_Popup_L->Parent()).rect;
    const engine::Rect whole = engine::WorldFrame::Of(*Find("Canvas")).rect;
    // As tuples, the four values are compared at once and a failure prints both rectangles.
    EXPECT_EQ(std::make_tuple(dim.x, dim.y, dim.width, dim.height), std::make_tuple(whole.x, whole.y, whole.width, whole.height));
    // Being active is not enough: an overlay of the screen's size could catch the tap, so the
    // button must also be reachable for the event system.
    EXPECT_TRUE(engine::EventSystem::IsReachable(screen.nextBtnL->Owner()));
    ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
    // The unit opened on an exercise, so this first lesson request can come from nothing but the
    // Next tap.
    ASSERT_TRUE(RunUntil([&] { return Count("Lessons/getLessons.json") == 1; }));
    EXPECT_EQ(Server().Recorder().Last("Lessons/getLessons.json")->Field("lesson_id"), "2");
    EXPECT_FALSE(Shown(screen.exercise_Perfect_Complete_Popup_L));
    // The ids must be gone before a later set begins, or they would be sent along with that set's
    // score.
    EXPECT_TRUE(screen.exerciseIdListOnCurrentExerciseSet.empty());
}

TEST_F(LessonAnswersTest, ASetAnsweredWrongInEveryPassIsPlayedFourTimesAndListsTheMissesOfPassesOneToThree)
{
    OpenUnit({{"exercise", 1, "False"}, {"exercise", 2, "False"}, {"lesson", 2, "False"}});
    PlaySet([](int) { return false; });
    LessonPlayer& screen = Screen();
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.exercise_Complete_Popup_L); }));
    // Two exercises loaded in each of four passes.
    EXPECT_EQ(Count("Exercise/GetExercise.json"), 8);
    // The score is asked for once at the end, not once for each pass.
    EXPECT_EQ(Count(SET), 1);
    // The prompts of multiple choice 1 (cards 1, 3) and true/false 2 (cards 2, 4), once each.
    EXPECT_EQ(MissedCardIds(), (std::vector<std::string> {"1", "3", "2", "4"}));
    EXPECT_EQ(TextOf(screen.exercise_Complete_Popup_L->FindChild("QuickReviewPanel"), "VeyariText"),
        TextOrEmpty(screen.incorrectPromptCardListForDisplay.front()->veyariText));
    // Back to 0, so the next set starts at pass 1 with its full number of replays.
    EXPECT_EQ(screen.repeatExerciseCount, 0);
}

TEST_F(LessonAnswersTest, OneWrongAnswerInTheFirstPassGivesOneReplayAndTheSetPopup)
{
    OpenUnit({{"exercise", 1, "False"}, {"exercise", 2, "False"}, {"lesson", 2, "False"}});
    bool missed = false;
    PlaySet([&](int pass) {
        // The assignment sets the flag and yields true, which the negation turns into a wrong
        // answer. From the second question on the flag is set and the answers are right.
        if (pass == 1 && !missed)
            return !(missed = true);
        return true;
    });
    LessonPlayer& screen = Screen();
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.exercise_Complete_Popup_L); }));
    EXPECT_FALSE(Shown(screen.exercise_Perfect_Complete_Popup_L));
    // Two passes of two exercises: the replay goes through the whole set, not just through the
    // exercise that was missed.
    EXPECT_EQ(Count("Exercise/GetExercise.json"), 4);
    // The miss was the first question asked, whose prompt is card 1; the right answer in the
    // replay does not take it off the list.
    EXPECT_EQ(MissedCardIds(), (std::vector<std::string> {"1"}));
}

TEST_F(LessonAnswersTest, ASetAtTheUnitsEndIsFollowedByTheUnitScoreAndItsPopup)
{
    OpenUnit({{"exercise", 1, "False"}, {"exercise", 2, "False"}});
    PlaySet([](int) { return true; });
    LessonPlayer& screen = Screen();
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.exercise_Perfect_Complete_Popup_L); }));
    // Set by hand, so that finding it false below shows that the unit's end stopped it and not
    // that it never ran.
    screen.timeStarted = true;
    ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.unitCompletePopUpL); }));
    EXPECT_EQ(Count("UserPoints/getUnitCompleteScore.json"), 1);
    EXPECT_EQ(TextOf(screen.unitCompletePopUpL.Get(), "UnitNameText"), "Greetings");
    // rfind with position 0 can match at the start alone, so the result 0 means that the text
    // begins with a plus sign.
    EXPECT_EQ(TextOf(screen.unitCompletePopUpP.Get(), "PointText").rfind("+", 0), 0u);
    EXPECT_FALSE(screen.timeStarted);
    // Unlike the set popup, which leaves Next in place, the unit popup hides it: there is no
    // further step to go to.
    EXPECT_FALSE(screen.nextBtnL->Owner().ActiveSelf());
    EXPECT_FALSE(screen.exercise_Perfect_Complete_Popup_L->ActiveSelf());
    // Its overlay dims the whole screen, the navigation's place too.
    const engine::Rect dim = engine::WorldFrame::Of(*screen.unitCompletePopUpL->Parent()).rect;
    const engine::Rect whole = engine::WorldFrame::Of(*Find("Canvas/LandscapePanel")).rect;
    EXPECT_FLOAT_EQ(dim.y, whole.y);
    EXPECT_FLOAT_EQ(dim.height, whole.height);
    // Its return control goes back to the unit path.
    ASSERT_TRUE(Tap(*screen.unitCompletePopUpL->FindChild("BackToUnitsBtn")));
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveScene()->Name() == WendroConstants::LESSON_LEARNINGPATH_DETAILS; }));
}

TEST_F(LessonAnswersTest, ASetsLastExercisePassedOverEndsTheSetWithoutReplayOrScore)
{
    OpenUnit({{"exercise", 1, "False"}, {"exercise", 2, "False"}, {"lesson", 2, "False"}});
    ASSERT_TRUE(RunUntilExerciseShown());
    // Exercise 2 is done on the server meanwhile (its step still says it is not).
    Screen().GetComponent<LessonLearningController>()->ExerciseSetComplete_UpdateAPICall("2", "elsewhere");
    // This one score request is the test's own. The count must still be 1 at the end, which shows
    // that the screen sent none.
    ASSERT_TRUE(RunUntil([&] { return Count(SET) == 1; }));
    // A miss on purpose: in a set that ends in the usual way it would bring a replay.
    Answer(false);
    GoOn();
    Answer(true);
    GoOn();
    ASSERT_TRUE(RunUntil([&] { return Count("Lessons/getLessons.json") == 1; }));
    EXPECT_EQ(Count(SET), 1);
    // Exercise 1 is loaded, then exercise 2, which is passed over on its answer. A replay would
    // raise the count.
    EXPECT_EQ(Count("Exercise/GetExercise.json"), 2);
    LessonPlayer& screen = Screen();
    // The miss is dropped together with the set, so it cannot turn up in the review of a later
    // one.
    EXPECT_TRUE(screen.incorrectPromptCardList.empty());
    EXPECT_TRUE(screen.exerciseIdListOnCurrentExerciseSet.empty());
    EXPECT_EQ(screen.repeatExerciseCount, 0);
    // Steps are counted from 0, so 2 is the third step, the lesson.
    EXPECT_EQ(screen.curntLsnIndex, 2);
}

// The popups of the other types' verdicts and of the unit, filled directly.
TEST_F(LessonAnswersTest, TheAnswerPopupsShowPointsOrTheMissedCardsAndTheUnitPopupItsTier)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    LessonPlayer& screen = Screen();
    auto exercise = std::make_shared<ExerciseDetailsObject>();
    exercise->exercise_type = "anagram";
    // The lesson is taken away and an exercise put in its place, so that the verdict below is
    // handled as one for an anagram without playing up to it.
    screen.currentLessonDetailsObject = nullptr;
    screen.currentExerciseDetailsObject = exercise;
    SceneObject& popup = *screen.singleExercisePointPopUpL;

    // The popup shows the sum of the five numbers: 2 + 2 + 2 + 1 + 0.5 = 7.5. The last argument
    // says whether the answer was right.
    screen.ExerciseComplete_Updated_Successfully(2, 2, 2, 1, 0.5f, true);
    EXPECT_TRUE(Shown(screen.singleExercisePointPopUpL));
    EXPECT_TRUE(Shown(screen.singleExercisePointPopUpP));
    EXPECT_EQ(TextOf(&popup, "PointText"), "+7.5 XP");
    EXPECT_EQ(TextOf(&popup, "TitleText"), WendroMessage::PraiseTitles[2]);
    EXPECT_TRUE(popup.FindChild("feathersImage")->ActiveSelf());
    EXPECT_FALSE(popup.FindChild("QuickReviewPanel")->ActiveSelf());
    EXPECT_EQ(popup.FindChild("borderImage")->GetComponent<engine::Image>()->color, engine::Color::FromBytes(50, 142, 55));

    // Wrong: the missed prompt, and a flip to the response picked.
    auto card = [](const char* id, const char* veyari) {
        auto c = std::make_shared<CardObj>();
        c->cardId = id;
        c->cardType = "card";
        c->veyariText = veyari;
        return std::shared_ptr<const CardObj>(c);
    };
    // The popup reads both cards from the screen's own fields, so they must be set before the
    // verdict is passed in.
    screen.incorrectPromptCardList = {card("1", "sela")};
    screen.currentIncorrectRespondsCard = card("4", "vunai");
    screen.ExerciseComplete_Updated_Successfully(0, 0, 0, 0, 0, false);
    SceneObject* panel = popup.FindChild("QuickReviewPanel");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(popup.FindChild("feathersImage")->ActiveSelf());
    EXPECT_FALSE(popup.FindChild("PointText")->ActiveSelf());
    EXPECT_EQ(popup.FindChild("borderImage")->GetComponent<engine::Image>()->color, engine::Color::FromBytes(196, 30, 36));
    // Any of the wrong-answer titles will do, so the test looks for membership and not for one
    // fixed text.
    EXPECT_NE(std::find(WendroMessage::WrongExclamations.begin(), WendroMessage::WrongExclamations.end(), TextOf(&popup, "TitleText")),
        WendroMessage::WrongExclamations.end());
    EXPECT_EQ(TextOf(panel, "VeyariText"), "sela");
    ASSERT_TRUE(panel->FindChild("NextToRespondsCardBtn")->ActiveSelf());
    RunFrames(1);
    ASSERT_TRUE(Tap(*panel->FindChild("NextToRespondsCardBtn")));
    EXPECT_EQ(TextOf(panel, "VeyariText"), "vunai");
    EXPECT_TRUE(panel->FindChild("PreviousToPromptCardBtn")->ActiveSelf());
    // The two flip buttons take turns: the one for the side already on show is hidden.
    EXPECT_FALSE(panel->FindChild("NextToRespondsCardBtn")->ActiveSelf());
    ASSERT_TRUE(Tap(*panel->FindChild("PreviousToPromptCardBtn")));
    EXPECT_EQ(TextOf(panel, "VeyariText"), "sela");

    // The unit's popup: its mastery picture by the percentage, none below 0.
    auto* review = screen.unitCompletePopUpL->FindChild("StartReviewBtn")->GetComponent<engine::Image>();
    screen.CallBack_UnitCompleteAPI(42, "Greetings", "Well done", 90, false);
    // The answer popup left open above must give way when the unit popup comes.
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(TextOf(screen.unitCompletePopUpL.Get(), "PointText"), "+42 XP");
    EXPECT_EQ(TextOf(screen.unitCompletePopUpL.Get(), "MessageText"), "Well done");
    EXPECT_EQ(review->sprite, screen.reviewPictures.ultra);
    screen.CallBack_UnitCompleteAPI(42, "Greetings", "Well done", 19, false);
    EXPECT_EQ(review->sprite, screen.reviewPictures.low);
    screen.CallBack_UnitCompleteAPI(42, "Greetings", "Well done", -1, false);
    // The picture was already the low one from the call before, so a percentage below 0 must leave
    // it as it stands and not clear it or fail.
    EXPECT_EQ(review->sprite, screen.reviewPictures.low);
}

// A recording exercise of the lesson screen shared by e-mail: the first Share
// uploads the recording, the answer opens the share choice, and the e-mail
// goes out with the recording's id, the answer's message shown.
TEST_F(LessonAnswersTest, ARecordingIsSharedByEmailFromTheLessonScreen)
{
    OpenUnit({{"exercise", 7, "False"}});
    ASSERT_TRUE(RunUntil([&] { return Screen().currentExerciseDetailsObject && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
    auto& recording = *Screen().GetComponent<RecordingExercise>();
    SceneObject& share = *Screen().recordingPanelL->Child(2)->FindChild(RecordingExercise::ShareButtonName);
    // The button's own flag is not enough, since the panels above it must be active too before a
    // tap can reach it.
    ASSERT_TRUE(RunUntil([&] { return share.ActiveInHierarchy(); }));
    // A tenth of a second recorded (the question's setup deleted the last one).
    auto clip = engine::AudioClip::Create("voice", 4410, 1, 44100).Value();
    // The file goes to the path where the capture widget keeps its recording, so the exercise
    // finds it as if the microphone had written it.
    ASSERT_TRUE(engine::WriteWav(MicrophoneCapture::RecordingFilePath(MicrophoneCapture::RecordFileName), *clip));
    recording.RecordingComplete(); // as the recorder tells it
    ASSERT_TRUE(Tap(share));
    ASSERT_TRUE(RunUntil([&] { return Find("Canvas/shareOptionPanel")->ActiveSelf(); }));
    // The choice opened after one upload; choosing e-mail afterwards works with the id that the
    // upload brought back.
    EXPECT_EQ(Count("exercise/saveRecordingAudioFile.json"), 1);
    ASSERT_TRUE(Tap("Canvas/shareOptionPanel/Panel/EmailBtn"));
    ASSERT_TRUE(Type("Canvas/emailSharePanel/Panel/EmailIF", "ana@example.com"));
    ASSERT_TRUE(Tap("Canvas/emailSharePanel/Panel/SubmitBtn"));
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->message, "The recording has been sent by e-mail.");
    // The id in the e-mail request must be the one the screen kept from the upload's answer.
    EXPECT_EQ(Server().Recorder().Last("exercise/shareRecordingAudioFileByEmail.json")->Field("audio_id"), Screen().recordAudioId);
    EXPECT_FALSE(Find("Canvas/emailSharePanel")->ActiveSelf());
}

} // namespace
