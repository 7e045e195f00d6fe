/*
 * Asks for a picture of the screen through the static ScreenCapture call and checks what reaches
 * the disk. The request needs a capture service in the engine, so one test adds
 * OffscreenScreenCapture first and the other asks once without it. Frames must run after a
 * request, and the file is written some time later, so the tests poll WritesInProgress before they
 * look at the folder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ImageCodec.h"
#include "engine/render/OffscreenScreenCapture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "tests/support/Harness.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

// Each channel may be off by just under 0.04, about 10 steps of 255: 40 against 50 passes, 40
// against 51 does not. Alpha is not compared.
bool Near(Color a, Color b) { return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f; }

// A screen of 960x540 with a panel over its left half.
class ScreenCaptureTest : public ::testing::Test, public testing_support::Harness {
protected:
    ScreenCaptureTest()
    {
        SetScreen(960, 540);
        Engine().Scenes().AddScene("Main", [this](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene);
            SceneObject& panel = UiBuilder::Panel(canvas, "Left", Color::FromBytes(200, 40, 40));
            // Anchored from 0 to half the width with no extra size, the panel covers x 0 to 480 of
            // 960, so the pixel tested at 200 lies on it and the one at 760 beside it.
            panel.Rect().SetAnchors({0, 0}, {0.5f, 1});
            panel.Rect().SetSizeDelta({0, 0});
            left = panel.GetComponent<Image>();
        });
        Engine().Scenes().LoadSceneNow("Main");
        RunFrames(1);
    }
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    Image* left = nullptr;
};

// What a capture asked during a frame shows is that frame as drawn at its
// end, written some time later as a PNG of the screen's size.
TEST_F(ScreenCaptureTest, TheOffScreenCaptureWritesTheFrameItWasAskedInAsAPngOfTheScreensSize)
{
    auto& capture = Engine().AddService(std::make_unique<OffscreenScreenCapture>());
    const auto file = DataFolder() / "screen.png";
    ScreenCapture::CaptureScreenshot(file);
    left->color = Color::FromBytes(40, 160, 60); // changed in the same frame: the capture shows it
    RunFrames(1);
    left->color = Color::FromBytes(30, 30, 200); // a later frame's: it does not
    // Both are needed: no write in progress may also hold before one has begun, and a file may
    // exist while it is still being filled.
    ASSERT_TRUE(RunUntil([&] { return capture.WritesInProgress() == 0 && Files::IsRegularFile(file); }));
    RunFrames(1);

    auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes);
    auto picture = DecodeImage(bytes.Value());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Value().Width(), 960);
    EXPECT_EQ(picture.Value().Height(), 540);
    EXPECT_TRUE(Near(picture.Value().GetPixel(200, 270), Color::FromBytes(40, 160, 60)));
    EXPECT_FALSE(Near(picture.Value().GetPixel(760, 270), Color::FromBytes(40, 160, 60))); // the screen's background
}

TEST_F(ScreenCaptureTest, WithoutACaptureOrAWritableFolderNothingIsWrittenAndTheLogSaysWhy)
{
    ScopedLogCapture log;
    const auto file = DataFolder() / "screen.png";
    ScreenCapture::CaptureScreenshot(file);
    RunFrames(2);
    EXPECT_FALSE(Files::IsRegularFile(file));
    EXPECT_TRUE(log.Contains("nothing draws the screen here")) << log.Text();

    auto& capture = Engine().AddService(std::make_unique<OffscreenScreenCapture>());
    // Nothing here creates the folder "missing", so the write itself fails although a capture
    // service now exists.
    ScreenCapture::CaptureScreenshot(DataFolder() / "missing" / "screen.png");
    RunFrames(1);
    ASSERT_TRUE(RunUntil([&] { return capture.WritesInProgress() == 0 && log.Contains("not written"); })) << log.Text();
    EXPECT_FALSE(Files::IsRegularFile(DataFolder() / "missing" / "screen.png"));
}

} // namespace
