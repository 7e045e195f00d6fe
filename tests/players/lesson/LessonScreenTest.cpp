// The lesson screen's course through a unit: start-up, the token and the
// network, the step walk, the step list, the preload and leaving.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"
#include "tests/players/lesson/LessonScreen.h"
#include "widgets/MicrophoneCapture.h"

namespace {

using namespace lesson_test;
using WC = WendroConstants;
using engine::SceneObject;

// GoogleTest builds a new fixture for each test, so the LessonScreen constructor signs in the
// moderator and chooses unit 1 again before each body runs.
class LessonScreenTest : public ::testing::Test, public LessonScreen {
protected:
    // Requests received since the recorder was last cleared. Open() clears it, so the fixture's
    // own token request is not counted. The cast lets counts be compared with int literals without
    // a signedness warning.
    int Count(const char* endpoint) { return static_cast<int>(Server().Recorder().Count(endpoint)); }
};

TEST_F(LessonScreenTest, StartUpAsksForTheUnitWalksToTheFirstOpenStepAndShowsItsFirstFrame)
{
    // The last recording belongs to the last exercise.
    const auto recording = MicrophoneCapture::RecordingFilePath(MicrophoneCapture::RecordFileName);
    // Only the file's presence matters here, so four bytes stand in for a recording. It has to be
    // written before Open(), because start-up is what removes it.
    ASSERT_TRUE(engine::Files::AtomicWrite(recording, std::string("RIFF")));
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    EXPECT_FALSE(engine::Files::IsRegularFile(recording));

    // Last() gives an empty result if the endpoint was not called, hence the ASSERT before the
    // fields are read.
    const auto unit = Server().Recorder().Last("LearningPath/getUnitDetails.json");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Field("unit_id"), "1");
    EXPECT_EQ(Server().Recorder().Last("Lessons/getLessons.json")->Field("lesson_id"), "1");
    LessonPlayer& screen = Screen();
    EXPECT_EQ(screen.curntLsnIndex, 0);
    EXPECT_EQ(screen.currentLessonFrameIndex, 0);
    // Every picture and sound of the lesson is in the cache before the frame shows.
    for (const std::string& url : screen.imageAssetUrlList)
        EXPECT_TRUE(UserMediaCache::IsCached(url)) << url;
    for (const std::string& url : screen.audioAssetUrlList)
        EXPECT_TRUE(UserMediaCache::IsCached(url)) << url;
    // Frame 101: one card block with picture, sound and both texts; reported as seen.
    SceneObject* card = ShownTemplate(1, 0);
    // An ASSERT rather than an EXPECT: the lines below dereference the template and would crash on
    // null.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "Img_S_T_T_Block_Prefab");
    EXPECT_EQ(card->FindChild("Text")->GetComponent<engine::Text>()->text, "sela");
    EXPECT_EQ(card->FindChild("Text2")->GetComponent<engine::Text>()->text, "hello");
    EXPECT_TRUE(RunUntil([&] { return card->FindChild("Image")->GetComponent<engine::Image>()->sprite != nullptr; })); // decoded on the picture worker
    // ShownTemplate looks at the slot and two parents above it, not at the layout panel itself, so
    // it finds the portrait copy even while landscape is the layout on display.
    EXPECT_EQ(ShownTemplate(1, 0, false)->Name(), "Img_S_T_T_Block_Prefab");
    ASSERT_TRUE(RunUntil([&] { return Count("UserPoints/addUserActivity.json") == 1; }));
    const auto report = Server().Recorder().Last("UserPoints/addUserActivity.json");
    EXPECT_EQ(report->Field("lesson_id"), "1");
    EXPECT_EQ(report->Field("lessonframe_id"), "101");
    EXPECT_EQ(InLandscape("HeaderL/TitleTextL")->GetComponent<engine::Text>()->text, "Sela! Saying hello");
}

