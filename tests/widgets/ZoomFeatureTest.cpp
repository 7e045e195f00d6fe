#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UiFixture.h"
#include "widgets/ZoomFeature.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

// A lesson screen's four panels in its twin layouts, a Next button on the
// landscape lesson panel, a greyed Submit on the exercise panel and a list,
// with the lesson screen's pinch zoom. Screen 1280x720: canvas units are pixels.
class ZoomFeatureTest : public UiFixture {
protected:
    void Open(bool base = false)
    {
        Load([this, base](SceneObject& c) {
            Twin panels = UiBuilder::Panels(c);
            dayL = &UiBuilder::Panel(panels.landscape, "LessonDayL", Color::Clear());
            exerciseL = &UiBuilder::Panel(panels.landscape, "ExerciseL", Color::Clear());
            dayP = &UiBuilder::Panel(panels.portrait, "LessonDayP", Color::Clear());
            exerciseP = &UiBuilder::Panel(panels.portrait, "ExerciseP", Color::Clear());
            SceneObject& next = UiBuilder::Button(*dayL, "NextBtn", "Next", [this] { clicks.push_back("Next"); });
            next.Rect().Place({0.5f, 0.5f}, {200, 80}, {0, 0});
            SceneObject& submit = UiBuilder::Button(*exerciseL, "SubmitBtn", "Submit", [this] { clicks.push_back("Submit"); });
            submit.Rect().Place({0.5f, 0.2f}, {200, 80}, {0, 0});
            submit.GetComponent<Button>()->SetInteractable(false);
            list = &UiBuilder::Scroll(*exerciseP, "List").scroll;
            SceneObject& host = c.CreateChild("Zoom");
            if (base) {
                host.AddComponent<ZoomFeature>().zoomableContent = dayL;
                return;
            }
            auto& zoom = host.AddComponent<ZoomFeatureLessons>();
            zoom.landscapeLessonDayPannel = dayL;
            zoom.portraitLessonDayPannel = dayP;
            zoom.landscapeExercisePannel = exerciseL;
            zoom.portraitExercisePannel = exerciseP;
        });
        RunFrames(1);
    }
    Button& Next() { return *Find("Canvas/LandscapePanel/LessonDayL/NextBtn")->GetComponent<Button>(); }
    Button& Submit() { return *Find("Canvas/LandscapePanel/ExerciseL/SubmitBtn")->GetComponent<Button>(); }
    static Vec2 Scale(const SceneObject* panel) { return panel->Rect().LocalScale(); }
    // Both buttons, as the pinch holds them, and the list.
    bool ButtonsHeld() { return !Next().Enabled() && !Submit().Enabled(); }
    bool Free() { return Next().Enabled() && Submit().Enabled() && list->Enabled(); }

    // Fingers 0 and 1 land at `centre` ∓ half of `distance` along x.
    void Land(Vec2 centre, float distance)
    {
        Input().PushTouch(0, TouchPhase::Began, centre - Vec2 {distance / 2, 0});
        Input().PushTouch(1, TouchPhase::Began, centre + Vec2 {distance / 2, 0});
        RunFrames(1);
    }
    // Moves both fingers to `distance` apart around `centre`: one frame.
    void Spread(Vec2 centre, float distance) { MoveTwoFingers(centre - Vec2 {distance / 2, 0}, centre + Vec2 {distance / 2, 0}); }
    void Lift(Vec2 centre, float distance)
    {
        Input().PushTouch(0, TouchPhase::Ended, centre - Vec2 {distance / 2, 0});
        Input().PushTouch(1, TouchPhase::Ended, centre + Vec2 {distance / 2, 0});
        RunFrames(2);
    }

    SceneObject *dayL = nullptr, *dayP = nullptr, *exerciseL = nullptr, *exerciseP = nullptr;
    ScrollRect* list = nullptr;
    std::vector<std::string> clicks;
    const Vec2 centre {640, 360};
};

