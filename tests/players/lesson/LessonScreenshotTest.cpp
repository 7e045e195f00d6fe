// The lesson screen drawn off-screen with the real fonts, in both shapes: a
// frame of two blocks with rich text, a frame of three cards beside the step
// list, an exercise's instruction, the loading panel, a frame zoomed to 1.5,
// both answer types after a wrong answer, every popup, and the header's
// countdown, idle popup and fire camp. The pictures are
// left in the test's build folder (lesson-*.png) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/PlayerPopups.h"
#include "exercises/RecordingShare.h"
#include "tests/players/lesson/LessonScreen.h"

namespace {

using namespace lesson_test;
using engine::SceneObject;
using engine::Vec2;

// Renders the lesson screen into an off-screen target and saves it as a picture, once at 1280x720
// and once at 720x1280. A test brings the screen to some state, then Shoot runs two more frames,
// draws, writes the PNG and returns the number of graphics drawn. No picture is compared with a
// reference: the checks are lower bounds on that number, which catch an empty or half-built
// screen, and OnScreen, which tests an object's rectangle. Both layouts live in the same scene,
// their objects marked L or P, so the helpers pick the one that fits the current shape.
class LessonScreenshotTest : public ::testing::Test, public LessonScreen, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override
    {
        const Vec2 size = GetParam();
        SetScreen(static_cast<int>(size.x), static_cast<int>(size.y));
        // Made first: its fonts measure the texts the screen fits.
        target = std::make_unique<engine::OffscreenTarget>(static_cast<int>(size.x), static_cast<int>(size.y));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so Shoot never draws into
        // a target that did not come up.
        ASSERT_TRUE(*target);
    }
    // TearDown runs before the fixture's members are destroyed, so the scenes are unloaded while
    // the target still exists.
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    // The comparison is strict, so a square size would count as portrait here and in the helpers
    // below.
    const char* Shape() const { return GetParam().x > GetParam().y ? "landscape" : "portrait"; }
    // Draws the screen as it stands and keeps the picture; how many graphics it drew.
    int Shoot(const std::string& what)
    {
        // Two frames let changes made just before the call reach the picture. They also move game
        // time on, so a countdown or a wait may advance during a shot.
        RunFrames(2);
        target->Render();
        // The shape in the name keeps the two runs from overwriting each other: "two-blocks" at
        // 1280x720 becomes lesson-two-blocks-landscape.png. Two shots in the same shape need
        // different names for the same reason.
        const auto file = std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / ("lesson-" + what + "-" + Shape() + ".png");
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed save the count is still returned.
        EXPECT_TRUE(target->SavePng(file)) << file;
        return target->Renderer().DrawnGraphics();
    }
    // Whether the object lies inside the screen, as drawn.
    bool OnScreen(const engine::SceneObject& object) const
    {
        // Right and bottom edges get half a pixel of slack for rounding: at a width of 1280 a
        // right edge of 1280.4 passes and 1280.6 fails. Left and top get none, and a rectangle of
        // zero width fails even when it lies inside.
        const engine::Rect r = engine::WorldFrame::Of(object).rect;
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= GetParam().x + 0.5f && r.y + r.height <= GetParam().y + 0.5f && r.width > 0;
    }
    const char* Suffix() const { return GetParam().x > GetParam().y ? "L" : "P"; }
    // The suffix is added to the end of the path alone, so "Header" becomes "HeaderL" or
    // "HeaderP". Names further down the tree need Suffix() from the caller.
    engine::SceneObject* InShown(const std::string& path) const
    {
        return GetParam().x > GetParam().y ? InLandscape(path + "L") : InPortrait(path + "P");
    }
    // The navigation sits over the popups, with them over the keyboards.
    engine::SceneObject* ShownNext() const
    {
        const std::string s = Suffix();
        return Find("Canvas/TopLayer" + s + "/Navigation" + s + "/NextBtn" + s);
    }

    std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_P(LessonScreenshotTest, FramesOfTwoAndThreeBlocksBesideTheStepList)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    const std::string next = std::string("Canvas/") + (GetParam().x > GetParam().y ? "TopLayerL/NavigationL/NextBtnL" : "TopLayerP/NavigationP/NextBtnP");
    ASSERT_TRUE(Tap(next));
    // Waiting for index 1 makes sure the first tap has turned the frame before the picture is
    // taken.
    ASSERT_TRUE(RunUntil([&] { return Screen().currentLessonFrameIndex == 1; }));
    EXPECT_GT(Shoot("two-blocks"), 20);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Tap(next));
    // Frame 1 plus four taps gives frame 5. There is no wait in between, so this also checks that
    // a tap has turned the frame by the time Tap returns.
    ASSERT_EQ(Screen().currentLessonFrameIndex, 5);
    EXPECT_GT(Shoot("three-blocks"), 30);
    // Every block, the navigation and the step list's rows lie on the screen.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(OnScreen(*ShownTemplate(3, i, GetParam().x > GetParam().y))) << "block " << i;
    EXPECT_TRUE(OnScreen(*ShownNext()));
    EXPECT_TRUE(OnScreen(*InShown("StepListCard")));
}

