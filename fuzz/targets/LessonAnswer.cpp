// The lesson screen's answers through its handler, as the lesson transport
// hands them over: LessonLearningController::ReturnResponds with every tag it
// knows (and one it does not), on the lesson screen's object with a screen
// that records its callbacks. ReturnResponds promises to end a bad answer
// silently: anything it lets through is a broken property.
#include <exception>
#include <string>

#include "engine/core/Scene.h"
#include "fuzz/support/FuzzApp.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/players/lesson/RecordingLessonUI.h"

namespace {

constexpr const char* Tags[] = {
    "UnitDeatilsAPI",
    "LessonDetailsAPI",
    "ExerciseDetailsAPI",
    "lessonFrameCompleteUpdateAPI",
    "lessonCompleteUpdateAPI",
    "ExerciseFrameCompleteUpdateAPICall",
    "ExerciseSetCompleteUpdateAPICall",
    "unitCompleteAPI",
    "AddProgressTimerAPI",
    "globalFireServiceAPI",
    "getReviewHaveOrNot",
    "RecordAudioSave_APICall_AfterSubmitBtnClick",
    "RecordAudioSave_APICall_AfterShareBtnClick",
    "EmailShareAPI",
    "ForumShareAPI",
    "NotATagOfThisScreen",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    LessonLearningController* controller = nullptr;
    app.Engine().Scenes().AddScene("Lesson", [&](engine::Scene& scene) {
        engine::SceneObject& root = scene.CreateRoot("Lesson");
        root.AddComponent<lesson_test::RecordingLessonUI>();
        controller = &root.AddComponent<LessonLearningController>();
        root.AddComponent<LessonLearningModel>();
    });
    app.Engine().Scenes().AddScene("LoginScene", [](engine::Scene& scene) { scene.CreateRoot("Login"); });
    app.Engine().Scenes().LoadSceneNow("Lesson");
    const std::string text(fuzzing::TextOf(data, size));
    for (const char* tag : Tags) {
        try {
            controller->ReturnResponds(text, tag);
        } catch (const std::exception& error) {
            fuzzing::Broken(std::string("ReturnResponds let an exception through for ") + tag + ": " + error.what());
        }
    }
    // The alert or the sign-out's scene change runs as the next frame would.
    app.RunFrames(1);
    return 0;
}
