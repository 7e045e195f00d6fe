/*
 * Pins down how anchors, size, pivot and offsets turn into local and world rectangles, with y
 * growing upwards. Tests hang children under an 800x600 canvas whose lower left corner is the
 * world origin, so expected values can be worked out by hand. Reads follow the setters directly,
 * without a frame in between, so results must not depend on a layout pass.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test, public testing_support::Harness {
protected:
    RectTransformTest()
    {
        Engine().Scenes().AddScene("Main", [this](Scene& scene) { canvas = &scene.CreateRoot("Canvas"); });
        Engine().Scenes().LoadSceneNow("Main");
        // Centred on (400, 300), an 800x600 canvas spans 0..800 and 0..600.
        canvas->Rect().Place({0, 0}, {800, 600}, {400, 300});
    }
    SceneObject* canvas = nullptr;
};

TEST_F(RectTransformTest, CentredChildSitsAtItsAnchoredOffset)
{
    SceneObject& panel = canvas->CreateChild("Panel");
    panel.Rect().Place({0.5f, 0.5f}, {200, 100}, {10, -20});
    // The centre is (400 + 10, 300 - 20); taking off half of 200x100 gives the corner (310, 230).
    EXPECT_EQ(panel.Rect().WorldRect(), (Rect {310, 230, 200, 100}));
    EXPECT_EQ(panel.Rect().LocalPosition(), (Vec2 {10, -20}));
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSizeWithMargins)
{
    SceneObject& panel = canvas->CreateChild("Panel");
    panel.Rect().Stretch(10, 20, 30, 40);
    // Margins run left, bottom, right, top: 800 - 10 - 30 = 760 and 600 - 20 - 40 = 540.
    EXPECT_EQ(panel.Rect().Size(), (Vec2 {760, 540}));
    EXPECT_EQ(panel.Rect().WorldRect(), (Rect {10, 20, 760, 540}));
    canvas->Rect().SetSizeDelta({1000, 600});
    EXPECT_EQ(panel.Rect().Size(), (Vec2 {960, 540}));
}

TEST_F(RectTransformTest, TopAnchoredRowsAndLocalPositionsInAScaledParent)
{
    SceneObject& content = canvas->CreateChild("Content");
    content.Rect().Place({0.5f, 1}, {400, 300}, {}, {0.5f, 1});
    content.Rect().SetLocalScale({2, 2});
    SceneObject& row = content.CreateChild("Row");
    row.Rect().Place({0.5f, 1}, {400, 60});
    // The second row of a list: half a row down to its centre, plus one whole row of 60.
    row.Rect().SetLocalPosition({0, -30 - 60 * 1});
    EXPECT_EQ(row.Rect().LocalPosition(), (Vec2 {0, -90}));
    // Content's pivot is its top centre (400, 600); the row's centre lies 90 units (180 px) below.
    EXPECT_EQ(row.Rect().WorldPosition(), (Vec2 {400, 420}));
    EXPECT_EQ(row.Rect().WorldRect(), (Rect {0, 360, 800, 120}));
    row.Rect().SetWorldPosition({500, 500});
    // Back through the scale of 2 from the pivot (400, 600): 100 / 2 = 50 and -100 / 2 = -50.
    EXPECT_EQ(row.Rect().LocalPosition(), (Vec2 {50, -50}));
}

} // namespace

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther)
{
    SceneObject& panel = canvas->CreateChild("Panel");
    panel.Rect().Stretch(10, 20, 30, 40);
    EXPECT_EQ(panel.Rect().OffsetMin(), (Vec2 {10, 20}));
    // Measured from the parent's top right corner, so margins inside it are negative.
    EXPECT_EQ(panel.Rect().OffsetMax(), (Vec2 {-30, -40}));

    panel.Rect().SetOffsetMin({0, 100}); // the bottom edge moves up, the top stays
    // The top right corner stays at (770, 560), so the height shrinks to 560 - 100 = 460.
    EXPECT_EQ(panel.Rect().WorldRect(), (Rect {0, 100, 770, 460}));
    panel.Rect().SetOffsetMax({0, 0});
    EXPECT_EQ(panel.Rect().WorldRect(), (Rect {0, 100, 800, 500}));
    EXPECT_EQ(panel.Rect().OffsetMin(), (Vec2 {0, 100}));

    SceneObject& box = canvas->CreateChild("Box"); // a point anchor and a corner pivot
    box.Rect().Place({0, 0}, {100, 50}, {0, 0}, {0, 0});
    box.Rect().SetOffsetMax({150, 80});
    EXPECT_EQ(box.Rect().WorldRect(), (Rect {0, 0, 150, 80}));
    box.Rect().SetOffsetMin({20, 10});
    // The corner at (150, 80) stays, leaving 150 - 20 = 130 by 80 - 10 = 70.
    EXPECT_EQ(box.Rect().WorldRect(), (Rect {20, 10, 130, 70}));
}
