/*
 * Feeds simulated touches, wheel pinches, keys and mouse strokes into the engine and checks what
 * game code then reads from the static Input accessors, and likewise how a canvas fits itself to
 * different window sizes. Pushed events wait in a queue until RunFrames processes them, so each
 * check depends on how many frames have run since the push. The input tests load an empty scene
 * first because they need no widgets. The canvas tests set the screen size before loading, then
 * compare the scale factor, the world rectangles and the size in canvas units.
 */
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

class InputTest : public UiFixture {};

TEST_F(InputTest, TouchesHavePhasesAndSeveralFingers)
{
    Load({});
    // A landing touch reports Began for one frame. With no further event it then turns Stationary,
    // which is what finger 0 shows once the second finger arrives.
    Input().PushTouch(0, TouchPhase::Began, {100, 100});
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // A second finger lands: a pinch starts.
    Input().PushTouch(1, TouchPhase::Began, {300, 100});
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Input().PushTouch(1, TouchPhase::Moved, {350, 100});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2 {50, 0}));
    // Finger 0 rests at x 100 and finger 1 has moved from 300 to 350, so the move delta is 50 and
    // the distance between them is 250.
    EXPECT_FLOAT_EQ((Input::GetTouch(1).position - Input::GetTouch(0).position).Length(), 250);

    // Lifted in the same batch it landed in: the press is still seen first.
    Input().PushTouch(0, TouchPhase::Ended, {100, 100});
    Input().PushTouch(1, TouchPhase::Ended, {350, 100});
    Input().PushTouch(2, TouchPhase::Began, {10, 10});
    Input().PushTouch(2, TouchPhase::Ended, {10, 10});
    // Fingers 0 and 1 end in this frame and still count, so with finger 2 there are three touches.
    // The end of finger 2 is held back for a frame so that its Began is not lost.
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // The index is a place in the current list and not a finger number: fingers 0 and 1 are gone,
    // so the late end of finger 2 is now at index 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Ctrl + wheel on the desktop: two touches land (the first at the pointer),
