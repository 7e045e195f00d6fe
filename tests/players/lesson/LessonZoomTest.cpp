// The lesson screen's pinch zoom and share parts in the scene itself: the
// frame shown zoomed by two fingers in both shapes (lesson-zoomed-1.5-*.png,
// left to be looked at), its buttons held meanwhile and never tapped.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/RecordingShare.h"
#include "tests/players/lesson/LessonScreen.h"

namespace {

using namespace lesson_test;
using engine::Vec2;

class LessonZoomTest : public ::testing::Test, public LessonScreen, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override
    {
        const Vec2 size = GetParam();
        SetScreen(static_cast<int>(size.x), static_cast<int>(size.y));
        target = std::make_unique<engine::OffscreenTarget>(static_cast<int>(size.x), static_cast<int>(size.y));
        ASSERT_TRUE(*target);
    }
    void TearDown() override { Engine().Scenes().UnloadAll(); }
    bool Landscape() const { return GetParam().x > GetParam().y; }
    const char* Shape() const { return Landscape() ? "landscape" : "portrait"; }

    std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_P(LessonZoomTest, FiveStepsOfSpreadingShowTheFrameAtOneAndAHalfWithoutATap)
{
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    engine::SceneObject& frame = *(Landscape() ? Screen().lessonDiplayPanelL : Screen().lessonDiplayPanelP);
    engine::Button& next = *(Landscape() ? Screen().nextBtnL : Screen().nextBtnP);
    const int shown = Screen().currentLessonFrameIndex;
    const Vec2 centre = engine::WorldFrame::Of(next.Owner()).rect.Center();

    // The first finger on Next, the second beside it, spreading five frames.
    FingerDown(0, centre);
    FingerDown(1, centre - Vec2 {100, 0});
    for (int step = 1; step <= 5; ++step)
        MoveTwoFingers(centre, centre - Vec2 {100.0f + 20.0f * static_cast<float>(step), 0});
    EXPECT_FALSE(next.Enabled());
    FingerUp(1, centre - Vec2 {200, 0});
    FingerUp(0, centre);
    RunFrames(2);
    EXPECT_NEAR(frame.Rect().LocalScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(frame.Rect().LocalScale().y, 1.5f, 1e-5);
    EXPECT_EQ(Screen().currentLessonFrameIndex, shown);
    EXPECT_TRUE(next.Enabled());

    target->Render();
    EXPECT_TRUE(target->SavePng(std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / (std::string("lesson-zoomed-1.5-") + Shape() + ".png")));
    // The share's parts are in the scene, hidden, with the screen's share.
    EXPECT_NE(Engine().Scenes().ActiveScene()->FindComponent<RecordingShare>(), nullptr);
    EXPECT_FALSE(Find("Canvas/shareOptionPanel")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LessonZoomTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
