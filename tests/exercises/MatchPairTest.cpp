#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseRows.h"
#include "exercises/MatchPairExercise.h"
#include "exercises/MatchPairType.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using Report = TestExerciseHost::Report;

namespace {

// What the learner does between two looks at the columns.
struct Step {
    enum Kind { Prompt, Response, Popup, Turn } kind;
    int index = 0;
};
Step TapPrompt(int i) { return {Step::Prompt, i}; }
Step TapResponse(int i) { return {Step::Response, i}; }
constexpr Step Popup {Step::Popup};
constexpr Step Turn {Step::Turn};

// The match-the-pair component on the tests' host, shown through the
// dispatcher's row. Item states per copy, in list order:
//   prompts: 'o' open, 'f' focused, 'a' answered (waiting for the popup),
//            'c' closed; responses: 'o' open, 'm' matched.
class MatchPairTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        Load([this](SceneObject& c) { host = &TestExerciseHost::Build(c); });
        match = canvas->GetComponent<MatchPairExercise>();
        host->exercise = cards::Exercise("match-the-pair", std::string("l"), std::string("e"));
    }

    // Prompts 1, 2, ... answered by the responses 11, 12, ...; the responses
    // in the order `responseIds`.
    static std::shared_ptr<ExerciseFrameObject> Frame(int prompts, std::vector<std::string> responseIds)
    {
        auto frame = std::make_shared<ExerciseFrameObject>();
        for (int i = 1; i <= prompts; ++i) {
            auto card = std::const_pointer_cast<CardObj>(cards::Card({.id = std::to_string(i), .veyari = "v" + std::to_string(i), .promptCodes = "l"}));
            card->respondsId = std::to_string(10 + i);
            frame->FirstOptionList.push_back(card);
        }
        for (const std::string& id : responseIds)
            frame->SecondOptionList.push_back(cards::Card({.id = id, .english = "e" + id, .responseCodes = "e"}));
        return frame;
    }
    static std::shared_ptr<ExerciseFrameObject> FourPairs() { return Frame(4, {"13", "11", "14", "12"}); }

    void Show(const std::shared_ptr<const ExerciseFrameObject>& frame)
    {
        shown = frame;
        ClearExerciseAreas(*canvas, *host);
        FindExerciseRow("match-the-pair")->show(*canvas, frame);
    }
    bool Wide() const { return ScreenShape::IsWide(); }
    void Run(const Step& step)
    {
        const bool wide = Wide();
        switch (step.kind) {
        case Step::Prompt: Press((wide ? match->promtObjList_ForMatchPairL : match->promtObjList_ForMatchPairP).at(step.index)); break;
        case Step::Response: Press((wide ? match->responseObjList_ForMatchPairL : match->responseObjList_ForMatchPairP).at(step.index)); break;
        case Step::Popup:
            // The host's step after the popup.
            movedOn = !GoOnWithQuestion(*canvas, "match-the-pair");
            break;
        case Step::Turn:
            SetScreen(wide ? 720 : 1280, wide ? 1280 : 720);
            canvas->FindChild("LandscapePanel")->SetActive(!wide);
            canvas->FindChild("PortraitPanel")->SetActive(wide);
            break;
        }
    }
    static void Press(const Handle<SceneObject>& item) { item->GetComponent<Button>()->Press(); }

    std::string Prompts(const MatchPairExercise::ButtonList& list) const
    {
        std::string states;
        for (const Handle<SceneObject>& item : list) {
            const bool enabled = item->GetComponent<Button>()->Interactable();
            const Color color = item->GetComponent<engine::Image>()->color;
            const bool focus = color == host->enableColor;
            states += color != host->enableColor && color != host->disableColor ? '?' : enabled ? (focus ? 'f' : 'o') : (focus ? 'a' : 'c');
        }
        return states;
    }
    static std::string Responses(const MatchPairExercise::ButtonList& list)
    {
        std::string states;
        for (const Handle<SceneObject>& item : list)
            states += item->GetComponent<Button>()->Interactable() ? 'o' : 'm';
        return states;
    }
    const std::shared_ptr<const CardObj>& PromptCard(int i) const { return shown->FirstOptionList.at(i); }
    const std::shared_ptr<const CardObj>& ResponseCard(int i) const { return shown->SecondOptionList.at(i); }

    TestExerciseHost* host = nullptr;
    MatchPairExercise* match = nullptr;
    std::shared_ptr<const ExerciseFrameObject> shown;
    bool movedOn = false;
};

