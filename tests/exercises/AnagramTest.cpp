#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "exercises/AnagramExercise.h"
#include "exercises/ExerciseRows.h"
#include "exercises/LetterButton.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using Report = TestExerciseHost::Report;

namespace {

// The anagram component on the tests' host, shown through the dispatcher's
// row. The letters are shuffled at random, so the tests find them by letter.
class AnagramTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        Load([this](SceneObject& c) { host = &TestExerciseHost::Build(c); });
        anagram = canvas->GetComponent<AnagramExercise>();
    }

    void Show(const std::string& veyari, std::string responsetype = "l", std::string english = "", std::string promptCodes = "e")
    {
        host->exercise = cards::Exercise("anagram", std::string("e"), responsetype);
        auto frame = std::make_shared<ExerciseFrameObject>();
        frame->questionCardObj = card
            = cards::Card({.id = "7", .veyari = veyari, .english = english, .promptCodes = promptCodes, .responseCodes = "l,a", .sound = "w.ogg"});
        ClearExerciseAreas(*canvas, *host);
        FindExerciseRow("anagram")->show(*canvas, frame);
        // The letters of the earlier frame go at the end of the frame.
        RunFrames(1);
    }
    void Turn(bool wide)
    {
        SetScreen(wide ? 1280 : 720, wide ? 720 : 1280);
        canvas->FindChild("LandscapePanel")->SetActive(wide);
        canvas->FindChild("PortraitPanel")->SetActive(!wide);
    }

    SceneObject& Content(bool landscape) const { return *(landscape ? host->letterBtnScrollViewContentL : host->letterBtnScrollViewContentP); }
    std::vector<SceneObject*> Letters(bool landscape) const
    {
        std::vector<SceneObject*> letters;
        for (std::size_t i = 0; i < Content(landscape).ChildCount(); ++i)
            letters.push_back(Content(landscape).Child(i));
        return letters;
    }
    static const LetterButton& Letter(const SceneObject* button) { return *button->GetComponent<LetterButton>(); }
    static bool Open(const SceneObject* button) { return button->GetComponent<Button>()->Interactable(); }
    SceneObject* ByIndex(bool landscape, int index) const
    {
        for (SceneObject* button : Letters(landscape))
            if (Letter(button).index == index)
                return button;
        return nullptr;
    }
    // Taps the first open button of `letter` in the layout on screen.
    SceneObject* Pick(std::string_view letter)
    {
        for (SceneObject* button : Letters(ScreenShape::IsWide()))
            if (Letter(button).letter == letter && Open(button)) {
                button->GetComponent<Button>()->Press();
                return button;
            }
        ADD_FAILURE() << "no open letter \"" << letter << "\"";
        return nullptr;
    }
    void Spell(std::initializer_list<std::string_view> letters)
    {
        for (std::string_view letter : letters)
            Pick(letter);
    }
    void Tap(const char* name) const
    {
        const bool wide = ScreenShape::IsWide();
        if (std::string_view(name) == "Backspace")
            (wide ? host->letterBackspaceBtnL : host->letterBackspaceBtnP)->Press();
        else
            (wide ? host->anagramPanelL : host->anagramPanelP)->Child(2)->FindChild(name)->GetComponent<Button>()->Press();
    }
    std::string Typed(bool landscape) const { return (landscape ? host->typeTextL : host->typeTextP)->text.Get(); }
    float ContentHeight(bool landscape) const { return Content(landscape).Rect().SizeDelta().y; }

    TestExerciseHost* host = nullptr;
    AnagramExercise* anagram = nullptr;
    std::shared_ptr<const CardObj> card;
};

// Seven letters: two rows, five then two, at the grid's positions in each
// layout; both content areas 100 high. Five letters: one row, 50 high.
TEST_F(AnagramTest, LettersStandFiveToARow)
{
    Show("vunaira");
    struct Place {
        int index;
        Vec2 landscape, portrait;
    };
    const Place places[] = {
        {0, {-105, -30}, {-100, -30}},
        {1, {-50, -30}, {-50, -30}},
        {2, {5, -30}, {0, -30}},
        {3, {60, -30}, {50, -30}},
        {4, {115, -30}, {100, -30}},
        {5, {-105, -80}, {-100, -80}},
        {6, {-50, -80}, {-50, -80}},
    };
    ASSERT_EQ(Letters(true).size(), 7u);
    ASSERT_EQ(Letters(false).size(), 7u);
    for (const Place& p : places) {
        SCOPED_TRACE(p.index);
        SceneObject* l = ByIndex(true, p.index);
        SceneObject* r = ByIndex(false, p.index);
        ASSERT_TRUE(l && r);
        EXPECT_EQ(l->Rect().LocalPosition(), p.landscape);
        EXPECT_EQ(r->Rect().LocalPosition(), p.portrait);
        EXPECT_EQ(Letter(l).letter, Letter(r).letter) << "both grids show the same shuffle";
        EXPECT_EQ(l->FindChild("Text")->GetComponent<engine::Text>()->text.Get(), Letter(l).letter);
        EXPECT_TRUE(l->FindChild("Text")->ActiveInHierarchy()) << "the template's insides were hidden with the areas";
        EXPECT_TRUE(r->FindChild("Text")->ActiveSelf());
    }
    EXPECT_EQ(ContentHeight(true), 100);
    EXPECT_EQ(ContentHeight(false), 100);
    std::string letters;
    for (SceneObject* button : Letters(true))
        letters += Letter(button).letter;
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "aainruv");

    Show("sōlen");
    EXPECT_EQ(Letters(true).size(), 5u);
    EXPECT_EQ(ContentHeight(true), 50);
    EXPECT_EQ(ContentHeight(false), 50);
}

