#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

using WC = WendroConstants;

namespace {

class SceneNavigationTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }

    // The demo account signed in as the home screen leaves it: credentials, a token, "IsLogIn".
    void SignInDemo()
    {
        StoreDemoCredentials();
        FetchToken();
        WendroCommon::FolderCreate("Tavunai_1");
        (void)Prefs().SetString(WC::USERNAME, "Mira Talven");
        (void)Prefs().SetString(WC::USERTYPEKEY, "site");
        (void)Prefs().SetInt(WC::USER_LEARNING_PATH, 1);
        (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, "true");
    }
    void Settle() { ASSERT_TRUE(SettleRequests()) << Scene(); }
    void Open(std::string_view scene)
    {
        Engine().Scenes().LoadSceneNow(scene);
        RunFrames(1);
        Settle();
    }
};

TEST_F(SceneNavigationTest, TheBuildListHoldsEveryScreenOnceInTheTablesOrderLoginFirstAndSignUpSecond)
{
    const std::vector<std::string_view> order {WC::LOGIN_SCENE, WC::SIGNUP_SCENE, WC::LEARNING_PATH_SCENE, WC::LEARNING_SPEED_SCENE,
        WC::FIND_FRIENDS_SCENE, WC::DASHBOARD_SCENE, WC::LESSON_LEARNINGPATH_DETAILS, WC::LESSON_LEARNING_SCENE, WC::REVIEW_EXERCISE_SCENE,
        WC::FORUM_SCENE, WC::SETTING_SCENE, WC::PROGRESS_SCENE, WC::ABOUT_SCENE};
    const engine::SceneManager& scenes = Engine().Scenes();
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(scenes.BuildIndexOf(order[i]), static_cast<int>(i)) << order[i];
    EXPECT_EQ(scenes.BuildIndexOf("SampleScene"), static_cast<int>(order.size())) << "the showcase last";
    EXPECT_EQ(scenes.SceneCount(), static_cast<int>(order.size()) + 1);
    EXPECT_EQ(scenes.BuildIndexOf(WC::PROFILE_SCENE), -1) << "no scene change opens it";
}

// The back buttons that return where their screen was opened from, with
// nothing known to return to: home for a signed-in learner, else the login
// scene. One row per such button; a screen that replaces its placeholder
// changes its row's path.
TEST_F(SceneNavigationTest, ABackToNoKnownSceneGoesHomeWhenSignedInElseToLogin)
{
    struct BackButton {
        std::string_view scene;
        const char* path;
    };
    const BackButton backs[] = {
        {WC::REVIEW_EXERCISE_SCENE, "Canvas/LandscapePanel/TopBarL/BackBtnL"},
        {WC::FORUM_SCENE, "Canvas/BackBtn"},
        {WC::ABOUT_SCENE, "Canvas/BackBtn"},
    };
    engine::ScopedLogCapture quiet; // the login scene has no Facebook SDK here
    SignInDemo();
    for (const BackButton& back : backs)
        for (const std::string& previous : {std::string(), std::string("NoSuchScene"), std::string(back.scene)})
            for (const bool signedIn : {true, false}) {
                const std::string what = std::string(back.scene) + " after \"" + previous + "\"" + (signedIn ? ", signed in" : ", signed out");
                ASSERT_NO_FATAL_FAILURE(Open(back.scene)) << what;
                WC::PREVIOUS_SCENE = previous;
                (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, signedIn ? "true" : "false");
                ASSERT_TRUE(Tap(back.path)) << what;
                const std::string_view expected = signedIn ? WC::DASHBOARD_SCENE : WC::LOGIN_SCENE;
                EXPECT_TRUE(RunUntil([&] { return Scene() == expected; }, 50)) << what << ": on " << Scene();
                while (TopPopup())
                    ASSERT_TRUE(PressPopup("OK"));
            }
}

} // namespace