TEST_F(LessonScreenTest, AUnitWhoseStepsAreAllCompleteAsksOnlyForTheUnitScore)
{
    // The constructor has already fetched the moderator's token, so the credentials are replaced
    // first and the token fetched again; in the other order the requests would still run as the
    // moderator.
    StoreDemoCredentials(); // who has done every step of "Greetings"
    FetchToken();
    Open();
    ASSERT_TRUE(RunUntil([&] { return Count("UserPoints/getUnitCompleteScore.json") == 1; }));
    // Ten more frames give a wrongly sent lesson or exercise request the chance to appear before
    // the counts of zero are checked.
    RunFrames(10);
    EXPECT_EQ(Count("Lessons/getLessons.json"), 0);
    EXPECT_EQ(Count("Exercise/GetExercise.json"), 0);
    EXPECT_EQ(Screen().curntLsnIndex, 8);
}

TEST_F(LessonScreenTest, AnEmptyUnitShowsThePopupAndItsOkOpensTheUnitPath)
{
    // "results" is a well-formed but empty array. This case gets a popup, whereas the malformed
    // answers tested further down get none.
    Server().Script("LearningPath/getUnitDetails.json").Json(Answer(json::array()));
    Open();
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->title, WendroMessage::TITLE_APP);
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_FOR_NO_LESSON_OR_EXERCISE);
    ASSERT_TRUE(PressPopup("OK"));
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WC::LESSON_LEARNINGPATH_DETAILS; }));
}

