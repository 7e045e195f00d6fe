// The renderer's fast paths (lists passed over outside the clip, opaque parts
// copied and filled without blending) draw the same picture as plain drawing,
// which visits every object and blends everything: every scene of the build
// list, signed in, in both shapes, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/net/WebService.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "tests/support/AppHarness.h"

using namespace engine;

namespace {

struct Shape {
    int width, height;
};

class ScenePicturesTest : public ::testing::TestWithParam<Shape>, public testing_support::AppHarness {};

// Pixels that differ between two pictures of one size, and by how much at most (0 to 255).
struct Difference {
    int pixels = 0;
    int most = 0;
};

Difference Compare(const Texture& a, const Texture& b)
{
    Difference d;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (std::size_t i = 0; i + 3 < pa.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(pa[i + c]) - int(pb[i + c])));
        if (most > 0) {
            ++d.pixels;
            d.most = std::max(d.most, most);
        }
    }
    return d;
}

TEST_P(ScenePicturesTest, EverySceneDrawsTheSamePictureFastAndPlain)
{
    const Shape shape = GetParam();
    SetScreen(shape.width, shape.height);
    StoreDemoCredentials();
    FetchToken();
    SceneManager& scenes = Engine().Scenes();
    ASSERT_GT(scenes.SceneCount(), 1);
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const std::string name = scenes.SceneNameAt(i);
        SCOPED_TRACE(name);
        scenes.LoadSceneNow(name);
        WebService& web = WebService::Current();
        (void)RunUntil([&] { return web.InFlightCount() == 0; }, 600);
        RunFrames(2);
        OffscreenTarget fast(shape.width, shape.height), plain(shape.width, shape.height);
        ASSERT_TRUE(fast && plain);
        plain.Renderer().SetDrawing(UiRenderer::Drawing::Plain);
        fast.Render();
        plain.Render();
        EXPECT_GT(plain.Renderer().DrawnGraphics(), 0);
        EXPECT_LE(fast.Renderer().DrawnGraphics(), plain.Renderer().DrawnGraphics());
        Difference d = Compare(fast.Capture(), plain.Capture());
        EXPECT_EQ(d.pixels, 0) << "differing by up to " << d.most;
    }
    scenes.UnloadAll();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScenePicturesTest, ::testing::Values(Shape {960, 540}, Shape {540, 960}),
    [](const ::testing::TestParamInfo<Shape>& param) { return param.param.width > param.param.height ? "Landscape" : "Portrait"; });

} // namespace
