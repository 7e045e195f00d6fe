#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "app/SampleScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ImageCodec.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawOnTop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Popups.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

bool Near(Color a, Color b, float tolerance = 0.06f)
{
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// Pixels are read with y upwards, as the UI places things.
Color At(const Texture& t, float x, float y) { return t.GetPixel(static_cast<int>(x), t.Height() - 1 - static_cast<int>(y)); }

class RenderTest : public ::testing::Test, public testing_support::Harness {
protected:
    void TearDown() override { Engine().Scenes().UnloadAll(); }
};

class SampleScreenshotTest : public RenderTest, public ::testing::WithParamInterface<Vec2> {};

// The sample scene in each window shape: the right size, the background at the
// corners, the primary colour of the popup button, and plenty of drawn detail
// (text, rows, icons), compared loosely, never byte for byte.
TEST_P(SampleScreenshotTest, SampleSceneRendersOffScreenInBothShapes)
{
    Vec2 size = GetParam();
    SetScreen(int(size.x), int(size.y));
    OffscreenTarget target(int(size.x), int(size.y));
    ASSERT_TRUE(target);
    target.Render();
    EXPECT_TRUE(target.OneColour()) << "no scene yet: the background alone";
    Engine().Scenes().AddScene(SampleSceneName, BuildSampleScene);
    Engine().Scenes().LoadSceneNow(SampleSceneName);
    RunFrames(2);
    target.Render();
    EXPECT_FALSE(target.OneColour());
    // The harness's own folder: other runs of this test may be writing at the same time.
    auto path = DataFolder() / "sample.png";
    ASSERT_TRUE(target.SavePng(path));

    auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes);
    auto shot = DecodeImage(bytes.Value());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), int(size.x));
    EXPECT_EQ(shot->Height(), int(size.y));
    EXPECT_TRUE(shot->Pixels() == target.Capture().Pixels()) << "the file is not the opaque picture a capture gives";
    EXPECT_TRUE(Near(At(shot.Value(), 2, 2), Theme::Background));
    EXPECT_TRUE(Near(At(shot.Value(), size.x - 3, size.y - 3), Theme::Background));

    bool landscape = size.x > size.y;
    SceneObject* button = Find(landscape ? "Canvas/LandscapePanel/PopupBtnL" : "Canvas/PortraitPanel/PopupBtnP");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveInHierarchy());
    Rect r = WorldFrame::Of(*button).rect;
    EXPECT_TRUE(Near(At(shot.Value(), r.x + 8, r.Center().y), Theme::Primary));

    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot->Height(); y += 3)
        for (int x = 0; x < shot->Width(); x += 3) {
            Color c = shot->GetPixel(x, y);
            colours.insert((std::uint32_t(c.r * 31) << 10) | (std::uint32_t(c.g * 31) << 5) | std::uint32_t(c.b * 31));
        }
    EXPECT_GT(colours.size(), 60u);
    EXPECT_LT(target.Renderer().DrawnGraphics(), 250); // only the rows in view are drawn
}

INSTANTIATE_TEST_SUITE_P(Shapes, SampleScreenshotTest, ::testing::Values(Vec2 {960, 540}, Vec2 {540, 960}));

TEST_F(RenderTest, FillAmountMaskAndTintShowInThePixels)
{
    SetScreen(200, 100);
    Engine().Scenes().AddScene("Main", [](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {200, 100});
        SceneObject& bar = UiBuilder::Image(canvas, "Bar", nullptr, Color::FromBytes(200, 0, 0), {100, 40});
        bar.Rect().Place({0, 0}, {100, 40}, {0, 0}, {0, 0});
        auto* image = bar.GetComponent<Image>();
        image->type = Image::Type::Filled;
        image->SetFillAmount(0.25f);
        SceneObject& clip = canvas.CreateChild("Clip");
        clip.Rect().Place({0, 0}, {50, 40}, {100, 60}, {0, 0});
        clip.AddComponent<Mask>();
        SceneObject& wide = UiBuilder::Image(clip, "Wide", nullptr, Color::FromBytes(0, 0, 200, 128), {100, 40});
        wide.Rect().Place({0, 0}, {100, 40}, {0, 0}, {0, 0});
    });
    Engine().Scenes().LoadSceneNow("Main");
    RunFrames(1);
    OffscreenTarget target(200, 100);
    target.Render();
    Texture shot = target.Capture();
    EXPECT_TRUE(Near(At(shot, 10, 20), Color::FromBytes(200, 0, 0)));
    EXPECT_TRUE(Near(At(shot, 40, 20), Theme::Background)); // past a quarter: not filled
    Color half = At(shot, 120, 80);                         // half-transparent blue over the background
    EXPECT_NEAR(half.b, (200.0f / 255 + Theme::Background.b) / 2, 0.05f);
    EXPECT_TRUE(Near(At(shot, 170, 80), Theme::Background)); // clipped by the mask
}

