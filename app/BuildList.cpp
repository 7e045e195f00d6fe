#include "app/BuildList.h"

#include <string>

#include "account/findfriends/FindFriendsScene.h"
#include "account/login/LoginScene.h"
#include "account/onboarding/LearningPathScene.h"
#include "account/onboarding/LearningSpeedScene.h"
#include "account/settings/SettingScene.h"
#include "account/signup/SignUpScene.h"
#include "engine/core/SceneManager.h"
#include "forum/ForumScene.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "home/DashBoardScene.h"
#include "home/about/AboutScene.h"
#include "home/progress/ProgressScene.h"
#include "home/unitpath/LessonLearningPathDetailsScene.h"
#include "players/lesson/LessonLearningScene.h"
#include "players/review/ReviewExerciseScene.h"

void RegisterBuildList(engine::SceneManager& scenes)
{
    using WC = WendroConstants;
    // One line per scene, in the order of the app's scene table: the login
    // scene opens first, the sign-up scene is position 1 (SwitchScenes::Load1).
    scenes.AddScene(std::string(WC::LOGIN_SCENE), BuildLoginScene);
    scenes.AddScene(std::string(WC::SIGNUP_SCENE), BuildSignUpScene);
    scenes.AddScene(std::string(WC::LEARNING_PATH_SCENE), BuildLearningPathScene);
    scenes.AddScene(std::string(WC::LEARNING_SPEED_SCENE), BuildLearningSpeedScene);
    scenes.AddScene(std::string(WC::FIND_FRIENDS_SCENE), BuildFindFriendsScene);
    scenes.AddScene(std::string(WC::DASHBOARD_SCENE), BuildDashBoardScene);
    scenes.AddScene(std::string(WC::LESSON_LEARNINGPATH_DETAILS), BuildLessonLearningPathDetailsScene);
    scenes.AddScene(std::string(WC::LESSON_LEARNING_SCENE), BuildLessonLearningScene);
    scenes.AddScene(std::string(WC::REVIEW_EXERCISE_SCENE), BuildReviewExerciseScene);
    scenes.AddScene(std::string(WC::FORUM_SCENE), BuildForumScene);
    scenes.AddScene(std::string(WC::SETTING_SCENE), BuildSettingScene);
    scenes.AddScene(std::string(WC::PROGRESS_SCENE), BuildProgressScene);
    scenes.AddScene(std::string(WC::ABOUT_SCENE), BuildAboutScene);

    // The scene last left, for the screens that go back to it; one listener for
    // the run, as the scenes' own objects are gone when it is told.
    scenes.SceneUnloaded.Subscribe(&WendroCommon::OnSeceneUnloaded);
}