TEST_F(LessonScreenTest, TheStepListLightsTheStepsUpToTheCurrentOneAndScrollsToIt)
{
    // c = 2, n = 5: the first two steps are done.
    Server()
        .Script("LearningPath/getUnitDetails.json")
        .Json(Unit({{"lesson", 1, "True"}, {"exercise", 1, "True"}, {"exercise", 2, "False"}, {"lesson", 2, "False"}, {"exercise", 3, "False"}}));
    Open();
    ASSERT_TRUE(RunUntil([&] { return Count("Exercise/GetExercise.json") == 1; }));
    RunFrames(1); // the rows of the first drawing are gone at the end of its frame
    // The id comes from the third entry, {"exercise", 2, "False"}: the walk passes the two
    // complete steps at index 0 and 1 and stops at index 2.
    EXPECT_EQ(Server().Recorder().Last("Exercise/GetExercise.json")->Field("exercise_id"), "2");
    LessonPlayer& screen = Screen();
    EXPECT_EQ(screen.curntLsnIndex, 2);
    // Which steps are lessons, in the order of the unit answer scripted above; the two must be
    // changed together.
    const bool lessons[] = {true, false, false, true, false};
    for (const bool landscape : {true, false}) {
        SceneObject* content = (landscape ? screen.stepList->unitIndexScrollViewContentL : screen.stepList->unitIndexScrollViewContentP).Get();
        // The row loop indexes children 0 to 4, so the count is asserted first. Rows left over
        // from an earlier drawing would also make it fail.
        ASSERT_EQ(content->ChildCount(), 5u);
        for (int i = 0; i < 5; ++i) {
            SceneObject& row = *content->Child(static_cast<std::size_t>(i));
            // The current step counts as lit along with the finished ones: rows 0, 1 and 2 are
            // lit, 3 and 4 are not.
            const bool lit = i <= 2;
            const LessonStepList& list = *screen.stepList;
            // Kind and state together choose one of four sprites. Row 2, a lit exercise, expects
            // exerciseEnableImg; row 3, an unlit lesson, expects lessionDisableImg.
            const auto& expected = lessons[i] ? (lit ? list.lessionEnableImg : list.lessionDisableImg) : (lit ? list.exerciseEnableImg : list.exerciseDisableImg);
            EXPECT_EQ(row.FindChild("LessonImage")->GetComponent<engine::Image>()->sprite, expected) << "row " << i << (landscape ? " L" : " P");
            const engine::Color rope = row.FindChild("LowerRopeImage")->GetComponent<engine::Image>()->color;
            // Comparing the match with lit checks both directions: rows 0 to 2 must have the
            // reached colour, and rows 3 and 4 must not.
            EXPECT_EQ(rope == LessonStepList::ReachedRopeColor, lit) << "row " << i;
            EXPECT_EQ(row.FindChild("UpperRopeImage")->ActiveSelf(), i != 0) << "row " << i;
        }
        // The landscape list grows in height and the portrait one in width, so the other dimension
        // stays 0.
        EXPECT_EQ(content->Rect().SizeDelta(), landscape ? engine::Vec2(0, 300) : engine::Vec2(350, 0));
    }
    auto bar = [&](const char* path) { return Find(path)->GetComponent<engine::Scrollbar>()->Value(); };
    EXPECT_FLOAT_EQ(bar("Canvas/LandscapePanel/StepListCardL/StepListL/Scrollbar Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(bar("Canvas/PortraitPanel/StepListCardP/StepListP/Scrollbar Horizontal"), 1.0f / 3.0f);
}

TEST_F(LessonScreenTest, ALessonTheServerCountsAsDoneIsPassedOverToTheNextStep)
{
    // The lesson still carries a frame, so showing it by mistake would raise the lesson panel and
    // send a frame report, which the checks below would catch.
    Server().Script("Lessons/getLessons.json").Json(Lesson(json::array({Frame(101, 1, json::array({HtmlBlock("Done before")}))}), json::array(), json::array(), "True"));
    Open();
    ASSERT_TRUE(RunUntilExerciseShown());
    EXPECT_EQ(Server().Recorder().Last("Exercise/GetExercise.json")->Field("exercise_id"), "1");
    EXPECT_EQ(Screen().curntLsnIndex, 1);
    EXPECT_EQ(Count("UserPoints/addUserActivity.json"), 0); // no frame of the lesson was shown
    // An exercise step shows its instruction; it moves on through its answer, not Next.
    EXPECT_EQ(Screen().exerciseInstructionL->text, "Choose the English for the Veyari word.");
    EXPECT_TRUE(Screen().exerciseInstructionP->Owner().ActiveSelf());
    EXPECT_FALSE(InLandscape("lessonDiplayPanelL")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/TopLayerL/NavigationL/NextBtnL")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/TopLayerL/NavigationL/PreviousBtnL")->ActiveSelf());
    EXPECT_EQ(Screen().currentLessonDetailsObject, nullptr);
}

TEST_F(LessonScreenTest, WithoutATokenNothingIsSentAndTheCheckComesAgainEveryTwoSeconds)
{
    // The constructor has fetched a token, so it is dropped here, before Open() runs the first
    // check.
    WC::ACCESS_TOKEN.clear();
    // A back end that does not answer: each renewal fails in transport, and the check comes again.
    Server().Script("users/token.json").Status(503).Always();
    engine::ScopedLogCapture quiet;
    Open();
    // Taken so that the later wait can end at a fixed game time, however many frames RunUntil uses
    // in between.
    const double start = Now();
    // Renewals at 0, 2 and 4 seconds, and no unit request.
    Advance(engine::Seconds(4.5));
    // The third renewal may still be on its way to the server when the 4.5 seconds are over.
    ASSERT_TRUE(RunUntil([&] { return Count("users/token.json") == 3; }));
    // Ends at 5.9 seconds, just before the check due at 6. If RunUntil has brought the clock to
    // 4.7, this advances 1.2 seconds more.
    Advance(engine::Seconds(5.9 - (Now() - start)));
    RunFrames(3);
    EXPECT_EQ(Count("users/token.json"), 3);
    EXPECT_EQ(Count("LearningPath/getUnitDetails.json"), 0);
    EXPECT_EQ(Count("Lessons/getLessons.json"), 0);

    // Once a renewal gives a token, the next check sends the unit request.
    Server().ClearScripts();
    ASSERT_TRUE(RunUntil([&] { return !WC::ACCESS_TOKEN.empty(); }));
    // One whole interval, so the next check falls within it and finds the token.
    Advance(engine::Seconds(2));
    ASSERT_TRUE(RunUntil([&] { return Count("LearningPath/getUnitDetails.json") == 1; }));
}

TEST_F(LessonScreenTest, ARefusedLessonRequestIsRepeatedWithTheNewTokenButARefusedFrameReportIsNot)
{
    const std::string oldToken = WC::ACCESS_TOKEN;
    // Without Always() the refusal holds for a single request, so the repeated one is answered
    // normally.
    Server().Script("Lessons/getLessons.json").RejectToken();
    Server().Script("UserPoints/addUserActivity.json").RejectToken();
    Open();
    // The count shows only that the server received the renewal; the second condition waits until
    // the new token is stored.
    ASSERT_TRUE(RunUntil([&] { return Count("users/token.json") == 1 && !WC::ACCESS_TOKEN.empty(); }));
    EXPECT_EQ(Count("Lessons/getLessons.json"), 1);
    Advance(engine::Seconds(2));
    ASSERT_TRUE(RunUntilLessonShown());
    EXPECT_EQ(Count("Lessons/getLessons.json"), 2);
    // This and the comparison with oldToken belong together: the repeat carried the current token,
    // and the current token is not the refused one.
    EXPECT_EQ(Server().Recorder().Last("Lessons/getLessons.json")->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    EXPECT_NE(WC::ACCESS_TOKEN, oldToken);

    // The frame report of frame 0 is refused: the token is renewed, the report not repeated.
    ASSERT_TRUE(RunUntil([&] { return Count("users/token.json") == 2; }));
    // Longer than two of the two-second intervals, so a repeated report would have been sent by
    // now.
    Advance(engine::Seconds(5));
    EXPECT_EQ(Count("UserPoints/addUserActivity.json"), 1);
    EXPECT_EQ(Count("Lessons/getLessons.json"), 2);
}

TEST_F(LessonScreenTest, WithoutNetworkOneAlertAndNothingSent)
{
    SetNetworkDown(true);
    Open();
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_NO_NETWORK);
    ASSERT_TRUE(PressPopup("OK"));
    // Several check intervals pass, so a check that alerted again would put up a second popup.
    Advance(engine::Seconds(5));
    EXPECT_FALSE(TopPopup().has_value());
    EXPECT_EQ(Count("LearningPath/getUnitDetails.json"), 0);
}

// Unit answers that leave nothing to show: the screen waits, and its back control still works.
TEST_F(LessonScreenTest, AUnitAnswerThatGivesNoStepToShowLeavesTheBackControlWorking)
{
    // In the last case an open lesson follows the "quiz" step. No lesson request is expected, so
    // the walk stops at the first open step even when it cannot show it.
    const json cases[] = {
        Answer({{"lesson_id", "1"}}),                                                // "results" not an array
        Answer(json::array({{{"lesson_id", "1"}, {"flowType", "lesson"}}})),         // a step without "complete"
        Unit({{"lesson", 1, "True"}, {"quiz", 9, "False"}, {"lesson", 2, "False"}}), // an open step of another flow
    };
    for (const json& answer : cases) {
        Server().Recorder().Clear();
        Server().Script("LearningPath/getUnitDetails.json").Json(answer);
        Open();
        // The answer is in once the loading panel is down.
        ASSERT_TRUE(RunUntil([&] { return Count("LearningPath/getUnitDetails.json") == 1 && !Find("Canvas/LoadingPanel")->ActiveSelf(); })) << answer.dump();
        RunFrames(20);
        EXPECT_FALSE(TopPopup().has_value()) << answer.dump();
        // Counts cannot be negative, so a sum of 0 means that neither endpoint was called.
        EXPECT_EQ(Count("Lessons/getLessons.json") + Count("Exercise/GetExercise.json"), 0) << answer.dump();
        // Leaving also takes the app to another scene, so the next case opens the lesson screen
        // from there.
        ASSERT_TRUE(Tap("Canvas/LandscapePanel/HeaderL/BackBtnL"));
        ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WC::LESSON_LEARNINGPATH_DETAILS; })) << answer.dump();
    }
}