TEST_F(RenderTest, TextTexturesAreCachedAndRedrawnWhenTheTextChanges)
{
    SetScreen(400, 100);
    Text* label = nullptr;
    Engine().Scenes().AddScene("Main", [&](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {400, 100});
        label = UiBuilder::Label(canvas, "Label", "Hello", 30).GetComponent<Text>();
    });
    Engine().Scenes().LoadSceneNow("Main");
    RunFrames(1);
    OffscreenTarget target(400, 100);
    target.Render();
    target.Render();
    EXPECT_EQ(target.Renderer().CachedTextCount(), 1u);
    label->text = "Hello again";
    target.Render();
    EXPECT_EQ(target.Renderer().CachedTextCount(), 2u);
    // With the real fonts installed, the layout measures DejaVu.
    EXPECT_NE(label->PreferredWidth(), 0);
}

TEST_F(RenderTest, PopupsDrawAboveTheScene)
{
    Theme::Install(); // the app's look, as the app has it
    SetScreen(960, 540);
    Engine().Scenes().AddScene(SampleSceneName, BuildSampleScene);
    Engine().Scenes().LoadSceneNow(SampleSceneName);
    Popups::Show("Tavunai", "Hello", {{"OK", {}}});
    RunFrames(1);
    OffscreenTarget target(960, 540);
    target.Render();
    Texture shot = target.Capture();
    Rect ok = WorldFrame::Of(*Popups::TopButton("OK")).rect;
    EXPECT_TRUE(Near(At(shot, ok.x + 6, ok.Center().y), Theme::Primary));
    // The overlay darkens the scene's background.
    Color corner = At(shot, 2, 2);
    EXPECT_LT(corner.r, Theme::Background.r - 0.2f);
}

class PopupSeamTest : public RenderTest, public ::testing::WithParamInterface<Vec2> {};

// A one-line alert's panel is solid from top to bottom: the pieces of its
// rounded background meet without a seam that lets the screen beneath show.
TEST_P(PopupSeamTest, OneLineAlertPanelHasNoSeam)
{
    Vec2 size = GetParam();
    SetScreen(int(size.x), int(size.y));
    Engine().Scenes().AddScene(SampleSceneName, BuildSampleScene);
    Engine().Scenes().LoadSceneNow(SampleSceneName);
    OffscreenTarget target(int(size.x), int(size.y)); // its fonts measure the message
    RunFrames(1);
    Popups::Show("Tavunai", "Please enter your email address.", {});
    RunFrames(1);
    target.Render();
    Texture shot = target.Capture();
    Rect panel = WorldFrame::Of(*Popups::TopButton("OK")->Parent()->Parent()).rect;
    // A column past the rounded corners and left of the button.
    float x = panel.x + 18;
    for (float y = panel.y + 2; y < panel.Max().y - 2; y += 1)
        ASSERT_TRUE(Near(At(shot, x, y), Theme::Surface)) << "seam at y " << y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopupSeamTest, ::testing::Values(Vec2 {960, 540}, Vec2 {540, 960}));

// The renderer passes over a subtree only when nothing below it shows: a
// child may lie outside its parent's rectangle (a drop-down's list below its
// field), and moving it, or switching a mask above it, is seen at once.
TEST_F(RenderTest, CullingSkipsOnlySubtreesThatShowNothing)
{
    SetScreen(200, 100);
    SceneObject* holder = nullptr;
    SceneObject* stray = nullptr;
    Engine().Scenes().AddScene("Main", [&](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {200, 100});
        holder = &UiBuilder::Image(canvas, "Holder", nullptr, Color::FromBytes(200, 0, 0), {40, 40});
        holder->Rect().Place({0, 0}, {40, 40}, {-100, 30}, {0, 0}); // off the screen, left
        stray = &UiBuilder::Image(*holder, "Stray", nullptr, Color::FromBytes(0, 0, 200), {20, 20});
        stray->Rect().Place({0, 0}, {20, 20}, {150, 0}, {0, 0}); // back on it, at x 50
    });
    Engine().Scenes().LoadSceneNow("Main");
    RunFrames(1);
    OffscreenTarget target(200, 100);
    const Color blue = Color::FromBytes(0, 0, 200);
    auto shows = [&] {
        RunFrames(1);
        target.Render();
        return Near(At(target.Capture(), 60, 40), blue);
    };
    EXPECT_TRUE(shows());
    EXPECT_EQ(target.Renderer().DrawnGraphics(), 2); // the background and the stray child
    stray->Rect().SetAnchoredPosition({400, 0});
    EXPECT_FALSE(shows());
    EXPECT_EQ(target.Renderer().DrawnGraphics(), 1);
    stray->Rect().SetAnchoredPosition({150, 0});
    EXPECT_TRUE(shows());
    auto& mask = holder->AddComponent<Mask>(); // clips the child to the holder, off the screen
    EXPECT_FALSE(shows());
    mask.SetEnabled(false);
    EXPECT_TRUE(shows());
    mask.SetEnabled(true);
    EXPECT_FALSE(shows());
    SceneObject::Destroy(&mask);
    EXPECT_TRUE(shows());
    holder->SetActive(false);
    EXPECT_FALSE(shows());
}

