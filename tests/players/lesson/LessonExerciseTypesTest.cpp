// Match the pair, anagram and both fill-in variants played in the lesson
// screen against the devserver's course: each tap judged and reported to the
// server, whose verdict brings the popup; its Next goes on in the question
// or to the next frame. Pictures of each in both shapes are left in the
// test's build folder (lesson-*.png) to be looked at.
#include <gtest/gtest.h>

#include <tuple>

#include <filesystem>

#include "engine/core/Utf8.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/AnagramExercise.h"
#include "exercises/FillInBlanksChips.h"
#include "exercises/FillInBlanksTyping.h"
#include "exercises/LetterButton.h"
#include "exercises/MatchPairExercise.h"
#include "foundation/ScreenShape.h"
#include "tests/players/lesson/LessonScreen.h"
#include "widgets/BlankPos.h"
#include "widgets/CustomTextInputHelper.h"
#include "widgets/KeyboardController.h"
#include "widgets/UIKeyboard.h"

namespace {

using namespace lesson_test;
using engine::SceneObject;
using engine::Vec2;

class LessonExerciseTypesTest : public ::testing::Test, public LessonScreen {
protected:
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    // Opens the screen on a unit of the one exercise step `id` (not done yet)
    // and waits until its first frame shows.
    void OpenOn(int id)
    {
        Server().Script("LearningPath/getUnitDetails.json").Json(Unit({{"exercise", id, "False"}}));
        Open();
        ASSERT_TRUE(RunUntilExerciseShown());
        RunFrames(1);
    }
    // The device turns; the layout follows at the screen's next look.
    void Turn(bool wide)
    {
        SetScreen(wide ? 1280 : 720, wide ? 720 : 1280);
        SetOrientation(wide ? engine::DeviceOrientation::LandscapeLeft : engine::DeviceOrientation::Portrait);
        Advance(engine::Seconds(1));
    }
    bool Wide() const { return ScreenShape::IsWide(); }

    // The answer reports the server has received, "right 1 1,3" each.
    std::vector<std::string> Reports()
    {
        std::vector<std::string> reports;
        for (const auto& request : Server().Recorder().To("UserPoints/addUserActivity.json"))
            if (request.Field("answar_type"))
                reports.push_back(
                    *request.Field("answar_type") + " " + request.Field("card_id").value_or("") + " " + request.Field("experiencecard_ids").value_or(""));
        return reports;
    }
    // Runs until the verdict's popup shows, then taps its Next in the layout on screen.
    [[nodiscard]] bool NextAfterVerdict()
    {
        SceneObject* popup = (Wide() ? Screen().singleExercisePointPopUpL : Screen().singleExercisePointPopUpP).Get();
        if (!RunUntil([&] { return popup->ActiveInHierarchy(); }))
            return false;
        const bool tapped = Tap(*popup->FindChild("NextFrameButton"));
        RunFrames(1);
        return tapped;
    }

    MatchPairExercise& Pairs() { return *Screen().GetComponent<MatchPairExercise>(); }
    FillInBlanksTyping& Typing() { return *Screen().GetComponent<FillInBlanksTyping>(); }
    FillInBlanksChips& Chips() { return *Screen().GetComponent<FillInBlanksChips>(); }

    // The letter buttons of the grid on screen (those of an earlier build go
    // at the end of their frame).
    std::vector<SceneObject*> Letters()
    {
        std::vector<SceneObject*> letters;
        SceneObject& content = *(Wide() ? Screen().letterBtnScrollViewContentL : Screen().letterBtnScrollViewContentP);
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (!content.Child(i)->IsDestroyPending())
                letters.push_back(content.Child(i));
        return letters;
    }
    // Taps the letters of `word` in the grid on screen, each the first open button of its letter.
    void Spell(std::string_view word)
    {
        for (std::size_t at = 0; at < word.size();) {
            const std::size_t next = engine::Utf8Next(word, at);
            const std::string_view letter = word.substr(at, next - at);
            at = next;
            SceneObject* open = nullptr;
            for (SceneObject* button : Letters())
                if (!open && button->GetComponent<LetterButton>()->letter == letter && button->GetComponent<engine::Button>()->Interactable())
                    open = button;
            ASSERT_TRUE(open && Tap(*open)) << "no open letter \"" << letter << "\"";
        }
    }
    [[nodiscard]] bool SubmitAnagram() { return Tap(*(Wide() ? Screen().anagramPanelL : Screen().anagramPanelP)->Child(2)->FindChild("SubmitBtn")); }
    // Taps the lower-case keys of `text` on the Veyari keyboard.
    void TypeKeys(std::string_view text)
    {
        SceneObject& lower = *Typing().keyboardObj->Find("KeyPanel/Lower");
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t next = engine::Utf8Next(text, at);
            SceneObject* key = lower.FindDescendant(text.substr(at, next - at));
            ASSERT_TRUE(key && Tap(*key)) << text.substr(at, next - at);
            at = next;
        }
    }
    SceneObject& Response(int i) { return *(Wide() ? Pairs().responseObjList_ForMatchPairL : Pairs().responseObjList_ForMatchPairP).at(i); }
};

