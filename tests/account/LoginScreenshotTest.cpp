#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/WorldFrame.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Contrast.h"

using namespace engine;
using testing_support::Contrast;

namespace {

class LoginScreenshotTest : public ::testing::Test, public testing_support::AppHarness, public ::testing::WithParamInterface<Vec2> {
protected:
    void TearDown() override { Engine().Scenes().UnloadAll(); }
    // A pixel, with y upwards as the UI places things.
    static Color At(const Texture& shot, float x, float y) { return shot.GetPixel(int(x), shot.Height() - 1 - int(y)); }
};

// The sign-in providers' buttons, drawn: their border stands out from the page
// around them (the card in landscape, the background in portrait), and each
// carries its mark at its left.
TEST_P(LoginScreenshotTest, ProviderButtonsStandOutAndCarryTheirMarks)
{
    Vec2 size = GetParam();
    SetScreen(int(size.x), int(size.y));
    OffscreenTarget target(int(size.x), int(size.y));
    ASSERT_TRUE(target);
    Engine().Scenes().LoadSceneNow(WendroConstants::LOGIN_SCENE);
    RunFrames(3);
    target.Render();
    Texture shot = target.Capture();
    for (const char* name : {"FacebookBtn", "GoogleBtn"}) {
        SceneObject& button = *Find(std::string("Canvas/CommonPanel/") + name);
        Rect r = WorldFrame::Of(button).rect;
        float y = r.Center().y;
        Color page = At(shot, r.x - 4, y), edge = At(shot, r.x + 1, y);
        EXPECT_GE(Contrast(edge, page), 3.0) << name << " in " << size.x << "x" << size.y;
        SceneObject* markObject = button.Find("Mark");
        ASSERT_NE(markObject, nullptr) << name;
        Rect mark = WorldFrame::Of(*markObject).rect;
        // At the left, clear of the label; its disc (left of the initial) stands out from the fill.
        EXPECT_LT(mark.Max().x, r.Center().x - 50);
        Color inMark = At(shot, mark.x + mark.width * 0.12f, mark.Center().y);
        EXPECT_GE(Contrast(inMark, At(shot, r.x + 6, r.y + 6)), 3.0) << name << "'s mark";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LoginScreenshotTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