// A dragged chip: its parent is a masked options area, and the chip is moved
// out of it and under a later sibling. Lifted, it shows there, over the
// sibling; put back, the mask and the culling hide it again.
TEST_F(RenderTest, ALiftedObjectIsDrawnOutsideItsMasksAndOverLaterSiblings)
{
    SetScreen(200, 100);
    SceneObject* chip = nullptr;
    Engine().Scenes().AddScene("Main", [&](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {200, 100});
        SceneObject& options = canvas.CreateChild("Options");
        options.Rect().Place({0, 0}, {60, 100}, {0, 0}, {0, 0});
        options.AddComponent<Mask>();
        chip = &UiBuilder::Image(options, "Chip", nullptr, Color::FromBytes(0, 0, 200), {20, 20});
        chip->Rect().Place({0, 0}, {20, 20}, {10, 40}, {0, 0});
        chip->AddComponent<DrawOnTop>().SetEnabled(false);
        SceneObject& cover = UiBuilder::Image(canvas, "Cover", nullptr, Color::FromBytes(200, 0, 0), {100, 100});
        cover.Rect().Place({0, 0}, {100, 100}, {100, 0}, {0, 0});
    });
    Engine().Scenes().LoadSceneNow("Main");
    OffscreenTarget target(200, 100);
    const Color blue = Color::FromBytes(0, 0, 200), red = Color::FromBytes(200, 0, 0);
    auto at = [&](float x, float y) {
        RunFrames(1);
        target.Render();
        return At(target.Capture(), x, y);
    };
    EXPECT_TRUE(Near(at(20, 50), blue));
    chip->Rect().SetAnchoredPosition({140, 40}); // out of the mask, under the cover
    EXPECT_TRUE(Near(at(150, 50), red));
    chip->GetComponent<DrawOnTop>()->SetEnabled(true);
    EXPECT_TRUE(Near(at(150, 50), blue));
    chip->Rect().SetAnchoredPosition({70, 40}); // between the two: on the background
    EXPECT_TRUE(Near(at(80, 50), blue));
    EXPECT_TRUE(Near(at(20, 50), Theme::Background)); // drawn once, where it is
    chip->GetComponent<DrawOnTop>()->SetEnabled(false);
    EXPECT_TRUE(Near(at(80, 50), Theme::Background));
}

// A sprite's opaque parts cover what lies beneath (filled or copied without
// blending) and its translucent parts still blend with it, at any scale and
// tint: a sliced sprite of 8 pixels, its middle one opaque colour, its left
// and right columns half transparent, drawn over blue.
TEST_F(RenderTest, OpaquePartsCoverAndTranslucentPartsBlend)
{
    SetScreen(200, 100);
    auto texture = std::make_shared<Texture>(8, 8, Color::FromBytes(255, 200, 100));
    for (int y = 0; y < 8; ++y)
        for (int x : {0, 1, 6, 7})
            texture->SetPixel(x, y, Color::FromBytes(255, 255, 255, 128));
    auto sprite = Sprite::FromTexture(texture);
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 2;
    Engine().Scenes().AddScene("Main", [&](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {200, 100});
        UiBuilder::Image(canvas, "Blue", nullptr, Color::FromBytes(0, 0, 255), {200, 100}).Rect().Stretch();
        SceneObject& box = UiBuilder::Image(canvas, "Box", sprite, Color::FromBytes(128, 255, 255), {100, 60});
        box.Rect().Place({0, 0}, {100, 60}, {50, 20}, {0, 0});
    });
    Engine().Scenes().LoadSceneNow("Main");
    RunFrames(1);
    OffscreenTarget target(200, 100);
    target.Render();
    Texture shot = target.Capture();
    // The middle: the sprite's colour tinted (red halved), nothing of the blue.
    EXPECT_EQ(At(shot, 100, 50), Color::FromBytes(128, 200, 100));
    // The left border: half the tinted white over the blue.
    Color edge = At(shot, 50.5f, 50);
    EXPECT_NEAR(edge.r, 0.25f, 0.02f);
    EXPECT_NEAR(edge.g, 0.5f, 0.02f);
    EXPECT_NEAR(edge.b, 1.0f, 0.02f);
}

