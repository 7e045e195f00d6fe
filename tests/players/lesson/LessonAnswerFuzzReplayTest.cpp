#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/Files.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/players/lesson/RecordingLessonUI.h"
#include "tests/support/Harness.h"

namespace {

// The tag each corpus answer comes back with, by the start of its file name.
const std::map<std::string, std::string, std::less<>> TagOfFile = {
    {"unit-steps", "UnitDeatilsAPI"},
    {"lesson-score", "lessonCompleteUpdateAPI"},
    {"lesson-", "LessonDetailsAPI"},
    {"exercise-verdict", "ExerciseFrameCompleteUpdateAPICall"},
    {"exercise-set", "ExerciseSetCompleteUpdateAPICall"},
    {"exercise-", "ExerciseDetailsAPI"},
    {"unit-score", "unitCompleteAPI"},
    {"global-fire", "globalFireServiceAPI"},
    {"review-availability", "getReviewHaveOrNot"},
    {"recording-upload", "RecordAudioSave_APICall_AfterShareBtnClick"},
};

std::string TagOf(const std::string& fileName)
{
    std::string best;
    std::string tag;
    for (const auto& [prefix, t] : TagOfFile)
        if (fileName.starts_with(prefix) && prefix.size() > best.size()) {
            best = prefix;
            tag = t;
        }
    return tag;
}

// Every value of the answer in turn replaced by null, an empty object, a text and a number.
void EachReplacement(nlohmann::json& value, const std::function<void()>& feed)
{
    if (!value.is_structured())
        return;
    for (auto& item : value) {
        const nlohmann::json original = item;
        for (const nlohmann::json& other : {nlohmann::json(nullptr), nlohmann::json::object(), nlohmann::json("x"), nlohmann::json(2.5)}) {
            item = other;
            feed();
        }
        item = original;
        EachReplacement(item, feed);
    }
}

class LessonAnswerFuzzReplayTest : public ::testing::Test, public testing_support::Harness {
protected:
    LessonAnswerFuzzReplayTest()
    {
        Engine().Scenes().AddScene("Lesson", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateRoot("Lesson");
            ui = &root.AddComponent<lesson_test::RecordingLessonUI>();
            controller = &root.AddComponent<LessonLearningController>();
            root.AddComponent<LessonLearningModel>();
        });
        Engine().Scenes().LoadSceneNow("Lesson");
    }

    void Feed(const std::string& text, const std::string& tag)
    {
        EXPECT_NO_THROW(controller->ReturnResponds(text, tag)) << tag;
        ui->calls.clear();
    }

    lesson_test::RecordingLessonUI* ui = nullptr;
    LessonLearningController* controller = nullptr;
    engine::ScopedLogCapture quiet;
};

// The fuzz target's corpus (fuzz/corpus/LessonAnswer) through the handler:
// each answer with its own tag calls back; cut short, or with any one value
// replaced, it ends silently or calls back, and nothing is ever thrown out.
TEST_F(LessonAnswerFuzzReplayTest, TheCorpusAndItsVariantsGoThroughTheHandlerWithoutAFault)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAVUNAI_LESSON_ANSWER_CORPUS)) {
        auto read = engine::Files::ReadText(entry.path().string());
        ASSERT_TRUE(read) << entry.path();
        const std::string text = read.Value();
        const std::string tag = TagOf(entry.path().filename().string());
        ASSERT_FALSE(tag.empty()) << "no tag for " << entry.path().filename();
        ++files;
        controller->ReturnResponds(text, tag);
        EXPECT_FALSE(ui->calls.empty()) << entry.path().filename() << " calls its screen back";
        ui->calls.clear();
        for (std::size_t cut = 0; cut < text.size(); cut += 1 + text.size() / 40)
            Feed(text.substr(0, cut), tag);
        nlohmann::json answer = nlohmann::json::parse(text);
        EachReplacement(answer, [&] { Feed(answer.dump(), tag); });
        while (TopPopup()) // a replaced status shows its message
            ASSERT_TRUE(PressPopup("OK"));
    }
    EXPECT_GE(files, 20);
}

} // namespace
