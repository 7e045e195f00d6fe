#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "exercises/AnagramExercise.h"
#include "exercises/ExerciseRows.h"
#include "exercises/LetterButton.h"
#include "exercises/MatchPairExercise.h"
#include "foundation/WendroConstants.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/players/lesson/RecordingLessonUI.h"
#include "tests/support/AppHarness.h"

using namespace engine;
using Report = TestExerciseHost::Report;

namespace {

// The course's match-the-pair and anagram exercises as the devserver serves
// them, read by the lesson client's parser and shown on the tests' host
// through the dispatcher's rows (lesson options).
class ServedPairsAndAnagramsTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    ServedPairsAndAnagramsTest()
    {
        Engine().Scenes().AddScene("Exercise", [this](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene);
            host = &TestExerciseHost::Build(canvas);
            ui = &canvas.AddComponent<lesson_test::RecordingLessonUI>();
            controller = &canvas.AddComponent<LessonLearningController>();
            auto& model = canvas.AddComponent<LessonLearningModel>();
            model.loadingPanel = &canvas.CreateChild("LoadingPanel");
        });
        Engine().Scenes().LoadSceneNow("Exercise");
        StoreDemoCredentials();
        FetchToken();
    }

    // Exercise `id` of the unit, as the server sends it to the demo account.
    void Fetch(int path, int level, int unit, int id)
    {
        auto& prefs = PreferenceStore::Shared();
        (void)prefs.SetInt(WendroConstants::USER_LEARNING_PATH, path);
        (void)prefs.SetString(WendroConstants::SELECTED_LEVEL_ID, std::to_string(level));
        (void)prefs.SetString(WendroConstants::SELECTED_UNIT_ID, std::to_string(unit));
        ui->calls.clear();
        controller->ExerciseDetailsAPICall(std::to_string(id), "ExerciseDetailsAPI");
        ASSERT_TRUE(RunUntil([&] { return !ui->calls.empty(); }));
        ASSERT_EQ(ui->calls[0], "CallBack_LessonExerciseDetailsAPICall exercise");
        host->exercise = ui->currentExerciseDetailsObject;
    }
    void Show(std::size_t frame)
    {
        const ExerciseDetailsObject& exercise = *host->exercise;
        ClearExerciseAreas(*Find("Canvas"), *host);
        FindExerciseRow(*exercise.exercise_type)->show(*Find("Canvas"), exercise.exerciseFrameList.at(frame));
        RunFrames(1);
    }

    MatchPairExercise& Pairs() const { return *host->Owner().GetComponent<MatchPairExercise>(); }
    static void Press(SceneObject* item) { item->GetComponent<Button>()->Press(); }
    static std::string TextOf(SceneObject* item) { return item->FindChild("Text")->GetComponent<engine::Text>()->text.Get(); }

    std::vector<SceneObject*> Letters() const
    {
        std::vector<SceneObject*> letters;
        SceneObject& content = *host->letterBtnScrollViewContentL;
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (!content.Child(i)->IsDestroyPending())
                letters.push_back(content.Child(i));
        return letters;
    }
    // Picks the letters of `word` one by one, each the first open button of that letter.
    void Spell(std::string_view word)
    {
        for (std::size_t at = 0; at < word.size();) {
            const std::size_t next = Utf8Next(word, at);
            const std::string_view letter = word.substr(at, next - at);
            at = next;
            bool picked = false;
            for (SceneObject* button : Letters())
                if (!picked && button->GetComponent<LetterButton>()->letter == letter && button->GetComponent<Button>()->Interactable()) {
                    Press(button);
                    picked = true;
                }
            ASSERT_TRUE(picked) << "no open letter \"" << letter << "\"";
        }
    }
    void Submit() const { Press(host->anagramPanelL->Child(2)->FindChild("SubmitBtn")); }

    TestExerciseHost* host = nullptr;
    lesson_test::RecordingLessonUI* ui = nullptr;
    LessonLearningController* controller = nullptr;
};