// Greetings' seven pairs in the lesson: six shown; a wrong pick for prompt 0,
// its popup, then prompt 1 focused; the device turns and the portrait column
// goes on; the free-form prompt reports no card id; after the last popup the
// set (with its wrong answer) is played again.
TEST_F(LessonExerciseTypesTest, MatchThePairPromptByPrompt)
{
    OpenOn(3);
    ASSERT_EQ(Pairs().promtObjList_ForMatchPairL.size(), 6u);
    ASSERT_TRUE(Tap(Response(0)));
    ASSERT_TRUE(NextAfterVerdict());
    EXPECT_EQ(Pairs().selectedPromtCard_ForMatchPair->cardId, "2");
    EXPECT_EQ(Screen().incorrectPromptCardList.size(), 1u);
    Turn(false);
    const int right[] = {1, 4, 2, 0, 5, 3};
    for (int i = 1; i < 6; ++i) {
        ASSERT_TRUE(Tap(Response(right[i]))) << i;
        ASSERT_TRUE(NextAfterVerdict()) << i;
    }
    EXPECT_EQ(Reports(), (std::vector<std::string> {"wrong 1 1,3", "right 2 2", "right  7", "right 3 3", "right 4 4", "right 5 5"}));
    EXPECT_TRUE(RunUntil([&] { return Server().Recorder().Count("Exercise/GetExercise.json") == 2; })) << "the set is played again";
}

// A pair matched while the back end does not take the answer (its transfer
// fails, or its token is refused) is not used up: once the back end answers,
// the same prompt takes its answer again, and the server never hears of it as
// wrong (a tap on another response would have reported the prompt wrong).
TEST_F(LessonExerciseTypesTest, APairWhoseAnswerWasNotTakenIsMatchedAgain)
{
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the token refused" : "the transfer failed");
        OpenOn(3);
        if (refused)
            Server().Script("UserPoints/addUserActivity.json").RejectToken();
        else
            Server().Script("UserPoints/addUserActivity.json").Status(503);
        ASSERT_TRUE(Tap(Response(1)));
        if (refused) {
            ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 1 && !WendroConstants::ACCESS_TOKEN.empty(); }));
        } else {
            ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
            EXPECT_TRUE(TopPopup()->message.starts_with("Something went wrong, please try again.: ")) << TopPopup()->message;
            ASSERT_TRUE(engine::Popups::Press("OK"));
        }
        EXPECT_TRUE(Response(1).GetComponent<engine::Button>()->Interactable());
        EXPECT_TRUE(Pairs().promtObjList_ForMatchPairL.at(0)->GetComponent<engine::Button>()->Interactable());
        EXPECT_EQ(Pairs().selectedPromtCard_ForMatchPair->cardId, "1") << "the prompt stays focused";
        ASSERT_TRUE(Tap(Response(1)));
        ASSERT_TRUE(NextAfterVerdict());
        EXPECT_EQ(Reports(), (std::vector<std::string> {"right 1 1", "right 1 1"}));
        EXPECT_FALSE(Response(1).GetComponent<engine::Button>()->Interactable()) << "taken this time";
        EXPECT_EQ(Pairs().selectedPromtCard_ForMatchPair->cardId, "2");
    }
}

