/*
 * Starts MoveTo tasks on a panel and checks its position after given numbers of frames: for one
 * move, for two that overlap and for a panel destroyed on the way. The tasks run on a component of
 * the panel's parent, so they outlive the panel and the last case really reaches a task whose
 * target is gone.
 */
#include "foundation/MoveTo.h"

#include "engine/core/SceneObject.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

class MoveToTest : public UiFixture {
protected:
    void SetUp() override
    {
        Load([](SceneObject& canvas) { canvas.CreateChild("Panel").Rect().SetLocalPosition(Closed); });
        panel = Find("Canvas/Panel");
        mover = &panel->Parent()->AddComponent<Component>();
    }
    // Starts from wherever the panel is now, so a second call begins at the point the first move
    // has reached.
    void Move(Vec2 to) { mover->StartTask(MoveTo(panel->Rect().LocalPosition(), to, Seconds(0.25), panel)); }

    static constexpr Vec2 Closed {-100, -65.2f};
    static constexpr Vec2 Open {110, -65.2f};
    SceneObject* panel = nullptr;
    Component* mover = nullptr;
};

TEST_F(MoveToTest, ALinearMoveTakesItsFirstStepAtOnceAndLandsExactlyOnItsTarget)
{
    Move(Open);
    // 0.25 s at 1/64 s a frame: t grows by 1/16 a step, the first at once.
    EXPECT_FLOAT_EQ(panel->Rect().LocalPosition().x, -100 + 210.0f / 16);
    // With the first step that makes 8 of 16, half of the 210 units: x = -100 + 105 = 5.
    RunFrames(7);
    EXPECT_FLOAT_EQ(panel->Rect().LocalPosition().x, -100 + 210.0f * 8 / 16);
    EXPECT_FLOAT_EQ(panel->Rect().LocalPosition().y, -65.2f);
    // This leaves 9/64 s, nine frames for the eight remaining steps, so the move has surely ended.
    Advance(Seconds(0.25) - Seconds(7.0 / 64));
    EXPECT_EQ(panel->Rect().LocalPosition(), Open);
    RunFrames(4);
    EXPECT_EQ(panel->Rect().LocalPosition(), Open);
}

TEST_F(MoveToTest, ASecondMoveRunsBesideTheFirstAndTheOneEndingLastWins)
{
    Move(Open);
    RunFrames(7);
    Move(Closed); // from half-way back: both write every frame, the later last
    RunFrames(2);
    // The first move alone would be at -100 + 210 * 10 / 16 = 31.25 by now. The second has taken
    // three steps back from 5, to about -14.7.
    EXPECT_LT(panel->Rect().LocalPosition().x, 5.0f) << "the later move wins while both run";
    Advance(Seconds(0.25));
    EXPECT_EQ(panel->Rect().LocalPosition(), Closed);
}

TEST_F(MoveToTest, AMoveOfAnObjectThatIsGoneEnds)
{
    Move(Open);
    SceneObject::Destroy(panel);
    // More frames than the 16 steps of the move, so a task that went on would have used the
    // destroyed panel.
    RunFrames(20);
    EXPECT_EQ(Find("Canvas/Panel"), nullptr);
}

} // namespace