TEST_P(LessonScreenshotTest, AnExercisesInstruction)
{
    // With the lesson marked "True" and both exercises "False", the screen opens on an exercise.
    // The answer has to be scripted before Open, which leads to the request.
    Server().Script("LearningPath/getUnitDetails.json").Json(Unit({{"lesson", 1, "True"}, {"exercise", 1, "False"}, {"exercise", 2, "False"}}));
    Open();
    ASSERT_TRUE(RunUntilExerciseShown());
    EXPECT_GT(Shoot("exercise"), 10);
    EXPECT_TRUE(OnScreen(*InShown("exerciseDiplayPanel")->FindChild(std::string("Instruction") + Suffix())));
}

TEST_P(LessonScreenshotTest, TheLoadingPanel)
{
    // The late answer holds the screen in its loading state long enough for the check and the two
    // frames of the shot.
    Server().Script("Lessons/getLessons.json").Delay(std::chrono::milliseconds(1500));
    Open();
    // Once the request is recorded the screen is known to be waiting for the server, not merely
    // still starting up.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("Lessons/getLessons.json") == 1; }));
    ASSERT_TRUE(Find("Canvas/LoadingPanel")->ActiveSelf());
    EXPECT_GT(Shoot("loading"), 5);
    // The delayed answer must still lead to the lesson, so the loading state ends by itself.
    ASSERT_TRUE(RunUntilLessonShown());
}

// Five frames of two fingers spreading over Next show the frame at 1.5, the
// buttons held meanwhile and Next never tapped; the share's parts wait hidden.
TEST_P(LessonScreenshotTest, AFrameZoomedByTwoFingersWithoutATap)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    const bool landscape = GetParam().x > GetParam().y;
    engine::SceneObject& frame = *(landscape ? Screen().lessonDiplayPanelL : Screen().lessonDiplayPanelP);
    engine::Button& next = *(landscape ? Screen().nextBtnL : Screen().nextBtnP);
    const int shown = Screen().currentLessonFrameIndex;
    // Taken before the gesture starts, so the finger positions stay fixed while the frame grows.
    const Vec2 centre = engine::WorldFrame::Of(next.Owner()).rect.Center();
    FingerDown(0, centre);
    // The fingers start 100 apart and the five moves take them to 120, 140, 160, 180 and 200. The
    // distance doubles while the expected scale is 1.5, so the scale is not simply the ratio of
    // the distances.
    FingerDown(1, centre - Vec2 {100, 0});
    for (int step = 1; step <= 5; ++step)
        MoveTwoFingers(centre, centre - Vec2 {100.0f + 20.0f * static_cast<float>(step), 0});
    EXPECT_FALSE(next.Enabled());
    FingerUp(1, centre - Vec2 {200, 0});
    // Finger 0 went down on Next's centre and comes up there without having moved, which by itself
    // would be a tap. The unchanged frame index below proves that the gesture swallowed it.
    FingerUp(0, centre);
    EXPECT_NEAR(frame.Rect().LocalScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(frame.Rect().LocalScale().y, 1.5f, 1e-5);
    EXPECT_GT(Shoot("zoomed-1.5"), 10);
    EXPECT_EQ(Screen().currentLessonFrameIndex, shown);
    // Read after Shoot, whose two frames give the screen time to release the buttons.
    EXPECT_TRUE(next.Enabled());
    EXPECT_NE(Engine().Scenes().ActiveScene()->FindComponent<RecordingShare>(), nullptr);
    EXPECT_FALSE(Find("Canvas/shareOptionPanel")->ActiveSelf());
}