// The tap sequences: after the steps, each copy's items, the reports, the
// wrong prompts and the picked wrong response.
TEST_F(MatchPairTest, TapSequences)
{
    struct Row {
        const char* what;
        std::shared_ptr<ExerciseFrameObject> frame;
        std::vector<Step> steps;
        std::string prompts, responsesL, responsesP;
        std::vector<Report> reports;
        std::vector<int> wrongPrompts;
        int wrongResponse = -1; // the response held as the wrong pick; -1 for none
        bool movedOn = false;
    };
    const Row rows[] = {
        {"frame start: prompt 0 focused", FourPairs(), {}, "fooo", "oooo", "oooo", {}, {}},
        {"a wrong answer for prompt 0", FourPairs(), {TapResponse(3)}, "aooo", "oooo", "oooo", {{false, "1", "12"}}, {0}, 3},
        {"after its popup prompt 1 is focused; the wrong response stays open", FourPairs(), {TapResponse(3), Popup}, "cfoo", "oooo", "oooo",
            {{false, "1", "12"}}, {0}, 3},
        {"a right answer closes the response in both copies", FourPairs(), {TapResponse(1), Popup}, "cfoo", "omoo", "omoo", {{true, "1", "11"}}, {}},
        {"a wrong answer then a right one for the next prompt", FourPairs(), {TapResponse(0), Popup, TapResponse(3)}, "caoo", "ooom", "ooom",
            {{false, "1", "13"}, {true, "2", "12"}}, {0}},
        {"a response tapped again before the popup is judged against the answered prompt", FourPairs(), {TapResponse(0), TapResponse(1)}, "aooo",
            "omoo", "omoo", {{false, "1", "13"}, {true, "1", "11"}}, {0}},
        {"prompt 3 tapped first: prompt 0 goes back to open", FourPairs(), {TapPrompt(3)}, "ooof", "oooo", "oooo", {}, {}},
        {"after prompt 3's popup the first open prompt is focused", FourPairs(), {TapPrompt(3), TapResponse(2), Popup}, "fooc", "oomo", "oomo",
            {{true, "4", "14"}}, {}},
        {"a tapped answered prompt stays closed", FourPairs(), {TapResponse(1), Popup, TapPrompt(0)}, "cfoo", "omoo", "omoo", {{true, "1", "11"}}, {}},
        {"the device turns between taps", FourPairs(), {TapResponse(1), Popup, Turn, TapResponse(3), Popup}, "ccfo", "omom", "omom",
            {{true, "1", "11"}, {true, "2", "12"}}, {}},
        {"two responses with one card id: the copy found is the first", Frame(2, {"11", "11"}), {TapResponse(1)}, "ao", "om", "mo", {{true, "1", "11"}}, {}},
        {"the last popup moves on", Frame(2, {"12", "11"}), {TapResponse(1), Popup, TapResponse(0), Popup}, "ca", "mm", "mm",
            {{true, "1", "11"}, {true, "2", "12"}}, {}, -1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetScreen(1280, 720);
        canvas->FindChild("LandscapePanel")->SetActive(true);
        canvas->FindChild("PortraitPanel")->SetActive(false);
        host->reports.clear();
        host->incorrectPromptCardList.clear();
        host->currentIncorrectRespondsCard = nullptr;
        movedOn = false;
        Show(row.frame);
        for (const Step& step : row.steps)
            Run(step);
        EXPECT_EQ(Prompts(match->promtObjList_ForMatchPairL), row.prompts);
        EXPECT_EQ(Prompts(match->promtObjList_ForMatchPairP), row.prompts);
        EXPECT_EQ(Responses(match->responseObjList_ForMatchPairL), row.responsesL);
        EXPECT_EQ(Responses(match->responseObjList_ForMatchPairP), row.responsesP);
        EXPECT_EQ(host->reports, row.reports);
        RecordList<CardObj> wrong;
        for (const int i : row.wrongPrompts)
            wrong.push_back(PromptCard(i));
        EXPECT_EQ(host->incorrectPromptCardList, wrong);
        EXPECT_EQ(host->currentIncorrectRespondsCard, row.wrongResponse < 0 ? nullptr : ResponseCard(row.wrongResponse));
        EXPECT_EQ(movedOn, row.movedOn);
    }
}

// Seven pairs: six of each column are shown, judged and reported; the
// seventh prompt is never focused, and the sixth popup moves on.
TEST_F(MatchPairTest, SevenPairsShowSix)
{
    Show(Frame(7, {"11", "12", "13", "14", "15", "16", "17"}));
    ASSERT_EQ(match->promtObjList_ForMatchPairL.size(), 6u);
    EXPECT_EQ(match->promtObjList_ForMatchPairP.size(), 6u);
    EXPECT_EQ(match->responseObjList_ForMatchPairL.size(), 6u);
    EXPECT_EQ(match->responseObjList_ForMatchPairP.size(), 6u);
    EXPECT_FALSE(GoOnWithQuestion(*canvas, "anagram")) << "only a match the pair goes on by itself";
    SceneObject& single = *host->matchPairPanelL->Child(0)->Child(0);
    EXPECT_EQ(single.ChildCount(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(single.Child(i)->FindChild("Text")->GetComponent<engine::Text>()->text.Get(), "v" + std::to_string(i + 1));
        Run(TapResponse(i));
        Run(Popup);
    }
    EXPECT_TRUE(movedOn);
    ASSERT_EQ(host->reports.size(), 6u);
    EXPECT_EQ(host->reports.back(), (Report {true, "6", "16"}));
}

// The ids of a report: the lesson screen's by the cards' kind, the review
// screen's prompt by the id of its response, whatever the kind.
TEST_F(MatchPairTest, ReportedIdsFollowTheScreensOptions)
{
    struct Row {
        const char* what;
        ExerciseScreenOptions options;
        OptionalText promptKind, responseKind;
        int tapped;
        Report report;
    };
    const Row rows[] = {
        {"lesson, right, both cards of the bank", ExerciseScreenOptions::Lesson(), "card", "card", 1, {true, "1", "11"}},
        {"lesson, a prompt of another kind", ExerciseScreenOptions::Lesson(), "html", "card", 1, {true, "", "11"}},
        {"lesson, wrong, a response of another kind", ExerciseScreenOptions::Lesson(), "card", "html", 0, {false, "1", ""}},
        {"review, right: the response's id twice", ExerciseScreenOptions::Review(), std::nullopt, std::nullopt, 1, {true, "11", "11"}},
        {"review, wrong", ExerciseScreenOptions::Review(), std::nullopt, std::nullopt, 0, {false, "11", "13"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host->options = row.options;
        host->reports.clear();
        auto frame = FourPairs();
        auto prompt = std::make_shared<CardObj>(*frame->FirstOptionList[0]);
        prompt->cardType = row.promptKind;
        frame->FirstOptionList[0] = prompt;
        for (auto& response : frame->SecondOptionList) {
            auto copy = std::make_shared<CardObj>(*response);
            copy->cardType = row.responseKind;
            response = copy;
        }
        Show(frame);
        Run(TapResponse(row.tapped));
        ASSERT_EQ(host->reports.size(), 1u);
        EXPECT_EQ(host->reports[0], row.report);
    }
}

// The focus asks for the prompt's sound once per "a" of its list, on the
// copy on screen; a right pair plays the response's sound when its list has "a".
TEST_F(MatchPairTest, SoundsOfTheFocusAndOfARightPair)
{
    auto frame = FourPairs();
    auto withCodes = [](const std::shared_ptr<const CardObj>& card, const char* codes, const char* sound) {
        auto copy = std::make_shared<CardObj>(*card);
        copy->prompt_preview_option = codes;
        copy->soundPath = sound;
        return copy;
    };
    frame->FirstOptionList[0] = withCodes(frame->FirstOptionList[0], "a", "p1.ogg");
    frame->FirstOptionList[1] = withCodes(frame->FirstOptionList[1], "l,a", "p2.ogg");
    frame->FirstOptionList[2] = withCodes(frame->FirstOptionList[2], "a,a", "p3.ogg");
    auto response = std::make_shared<CardObj>(*frame->SecondOptionList[1]);
    response->responce_preview_option = "e,a";
    response->soundPath = "r11.ogg";
    frame->SecondOptionList[1] = response;
    Show(frame);
    // Prompt 0 is focused once per column build.
    ASSERT_EQ(host->plays.size(), 2u);
    EXPECT_EQ(host->plays[1].soundPath, "p1.ogg");

    host->plays.clear();
    Run(TapPrompt(1));
    ASSERT_EQ(host->plays.size(), 1u);
    SceneObject& item = *host->matchPairPanelL->Child(0)->Child(1)->FindChild("1_Btn");
    EXPECT_TRUE(item.ActiveSelf()) << "l,a sits in the multiple container";
    EXPECT_TRUE(item.FindChild("Text")->ActiveSelf());
    EXPECT_TRUE(item.FindChild("SoundBtn")->ActiveSelf());
    EXPECT_EQ(host->plays[0].button.Get(), item.FindChild("SoundBtn")->GetComponent<Button>());

    host->plays.clear();
    Run(TapPrompt(2));
    EXPECT_EQ(host->plays.size(), 2u);

    host->plays.clear();
    Run(TapPrompt(0));
    Run(TapResponse(1));
    ASSERT_EQ(host->plays.size(), 2u);
    EXPECT_EQ(host->plays[1].soundPath, "r11.ogg");
    EXPECT_EQ(host->plays[1].button.Get(), nullptr);
}

// The review screen takes the containers and the focus sound from the
// exercise's lists; the response faces keep their own lists.
TEST_F(MatchPairTest, TheReviewScreenReadsTheExercisesLists)
{
    host->options = ExerciseScreenOptions::Review();
    host->exercise = cards::Exercise("match-the-pair", std::string("l,a"), std::string("e"));
    auto frame = FourPairs();
    auto response = std::make_shared<CardObj>(*frame->SecondOptionList[0]);
    response->responce_preview_option = "e,l";
    frame->SecondOptionList[0] = response;
    Show(frame);
    SceneObject& prompts = *host->matchPairPanelL->Child(0);
    EXPECT_TRUE(prompts.Child(1)->FindChild("0_Btn")->ActiveSelf());
    EXPECT_FALSE(prompts.Child(0)->FindChild("0_Btn")->ActiveSelf());
    EXPECT_EQ(host->plays.size(), 2u);
    SceneObject& first = *host->matchPairPanelL->Child(1)->Child(0)->FindChild("0_Btn");
    EXPECT_TRUE(first.ActiveSelf()) << "the container follows the exercise's \"e\"";
    EXPECT_EQ(first.FindChild("Text2")->GetComponent<engine::Text>()->text.Get(), "e13") << "the face's own list \"e,l\"";
}

// A new frame starts clean: every item of both containers hidden, enabled
// and plain, before the frame's own items are drawn.
TEST_F(MatchPairTest, ANewFrameResetsTheColumns)
{
    Show(FourPairs());
    Run(TapResponse(1));
    Show(Frame(2, {"12", "11"}));
    EXPECT_EQ(Prompts(match->promtObjList_ForMatchPairL), "fo");
    EXPECT_EQ(Responses(match->responseObjList_ForMatchPairL), "oo");
    SceneObject& single = *host->matchPairPanelL->Child(1)->Child(0);
    EXPECT_FALSE(single.FindChild("2_Btn")->ActiveSelf());
    EXPECT_TRUE(single.FindChild("2_Btn")->GetComponent<Button>()->Interactable());
    EXPECT_EQ(single.FindChild("2_Btn")->GetComponent<engine::Image>()->color.Get(), host->disableColor);
}

// No prompts: nothing is focused, and a response tap (with no prompt
// selected, also after a frame that had one) is ignored.
TEST_F(MatchPairTest, WithoutPromptsNothingIsFocusedOrJudged)
{
    Show(FourPairs());
    Show(Frame(0, {"11", "12"}));
    EXPECT_EQ(match->selectedPromtCard_ForMatchPair, nullptr);
    EXPECT_FALSE(match->HasOpenPrompt());
    Run(TapResponse(0));
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(Responses(match->responseObjList_ForMatchPairL), "oo");
}

// A missing item button leaves its card out of that copy (logged); the copy
// lookups that then find nothing leave the other copy alone.
TEST_F(MatchPairTest, AMissingButtonLeavesItsCardOutOfThatCopy)
{
    SceneObject::Destroy(host->matchPairPanelP->Child(0)->Child(0)->FindChild("1_Btn"));
    RunFrames(1);
    ScopedLogCapture log;
    Show(FourPairs());
    EXPECT_TRUE(log.Contains("1_Btn"));
    EXPECT_EQ(match->promtObjList_ForMatchPairL.size(), 4u);
    EXPECT_EQ(match->promtObjList_ForMatchPairP.size(), 3u);
    Run(TapPrompt(1));
    EXPECT_TRUE(log.Contains("no item with the card id \"2\""));
    EXPECT_EQ(Prompts(match->promtObjList_ForMatchPairL), "ofoo");
    EXPECT_EQ(match->selectedGameObj_ForMatchPairP.Get(), nullptr);
    Run(TapResponse(3));
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "2", "12"}}));
    EXPECT_EQ(Prompts(match->promtObjList_ForMatchPairP), "ooo");
}

// "Enabled" is the button's interactable flag: a prompt whose button
// component is switched off (as pinch zoom holds buttons still) still counts
// as open, and an answered one is not opened by switching it back on.
TEST_F(MatchPairTest, EnabledIsTheInteractableFlag)
{
    Show(Frame(2, {"11", "12"}));
    Run(TapResponse(0));
    for (const auto& item : match->promtObjList_ForMatchPairL)
        item->GetComponent<Button>()->SetEnabled(false);
    EXPECT_TRUE(match->HasOpenPrompt());
    for (const auto& item : match->promtObjList_ForMatchPairL)
        item->GetComponent<Button>()->SetEnabled(true);
    Run(Popup);
    EXPECT_EQ(Prompts(match->promtObjList_ForMatchPairL), "cf");
}

} // namespace
