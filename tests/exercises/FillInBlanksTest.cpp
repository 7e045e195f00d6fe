/*
 * Checks the fill-in-the-blanks exercise from its bracketed text to the answer report: first the
 * notation and the folding of apostrophes, then the variant typed on the on-screen keyboard, then
 * the one answered with movable chips. A scene test calls OpenBuilt, which sets the canvas and the
 * host that the other helpers dereference, then Show with a card made by Frame. It drives the
 * keyboard, the chips and the Submit button, and reads the result from the two players on the
 * canvas and from the host's reports. Both players fill a landscape and a portrait layout at once,
 * and many checks make sure that the two stay alike.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "exercises/BlankNotation.h"
#include "exercises/ExerciseRows.h"
#include "exercises/FillInBlanksChips.h"
#include "exercises/FillInBlanksExercise.h"
#include "exercises/FillInBlanksTyping.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/ScreenShape.h"
#include "foundation/WendroConstants.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/Harness.h"
#include "widgets/BlankPos.h"
#include "widgets/CustomTextInputHelper.h"
#include "widgets/DragDropScript.h"
#include "widgets/KeyboardController.h"
#include "widgets/UIKeyboard.h"

using namespace engine;
using Report = TestExerciseHost::Report;

namespace {

// A pair of brackets becomes "_" and the number of characters inside, counted as characters and
// not bytes, so "[Ō'ra]" gives "_4". In the glyphs a blank counts as one, however many digits its
// length has: "I _2 here" is two letters, one blank and five more letters, 8 in all.
TEST(BlankNotationTest, TheNotationTextAndItsGlyphs)
{
    struct Case {
        std::string text, notation;
        std::vector<int> blanks; // the lengths, in reading order
        std::size_t glyphs;
    };
    const std::vector<Case> cases {
        {"I [am] here", "I _2 here", {2}, 8},
        {"[]", "_0", {0}, 1},
        {"Tavu [ren], [vunai].", "Tavu _3, _5.", {3, 5}, 10},
        {"[abcdefghijkl]", "_12", {12}, 1},
        {"no brackets", "no brackets", {}, 11},
        {"[Ō'ra] sela!", "_4 sela!", {4}, 7},
        {"[ab]5", "_25", {2}, 2},                              // the digit after a blank stays a letter
        {"a_b [c]", "a_b _1", {1}, 5},                         // a "_" of the text is a letter
        {"] [x] [", "] _1 [", {1}, 5},                         // unpaired brackets stay letters
        {"[a[b]c]", "_3c]", {3}, 3},                           // a "[" pairs with the first "]" after it
        {"[" + std::string(120, 'x') + "]", "_120", {120}, 1}, // a blank of any length
        {"", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BlankNotation n = BlankNotation::Of(c.text);
        EXPECT_EQ(n.Text(), c.notation);
        // The exercise's own conversion must give the same text as the notation class, so one
        // table covers both.
        EXPECT_EQ(FillInBlanksExercise::BlankCharacterFormationForTyping(c.text), c.notation);
        EXPECT_EQ(n.Glyphs().size(), c.glyphs);
        std::vector<int> lengths;
        // The lengths come from the glyphs because the text alone is ambiguous: "_25" could be a
        // blank of 25 or a blank of 2 before the letter "5".
        for (const BlankGlyph& g : n.Glyphs())
            if (g.kind == BlankGlyph::Kind::Blank)
                lengths.push_back(g.length);
        EXPECT_EQ(lengths, c.blanks);
        EXPECT_EQ(n.BlankCount(), static_cast<int>(c.blanks.size()));
    }
    EXPECT_EQ(FillInBlanksExercise::ConvertToBlankDash(4), "____");
    EXPECT_EQ(FillInBlanksExercise::ConvertToBlankDash(0), "");
    // Zero and negative lengths give an empty string, so a caller need not check the range first.
    EXPECT_EQ(FillInBlanksExercise::ConvertToBlankDash(-3), "");
}

TEST(BlankNotationTest, ApostrophesAreFoldedBeforeTheComparison)
{
    struct Case {
        const char* typed;
        bool right;
    };
    for (const Case& c : {Case {"don't", true}, Case {"don’t", true}, Case {"don`t", true}, Case {"donʼt", true}, Case {"Don't", false},
             Case {"don't ", false}, Case {"dont", false}}) {
        SCOPED_TRACE(c.typed);
        // Both sides are folded and then compared exactly, so case, a trailing space and a missing
        // apostrophe still make the answer wrong.
        EXPECT_EQ(FillInBlanksExercise::replaceAmbiguous(c.typed) == FillInBlanksExercise::replaceAmbiguous("don't"), c.right);
    }
    // Four apostrophe-like characters become the plain one, while another multi-byte letter passes
    // through unchanged.
    EXPECT_EQ(FillInBlanksExercise::replaceAmbiguous("`'ʼ’ā"), "''''ā");
}

// Makes a frame with the single card "31" and one option for each pair of name and position.
// Positions count the blanks from 1, and a chip that belongs to no blank gets 0. There is no
// separate response card, so the reports name "31" twice.
std::shared_ptr<const ExerciseFrameObject> Frame(std::string variant, std::string text, std::vector<std::pair<std::string, int>> options,
    OptionalText kind = std::string("card"), OptionalText responseCodes = {})
{
    auto card = std::make_shared<CardObj>();
    card->cardId = "31";
    card->cardType = std::move(kind);
    card->veyariText = "Tavu";
    card->englishText = "Bread";
    // This prompt list has no sound code, so a play recorded in these tests comes from an answer
    // and not from showing the question.
    card->prompt_preview_option = "e";
    card->responce_preview_option = std::move(responseCodes);
    card->soundPath = "tavu.mp3";
    card->fill_in_the_blank_type = std::move(variant);
    card->text_option = std::move(text);
    auto frame = std::make_shared<ExerciseFrameObject>();
    frame->questionCardObj = card;
    for (auto& [name, position] : options) {
        auto option = std::make_shared<FillInBlankOptionObj>();
        option->option_name = name;
        option->position = position;
        frame->fillInBlankOptionList.push_back(option);
    }
    return frame;
}

// The exercise host of the tests on a scene of the lesson's name (or the
// review's), with the fill-in parts and the keyboard.
class FillInBlanksTest : public ::testing::Test, public testing_support::Harness {
protected:
    // Also runs when an assertion has ended the test early, so no scene is left over for the next
    // test.
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    // Builds after the host's options are set (the builders read them).
    void OpenBuilt(ExerciseScreenOptions options = ExerciseScreenOptions::Lesson())
    {
        // The keyboard placement decides whether the scene gets the lesson's or the review's name.
        std::string_view name = options.keyboardPlacement == KeyboardPlacement::Lesson ? WendroConstants::LESSON_LEARNING_SCENE : WendroConstants::REVIEW_EXERCISE_SCENE;
        // The options are captured by copy, since the callback is kept by the scene list and runs
        // when the scene is loaded below. The canvas and the host are set in there.
        Engine().Scenes().AddScene(std::string(name), [this, options](Scene& scene) {
            canvas = &UiBuilder::Canvas(scene);
            auto& h = canvas->AddComponent<TestExerciseHost>();
            h.options = options;
            ExerciseSceneParts::AddComponents(*canvas);
            ExerciseSceneParts::BuildTypePanels(h, UiBuilder::Panels(*canvas), 80);
            host = &h;
        });
        Engine().Scenes().LoadSceneNow(name);
        RunFrames(1);
    }
    void Show(const std::shared_ptr<const ExerciseFrameObject>& frame)
    {
        host->exercise = cards::Exercise("fill_in_the_blanks");
        // Removes what an earlier question of the same test left in the areas. It has to come
        // before the row shows the new one, or the clearing would hit the new question.
        ClearExerciseAreas(*canvas, *host);
        FindExerciseRow("fill_in_the_blanks")->show(*canvas, frame);
        RunFrames(1);
    }
    // Looked up on each call and not stored, because a test may open a second scene with a new
    // canvas.
    FillInBlanksTyping& Typing() { return *canvas->GetComponent<FillInBlanksTyping>(); }
    FillInBlanksChips& Chips() { return *canvas->GetComponent<FillInBlanksChips>(); }
    KeyboardController& Keys() { return *Typing().keyboardObj->GetComponent<KeyboardController>(); }
    // Counts the blanks from 0, while the helper's own index counts from 1: blank 1 here has index
    // 2.
    CustomTextInputHelper& Blank(bool landscape, std::size_t i)
    {
        return *(landscape ? Typing().customTextInputObjListL : Typing().customTextInputObjListP)[i]->GetComponent<CustomTextInputHelper>();
    }
    // Taps the blank in the layout shown and types `text` on the keyboard.
    void TypeInto(std::size_t blank, const std::string& text)
    {
        // The press opens the keyboard and chooses the blank that receives the keys, so it has to
        // come before the first character.
        Blank(ScreenShape::IsWide(), blank).Owner().GetComponent<Button>()->Press();
        for (std::size_t at = 0; at < text.size();) {
            // Moves on by whole UTF-8 characters, since a key delivers one character. "Ō" takes
            // two bytes and "’" three, and cutting inside them would send broken text.
            std::size_t next = Utf8Next(text, at);
            Keys().ReceivedString(*Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>(), text.substr(at, next - at));
            at = next;
        }
    }
    // Takes the button of the landscape layout unless told otherwise. Typed text goes into both
    // layouts, so either button judges the same answers.
    void Submit(bool landscape = true)
    {
        SceneObject* panel = (landscape ? host->fill_in_blank_Typing_Panel_L : host->fill_in_blank_Typing_Panel_P).Get();
        panel->Child(2)->FindChild("SubmitBtn")->GetComponent<Button>()->Press();
    }
    // What each line of a layout's typing area holds: letters as themselves, blanks as "#".
    std::vector<std::string> Lines(bool landscape)
    {
        std::vector<std::string> lines;
        SceneObject* area = (landscape ? Typing().TypingAreaL : Typing().TypingAreaP).Get();
        for (std::size_t i = 0; i < area->ChildCount(); ++i) {
            std::string line;
            SceneObject& l = *area->Child(i);
            // The input component is tested first because a blank has a text of its own, the
            // underscores, which would otherwise be read as letters.
            for (std::size_t j = 0; j < l.ChildCount(); ++j)
                line += l.Child(j)->GetComponent<CustomTextInputHelper>() ? std::string("#") : l.Child(j)->GetComponent<Text>()->text.Get();
            lines.push_back(line);
        }
        return lines;
    }

    // Both point into the loaded scene. After UnloadAll they must not be used until OpenBuilt has
    // set them again.
    SceneObject* canvas = nullptr;
    TestExerciseHost* host = nullptr;
};

TEST_F(FillInBlanksTest, TypedBlanksAreCheckedTogetherAfterApostropheFolding)
{
    OpenBuilt();
    // The card has a plain apostrophe and the test types a curly one, so the answer is right only
    // if both are folded.
    auto frame = Frame("typing", "Tavu [ren], [Ō'ra].", {{"ren", 1}, {"Ō'ra", 2}});
    Show(frame);
    ASSERT_EQ(Typing().customTextInputObjListL.size(), 2u);
    ASSERT_EQ(Typing().customTextInputObjListP.size(), 2u);
    EXPECT_EQ(Blank(true, 0).rightAnswer, "ren");
    EXPECT_EQ(Blank(false, 1).index, 2);
    // The blank for "Ō'ra" is drawn with 4 + 2 = 6 underscores.
    EXPECT_EQ(Blank(true, 1).Owner().GetComponent<Text>()->text.Get(), "______"); // N + 2
    EXPECT_EQ(Lines(true), (std::vector<std::string> {"Tavu #, #."}));
    // Shown whole though the players hid their areas' insides, the stage and the templates too.
    EXPECT_TRUE(Blank(true, 0).Owner().ActiveInHierarchy());
    EXPECT_TRUE(Blank(true, 0).inputText->Owner().ActiveInHierarchy());

    Submit(); // both untouched: their template text (empty) is compared
    TypeInto(0, "ren");
    Submit(); // the second is still wrong
    TypeInto(1, "Ō’ra");
    // The input keeps the curly apostrophe as typed; the folding serves the comparison only.
    EXPECT_EQ(Blank(false, 1).inputText->text.Get(), "Ō’ra"); // typed into both layouts
    Submit();
    Submit(); // every press reports again
    EXPECT_EQ(host->reports, (std::vector<Report> {{false, "31", "31"}, {false, "31", "31"}, {true, "31", "31"}, {true, "31", "31"}}));
    EXPECT_EQ(host->incorrectPromptCardList.size(), 1u); // once, however often it was wrong
    EXPECT_TRUE(Typing().keyboardObj->ActiveSelf());     // Submit only checks

    // In the lesson an id is reported only for a card of the bank.
    host->reports.clear();
    // A text without brackets makes no inputs, so Submit finds nothing to compare and counts the
    // answer as right. The kind "html" leaves both ids empty.
    Show(Frame("typing", "no brackets here", {}, std::string("html"), std::string("l,a")));
    EXPECT_TRUE(Typing().customTextInputObjListL.empty());
    Submit();
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "", ""}}));
    // The plays were not cleared above, so this count also shows that the two right answers to the
    // first card, which has no response list, played nothing.
    ASSERT_EQ(host->plays.size(), 1u); // a right answer with "a" in the response list plays the card
    EXPECT_EQ(host->plays[0].soundPath, "tavu.mp3");
}

TEST_F(FillInBlanksTest, ReturnChecksAndClosesDismissDimsAndTheBlankWithoutAnOptionIsEmpty)
{
    OpenBuilt();
    // The right answer comes from the option and not from the bracketed text: "x" is right for
    // "[a]". The second blank has no option, so it expects an empty text and is right when left
    // untouched.
    Show(Frame("typing", "[a] [b]", {{"x", 1}})); // two blanks, one option
    EXPECT_EQ(Blank(true, 1).rightAnswer, "");
    TypeInto(0, "x");
    Image& card = *Typing().typingPanelL->GetComponent<Image>();
    EXPECT_EQ(card.color->a, 1);
    // The special keys arrive by the same call as letters, under their names. RETURN checks the
    // answers, closes the keyboard and leaves the card fully opaque.
    Keys().ReceivedString(*Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>(), "RETURN");
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "31", "31"}}));
    EXPECT_FALSE(Typing().keyboardObj->ActiveSelf());
    EXPECT_EQ(card.color->a, 1);

    TypeInto(1, "y");
    Keys().ReceivedString(*Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>(), "DISMISS");
    EXPECT_FALSE(Typing().keyboardObj->ActiveSelf());
    // DISMISS closes the keyboard and dims the card to about 0.2, but checks nothing, so the one
    // report from RETURN stays the only one.
    EXPECT_NEAR(card.color->a, 50.0f / 255, 1e-6);
    EXPECT_EQ(host->reports.size(), 1u);
}

TEST_F(FillInBlanksTest, TheWrappedLayoutBreaksLinesAtTwentyAndSizesTheFont)
{
    OpenBuilt();
    Show(Frame("typing", std::string(25, 'a'), {}));
    // One word of 25 letters gives seven lines: an empty one, five with a single letter and a last
    // one with the remaining 20.
    std::vector<std::string> expected {"", "a", "a", "a", "a", "a", std::string(20, 'a')};
    EXPECT_EQ(Lines(true), expected);
    EXPECT_EQ(Lines(false), expected);
    const float lineHeight = Typing().TypingAreaL->Child(0)->Rect().Size().y;
    // The panel grows with its lines: seven line heights plus 40 in landscape and plus 20 in
    // portrait. TypingPanelL and typingPanelL, whose image the dismiss test reads, are two members
    // that differ only in the first letter.
    EXPECT_FLOAT_EQ(Typing().TypingPanelL->Rect().Size().y, lineHeight * 7 + 40);
    EXPECT_FLOAT_EQ(Typing().TypingPanelP->Rect().Size().y, lineHeight * 7 + 20);

    // Shows a text and returns the font size of its first glyph. It skips empty lines because the
    // first line can be empty, as above; 0 means that no glyph was found.
    auto fontOf = [&](const std::string& text) {
        Show(Frame("typing", text, {{"x", 1}}));
        SceneObject& area = *Typing().TypingAreaL;
        for (std::size_t i = 0; i < area.ChildCount(); ++i)
            if (area.Child(i)->ChildCount() > 0)
                return area.Child(i)->Child(0)->GetComponent<Text>()->fontSize.Get();
        return 0;
    };
    // The notation's length decides and not the card text's, which has 29 characters here and 30
    // in the next case. Up to 28 the size is 13, and from 29 on it is 16.
    EXPECT_EQ(fontOf(std::string(26, 'b') + "[c]"), 13); // notation "bb…b_1": 28 characters
    EXPECT_EQ(fontOf(std::string(27, 'b') + "[c]"), 16); // 29
    // The blanks take the same size as the letters around them.
    EXPECT_EQ(Blank(true, 0).Owner().GetComponent<Text>()->fontSize.Get(), 16);
}

TEST_F(FillInBlanksTest, TheLessonPlacesItsPanelsAboveTheKeyboardAndFollowsATurnOnlyWhileOpen)
{
    OpenBuilt();
    SetScreen(720, 1280);
    Find("Canvas/PortraitPanel")->SetActive(true); // as the screen's layout switch would
    RunFrames(1);
    Show(Frame("typing", "I [am] here", {{"am", 1}}));
    Blank(false, 0).Owner().GetComponent<Button>()->Press();
    SceneObject& portrait = *Typing().portraitPanel;
    SceneObject& landscape = *Typing().landscapePanel;
    // Opening the keyboard shrinks the portrait panel and sets its top offset to 0.2 of the screen
    // height, 256 at 1280.
    EXPECT_EQ(portrait.Rect().LocalScale(), (Vec2 {0.75f, 0.65f}));
    EXPECT_FLOAT_EQ(portrait.Rect().OffsetMax().y, 0.2f * 1280);
    EXPECT_TRUE(Typing().PlacementListening());
    // A tap on the portrait blank connects the keyboard with the landscape twin as well, so the
    // typed text survives a turn of the screen.
    EXPECT_EQ(&Keys().TextP->Owner(), &Blank(false, 0).inputText->Owner());
    EXPECT_EQ(&Keys().Text->Owner(), &Blank(true, 0).inputText->Owner());

    SetScreen(1280, 720); // the turn: the keys are scaled first, then the panels placed
    RunFrames(1);
    OrientationAdjust::OnOrientationChanged.Raise();
    EXPECT_NEAR(Typing().keyboardObj->Child(1)->Rect().LocalScale().y, 0.433f, 0.001f);
    // The landscape offsets are fixed shares of the screen height, 489.6 and 72 at 720, scaled by
    // the share of the height that the keys leave.
    const float k = Keys().SpaceLeft() / 720;
    EXPECT_NEAR(landscape.Rect().OffsetMin().y, 0.68f * 720 * k, 0.01f);
    EXPECT_NEAR(landscape.Rect().OffsetMax().y, 0.1f * 720 * k, 0.01f);

    Keys().ReceivedString(*Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>(), "DISMISS");
    EXPECT_FALSE(Typing().PlacementListening());
    // Taken after closing and before the event is raised again, so that any move would come from a
    // placement that still listens.
    Vec2 before = landscape.Rect().LocalPosition();
    OrientationAdjust::OnOrientationChanged.Raise();
    EXPECT_EQ(landscape.Rect().LocalPosition(), before); // closed: no panel moves
}

TEST_F(FillInBlanksTest, TheReviewRaisesItsLandscapePanelOnlyOnA19By9ScreenAndOncePerOpening)
{
    // 2280 by 1080 is exactly 19:9, while 2340 by 1080 is 19.5:9 and must leave the panel where it
    // is.
    for (auto [width, raised] : {std::pair {2280, true}, std::pair {2340, false}}) {
        SCOPED_TRACE(width);
        SetScreen(width, 1080);
        OpenBuilt(ExerciseScreenOptions::Review());
        Show(Frame("typing", "[a] [b]", {{"a", 1}, {"b", 2}}));
        // Flat: no lines, the glyphs (blank, space, blank) in the area itself.
        ASSERT_EQ(Typing().TypingAreaL->ChildCount(), 3u);
        EXPECT_NE(Typing().TypingAreaL->Child(0)->GetComponent<CustomTextInputHelper>(), nullptr);
        EXPECT_EQ(Typing().TypingAreaL->Child(1)->GetComponent<Text>()->text.Get(), " ");
        SceneObject& landscape = *Typing().landscapePanel;
        // Read before the first tap, as the base for both checks. After the second tap the panel
        // has to be at y + 75 and not y + 150.
        const float y = landscape.Rect().LocalPosition().y;
        Blank(true, 0).Owner().GetComponent<Button>()->Press();
        EXPECT_FLOAT_EQ(landscape.Rect().LocalPosition().y, raised ? y + 75 : y);
        Blank(true, 1).Owner().GetComponent<Button>()->Press(); // a second blank while open
        EXPECT_FLOAT_EQ(landscape.Rect().LocalPosition().y, raised ? y + 75 : y);
        // Though the panel stays, the second tap moves the keyboard's target to the second blank.
        EXPECT_EQ(&Keys().Text->Owner(), &Blank(true, 1).inputText->Owner());
        EXPECT_EQ(Typing().keyboardObj->Child(1)->Rect().LocalScale(), (Vec2 {1, 1}));
        // The "b" fills only the second blank. The first stays empty, so RETURN reports a wrong
        // answer.
        Keys().ReceivedString(*Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>(), "b");
        Keys().ReceivedString(*Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>(), "RETURN");
        EXPECT_EQ(host->reports.size(), 1u);
        EXPECT_FALSE(host->reports[0].right);
        // Closing puts the panel back to height 0 on both screens, whether it was raised or not.
        EXPECT_FLOAT_EQ(landscape.Rect().LocalPosition().y, 0);
        // Unloaded here and not only in TearDown, because the next width builds its own scene
        // under the same name.
        Engine().Scenes().UnloadAll();
    }
}

// --- Chips -------------------------------------------------------------

class FillInChipsTest : public FillInBlanksTest {
protected:
    // The glyphs of each line of a layout: letters as themselves, blanks as "#".
    std::vector<std::string> ChipLines(bool landscape)
    {
        std::vector<std::string> lines;
        auto& c = Chips();
        // A layout has three fixed line containers, so the result holds three strings, and an
        // unused line gives an empty one.
        for (SceneObject* line : landscape ? std::vector<SceneObject*> {c.letterContainerL1.Get(), c.letterContainerL2.Get(), c.letterContainerL3.Get()}
                                           : std::vector<SceneObject*> {c.letterContainerP1.Get(), c.letterContainerP2.Get(), c.letterContainerP3.Get()}) {
            std::string s;
            for (std::size_t j = 0; j < line->ChildCount(); ++j)
                s += line->Child(j)->GetComponent<BlankPos>() ? std::string("#") : line->Child(j)->GetComponent<Text>()->text.Get();
            lines.push_back(s);
        }
        return lines;
    }
    // The same index in the landscape and the portrait list means a pair of twins, which is what
    // lets a test compare the layouts chip by chip.
    SceneObject& Chip(bool landscape, std::size_t i) { return *(landscape ? Chips().drag_drop_ObjList_L : Chips().drag_drop_ObjList_P)[i]; }
    SceneObject& Block(bool landscape, std::size_t i)
    {
        return *(landscape ? Chips().blankBlockObj_ForFillInBlank_MCQ_ListL : Chips().blankBlockObj_ForFillInBlank_MCQ_ListP)[i];
    }
    // Taps and drops call the player's handlers directly, without pointer events. A drop takes a
    // point in world coordinates, as CentreOf returns it.
    void TapChip(bool landscape, std::size_t i) { Chips().OptionBtnPress_FillInBlank_MCQ(Chip(landscape, i)); }
    void Drop(bool landscape, std::size_t chip, Vec2 at) { Chips().PlaceTheDragObj_in_ProperPlace(Chip(landscape, chip), at); }
    Vec2 CentreOf(SceneObject& o) { return WorldFrame::Of(o).rect.Center(); }
    // Where each chip of a layout is: "h" home, else the number of its blank.
    std::string Where(bool landscape)
    {
        // Gives one character for each chip in list order: "21hh" means chip 0 in blank 2, chip 1
        // in blank 1 and the other two at home.
        std::string s;
        for (const auto& chip : landscape ? Chips().drag_drop_ObjList_L : Chips().drag_drop_ObjList_P) {
            auto* pos = chip->Parent()->GetComponent<BlankPos>();
            s += pos ? std::to_string(pos->blank_position) : std::string("h");
            // Every call also checks that the chip's placed flag agrees with its actual parent, in
            // the layout asked for.
            EXPECT_EQ(chip->GetComponent<DragDropScript>()->isAlreadyPlacedOn_BlankPos, pos != nullptr);
        }
        return s;
    }
    void SubmitChips() { host->fill_in_blank_MCQ_L->Child(2)->FindChild("SubmitBtn")->GetComponent<Button>()->Press(); }
};

TEST_F(FillInChipsTest, TheSentenceBreaksAfterThirtyAndBlanksGoWholeToTheNextLine)
{
    OpenBuilt();
    Show(Frame("mcq", std::string(28, 'a') + "[bc]" + std::string(29, 'd') + "e[fg]", {{"bc", 1}, {"fg", 2}}));
    // Widths: 28 letters, the blank to 30 (line 1), then 29 to 59 and "e" to 60 (line 2), the last blank to 62 (line 3).
    std::vector<std::string> expected {std::string(28, 'a') + "#", std::string(29, 'd') + "e", "#"};
    EXPECT_EQ(ChipLines(true), expected);
    EXPECT_EQ(ChipLines(false), expected);
    EXPECT_TRUE(Chips().letterContainerL3->ActiveSelf());
    EXPECT_EQ(Block(true, 1).GetComponent<BlankPos>()->blank_position, 2);
    // A blank for chips has as many underscores as characters, without the two extra ones of a
    // typed blank.
    EXPECT_EQ(Block(true, 0).GetComponent<Text>()->text.Get(), "__");

    // Thirty letters just fill the first line, and the thirty-first begins the second.
    Show(Frame("mcq", std::string(30, 'a') + "b", {}));
    EXPECT_EQ(ChipLines(true), (std::vector<std::string> {std::string(30, 'a'), "b", ""}));
}

TEST_F(FillInChipsTest, ChipsSitInAColumnInLandscapeAndTwoColumnsInPortrait)
{
    OpenBuilt();
    Show(Frame("mcq", "[a]", {{"a", 1}, {"b", 0}, {"c", 0}}));
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(Chip(true, k).Rect().LocalPosition(), (Vec2 {0, 40.0f - 40.0f * static_cast<float>(k)}));
    EXPECT_FLOAT_EQ(Chips().scrollContainerL->Rect().Size().y, 120);
    Show(Frame("mcq", "[a]", {{"a", 1}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}}));
    // Two columns, filled row by row with 50 between the rows. Five chips make three rows, so the
    // container is 150 high and the last chip stands alone on the left.
    const std::vector<Vec2> portrait {{-50, 50}, {50, 50}, {-50, 0}, {50, 0}, {-50, -50}};
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(Chip(false, k).Rect().LocalPosition(), portrait[k]);
    EXPECT_FLOAT_EQ(Chips().scrollContainerP->Rect().Size().y, 150);
    // The chip's own text has two spaces on each side of the name, while its child holds the bare
    // name.
    EXPECT_EQ(Chip(true, 0).GetComponent<Text>()->text.Get(), "  a  ");
    EXPECT_EQ(Chip(true, 0).FindChild("Text")->GetComponent<Text>()->text.Get(), "a");
}

TEST_F(FillInChipsTest, TapsAndDropsMoveEachChipWithItsTwin)
{
    OpenBuilt();
    // Blanks 1 and 2 on line 1, blank 3 on line 2.
    Show(Frame("mcq", "[ab] [cd] " + std::string(25, 'x') + " [ef]", {{"ab", 1}, {"cd", 2}, {"ef", 3}, {"gh", 0}}));
    EXPECT_TRUE(Chip(true, 0).FindChild("Text")->ActiveInHierarchy()) << "the template's insides were hidden with the areas";
    TapChip(true, 1); // into the first empty blank
    // Blank 1 is taken by chip 1 now, so chip 0 goes into blank 2.
    TapChip(true, 0);
    EXPECT_EQ(Where(true), "21hh");
    EXPECT_EQ(Where(false), "21hh");
    TapChip(true, 2);
    TapChip(true, 3); // every blank full: nothing moves
    EXPECT_EQ(Where(true), "213h");
    EXPECT_EQ(Block(false, 2).Parent(), Chips().letterContainerP2.Get()); // the twin on line 2 too
    TapChip(false, 1);                                                    // a placed chip goes home, in both layouts
    EXPECT_EQ(Where(true), "2h3h");
    // Going home means back to the stored place in the option area and not merely out of the
    // blank.
    EXPECT_EQ(Chip(true, 1).Rect().LocalPosition(), Chip(true, 1).GetComponent<DragDropScript>()->originPosOnOptionArea);

    Drop(true, 3, CentreOf(Block(true, 0))); // onto an empty blank
    EXPECT_EQ(Where(true), "2h31");
    Drop(true, 3, CentreOf(Block(true, 1))); // onto a held blank: that chip goes home, the former blank empties
    EXPECT_EQ(Where(true), "hh32");
    EXPECT_EQ(Where(false), "hh32");
    Drop(true, 3, CentreOf(Block(true, 1))); // onto its own blank: it stays
    EXPECT_EQ(Where(true), "hh32");
    // The two blanks lie side by side, so the middle between the right edge of the first and the
    // left edge of the second is a point outside both.
    Rect first = WorldFrame::Of(Block(true, 0)).rect, second = WorldFrame::Of(Block(true, 1)).rect;
    Drop(true, 3, {(first.x + first.width + second.x) / 2, first.Center().y}); // between two blanks: home
    EXPECT_EQ(Where(true), "hh3h");
    EXPECT_EQ(Where(false), "hh3h");
    // Chip 2 still holds blank 3 at this point, so it is sent home here and chip 1 takes its place
    // in both layouts.
    Drop(false, 1, CentreOf(Block(false, 2))); // in portrait onto line 2: the twin into line 2 of landscape
    EXPECT_EQ(Where(true), "h3hh");
    EXPECT_EQ(Where(false), "h3hh");
    // The chip's parent is the blank, and the blank's parent is the line.
    EXPECT_EQ(Chip(true, 1).Parent()->Parent(), Chips().letterContainerL2.Get());
}

// The blanks are gone through from the first one on. An empty blank after right ones gives no
// report at all, while a wrong chip before it already makes the answer wrong.
TEST_F(FillInChipsTest, SubmitJudgesTheBlanksInReadingOrder)
{
    OpenBuilt();
    Show(Frame("mcq", "[ab] [cd]", {{"ab", 1}, {"cd", 2}, {"zz", 0}}, std::string("html")));
    TapChip(true, 0);
    SubmitChips(); // the second blank is empty, after a right first: nothing
    EXPECT_TRUE(host->reports.empty());
    // A second tap takes the chip home and frees the first blank for the next one.
    TapChip(true, 0);
    TapChip(true, 2); // a chip without a position in the first blank, the second empty: wrong
    SubmitChips();
    EXPECT_EQ(host->reports, (std::vector<Report> {{false, "31", "31"}})); // the card id whatever its kind
    TapChip(true, 2);
    // Both blanks are empty again, so the order of the taps decides: chip 0 goes into blank 1 and
    // chip 1 into blank 2.
    TapChip(true, 0);
    TapChip(true, 1);
    SubmitChips();
    EXPECT_EQ(host->reports.back(), (Report {true, "31", "31"}));
}

// Two options of the same name: each moves its own twin, so the layouts stay alike.
TEST_F(FillInChipsTest, ChipsOfEqualNamesMoveTheirOwnTwins)
{
    OpenBuilt();
    Show(Frame("mcq", "[ta] [ta]", {{"ta", 1}, {"ta", 2}}));
    // Taps the second of the equal chips. A twin looked up by its name could be the first one, and
    // the layouts would then differ.
    TapChip(true, 1);
    EXPECT_EQ(Where(true), "h1");
    EXPECT_EQ(Where(false), "h1");
    TapChip(true, 0);
    // Both blanks show the right word now, yet the answer is wrong, because a chip's position
    // number is compared with the blank's and not its name.
    SubmitChips();
    EXPECT_EQ(Where(false), "21");
    EXPECT_FALSE(host->reports.back().right); // "ta" of blank 2 sits in blank 1
}

// The keyboard open over a typed question in both shapes, in lower and upper
// case, and a chip placed: build/<preset>/tests/exercises/fill-in-*.png.
TEST_F(FillInChipsTest, PicturesOfTheKeyboardOpenAndOfAPlacedChip)
{
    for (Vec2 size : {Vec2 {960, 540}, Vec2 {540, 960}}) {
        const bool wide = size.x > size.y;
        const std::string shape = wide ? "landscape" : "portrait";
        // The screen takes its shape before the scene is built, and the two lines after the build
        // show the panel that fits it.
        SetScreen(int(size.x), int(size.y));
        OpenBuilt();
        Find("Canvas/PortraitPanel")->SetActive(!wide);
        Find("Canvas/LandscapePanel")->SetActive(wide);
        Show(Frame("typing", "Tavu [ren], [vunai].", {{"ren", 1}, {"vunai", 2}}));
        TypeInto(0, "re");
        // Runs a frame, draws the scene at the size of the screen and writes a file such as
        // "fill-in-keyboard-lower-landscape.png". It returns the picture so that pixels can be
        // checked.
        auto save = [&](const std::string& name) -> Texture {
            RunFrames(1);
            OffscreenTarget target(int(size.x), int(size.y));
            target.Render();
            EXPECT_TRUE(target.SavePng(std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / ("fill-in-" + name + "-" + shape + ".png")));
            return target.Capture();
        };
        save("keyboard-lower");
        // One step takes the keys from lower to upper case; the check after the picture makes sure
        // of it.
        Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>()->CycleSubkeyboard();
        save("keyboard-upper");
        EXPECT_TRUE(Typing().keyboardObj->Find("KeyPanel/Upper")->ActiveSelf());

        // The keyboard is closed before the chip question, so that it is not in the way of the
        // chips in the last picture.
        Keys().ReceivedString(*Typing().keyboardObj->Child(1)->GetComponent<UIKeyboard>(), "DISMISS");
        for (auto* panel : {host->fill_in_blank_Typing_Panel_L.Get(), host->fill_in_blank_Typing_Panel_P.Get()})
            host->SetActiveRecursively(*panel, false); // as the player clears the exercise areas
        Show(Frame("mcq", "[Sela] [vunai]!", {{"Sela", 1}, {"vunai", 2}, {"kāla", 0}}));
        // The chip is tapped in the layout that is visible, since the picture shows only that one.
        TapChip(wide, 0);
        Texture shot = save("chip-placed");
        Rect block = WorldFrame::Of(Block(wide, 0)).rect;
        // World heights grow upward and picture rows downward, so the height is turned round: in a
        // picture 540 high, 200 becomes row 339. The point lies 0.3 of the blank's height below
        // its centre.
        Color c = shot.GetPixel(int(block.Center().x), shot.Height() - 1 - int(block.Center().y - block.height * 0.3f));
        EXPECT_LT(c.r, 0.4f) << shape; // the chip's primary colour over its blank
        // The second shape builds a new scene, so the first has to be gone by then.
        Engine().Scenes().UnloadAll();
    }
}

} // namespace