// Greetings' seven pairs: six of each column are shown; the free-form prompt
// reports no prompt id in the lesson; a wrong pick, then every prompt
// matched, closes the whole column.
TEST_F(ServedPairsAndAnagramsTest, SevenPairsOfGreetingsShowSixAndReportByCardType)
{
    Fetch(1, 1, 1, 3);
    Show(0);
    MatchPairExercise& pairs = Pairs();
    ASSERT_EQ(pairs.promtObjList_ForMatchPairL.size(), 6u);
    ASSERT_EQ(pairs.responseObjList_ForMatchPairP.size(), 6u);
    std::vector<std::string> prompts, responses;
    for (const auto& item : pairs.promtObjList_ForMatchPairL)
        prompts.push_back(TextOf(item.Get()));
    for (const auto& item : pairs.responseObjList_ForMatchPairL)
        responses.push_back(TextOf(item.Get()));
    EXPECT_EQ(prompts, (std::vector<std::string> {"sela", "vunai", "<b>mañi</b>", "tavu ren", "kāla", "ēno"}));
    EXPECT_EQ(responses, (std::vector<std::string> {"thank you", "hello", "please", "yes", "friend", "goodbye"}));

    // Prompt i is answered by response right[i]; after each popup the next
    // prompt is focused.
    const int right[] = {1, 4, 2, 0, 5, 3};
    Press(pairs.responseObjList_ForMatchPairL[0].Get());
    EXPECT_EQ(host->reports.back(), (Report {false, "1", "3"}));
    EXPECT_EQ(host->currentIncorrectRespondsCard->cardId, "3");
    for (int i = 1; i < 6; ++i) {
        ASSERT_TRUE(GoOnWithQuestion(*Find("Canvas"), "match-the-pair")) << "a popup dismissed";
        ASSERT_EQ(pairs.selectedPromtCard_ForMatchPair, host->exercise->exerciseFrameList[0]->FirstOptionList[i]) << i;
        Press(pairs.responseObjList_ForMatchPairL[right[i]].Get());
    }
    EXPECT_FALSE(GoOnWithQuestion(*Find("Canvas"), "match-the-pair")) << "the host moves on";
    EXPECT_EQ(host->reports, (std::vector<Report> {{false, "1", "3"}, {true, "2", "2"}, {true, "", "7"}, {true, "3", "3"}, {true, "4", "4"}, {true, "5", "5"}}));
    ASSERT_EQ(host->incorrectPromptCardList.size(), 1u);
    EXPECT_EQ(host->incorrectPromptCardList[0]->cardId, "1");
}

// Numbers' three pairs: the prompt "dava" with "l, a" sits in the multiple
// container with its word and sound button, and focusing it asks once for
// its sound.
TEST_F(ServedPairsAndAnagramsTest, APromptWithItsSoundAsksOnceWhenFocused)
{
    Fetch(1, 2, 3, 18);
    Show(0);
    MatchPairExercise& pairs = Pairs();
    ASSERT_EQ(pairs.promtObjList_ForMatchPairL.size(), 3u);
    SceneObject* dava = pairs.promtObjList_ForMatchPairL[1].Get();
    EXPECT_EQ(dava->Parent(), host->matchPairPanelL->Child(0)->Child(1));
    EXPECT_TRUE(dava->FindChild("SoundBtn")->ActiveSelf());
    EXPECT_EQ(TextOf(dava), "dava");
    host->plays.clear();
    Press(dava);
    ASSERT_EQ(host->plays.size(), 1u);
    EXPECT_NE(host->plays[0].soundPath.find("card-dava"), std::string::npos);
    EXPECT_EQ(host->plays[0].button.Get(), dava->FindChild("SoundBtn")->GetComponent<Button>());
}

// The anagrams of the course: the Veyari words of Greetings ("l"), a space
// and a letter beyond ASCII among them, and the English words of the train
// ("e"), seven letters with one repeated.
TEST_F(ServedPairsAndAnagramsTest, TheCoursesAnagramsSpellTheirWords)
{
    struct Row {
        int path, level, unit, exercise;
        std::size_t frame;
        const char* word;
        std::size_t letters;
        float height;
    };
    const Row rows[] = {
        {1, 1, 1, 4, 1, "ō'ra", 4, 50},
        {1, 1, 1, 4, 2, "tavu ren", 8, 100},
        {2, 4, 7, 16, 0, "morning", 7, 100},
        {2, 4, 7, 16, 1, "thank you", 9, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        Fetch(row.path, row.level, row.unit, row.exercise);
        Show(row.frame);
        EXPECT_EQ(Letters().size(), row.letters);
        EXPECT_EQ(host->letterBtnScrollViewContentP->Rect().SizeDelta().y, row.height);
        host->reports.clear();
        Spell(row.word);
        EXPECT_EQ(host->typeTextP->text.Get(), row.word);
        Submit();
        const std::string id = *host->exercise->exerciseFrameList[row.frame]->questionCardObj->cardId;
        EXPECT_EQ(host->reports, (std::vector<Report> {{true, id, id}}));
    }
}

} // namespace