// Four rows are in sight: the grid's scroll bar shows only for a longer word.
TEST_F(AnagramTest, TheGridScrollsOnlyPastFourRows)
{
    SceneObject& bar = *host->anagramPanelL->Child(2)->Find("LetterGrid/Scrollbar Vertical");
    Show("tavunai sela kāla ūn");
    RunFrames(1);
    EXPECT_FALSE(bar.ActiveSelf()) << "20 letters fit";
    Show("tavunai sela kāla ūnō");
    RunFrames(1);
    EXPECT_TRUE(bar.ActiveSelf()) << "21 letters take a fifth row";
}

// A repeated letter: each occurrence is a button, and a pick disables the
// copy with its index in the other layout, not the other occurrence. In
// portrait the sides exchange.
TEST_F(AnagramTest, ARepeatedLetterIsMatchedByItsIndex)
{
    Show("dava");
    std::vector<int> as;
    for (SceneObject* button : Letters(true))
        if (Letter(button).letter == "a")
            as.push_back(Letter(button).index);
    ASSERT_EQ(as.size(), 2u);
    SceneObject* second = ByIndex(true, as[1]);
    second->GetComponent<Button>()->Press();
    EXPECT_FALSE(Open(second));
    EXPECT_FALSE(Open(ByIndex(false, as[1])));
    EXPECT_TRUE(Open(ByIndex(true, as[0])));
    EXPECT_TRUE(Open(ByIndex(false, as[0])));
    ASSERT_EQ(anagram->typeLetter_GameObjListL.size(), 1u);
    ASSERT_EQ(anagram->typeLetter_GameObjListP.size(), 1u);
    EXPECT_EQ(anagram->typeLetter_GameObjListL[0].Get(), second);
    EXPECT_EQ(anagram->typeLetter_GameObjListP[0].Get(), ByIndex(false, as[1]));

    Turn(false);
    SceneObject* d = Pick("d");
    EXPECT_EQ(anagram->typeLetter_GameObjListP.back().Get(), d);
    EXPECT_EQ(anagram->typeLetter_GameObjListL.back().Get(), ByIndex(true, Letter(d).index));
    EXPECT_FALSE(Open(ByIndex(true, Letter(d).index)));
    EXPECT_EQ(Typed(true), "ad");
    EXPECT_EQ(Typed(false), "ad");
}