// The pinch as a touch table: each row one frame, with the scale of the
// zoomed panel and whether the buttons and the list are held after it (a
// zoom step lets the lists go again; fingers at rest keep them held).
TEST_F(ZoomFeatureTest, APinchStepsOnceAFrameOfMovementAndHoldsTheButtonsAndListsMeanwhile)
{
    Open();
    struct Row {
        const char* what;
        std::function<void()> act;
        float scale;
        bool buttonsHeld;
        bool listHeld;
    };
    const std::vector<Row> rows {
        {"one finger down", [&] { FingerDown(0, centre); }, 1, false, false},
        {"one finger moving",
            [&] {
                FingerMove(0, centre + Vec2 {200, 0});
            },
            1, false, false},
        {"a second lands late: the start distance is taken now",
            [&] {
                FingerDown(1, centre + Vec2 {500, 0});
            },
            1, true, true},
        {"nearer than at the start, at the lower bound",
            [&] {
                MoveTwoFingers(centre + Vec2 {200, 0}, centre + Vec2 {400, 0});
            },
            1, true, false},
        {"farther than when the second landed, though nearer than where the first had landed",
            [&] {
                MoveTwoFingers(centre + Vec2 {200, 0}, centre + Vec2 {520, 0});
            },
            1.1f, true, false},
        {"resting", [&] { RunFrames(1); }, 1.1f, true, true},
        {"resting again", [&] { RunFrames(1); }, 1.1f, true, true},
        {"a third finger",
            [&] {
                FingerDown(2, {100, 100});
            },
            1.1f, false, false},
        {"three moving",
            [&] {
                MoveTwoFingers(centre, centre + Vec2 {900, 0});
            },
            1.1f, false, false},
        {"the third lifts",
            [&] {
                FingerUp(2, {100, 100});
            },
            1.1f, false, false},
        {"two again, resting", [&] { RunFrames(1); }, 1.1f, true, true},
        {"one lifts",
            [&] {
                FingerUp(1, centre + Vec2 {900, 0});
            },
            1.1f, true, true},
        {"one left", [&] { RunFrames(1); }, 1.1f, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        EXPECT_FLOAT_EQ(Scale(dayL).x, row.scale);
        EXPECT_FLOAT_EQ(Scale(dayL).y, row.scale);
        EXPECT_EQ(ButtonsHeld(), row.buttonsHeld);
        EXPECT_EQ(list->Enabled(), !row.listHeld);
        if (!row.buttonsHeld) {
            EXPECT_TRUE(Free());
        }
    }
    EXPECT_EQ(Scale(exerciseL), (Vec2 {1, 1}));
}

// Ten frames of spreading take the scale from 1 to 2, where it stops; ten
// of closing bring it back to exactly 1 with the pivot put back.
TEST_F(ZoomFeatureTest, SpreadingStopsAfterTenStepsAndClosingReturnsToExactlyOne)
{
    Open();
    Vec2 pivot = dayL->Rect().Pivot();
    Land(centre + Vec2 {-320, 180}, 100);
    for (int frame = 1; frame <= 14; ++frame)
        Spread(centre + Vec2 {-320, 180}, 100 + 10.0f * static_cast<float>(frame));
    EXPECT_NEAR(Scale(dayL).x, 2, 1e-5);
    EXPECT_GE(Scale(dayL).x, 2.0f);
    // Zooming in pivots at the primary touch, as a fraction of the screen.
    EXPECT_EQ(dayL->Rect().Pivot(), (Vec2 {220.0f / 1280, 540.0f / 720})); // where it was at the tenth step
    Lift(centre, 240);

    Land(centre, 400);
    for (int frame = 1; frame <= 12; ++frame)
        Spread(centre, 400 - 10.0f * static_cast<float>(frame));
    EXPECT_EQ(Scale(dayL), (Vec2 {1, 1}));
    EXPECT_EQ(dayL->Rect().Pivot(), pivot);
}

// The zoomed panel is the first shown one, with its parent shown (their own
// flags): the portrait lesson panel before both exercise panels.
TEST_F(ZoomFeatureTest, ThePortraitLessonPanelShownIsTheOneZoomed)
{
    Open();
    dayL->SetActive(false);
    dayP->Parent()->SetActive(true);
    Land(centre, 100);
    Spread(centre, 200);
    EXPECT_FLOAT_EQ(Scale(dayP).x, 1.1f);
    EXPECT_EQ(Scale(exerciseL), (Vec2 {1, 1}));
    EXPECT_EQ(Scale(exerciseP), (Vec2 {1, 1}));
    EXPECT_EQ(Scale(dayL), (Vec2 {1, 1}));
}

// Neither finger's lifting taps the button pressed under the pinch, and a
// greyed Submit is greyed again once the fingers are gone.
TEST_F(ZoomFeatureTest, APinchNeverTapsAndAGreyedSubmitStaysGreyed)
{
    Open();
    Color greyed = Submit().targetGraphic->Tint();
    Vec2 next = WorldRect(Next().Owner()).Center();
    for (int lastFinger : {0, 1}) {
        SCOPED_TRACE(lastFinger);
        FingerDown(0, next);
        FingerDown(1, next + Vec2 {300, 0});
        MoveTwoFingers(next, next + Vec2 {350, 0});
        FingerUp(1 - lastFinger, 1 - lastFinger == 0 ? next : next + Vec2 {350, 0});
        FingerUp(lastFinger, lastFinger == 0 ? next : next + Vec2 {350, 0});
        RunFrames(1);
    }
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Free());
    EXPECT_FALSE(Submit().Interactable());
    EXPECT_EQ(Submit().targetGraphic->Tint(), greyed);
    Tap(Next().Owner());
    EXPECT_EQ(clicks, (std::vector<std::string> {"Next"}));
}