// A list draws only the rows in view; one that was never drawn still takes a
// tap once scrolled into view.
TEST_F(RenderTest, ACulledRowStillTakesTapsWhenScrolledIntoView)
{
    SetScreen(960, 540);
    constexpr int Rows = 40;
    int tapped = -1;
    Engine().Scenes().AddScene("Main", [&](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {960, 540});
        ScrollView list = UiBuilder::Scroll(canvas, "List", ScrollAxes::Vertical, {400, 400});
        list.content.Rect().SetSizeDelta({0, 80.0f * Rows});
        SceneObject& row = UiBuilder::Button(list.content, "Row", "Open", {}, ButtonStyle::Secondary, {380, 70});
        row.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
        row.Rect().SetPivot({0.5f, 1});
        row.SetActive(false);
        UiBuilder::Rows(
            list.content, row, Rows,
            [](int i) {
                return Vec2 {0, -80.0f * static_cast<float>(i)};
            },
            [&](SceneObject& r, int i) {
                r.SetName("Row" + std::to_string(i));
                r.GetComponent<Button>()->OnClick.Subscribe([&tapped, i] { tapped = i; });
            });
    });
    Engine().Scenes().LoadSceneNow("Main");
    RunFrames(1);
    OffscreenTarget target(960, 540);
    target.Render();
    EXPECT_LT(target.Renderer().DrawnGraphics(), 20); // five or six rows of two graphics, the list's own parts
    Find("Canvas/List")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
    RunFrames(1);
    ASSERT_TRUE(Tap("Canvas/List/Viewport/Content/Row39"));
    EXPECT_EQ(tapped, 39);
    target.Render();
    ASSERT_TRUE(Tap("Canvas/List/Viewport/Content/Row36"));
    EXPECT_EQ(tapped, 36);
}

TEST_F(RenderTest, ADecodedPictureLetsItsPixelsGoOnceDrawnAndDecodesThemAgainWhenRead)
{
    Texture source(4, 2, Color::FromBytes(200, 0, 0));
    source.SetPixel(3, 1, Color::FromBytes(0, 0, 200));
    auto encoded = std::make_shared<const std::vector<std::uint8_t>>(EncodePng(source).Value());
    auto downloaded = std::make_shared<Texture>(DecodeImage(*encoded).Value());
    downloaded->SetPixelSource(encoded);
    auto painted = std::make_shared<Texture>(source); // no source: its pixels are its own

    SetScreen(200, 100);
    Engine().Scenes().AddScene("Main", [&](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {200, 100});
        UiBuilder::Image(canvas, "Downloaded", Sprite::FromTexture(downloaded), Color::White(), {80, 40}).Rect().Place({0, 0}, {80, 40}, {10, 10}, {0, 0});
        UiBuilder::Image(canvas, "Painted", Sprite::FromTexture(painted), Color::White(), {80, 40}).Rect().Place({0, 0}, {80, 40}, {110, 10}, {0, 0});
    });
    Engine().Scenes().LoadSceneNow("Main");
    RunFrames(1);
    OffscreenTarget target(200, 100);
    target.Render();
    EXPECT_FALSE(downloaded->HoldsPixels());
    EXPECT_TRUE(painted->HoldsPixels());
    Texture shot = target.Capture();
    EXPECT_TRUE(Near(At(shot, 20, 40), Color::FromBytes(200, 0, 0))) << "drawn from the renderer's copy";

    // Reading (sampling, scaling) brings the same pixels back, and they stay.
    EXPECT_EQ(downloaded->GetPixel(3, 1), Color::FromBytes(0, 0, 200));
    EXPECT_EQ(downloaded->Pixels(), source.Pixels());
    downloaded->ReleasePixels();
    EXPECT_TRUE(downloaded->HoldsPixels());
}

} // namespace