// Both answer types after a wrong answer, with the Next-frame button of the
// verdict, and every popup of the screen.
TEST_P(LessonScreenshotTest, WrongAnswersAndEveryPopup)
{
    Server().Script("LearningPath/getUnitDetails.json").Json(Unit({{"exercise", 1, "False"}, {"exercise", 2, "False"}, {"lesson", 2, "False"}}));
    Open();
    LessonPlayer& screen = Screen();
    const bool wide = GetParam().x > GetParam().y;
    // A tap is only useful once the exercise is there, the loading panel no longer covers it and
    // no download is pending. The pointer is tested first, so callers may read the exercise's
    // fields after ready() holds.
    auto ready = [&] { return screen.currentExerciseDetailsObject && !Find("Canvas/LoadingPanel")->ActiveSelf() && screen.assetDownloadCount <= 0; };
    auto verdict = [&] { return PlayerPopups::IsShowing(wide ? screen.NextFrameBtnObjL : screen.NextFrameBtnObjP); };
    // Waits for the verdict itself, so it can be called straight after an answer's tap; when the
    // button is already showing, the wait ends at once.
    auto goOn = [&] {
        ASSERT_TRUE(RunUntil(verdict));
        ASSERT_TRUE(Tap(*(wide ? screen.NextFrameBtnObjL : screen.NextFrameBtnObjP)));
    };

    // Multiple choice: a wrong option, its question's first option.
    ASSERT_TRUE(RunUntil(ready));
    // The panel's second child holds the answers in groups, and the options are the children of
    // those groups, hence the two nested loops.
    SceneObject* answers = (wide ? screen.multipleChoicePanelL : screen.multipleChoicePanelP)->Child(1);
    SceneObject* wrong = nullptr;
    for (std::size_t c = 0; c < answers->ChildCount() && !wrong; ++c)
        for (std::size_t i = 0; i < answers->Child(c)->ChildCount() && !wrong; ++i) {
            SceneObject* option = answers->Child(c)->Child(i);
            const bool right = std::any_of(screen.mcqRightOptionGameObjList.begin(), screen.mcqRightOptionGameObjList.end(),
                [&](const engine::Handle<SceneObject>& h) { return h.Get() == option; });
            // Hidden options, or options in a hidden group, are passed over because they cannot be
            // tapped. The first visible one missing from the list of right options is taken, and
            // both loops then stop.
            if (option->ActiveInHierarchy() && !right)
                wrong = option;
        }
    ASSERT_NE(wrong, nullptr);
    ASSERT_TRUE(Tap(*wrong));
    ASSERT_TRUE(RunUntil(verdict));
    EXPECT_GT(Shoot("mcq-wrong"), 20);
    EXPECT_TRUE(OnScreen(*(wide ? screen.NextFrameBtnObjL : screen.NextFrameBtnObjP)));
    goOn();
    // The second question, then true/false: the wrong button.
    ASSERT_TRUE(RunUntil([&] { return screen.currentExerciseFrameIndex == 1; }));
    // The list holds the right options of both layouts, the landscape half first. With one right
    // option it has two entries: 0 is landscape's and 2 / 2 = 1 is portrait's.
    ASSERT_TRUE(Tap(*screen.mcqRightOptionGameObjList[wide ? 0 : screen.mcqRightOptionGameObjList.size() / 2]));
    goOn();
    ASSERT_TRUE(RunUntil([&] { return ready() && TextOrEmpty(screen.currentExerciseDetailsObject->exercise_type) == "truefalse"; }));
    const auto& frame = *screen.currentExerciseDetailsObject->exerciseFrameList[0];
    // Picks the button that contradicts the statement: FalseBtn when it is true, TrueBtn when it
    // is false.
    ASSERT_TRUE(Tap(*(wide ? screen.trueFalsePanelL : screen.trueFalsePanelP)->FindChild(frame.isTrue_ForTrueFalse ? "FalseBtn" : "TrueBtn")));
    ASSERT_TRUE(RunUntil(verdict));
    EXPECT_GT(Shoot("truefalse-wrong"), 15);

    // The popups, filled as their answers fill them.
    auto shoot = [&](const engine::Handle<SceneObject>& landscape, const engine::Handle<SceneObject>& portrait, const std::string& name) {
        const engine::Handle<SceneObject>& shown = wide ? landscape : portrait;
        // Both layouts are hidden again at the end of this helper. "right" and "wrong" share the
        // same popup objects, so without that this check would pass for the second on the strength
        // of the first.
        ASSERT_TRUE(PlayerPopups::IsShowing(shown)) << name;
        EXPECT_GT(Shoot("popup-" + name), 8);
        EXPECT_TRUE(OnScreen(*shown)) << name;
        PlayerPopups::SetShown(landscape, false);
        PlayerPopups::SetShown(portrait, false);
    };
    // A copy gets the new type, so the exercise object the screen was given stays as it is for
    // anyone else holding it.
    auto exercise = std::make_shared<ExerciseDetailsObject>(*screen.currentExerciseDetailsObject);
    exercise->exercise_type = "anagram";
    screen.currentExerciseDetailsObject = exercise;
    // The completion handlers are called directly with made-up results, so no popup here depends
    // on playing an exercise to its end.
    screen.ExerciseComplete_Updated_Successfully(2, 2, 2, 1, 0.5f, true);
    shoot(screen.singleExercisePointPopUpL, screen.singleExercisePointPopUpP, "right");
    screen.ExerciseComplete_Updated_Successfully(0, 0, 0, 0, 0, false);
    shoot(screen.singleExercisePointPopUpL, screen.singleExercisePointPopUpP, "wrong");
    // The two set popups are told apart by this list: with the wrongly answered cards in it the
    // ordinary one is expected, and after the clear() below the perfect one.
    screen.incorrectPromptCardListForDisplay = screen.incorrectPromptCardList;
    screen.ExerciseSetComplete_Updated_Successfully(6, 0, 0, 3, 1.5f, true);
    shoot(screen.exercise_Complete_Popup_L, screen.exercise_Complete_Popup_P, "set");
    screen.incorrectPromptCardListForDisplay.clear();
    screen.ExerciseSetComplete_Updated_Successfully(8, 0, 0, 4, 2, true);
    shoot(screen.exercise_Perfect_Complete_Popup_L, screen.exercise_Perfect_Complete_Popup_P, "perfect-set");
    screen.CallBack_UnitCompleteAPI(42, "Greetings", "You finished the unit!", 75, false);
    shoot(screen.unitCompletePopUpL, screen.unitCompletePopUpP, "unit");
}

