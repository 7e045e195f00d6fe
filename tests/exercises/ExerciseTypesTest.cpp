/*
 * Shows multiple-choice and true/false questions on a test host, presses their buttons and checks
 * the colours, answer reports, sounds and id lists that result. A test hands its cards to
 * ShowChoice or ShowTrueFalse, which wraps them in a frame and draws it through the row found for
 * the exercise type; the presses then leave their effects on the host and in the landscape and
 * portrait copies of the panels. Reports, plays and wrong prompts pile up on the host, so the
 * loops over several questions clear them between rows. Two table tests at the end call the host's
 * id-joining functions directly, with no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseRows.h"
#include "exercises/MultipleChoiceExercise.h"
#include "exercises/TrueFalseExercise.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using Report = TestExerciseHost::Report;

namespace {

constexpr Color Green {0, 1, 0, 1};
constexpr Color Red {1, 0, 0, 1};
// Taken from the exercise class, so a changed resting colour needs no edit here.
constexpr Color Resting = MultipleChoiceExercise::RestingColor;

// Holds the host and the prompt shared by the tests, and the lookups that turn a list index and a
// screen shape into a button, border or marker. The lookups dereference each child they find, so
// they need the panels' child order and names to stay as they are.
class ExerciseTypesTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        Load([this](SceneObject& c) { host = &TestExerciseHost::Build(c); });
        // Every expected report starts with this id "12". The "a" in the prompt's list makes
        // showing a question start p.mp3, so a test that counts other sounds replaces the prompt
        // before it shows anything.
        prompt = cards::Card({.id = "12", .veyari = "tavu", .english = "bread", .promptCodes = "l,a", .sound = "p.mp3"});
    }

    // Shows a multiple-choice question with these options through the dispatcher's row.
    std::shared_ptr<const ExerciseFrameObject> ShowChoice(RecordList<ResponsCardObj> options)
    {
        auto frame = std::make_shared<ExerciseFrameObject>();
        frame->questionCardObj = prompt;
        frame->respondsOptionList = std::move(options);
        // An exercise set beforehand is kept, which lets a test choose its own prompt and response
        // lists; ShowTrueFalse replaces it on every call.
        if (!host->exercise)
            host->exercise = cards::Exercise("multiple-choice");
        Show("multiple-choice", frame);
        // The caller gets the same frame that was shown, so it can compare the host's cards with
        // the frame's by pointer.
        return frame;
    }
    std::shared_ptr<const ExerciseFrameObject> ShowTrueFalse(bool answer, std::shared_ptr<const CardObj> response)
    {
        auto frame = std::make_shared<ExerciseFrameObject>();
        frame->questionCardObj = prompt;
        frame->respondsCardObj = std::move(response);
        frame->isTrue_ForTrueFalse = answer;
        host->exercise = cards::Exercise("truefalse");
        Show("truefalse", frame);
        return frame;
    }
    void Show(const char* type, const std::shared_ptr<const ExerciseFrameObject>& frame)
    {
        const ExerciseRow* row = FindExerciseRow(type);
        // A fatal gtest assertion needs a function that returns void, and it leaves only this
        // function. Here it keeps a null row from being dereferenced.
        ASSERT_NE(row, nullptr);
        row->show(*canvas, frame);
    }

    // An option whose texts follow from its id: "40" gives "v40" and "e40". The defaults are a
    // one-letter list and the kind "card"; std::nullopt as the kind makes a card without one.
    static std::shared_ptr<const ResponsCardObj> Option(std::string id, bool right, OptionalText codes = std::string("e"), OptionalText kind = std::string("card"))
    {
        return cards::Option(cards::Card({.id = id, .veyari = "v" + id, .english = "e" + id, .responseCodes = std::move(codes), .kind = std::move(kind)}), right);
    }
    SceneObject& OptionButton(bool landscape, const char* container, int index) const
    {
        SceneObject* panel = (landscape ? host->multipleChoicePanelL : host->multipleChoicePanelP).Get();
        // Child 1 of the panel holds the options, child 0 the prompt. The index is the option's
        // place in the whole list, not within its container: the second option is "1_Btn" in
        // whichever container it lands.
        return *panel->Child(1)->FindChild(container)->FindChild(std::to_string(index) + "_Btn");
    }
    // The colour of a shown border or marker; nothing when it is hidden.
    static std::optional<Color> Mark(const SceneObject& marker)
    {
        // A hidden marker may still carry an old colour, so visibility is tested first and the
        // colour counts only while it is shown.
        if (!marker.ActiveSelf())
            return std::nullopt;
        return marker.GetComponent<engine::Image>()->color;
    }
    static std::optional<Color> Border(const SceneObject& button) { return Mark(*button.FindChild("border")); }
    std::optional<Color> Marker(bool landscape, const char* button) const
    {
        // The marker is the button's first child, reached by position rather than by name.
        return Mark(*(landscape ? host->trueFalsePanelL : host->trueFalsePanelP)->FindChild(button)->Child(0));
    }

    TestExerciseHost* host = nullptr;
    std::shared_ptr<const CardObj> prompt;
};

TEST_F(ExerciseTypesTest, TwoRightOptionsTurnGreenInBothCopiesAndEitherIsRight)
{
    ShowChoice({Option("40", true), Option("41", false), Option("42", true)});
    // Two right options, each with a landscape and a portrait button, make four entries.
    EXPECT_EQ(host->mcqRightOptionGameObjList.size(), 4u);
    for (const bool landscape : {true, false})
        for (const int i : {0, 1, 2})
            EXPECT_EQ(Border(OptionButton(landscape, "SinglePromtPanel", i)), Resting) << "every option looks like a button before an answer";
    // The press is on the landscape copy alone, yet both right options must turn green in both
    // copies, including option 0, which nobody pressed.
    OptionButton(true, "SinglePromtPanel", 2).GetComponent<Button>()->Press();
    for (const bool landscape : {true, false}) {
        EXPECT_EQ(Border(OptionButton(landscape, "SinglePromtPanel", 0)), Green);
        EXPECT_EQ(Border(OptionButton(landscape, "SinglePromtPanel", 1)), Resting);
        EXPECT_EQ(Border(OptionButton(landscape, "SinglePromtPanel", 2)), Green);
    }
    // The buttons still answer after a right answer: this second press adds its own report after
    // the first.
    OptionButton(true, "SinglePromtPanel", 0).GetComponent<Button>()->Press();
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "12", "42"}, {true, "12", "40"}}));
    EXPECT_TRUE(host->incorrectPromptCardList.empty());
}

TEST_F(ExerciseTypesTest, WithoutARightOptionEveryTapIsWrongAndRedInItsCopyOnly)
{
    const auto frame = ShowChoice({Option("40", false), Option("41", false)});
    EXPECT_TRUE(host->mcqRightOptionGameObjList.empty());
    OptionButton(true, "SinglePromtPanel", 1).GetComponent<Button>()->Press();
    OptionButton(true, "SinglePromtPanel", 0).GetComponent<Button>()->Press();
    EXPECT_EQ(Border(OptionButton(true, "SinglePromtPanel", 0)), Red);
    EXPECT_EQ(Border(OptionButton(true, "SinglePromtPanel", 1)), Red);
    // The portrait twin of a pressed wrong option keeps its resting colour, unlike the green of
    // right options, which reaches both copies.
    EXPECT_EQ(Border(OptionButton(false, "SinglePromtPanel", 1)), Resting);
    EXPECT_EQ(host->reports, (std::vector<Report> {{false, "12", "41"}, {false, "12", "40"}}));
    // The prompt once; the latest pick.
    EXPECT_EQ(host->incorrectPromptCardList, RecordList<CardObj> {prompt});
    // Index 1 was pressed first and index 0 last, so the card held is that of option 40, and it
    // must be the very object in the frame.
    EXPECT_EQ(host->currentIncorrectRespondsCard, frame->respondsOptionList[0]->respondsCardObj);
}

TEST_F(ExerciseTypesTest, AWrongTapThenTheRightOneReportsBothAndClearsThePick)
{
    ShowChoice({Option("40", true), Option("41", false)});
    OptionButton(true, "SinglePromtPanel", 1).GetComponent<Button>()->Press();
    // Proves that a pick was held, so the null check at the end shows it was cleared and not
    // merely never set.
    ASSERT_NE(host->currentIncorrectRespondsCard, nullptr);
    OptionButton(true, "SinglePromtPanel", 0).GetComponent<Button>()->Press();
    EXPECT_EQ(host->reports, (std::vector<Report> {{false, "12", "41"}, {true, "12", "40"}}));
    // The right answer drops the held response but leaves the prompt in the list of wrong ones.
    EXPECT_EQ(host->incorrectPromptCardList.size(), 1u);
    EXPECT_EQ(host->currentIncorrectRespondsCard, nullptr);
}

// The option ids are the ids of the options of the kind "card", in order;
// a card of another kind is reported as "" in the lesson screen.
TEST_F(ExerciseTypesTest, OptionIdsKeepTheCardsOfTheCardKind)
{
    ShowChoice({Option("40", false), Option("41", false), Option("90", true, std::string("h"), std::string("html"))});
    EXPECT_EQ(host->experiencecard_ids_for_mcq, "40,41");
    // The option of kind "html" is missing from the id list but is still drawn and judged: its
    // press counts as right, only its reported id is empty.
    OptionButton(true, "SinglePromtPanel", 2).GetComponent<Button>()->Press();
    EXPECT_EQ(host->reports.back(), (Report {true, "12", ""}));
}

// One-letter lists use the single container and longer ones the multiple
// one, side by side in one question; the next question clears the borders.
TEST_F(ExerciseTypesTest, OptionsTakeTheirContainerByTheirListAndANewQuestionStartsClean)
{
    // "e" goes to the single container and "l,e" to the multiple one, so one question fills both.
    ShowChoice({Option("40", true, std::string("e")), Option("41", false, std::string("l,e"))});
    EXPECT_TRUE(OptionButton(true, "SinglePromtPanel", 0).ActiveSelf());
    // The multiple container has a "0_Btn" too; it must stay hidden because option 0 was drawn in
    // the other container.
    EXPECT_FALSE(OptionButton(true, "MultiplePromtPanel", 0).ActiveSelf());
    SceneObject& second = OptionButton(true, "MultiplePromtPanel", 1);
    EXPECT_TRUE(second.ActiveSelf());
    // For the list "l,e" the veyari text is in "Text" and the english text in "Text2".
    EXPECT_EQ(second.FindChild("Text")->GetComponent<engine::Text>()->text, "v41");
    EXPECT_EQ(second.FindChild("Text2")->GetComponent<engine::Text>()->text, "e41");
    second.GetComponent<Button>()->Press();
    ShowChoice({Option("50", false, std::string("l"))});
    EXPECT_EQ(Border(OptionButton(true, "SinglePromtPanel", 0)), Resting);
    // The new question has one option, so the button used by the previous second option must be
    // hidden again.
    EXPECT_FALSE(OptionButton(true, "MultiplePromtPanel", 1).ActiveSelf());
    EXPECT_EQ(OptionButton(true, "SinglePromtPanel", 0).FindChild("Text")->GetComponent<engine::Text>()->text, "v50");
}

TEST_F(ExerciseTypesTest, OptionsBeyondTheSixthAreLeftOutAndLogged)
{
    RecordList<ResponsCardObj> options;
    // Ids run from 40 to 46, and only the last, at index 6, is right.
    for (int i = 0; i < 7; ++i)
        options.push_back(Option(std::to_string(40 + i), i == 6));
    // Must exist before the question is shown, since the message is logged while the options are
    // drawn.
    ScopedLogCapture log;
    ShowChoice(options);
    EXPECT_TRUE(log.Contains("6_Btn"));
    // The only right option is the one left out, so no button is registered as right, and its id
    // 46 is missing from the id list below.
    EXPECT_TRUE(host->mcqRightOptionGameObjList.empty());
    EXPECT_EQ(host->experiencecard_ids_for_mcq, "40,41,42,43,44,45");
}

// The prompt starts its sound once, in the copy of the screen's shape.
TEST_F(ExerciseTypesTest, ThePromptShowsItsListAndStartsItsSoundOnce)
{
    ShowChoice({Option("40", true)});
    SceneObject& layout = *host->multipleChoicePanelL->Child(0)->Child(0);
    EXPECT_TRUE(layout.ActiveSelf());
    EXPECT_EQ(layout.FindChild("Text")->GetComponent<engine::Text>()->text, "tavu");
    // Both copies are drawn, but only one sound is started. The assertion is fatal because the
    // next lines index the first play.
    ASSERT_EQ(host->plays.size(), 1u);
    EXPECT_EQ(host->plays[0].soundPath, "p.mp3");
    EXPECT_EQ(host->plays[0].button.Get(), layout.FindChild("SoundBtn")->GetComponent<Button>());
}

// The review screen's options: the exercise's lists, every card's id reported.
TEST_F(ExerciseTypesTest, TheReviewScreenReadsTheExercisesListsAndReportsEveryId)
{
    // The options and the exercise are set before the question is shown, because drawing already
    // depends on them.
    host->options = ExerciseScreenOptions::Review();
    host->exercise = cards::Exercise("multiple-choice", std::string("l"), std::string("e"));
    // Under the lesson's rule "l,e" would put both cards in the multiple container; here the
    // exercise's "e" puts them in the single one. The cards have no kind, so the id list stays
    // empty while a press still reports "40".
    ShowChoice({Option("40", false, std::string("l,e"), std::nullopt), Option("41", true, std::string("l,e"), std::nullopt)});
    EXPECT_TRUE(OptionButton(true, "SinglePromtPanel", 0).ActiveSelf());
    EXPECT_TRUE(OptionButton(true, "SinglePromtPanel", 1).ActiveSelf());
    EXPECT_EQ(host->experiencecard_ids_for_mcq, "");
    EXPECT_TRUE(host->plays.empty()); // the prompt list "l" has no sound
    OptionButton(true, "SinglePromtPanel", 0).GetComponent<Button>()->Press();
    EXPECT_EQ(host->reports.back(), (Report {false, "12", "40"}));
}

// The four true/false cases: the right button's markers green in both
// panels, and on a wrong press the pressed button's red beside them.
TEST_F(ExerciseTypesTest, TrueFalseMarksTheRightButtonAndAWrongPress)
{
    struct Row {
        bool answer, pressTrue;
        // No value means that the marker is hidden.
        std::optional<Color> trueMarker, falseMarker;
    };
    const Row rows[] = {
        {true, true, Green, std::nullopt},
        {true, false, Green, Red},
        {false, false, std::nullopt, Green},
        {false, true, Red, Green},
    };
    const auto response = cards::Card({.id = "30", .english = "bread", .responseCodes = "e"});
    for (const Row& row : rows) {
        // The held wrong response is not reset here: the third row follows a wrong press and
        // expects null, so showing a question or answering it rightly has to clear it.
        host->reports.clear();
        host->incorrectPromptCardList.clear();
        ShowTrueFalse(row.answer, response);
        // The row before may have left this marker green, so a new question has to hide it before
        // any press.
        EXPECT_EQ(Marker(true, "TrueBtn"), std::nullopt);
        host->trueFalsePanelL->FindChild(row.pressTrue ? "TrueBtn" : "FalseBtn")->GetComponent<Button>()->Press();
        // In the second row the answer is true and False is pressed, so this is false: True turns
        // green, False red, and the prompt joins the wrong ones.
        const bool right = row.answer == row.pressTrue;
        SCOPED_TRACE(std::string("answer ") + (row.answer ? "true" : "false") + ", pressed " + (row.pressTrue ? "True" : "False"));
        // Both panels show the red of a wrong press, whereas a wrong option in multiple choice
        // turns red only in the copy pressed.
        for (const bool landscape : {true, false}) {
            EXPECT_EQ(Marker(landscape, "TrueBtn"), row.trueMarker);
            EXPECT_EQ(Marker(landscape, "FalseBtn"), row.falseMarker);
        }
        EXPECT_EQ(host->reports, (std::vector<Report> {{right, "12", "30"}}));
        EXPECT_EQ(host->incorrectPromptCardList.size(), right ? 0u : 1u);
        EXPECT_EQ(host->currentIncorrectRespondsCard, right ? nullptr : response);
    }
}

// A right answer plays the response's sound when its list holds "a"; a
// wrong one never does, and the response face never starts it by itself.
TEST_F(ExerciseTypesTest, TrueFalsePlaysTheResponseSoundOnlyOnARightAnswerWithASoundCode)
{
    struct Row {
        std::string codes;
        bool pressRight;
        bool plays;
    };
    const Row rows[] = {{"l,a", true, true}, {"h", true, false}, {"l,a", false, false}};
    // This prompt has no "a" in its list, so any play recorded below comes from the response.
    prompt = cards::Card({.id = "12", .veyari = "tavu", .promptCodes = "l"});
    for (const Row& row : rows) {
        host->plays.clear();
        ShowTrueFalse(true, cards::Card({.id = "30", .veyari = "nai", .responseCodes = row.codes, .sound = "r.mp3"}));
        EXPECT_TRUE(host->plays.empty()) << row.codes;
        host->trueFalsePanelL->FindChild(row.pressRight ? "TrueBtn" : "FalseBtn")->GetComponent<Button>()->Press();
        ASSERT_EQ(host->plays.size(), row.plays ? 1u : 0u) << row.codes;
        if (row.plays) {
            EXPECT_EQ(host->plays[0].soundPath, "r.mp3");
            // The sound of a right answer is played without a button, while the prompt's own sound
            // names its "SoundBtn".
            EXPECT_EQ(host->plays[0].button.Get(), nullptr);
        }
    }
}

TEST_F(ExerciseTypesTest, TrueFalseFacesShowTheirCardsAndTheIdenticalIdsReportTwice)
{
    // One card serves as both prompt and response, which gives the report two equal ids; they are
    // passed on as "12" and "12", not merged.
    ShowTrueFalse(true, prompt);
    for (const Handle<SceneObject>& panel : {host->trueFalsePanelL, host->trueFalsePanelP}) {
        EXPECT_TRUE(panel->Child(0)->ActiveSelf());
        EXPECT_TRUE(panel->Child(1)->ActiveSelf());
        EXPECT_TRUE(panel->FindChild("TrueBtn")->ActiveSelf());
    }
    // The prompt's "l,a" keeps the single layout; its sound starts once (landscape).
    EXPECT_TRUE(host->trueFalsePanelL->Child(0)->Child(0)->ActiveSelf());
    EXPECT_EQ(host->plays.size(), 1u);
    host->trueFalsePanelL->FindChild("TrueBtn")->GetComponent<Button>()->Press();
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "12", "12"}}));
}

// A multiple-choice answer's rows name its options.
ExerciseHost::MetCards Met(bool multipleChoice)
{
    return multipleChoice ? ExerciseHost::MetCards::Options : ExerciseHost::MetCards::PromptAndResponse;
}

// The ids an answer report names, prompt 12 and response 40: a multiple-choice
// answer reports its option list, after the prompt unless it holds it.
TEST(ExperienceCardIds, ByTheAnswersIdsAndTheOptionList)
{
    struct Row {
        std::string p, r;
        bool mcq;
        std::string options, reported;
    };
    // With several options the prompt goes in front, "12" and "40,41,42" giving "12,40,41,42", and
    // an empty prompt adds no comma. Without options, equal ids are named once and an empty one is
    // dropped: "3" and "" give "3".
    const Row rows[] = {
        {"12", "40", true, "40,41,42", "12,40,41,42"},
        {"12", "40", true, "12,40,41", "12,40,41"},
        {"12", "40", true, "112,7", "112,7"},
        {"", "40", true, "40,41", "40,41"},
        {"5", "5", false, "", "5"},
        {"", "7", false, "", "7"},
        {"3", "4", false, "", "3,4"},
        {"3", "", false, "", "3"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExerciseHost::ExperienceCardIds(row.p, row.r, Met(row.mcq), row.options), row.reported) << row.p << "/" << row.r << " " << row.options;
}

// The review's rule: both ids whenever they differ, an empty one too.
TEST(ExperienceCardIds, TheReviewNamesBothIdsWheneverTheyDiffer)
{
    struct Row {
        std::string p, r;
        bool mcq;
        std::string options, reported;
    };
    // The difference from the table above is the empty id: "3" and "" give "3," because the ids
    // differ, while two empty ids are equal and give "". The multiple-choice rows expect the same
    // results as there.
    const Row rows[] = {
        {"5", "5", false, "", "5"},
        {"3", "4", false, "", "3,4"},
        {"3", "", false, "", "3,"},
        {"", "7", false, "", ",7"},
        {"", "", false, "", ""},
        {"12", "40", true, "40,41,42", "12,40,41,42"},
        {"12", "40", true, "12,40,41", "12,40,41"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExerciseHost::ReviewCardIds(row.p, row.r, Met(row.mcq), row.options), row.reported) << row.p << "/" << row.r << " " << row.options;
}

} // namespace