// The answer is right only when it is the word exactly: every letter in the
// word's order, case and all; a space and a character outside the basic
// plane are letters of their own.
TEST_F(AnagramTest, OnlyTheWordItselfIsRight)
{
    struct Row {
        const char* word;
        std::initializer_list<std::string_view> picks;
        bool right;
    };
    const Row rows[] = {
        {"Dad", {"D", "a", "d"}, true},
        {"Dad", {"d", "a", "D"}, false},
        {"tea", {"t", "e", "a"}, true},
        {"tea", {"e", "a", "t"}, false},
        {"tavu ren", {"t", "a", "v", "u", " ", "r", "e", "n"}, true},
        {"tavu ren", {"t", "a", "v", "u", "r", "e", "n"}, false},
        {"a\U0001D49Cb", {"a", "\U0001D49C", "b"}, true},
        {"kāla", {"k", "ā", "l", "a"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        host->reports.clear();
        Show(row.word);
        Spell(row.picks);
        Tap("SubmitBtn");
        EXPECT_EQ(host->reports, (std::vector<Report> {{row.right, "7", "7"}}));
    }
    EXPECT_EQ(Letters(true).size(), 4u) << "ā is one letter";
    Show("a\U0001D49Cb");
    EXPECT_EQ(Letters(true).size(), 3u);
}

TEST_F(AnagramTest, BackspaceTakesTheLastPickBackInBothLayouts)
{
    Show("kāla");
    Tap("Backspace");
    EXPECT_EQ(Typed(true), "");
    EXPECT_TRUE(anagram->typeLetter_GameObjListL.empty());

    Spell({"k", "ā", "l"});
    ASSERT_EQ(Typed(true), "kāl");
    SceneObject* third = anagram->typeLetter_GameObjListL.back().Get();
    SceneObject* thirdCopy = anagram->typeLetter_GameObjListP.back().Get();
    Tap("Backspace");
    EXPECT_TRUE(Open(third));
    EXPECT_TRUE(Open(thirdCopy));
    EXPECT_EQ(Typed(true), "kā");
    EXPECT_EQ(Typed(false), "kā");
    Tap("Backspace");
    EXPECT_EQ(Typed(false), "k") << "ā goes whole";
    EXPECT_EQ(anagram->typeLetter_GameObjListL.size(), 1u);
    EXPECT_EQ(anagram->typeLetter_GameObjListP.size(), 1u);
}

// A partial answer is wrong, reported with the card's id twice; the card is
// listed once however often it is submitted; every submit reports, and the
// picks stay as they are. A right answer plays the word's sound when the
// card's response list has "a".
TEST_F(AnagramTest, SubmitJudgesAndReportsEachTime)
{
    Show("dava");
    Pick("d");
    host->currentIncorrectRespondsCard = card;
    Tap("SubmitBtn");
    Tap("SubmitBtn");
    EXPECT_EQ(host->reports, (std::vector<Report> {{false, "7", "7"}, {false, "7", "7"}}));
    EXPECT_EQ(host->incorrectPromptCardList, RecordList<CardObj> {card});
    EXPECT_EQ(host->currentIncorrectRespondsCard, nullptr);
    EXPECT_EQ(Typed(true), "d");
    EXPECT_FALSE(Open(anagram->typeLetter_GameObjListL[0].Get()));
    EXPECT_TRUE(host->plays.empty());

    Spell({"a", "v", "a"});
    Tap("SubmitBtn");
    EXPECT_EQ(host->reports.back(), (Report {true, "7", "7"}));
    ASSERT_EQ(host->plays.size(), 1u);
    EXPECT_EQ(host->plays[0].soundPath, "w.ogg");
    EXPECT_EQ(host->plays[0].button.Get(), nullptr);
}

// The word by the response code: "l" the Veyari text, "e" the English; any
// other code builds no letters and leaves the answer panel, and so its
// submit button, hidden.
TEST_F(AnagramTest, TheResponseCodeChoosesTheWord)
{
    struct Row {
        const char* responsetype;
        std::size_t letters;
    };
    const Row rows[] = {{"l,e", 0}, {"a", 0}, {"", 0}, {"l", 4}, {"e", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.responsetype);
        host->reports.clear();
        Show("kāla", row.responsetype, "hello");
        EXPECT_EQ(Letters(true).size(), row.letters);
        EXPECT_EQ(Letters(false).size(), row.letters);
        SceneObject& answer = *host->anagramPanelL->Child(2);
        EXPECT_EQ(answer.ActiveSelf(), row.letters > 0);
        EXPECT_TRUE(host->anagramPanelL->Child(1)->ActiveSelf()) << "the prompt face shows whatever the code";
        answer.FindChild("SubmitBtn")->GetComponent<Button>()->Press();
        EXPECT_EQ(host->reports.size(), row.letters > 0 ? 1u : 0u);
    }
}

// An empty word: no letters, the grids keep their height, and the empty
// answer is right.
TEST_F(AnagramTest, AnEmptyWordIsSpelledByNothing)
{
    Show("vunaira");
    Show("");
    EXPECT_TRUE(Letters(true).empty());
    EXPECT_EQ(ContentHeight(true), 100);
    Tap("SubmitBtn");
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "7", "7"}}));
}

// The prompt face takes its list layout for any list of several codes (l,a
// too); the sound alone is the single layout's sound button.
TEST_F(AnagramTest, ThePromptFaceKeepsNoSoundPair)
{
    Show("dava", "l", "two", "l,a");
    SceneObject& face = *host->anagramPanelL->Child(1);
    EXPECT_FALSE(face.Child(0)->ActiveSelf());
    EXPECT_TRUE(face.Child(1)->ActiveSelf());
    EXPECT_TRUE(face.Child(1)->FindChild("SoundBtn")->ActiveSelf());
    EXPECT_EQ(host->plays.size(), 1u) << "the copy on screen starts the sound";

    Show("dava", "l", "two", "a");
    EXPECT_TRUE(face.Child(0)->ActiveSelf());
    EXPECT_FALSE(face.Child(1)->ActiveSelf());
    EXPECT_TRUE(face.Child(0)->FindChild("SoundBtn")->ActiveSelf());
    EXPECT_FALSE(face.Child(0)->FindChild("Text")->ActiveSelf());
}

} // namespace