TEST_P(LessonScreenshotTest, TheLessonPopup)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    // Called directly with 12 points' worth of result, without playing the lesson's remaining
    // frames.
    Screen().LessonComplete_Updated_Successfully(12);
    const bool wide = GetParam().x > GetParam().y;
    const engine::Handle<SceneObject>& popup = wide ? Screen().lesson_Complete_Popup_L : Screen().lesson_Complete_Popup_P;
    ASSERT_TRUE(PlayerPopups::IsShowing(popup));
    EXPECT_GT(Shoot("popup-lesson"), 10);
    EXPECT_TRUE(OnScreen(*popup));
    // Next stays reachable under it.
    EXPECT_TRUE(OnScreen(*ShownNext()));
}

TEST_P(LessonScreenshotTest, TheDaysCountdownAndTheIdlePopupInTheHeader)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    Advance(engine::Seconds(3));
    const std::string s = Suffix();
    engine::SceneObject& box = *InShown("Header")->Find("CountdownArea" + s + "/TimerBox" + s);
    // The prefix accepts 29:50 to 29:59. Three seconds are advanced on purpose, but opening the
    // screen takes some frames too, so the exact second is left open.
    EXPECT_TRUE(box.FindChild("TimerText" + s)->GetComponent<engine::Text>()->text.Get().starts_with("29:5"));
    EXPECT_GT(Shoot("countdown"), 20);
    EXPECT_TRUE(OnScreen(box));

    // The field holds the moment the idle popup falls due, not the last input. Setting it to the
    // current time makes it due in the next frame and saves running 120 seconds.
    Screen().idelTimestamp = static_cast<float>(Now()); // two minutes without input
    RunFrames(1);
    ASSERT_TRUE(TopPopup());
    EXPECT_GT(Shoot("idle"), 20);
}

TEST_P(LessonScreenshotTest, TheFireCampInTheCountdownsPlace)
{
    (void)engine::PreferenceStore::Shared().SetInt(WendroConstants::USER_TIME_REMAINING_KEY, 0);
    // Scripted before Open, because with no minutes left the screen asks for the reviews by itself
    // while starting.
    Server().Script("Review/getReviewHaveOrNot.json").Json(Answer({{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 5}}}}));
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    const std::string s = Suffix();
    engine::SceneObject& camp = *InShown("Header")->Find("CountdownArea" + s + "/TimerBox" + s + "/FireCamp" + s);
    // The camp appears only after the server's answer, which may come later than the lesson, so
    // its state is waited for.
    ASSERT_TRUE(RunUntil([&] { return camp.ActiveSelf(); }));
    EXPECT_GT(Shoot("fire-camp"), 20);
    EXPECT_TRUE(OnScreen(camp));
}

// The sizes mirror each other and neither is square, so one run covers the L objects and the other
// the P objects.
INSTANTIATE_TEST_SUITE_P(Shapes, LessonScreenshotTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