class PreloadTest : public LessonScreenTest {
protected:
    // A lesson of one frame showing two cards, with the asset lists given.
    json TwoCards(json images, json sounds)
    {
        // The flags leave out "a", so the cards ask for no sound; sounds enter these tests only
        // through the asset list.
        json blocks = json::array({CardBlock(Card(1, "sela", "sela", "hello"), "ive"), CardBlock(Card(2, "vunai", "vunai", "friend"), "ive")});
        return Lesson(json::array({Frame(101, 2, blocks)}), std::move(images), std::move(sounds));
    }
    // Runs until the lesson answer has arrived; whether the frame showed in the same frame.
    bool ShownWithTheAnswer()
    {
        // Sampled on each pass before the arrival test, so the value kept is that of the first
        // pass on which the answer is in. A timeout also returns false.
        bool shown = false;
        if (!RunUntil([&] {
                shown = InLandscape("lessonDiplayPanelL")->ActiveSelf();
                return Count("Lessons/getLessons.json") == 1 && Screen().currentLessonDetailsObject != nullptr;
            }))
            return false;
        return shown;
    }
};

TEST_F(PreloadTest, ALessonWithNothingToFetchShowsWithItsAnswer)
{
    Server().Script("Lessons/getLessons.json").Json(TwoCards(json::array(), json::array()));
    Open();
    EXPECT_TRUE(ShownWithTheAnswer());
}

