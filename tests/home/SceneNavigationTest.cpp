#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

using WC = WendroConstants;

namespace {

class SceneNavigationTest : public ::testing::Test, public testing_support::AppHarness {};

TEST_F(SceneNavigationTest, TheBuildListHoldsEveryScreenOnceInTheTablesOrderLoginFirstAndSignUpSecond)
{
    const std::vector<std::string_view> order {WC::LOGIN_SCENE, WC::SIGNUP_SCENE, WC::LEARNING_PATH_SCENE, WC::LEARNING_SPEED_SCENE,
        WC::FIND_FRIENDS_SCENE, WC::DASHBOARD_SCENE, WC::LESSON_LEARNINGPATH_DETAILS, WC::LESSON_LEARNING_SCENE, WC::REVIEW_EXERCISE_SCENE, WC::FORUM_SCENE,
        WC::SETTING_SCENE, WC::PROGRESS_SCENE, WC::ABOUT_SCENE};
    const engine::SceneManager& scenes = Engine().Scenes();
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(scenes.BuildIndexOf(order[i]), static_cast<int>(i)) << order[i];
    EXPECT_EQ(scenes.BuildIndexOf("SampleScene"), static_cast<int>(order.size())) << "the showcase last";
    EXPECT_EQ(scenes.SceneCount(), static_cast<int>(order.size()) + 1);
    EXPECT_EQ(scenes.BuildIndexOf(WC::PROFILE_SCENE), -1) << "no scene change opens it";
}

} // namespace