// the second moves a step per frame and notch, and both lift after the last.
TEST_F(InputTest, AWheelPinchArrivesAsTwoTouchesAroundThePointer)
{
    Load({});
    const int first = engine::Input::PinchFirstFinger;
    const float start = engine::Input::PinchStartDistance, step = engine::Input::PinchStepPixels;
    Input().PushMouseMove({400, 300});
    // Two notches take four frames: both touches land, the second moves twice, then both lift. A
    // fifth frame is needed before the touch count is zero again.
    Input().PushPinch(2);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, first);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2 {400, 300}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2 {400 + start, 300}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    for (int notch = 1; notch <= 2; ++notch) {
        RunFrames(1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
        EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
        EXPECT_EQ(Input::GetTouch(1).position, (Vec2 {400 + start + step * static_cast<float>(notch), 300}));
    }
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);

    // Closing moves the second finger inwards; turning the wheel back lifts
    // both and the rest goes on in a new pinch.
    Input().PushPinch(-1);
    // The first frame lands the touches and the second moves the outer one a step inwards. The
    // pinch has not lifted yet, so the opposite turn that follows interrupts it.
    RunFrames(2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2 {400 + start - step, 300}));
    // The change of direction costs one frame for the lift and one for the new landing. The new
    // pinch starts again from the full start distance, and 1.5 notches end up as two whole steps.
    Input().PushPinch(1.5f);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    RunFrames(3);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2 {400 + start + 2 * step, 300}));
    RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 0);

    // Not while a real finger is down.
    Input().PushTouch(0, TouchPhase::Began, {10, 10});
    Input().PushPinch(1);
    // Two frames would be enough for a pinch to land and move, so a count of one shows that the
    // wheel added no touches.
    RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, KeysAnyKeyAndTheBackKey)
{
    Load({});
    EXPECT_FALSE(Input::AnyKey());
    Input().PushKey(KeyCode::Escape, true);
    // The down queries hold only for the frame of the press, while the held queries stay true over
    // later frames without new events until the release is pushed.
    RunFrames(1);
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::BackKey());
    EXPECT_TRUE(Input::AnyKeyDown());
    RunFrames(1);
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::AnyKey());
    Input().PushKey(KeyCode::Escape, false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, SwipesAreQuickSidewaysStrokes)
{
    Load({});
    struct Case {
        Vec2 from, to;
        int frames;
        SwipeDirection expected;
    };
    // The first two strokes cover 400 and 500 pixels sideways with only 20 of drift, within four
    // frames. Each of the other three breaks a single condition, so a failure points at the rule
    // concerned.
    for (const Case& c : {Case {{900, 300}, {500, 320}, 4, SwipeDirection::Left}, Case {{300, 300}, {800, 280}, 4, SwipeDirection::Right},
             Case {{300, 300}, {340, 300}, 4, SwipeDirection::None},     // too short
             Case {{300, 100}, {600, 500}, 4, SwipeDirection::None},     // mostly upwards
             Case {{300, 300}, {800, 300}, 80, SwipeDirection::None}}) { // too slow
        SwipeDirection seen = SwipeDirection::None;
        Input().PushMouseButton(0, true, c.from);
        RunFrames(c.frames);
        Input().PushMouseButton(0, false, c.to);
        RunFrames(1);
        // The stroke is judged at the release, and the result lasts for that frame alone. The
        // extra frame below proves this and also leaves no swipe over for the next case.
        seen = Input::Swipe();
        EXPECT_EQ(seen, c.expected) << c.from.x << "->" << c.to.x;
        RunFrames(1);
        EXPECT_EQ(Input::Swipe(), SwipeDirection::None);
    }
}

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, CanvasScalesFromTheReferenceToEitherWindowShape)
{
    struct Case {
        int width, height;
        float scale;
    };
    // Other aspect ratios than the reference's: the reference, turned to the
    // window's shape, fits whole (a tablet, a tall phone, a square or a wide window).
    for (const Case& c : {Case {1280, 720, 1}, Case {720, 1280, 1}, Case {960, 540, 0.75f}, Case {540, 960, 0.75f}, Case {2560, 1440, 2}, Case {768, 1024, 0.8f},
             Case {1024, 768, 0.8f}, Case {1080, 2340, 1.5f}, Case {2340, 1080, 1.5f}, Case {900, 900, 900.0f / 1280}, Case {1280, 400, 400.0f / 720}}) {
        SetScreen(c.width, c.height);
        Load([](SceneObject& root) {
            SceneObject& corner = root.CreateChild("TopRight");
            // Anchor and pivot both sit in the top right corner, so the child must touch the
            // window's corner at every scale. Its 100 units become 75 pixels at scale 0.75.
            corner.Rect().Place({1, 1}, {100, 50}, {0, 0}, {1, 1});
        });
        auto* canvasComponent = canvas->GetComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvasComponent->ScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(WorldRect(*canvas), (Rect {0, 0, float(c.width), float(c.height)}));
        Rect corner = WorldRect(*Find("Canvas/TopRight"));
        EXPECT_FLOAT_EQ(corner.Max().x, float(c.width));
        EXPECT_FLOAT_EQ(corner.Max().y, float(c.height));
        EXPECT_FLOAT_EQ(corner.width, 100 * c.scale);
        // The canvas size in units is the window divided by the scale, so 768x1024 at 0.8 gives
        // 960x1280. Neither side may drop below the turned reference, or a layout made for it
        // would be cut off; the 0.01 absorbs float rounding.
        const Vec2 units = canvas->Rect().SizeDelta();
        const bool wide = c.width >= c.height;
        EXPECT_GE(units.x, (wide ? 1280 : 720) - 0.01f) << c.width << "x" << c.height;
        EXPECT_GE(units.y, (wide ? 720 : 1280) - 0.01f) << c.width << "x" << c.height;
    }
    // A resize takes effect at the next frame.
    SetScreen(800, 1000);
    RunFrames(1);
    EXPECT_EQ(WorldRect(*canvas), (Rect {0, 0, 800, 1000}));
}

TEST_F(CanvasTest, OrientationSensorIsUnknownUntilSet)
{
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::Unknown);
    SetOrientation(DeviceOrientation::PortraitUpsideDown);
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::PortraitUpsideDown);
}

} // namespace