TEST_F(PreloadTest, ALessonWhoseFilesAreAllCachedShowsDuringTheDownloadLoop)
{
    const std::vector<std::string> files = {"img/card-sela.png", "img/card-vunai.png", "audio/card-sela.ogg"};
    // The text is not a real picture or sound. The preload needs only a file at the address's
    // cache path, so this must be written before Open().
    for (const std::string& file : files)
        ASSERT_TRUE(engine::Files::AtomicWrite(*UserMediaCache::PathFor(Media(file)), std::string("cached")));
    // Braces around plain strings build a json array, which is the form the asset lists take.
    Server().Script("Lessons/getLessons.json").Json(TwoCards({Media(files[0]), Media(files[1])}, {Media(files[2])}));
    Open();
    EXPECT_TRUE(ShownWithTheAnswer());
    EXPECT_EQ(Count("/backend/img/card-sela.png") + Count("/backend/img/card-vunai.png") + Count("/backend/audio/card-sela.ogg"), 0);
}

TEST_F(PreloadTest, AFailedDownloadStillCountsAndTheFrameShowsWithoutThatPicture)
{
    Server().Script("/backend/img/card-vunai.png").Status(404);
    Server().Script("Lessons/getLessons.json").Json(TwoCards({Media("img/card-sela.png"), Media("img/card-vunai.png")}, json::array()));
    engine::ScopedLogCapture quiet;
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    EXPECT_FALSE(UserMediaCache::IsCached(Media("img/card-vunai.png")));
    EXPECT_TRUE(UserMediaCache::IsCached(Media("img/card-sela.png")));
    // Back at 0 once the frame shows, so the count is no record of how many files were loaded.
    EXPECT_EQ(Screen().assetDownloadCount, 0);
}

TEST_F(PreloadTest, AnAddressListedTwiceIsFetchedOnceAndCountedTwice)
{
    Server().Script("/backend/img/card-sela.png").Delay(std::chrono::milliseconds(100));
    Server().Script("Lessons/getLessons.json").Json(TwoCards({Media("img/card-sela.png"), Media("img/card-sela.png")}, json::array()));
    Open();
    // The full count can be seen only between the last file being counted and the frame showing,
    // when it returns to 0; the hidden panel checked next confirms that moment.
    ASSERT_TRUE(RunUntil([&] { return Screen().assetDownloadCount == 2; }));
    EXPECT_FALSE(InLandscape("lessonDiplayPanelL")->ActiveSelf());
    ASSERT_TRUE(RunUntilLessonShown());
    EXPECT_EQ(Screen().assetDownloadCount, 0);
    EXPECT_EQ(Count("/backend/img/card-sela.png"), 1);
}

TEST_F(LessonScreenTest, BothLayoutsShowTheFrameAndTheTurnShowsTheOther)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    EXPECT_TRUE(Find("Canvas/LandscapePanel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/PortraitPanel")->ActiveSelf());
    // Taller than wide, which selects the portrait layout; the second that follows gives the
    // screen time to turn.
    SetScreen(720, 1280);
    Advance(engine::Seconds(1));
    EXPECT_FALSE(Find("Canvas/LandscapePanel")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/PortraitPanel")->ActiveSelf());
    // ShownTemplate ignores the state of the layout panel, so ActiveInHierarchy is needed to prove
    // that the portrait copy is now really visible.
    EXPECT_TRUE(ShownTemplate(1, 0, false)->ActiveInHierarchy());
    // Both copies of Next page the lesson.
    ASSERT_TRUE(Tap("Canvas/TopLayerP/NavigationP/NextBtnP"));
    // The frame index is shared by both layouts, so the portrait button moves the same lesson from
    // frame 0 to 1.
    EXPECT_EQ(Screen().currentLessonFrameIndex, 1);
}

} // namespace