// Greetings' Veyari anagrams in the lesson: letters tapped into the answer,
// the last taken back, a wrong answer reported and its popup's Next showing
// the next word; the device turns and the portrait grid spells the last.
TEST_F(LessonExerciseTypesTest, AnagramWordByWord)
{
    OpenOn(4);
    Spell("vun");
    ASSERT_TRUE(Tap((Wide() ? Screen().letterBackspaceBtnL : Screen().letterBackspaceBtnP)->Owner()));
    EXPECT_EQ(Screen().typeTextP->text.Get(), "vu");
    ASSERT_TRUE(SubmitAnagram());
    ASSERT_TRUE(NextAfterVerdict());
    ASSERT_EQ(Screen().currentExerciseFrameIndex, 1);
    Spell("ō'ra");
    ASSERT_TRUE(SubmitAnagram());
    ASSERT_TRUE(NextAfterVerdict());
    Turn(false);
    Spell("tavu ren");
    ASSERT_TRUE(SubmitAnagram());
    ASSERT_TRUE(NextAfterVerdict());
    EXPECT_EQ(Reports(), (std::vector<std::string> {"wrong 2 2", "right 8 8", "right 3 3"}));
    EXPECT_TRUE(RunUntil([&] { return Server().Recorder().Count("Exercise/GetExercise.json") == 2; })) << "the set is played again";
}

// Greetings' typed blanks: a blank's tap opens the Veyari keyboard, whose
// keys type into both copies of the blank; Submit (above the keyboard)
// reports, and the popup's Next shows the next question.
TEST_F(LessonExerciseTypesTest, FillInByTypingOnTheVeyariKeyboard)
{
    OpenOn(6);
    FillInBlanksTyping& typing = Typing();
    ASSERT_EQ(typing.customTextInputObjListL.size(), 2u);
    ASSERT_TRUE(Tap(*typing.customTextInputObjListL[0]));
    ASSERT_TRUE(typing.keyboardObj->ActiveSelf());
    TypeKeys("ren");
    ASSERT_TRUE(Tap(*typing.customTextInputObjListL[1]));
    TypeKeys("vunai");
    EXPECT_EQ(typing.customTextInputObjListP[1]->GetComponent<CustomTextInputHelper>()->inputText->text.Get(), "vunai");
    ASSERT_TRUE(Tap(*Screen().fill_in_blank_Typing_Panel_L->Child(2)->FindChild("SubmitBtn")));
    ASSERT_TRUE(NextAfterVerdict());
    ASSERT_EQ(Screen().currentExerciseFrameIndex, 1);
    EXPECT_TRUE(typing.keyboardObj->ActiveSelf()) << "Submit only checks";
    ASSERT_EQ(typing.customTextInputObjListL.size(), 1u) << "Vunai, [ō'ra] sela!";
    ASSERT_TRUE(Tap(*Screen().fill_in_blank_Typing_Panel_L->Child(2)->FindChild("SubmitBtn")));
    EXPECT_TRUE(RunUntil([&] { return Reports().size() == 2; }));
    EXPECT_EQ(Reports(), (std::vector<std::string> {"right 3 3", "wrong 8 8"}));
}

// With a verdict's Next bar shown, no answer control of the course's
// exercises (one of each type) lies under it, in either shape and at the
// usual window sizes.
TEST_F(LessonExerciseTypesTest, TheNextBarCoversNoAnswerOfAnyTypeInEitherShape)
{
    for (const auto& [width, height] : {std::pair {960, 540}, {1280, 720}, {540, 960}, {720, 1280}}) {
        SetScreen(width, height);
        for (int exercise = 1; exercise <= 7; ++exercise) {
            OpenOn(exercise);
            const bool wide = width > height;
            SceneObject& next = *(wide ? Screen().NextFrameBtnObjL : Screen().NextFrameBtnObjP);
            next.Parent()->SetActive(true);
            RunFrames(1);
            const engine::Rect bar = engine::WorldFrame::Of(*next.Parent()).rect;
            SceneObject& area = *(wide ? Screen().exerciseDiplayPanelL : Screen().exerciseDiplayPanelP);
            EXPECT_EQ(testing_support::ButtonsMeeting(area, bar), std::vector<std::string> {}) << width << "x" << height << ", exercise " << exercise;
        }
    }
}

