#include "app/BuildList.h"

#include <string>

#include "account/login/LoginScene.h"
#include "account/onboarding/LearningPathScene.h"
#include "account/onboarding/LearningSpeedScene.h"
#include "account/signup/SignUpScene.h"
#include "app/PendingScreens.h"
#include "app/SampleScene.h"
#include "engine/core/SceneManager.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "home/DashBoardScene.h"
#include "home/unitpath/LessonLearningPathDetailsScene.h"
#include "players/lesson/LessonLearningScene.h"
#include "players/review/ReviewExerciseScene.h"

void RegisterBuildList(engine::SceneManager& scenes)
{
    scenes.AddScene(std::string(WendroConstants::LOGIN_SCENE), BuildLoginScene);
    scenes.AddScene(std::string(WendroConstants::DASHBOARD_SCENE), BuildDashBoardScene);
    scenes.AddScene(std::string(WendroConstants::SIGNUP_SCENE), BuildSignUpScene);
    scenes.AddScene(std::string(WendroConstants::LEARNING_PATH_SCENE), BuildLearningPathScene);
    scenes.AddScene(std::string(WendroConstants::LEARNING_SPEED_SCENE), BuildLearningSpeedScene);
    scenes.AddScene(std::string(WendroConstants::LESSON_LEARNINGPATH_DETAILS), BuildLessonLearningPathDetailsScene);
    scenes.AddScene(std::string(WendroConstants::LESSON_LEARNING_SCENE), BuildLessonLearningScene);
    scenes.AddScene(std::string(WendroConstants::REVIEW_EXERCISE_SCENE), BuildReviewExerciseScene);
    AddPendingScreens(scenes);
    // The widgets' showcase, for `tavunai --open SampleScene` and the benchmarks.
    scenes.AddScene(SampleSceneName, BuildSampleScene);

    // The scene last left, for the screens that go back to it; one listener for
    // the run, as the scenes' own objects are gone when it is told.
    scenes.SceneUnloaded.Subscribe(&WendroCommon::OnSeceneUnloaded);
}
