// The review screen's answers through its handler, as the review transport
// hands them over: ReviewExerciseController::ReturnResponds with every tag it
// knows (and one it does not), on the review screen's object with a screen
// that records its callbacks. ReturnResponds promises to end a bad answer
// silently: anything it lets through is a broken property.
#include <exception>
#include <string>

#include "engine/core/Scene.h"
#include "fuzz/support/FuzzApp.h"
#include "players/review/ReviewExerciseController.h"
#include "players/review/ReviewExerciseModel.h"
#include "tests/players/review/RecordingReviewUI.h"

namespace {

constexpr const char* Tags[] = {
    "ReviewExerciseDetailsAPI",
    "ExerciseFrameCompleteUpdateAPICall",
    "AddProgressTimerAPI",
    "globalFireServiceAPI",
    "getReviewHaveOrNot",
    "reviewPointAPI",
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
    ReviewExerciseController* controller = nullptr;
    app.Engine().Scenes().AddScene("Review", [&](engine::Scene& scene) {
        engine::SceneObject& root = scene.CreateRoot("Review");
        root.AddComponent<review_test::RecordingReviewUI>();
        controller = &root.AddComponent<ReviewExerciseController>();
        root.AddComponent<ReviewExerciseModel>();
    });
    app.Engine().Scenes().AddScene("LoginScene", [](engine::Scene& scene) { scene.CreateRoot("Login"); });
    app.Engine().Scenes().LoadSceneNow("Review");
    const std::string text(fuzzing::TextOf(data, size));
    for (const char* tag : Tags) {
        try {
            controller->ReturnResponds(text, tag);
        } catch (const std::exception& error) {
            fuzzing::Broken(std::string("ReturnResponds let an exception through for ") + tag + ": " + error.what());
        }
    }
    app.RunFrames(1);
    return 0;
}