// A wrong typed answer's popup is over the keyboard still open: a tap on a
// key, and the desktop's keys, type nothing into the blank behind it; the
// popup's Next is the one way on.
TEST_F(LessonExerciseTypesTest, TheKeyboardUnderAnAnswersPopupTypesNothing)
{
    OpenOn(6);
    FillInBlanksTyping& typing = Typing();
    ASSERT_TRUE(Tap(*typing.customTextInputObjListL[0]));
    TypeKeys("ren");
    ASSERT_TRUE(Tap(*typing.customTextInputObjListL[1]));
    TypeKeys("vunia");
    ASSERT_TRUE(Tap(*Screen().fill_in_blank_Typing_Panel_L->Child(2)->FindChild("SubmitBtn")));
    SceneObject* popup = Screen().singleExercisePointPopUpL.Get();
    ASSERT_TRUE(RunUntil([&] { return popup->ActiveInHierarchy(); }));
    ASSERT_TRUE(typing.keyboardObj->ActiveInHierarchy());
    const engine::Text& blank = *typing.customTextInputObjListL[1]->GetComponent<CustomTextInputHelper>()->inputText;
    SceneObject* x = Typing().keyboardObj->Find("KeyPanel/Lower")->FindDescendant("x");
    ASSERT_TRUE(x);
    EXPECT_FALSE(engine::EventSystem::IsReachable(*x));
    TapAt(engine::WorldFrame::Of(*x).rect.Center());
    TypeText("xx");
    PressKey(engine::KeyCode::Backspace);
    EXPECT_EQ(blank.text.Get(), "vunia");
    EXPECT_TRUE(engine::EventSystem::IsReachable(*popup->FindChild("NextFrameButton")));
    // Its overlay dims the whole screen, the Next bar's strip and the step list too.
    const engine::Rect dim = engine::WorldFrame::Of(*popup->Parent()).rect;
    const engine::Rect whole = engine::WorldFrame::Of(*Find("Canvas")).rect;
    EXPECT_EQ(std::make_tuple(dim.x, dim.y, dim.width, dim.height), std::make_tuple(whole.x, whole.y, whole.width, whole.height));
}

// Greetings' word chips: each tapped chip takes the first empty blank in both
// layouts; Submit reports and the popup's Next shows the next sentence.
TEST_F(LessonExerciseTypesTest, FillInByChips)
{
    OpenOn(5);
    FillInBlanksChips& chips = Chips();
    ASSERT_EQ(chips.drag_drop_ObjList_L.size(), 3u);
    ASSERT_TRUE(Tap(*chips.drag_drop_ObjList_L[1])); // vunai into blank 1
    ASSERT_TRUE(Tap(*chips.drag_drop_ObjList_L[1])); // and home again
    ASSERT_TRUE(Tap(*chips.drag_drop_ObjList_L[0]));
    ASSERT_TRUE(Tap(*chips.drag_drop_ObjList_L[1]));
    ASSERT_TRUE(Tap(*Screen().fill_in_blank_MCQ_L->Child(2)->FindChild("SubmitBtn")));
    ASSERT_TRUE(NextAfterVerdict());
    EXPECT_EQ(Screen().currentExerciseFrameIndex, 1);
    EXPECT_EQ(Reports(), (std::vector<std::string> {"right 1 1"}));
}

// The four types in the lesson screen, drawn off-screen in both shapes: a
// match the pair with one pair matched and prompt 1 focused, an anagram with
// three letters picked, a typed blank with the keyboard open, a chip placed.
class LessonExerciseTypesPictureTest : public LessonExerciseTypesTest, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override
    {
        const Vec2 size = GetParam();
        SetScreen(static_cast<int>(size.x), static_cast<int>(size.y));
        target = std::make_unique<engine::OffscreenTarget>(static_cast<int>(size.x), static_cast<int>(size.y));
        ASSERT_TRUE(*target);
    }
    // Draws the screen as it stands and keeps the picture; how many graphics it drew.
    int Shoot(const std::string& what)
    {
        RunFrames(2);
        target->Render();
        const auto file = std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / ("lesson-" + what + "-" + (Wide() ? "landscape" : "portrait") + ".png");
        EXPECT_TRUE(target->SavePng(file)) << file;
        return target->Renderer().DrawnGraphics();
    }

    std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_P(LessonExerciseTypesPictureTest, MatchThePairWithOnePairMatched)
{
    OpenOn(3);
    ASSERT_TRUE(Tap(Response(1)));
    ASSERT_TRUE(NextAfterVerdict());
    EXPECT_GT(Shoot("match-the-pair"), 20);
}