// A listed button destroyed meanwhile is skipped, held or freed.
TEST_F(ZoomFeatureTest, ADestroyedButtonIsSkipped)
{
    Open();
    SceneObject::Destroy(&Submit().Owner());
    RunFrames(1);
    Land(centre, 100);
    EXPECT_FALSE(Next().Enabled());
    Lift(centre, 100);
    EXPECT_TRUE(Next().Enabled());
}

// The base zooms its one panel, leaves the buttons alone, and zooming out
// keeps the pivot where the last zoom-in put it.
TEST_F(ZoomFeatureTest, TheBaseZoomsItsPanelAndLeavesTheButtonsAlone)
{
    Open(true);
    Land(centre + Vec2 {320, 0}, 100);
    Spread(centre + Vec2 {320, 0}, 200);
    EXPECT_FLOAT_EQ(Scale(dayL).x, 1.1f);
    EXPECT_TRUE(Free());
    Spread(centre + Vec2 {320, 0}, 50);
    EXPECT_FLOAT_EQ(Scale(dayL).x, 1);
    EXPECT_EQ(dayL->Rect().Pivot(), (Vec2 {860.0f / 1280, 0.5f}));
}

// On the desktop, Ctrl + wheel is a pinch around the mouse pointer.
TEST_F(ZoomFeatureTest, TheWheelsPinchZoomsAroundThePointerWithoutATap)
{
    Open();
    Vec2 next = WorldRect(Next().Owner()).Center();
    Input().PushMouseMove(next);
    Input().PushPinch(3);
    RunFrames(6);
    EXPECT_FLOAT_EQ(Scale(dayL).x, 1.3f);
    EXPECT_EQ(dayL->Rect().Pivot(), (Vec2 {next.x / 1280, next.y / 720}));
    EXPECT_TRUE(clicks.empty());
    Input().PushPinch(-3);
    RunFrames(6);
    EXPECT_FLOAT_EQ(Scale(dayL).x, 1);
    EXPECT_TRUE(Free());
}

} // namespace
