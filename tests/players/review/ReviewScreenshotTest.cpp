// The review screen drawn off-screen with the real fonts, in both shapes: an
// entry with the daily goal's bar, and the day's point popup. The pictures
// are left in the test's build folder (review-*.png) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "players/review/ReviewPlayer.h"
#include "tests/support/AppHarness.h"

namespace {

using engine::Vec2;
using WC = WendroConstants;

// Each test here runs once for each parameter, a screen size. The same size goes to the engine's
// screen and to the off-screen target, so the layout fills the picture exactly.
class ReviewScreenshotTest : public ::testing::Test, public testing_support::AppHarness, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override
    {
        const Vec2 size = GetParam();
        SetScreen(static_cast<int>(size.x), static_cast<int>(size.y));
        target = std::make_unique<engine::OffscreenTarget>(static_cast<int>(size.x), static_cast<int>(size.y));
        // A fatal failure here leaves SetUp early, and GoogleTest then skips the test body, so no
        // scene is loaded without a working target.
        ASSERT_TRUE(*target);
        StoreDemoCredentials();
        FetchToken();
        WendroCommon::FolderCreate("Tavunai_1");
        (void)engine::PreferenceStore::Shared().SetString(WC::SELECTED_UNIT_ID, "1");
        (void)engine::PreferenceStore::Shared().SetInt(WC::USER_TIME_REMAINING_KEY, 25);
    }
    // Scenes are unloaded while `target` still exists. Left to the AppHarness destructor, that
    // would come later, since a derived class's members are destroyed before its bases.
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    // Only a strictly wider screen is landscape; a square one would count as portrait.
    const char* Shape() const { return GetParam().x > GetParam().y ? "landscape" : "portrait"; }
    int Shoot(const std::string& what)
    {
        // Screen changes reach the canvases at the next frame, so frames must pass before drawing.
        // The returned count lets a test tell a filled picture from a nearly empty one.
        RunFrames(2);
        target->Render();
        const auto file = std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / ("review-" + what + "-" + Shape() + ".png");
        EXPECT_TRUE(target->SavePng(file)) << file;
        return target->Renderer().DrawnGraphics();
    }
    ReviewPlayer& Screen() { return *Engine().Scenes().ActiveScene()->FindComponent<ReviewPlayer>(); }
    // A missing panel counts as not busy.
    bool Busy() const { return Find("Canvas/LoadingPanel") && Find("Canvas/LoadingPanel")->ActiveSelf(); }

    std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_P(ReviewScreenshotTest, AnEntryWithTheGoalBarAndTheDaysPoints)
{
    Engine().Scenes().LoadSceneNow(WC::REVIEW_EXERCISE_SCENE);
    // Both conditions matter: the details must have arrived and the loading panel must be gone, or
    // the panel could cover the picture.
    ASSERT_TRUE(RunUntil([&] { return Screen().currentExerciseDetailsObject && !Busy(); }));
    nlohmann::json verdict = {{"message", "valid token"},
        {"data", {{"status", true}, {"message", ""}, {"results", {{"type", "wrong"}, {"showModal", "True"}, {"review_counter", 15}}}}}};
    // The answer has to be scripted before the call below sends its request.
    Server().Script("UserPoints/addUserActivity.json").Json(verdict);
    Screen().ExerciseFrameUpdateAPICall(false, "1", "4");
    ASSERT_TRUE(RunUntil([&] { return Screen().NextFrameBtnObjL->ActiveSelf() && !Busy(); }));
    ASSERT_TRUE(Screen().reviewProgressPanel->ActiveSelf());
    EXPECT_GT(Shoot("exercise-goal"), 10);

    // The callback is called directly with made-up figures, so the popup appears without a points
    // request; the count is set before it.
    Screen().reviewCountForPopup = 15;
    Screen().CallBack_ReviewPointAPI_Complete(4, 3, 0, 1, 2.5f);
    EXPECT_GT(Shoot("points"), 10);
}

// The shape is part of the file name, so the second run writes review-points-portrait.png beside
// review-points-landscape.png instead of over it.
INSTANTIATE_TEST_SUITE_P(BothShapes, ReviewScreenshotTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