TEST_P(LessonExerciseTypesPictureTest, AnagramWithThreeLettersPicked)
{
    OpenOn(4);
    Spell("vun");
    EXPECT_GT(Shoot("anagram"), 15);
}

TEST_P(LessonExerciseTypesPictureTest, TypedBlankWithTheKeyboardOpen)
{
    OpenOn(6);
    ASSERT_TRUE(Tap(*(Wide() ? Typing().customTextInputObjListL : Typing().customTextInputObjListP)[0]));
    TypeKeys("re");
    EXPECT_GT(Shoot("fill-in-typing"), 40);
}

TEST_P(LessonExerciseTypesPictureTest, ChipPlaced)
{
    OpenOn(5);
    ASSERT_TRUE(Tap(*(Wide() ? Chips().drag_drop_ObjList_L : Chips().drag_drop_ObjList_P)[0]));
    EXPECT_GT(Shoot("fill-in-chips"), 15);
}

// Every chip placed, in every chips question of the course, covers no letter
// of its sentence and no other chip, in both layouts (measured with the real
// fonts): each gap makes room for the chip in it.
TEST_P(LessonExerciseTypesPictureTest, PlacedChipsCoverNoLetterAndNoOtherChip)
{
    // Greetings' sentences (unit 1), and At home's (unit 2).
    for (const auto& [exercise, unit] : {std::pair {5, 1}, {11, 2}}) {
        Choose(1, 1, unit);
        OpenOn(exercise);
        const std::size_t questions = Screen().currentExerciseDetailsObject->exerciseFrameList.size();
        for (std::size_t question = 0; question < questions; ++question) {
            FillInBlanksChips& chips = Chips();
            // Every chip at home in turn, into the first empty blank while there is one.
            for (const auto& chip : Wide() ? chips.drag_drop_ObjList_L : chips.drag_drop_ObjList_P)
                ASSERT_TRUE(Tap(*chip));
            RunFrames(2);
            for (bool landscape : {true, false}) {
                std::vector<engine::Rect> placed, letters;
                for (const auto& block : landscape ? chips.blankBlockObj_ForFillInBlank_MCQ_ListL : chips.blankBlockObj_ForFillInBlank_MCQ_ListP)
                    if (SceneObject* chip = block->Child(0))
                        placed.push_back(engine::WorldFrame::Of(*chip).rect);
                for (const auto& line : landscape ? std::vector {chips.letterContainerL1, chips.letterContainerL2, chips.letterContainerL3}
                                                  : std::vector {chips.letterContainerP1, chips.letterContainerP2, chips.letterContainerP3})
                    for (std::size_t i = 0; i < line->ChildCount(); ++i)
                        if (const SceneObject* glyph = line->Child(i); !glyph->GetComponent<BlankPos>() && glyph->GetComponent<engine::Text>()->text.Get() != " ")
                            letters.push_back(engine::WorldFrame::Of(*glyph).rect);
                const auto& blanks = landscape ? chips.blankBlockObj_ForFillInBlank_MCQ_ListL : chips.blankBlockObj_ForFillInBlank_MCQ_ListP;
                EXPECT_EQ(placed.size(), std::min(blanks.size(), chips.drag_drop_ObjList_L.size())) << "every blank filled that can be";
                const std::string where = "exercise " + std::to_string(exercise) + " question " + std::to_string(question) + (landscape ? " L" : " P");
                for (std::size_t c = 0; c < placed.size(); ++c) {
                    for (const engine::Rect& letter : letters)
                        EXPECT_FALSE(placed[c].Meets(letter)) << where << ": chip " << c;
                    for (std::size_t other = c + 1; other < placed.size(); ++other)
                        EXPECT_FALSE(placed[c].Meets(placed[other])) << where << ": chips " << c << " and " << other;
                }
            }
            if (question + 1 < questions) {
                ASSERT_TRUE(Tap(*(Wide() ? Screen().fill_in_blank_MCQ_L : Screen().fill_in_blank_MCQ_P)->Child(2)->FindChild("SubmitBtn")));
                ASSERT_TRUE(NextAfterVerdict());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LessonExerciseTypesPictureTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
