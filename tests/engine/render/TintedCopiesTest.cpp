// Tinted pictures blended from kept copies give SDL's own picture, pixel for
// pixel: straight against SDL's software renderer on the target formats the
// app draws into, and through the UI renderer, fast against plain, as the
// tint, the size and the picture change; unused copies are dropped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/TintedCopies.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/Harness.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

// A picture whose alpha runs through every value and whose colours vary.
std::shared_ptr<Texture> Picture(int width, int height, int seed = 0)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Multiplying by a large odd number scatters neighbouring pixels' colours while the same
        // seed still gives the same picture; unsigned overflow simply wraps. Another seed shifts
        // the index used for the colours but leaves the alpha as it is.
        const auto n = static_cast<std::uint32_t>(i / 4 + static_cast<std::size_t>(seed)) * 2654435761u;
        rgba[i] = static_cast<std::uint8_t>(n >> 8);
        rgba[i + 1] = static_cast<std::uint8_t>(n >> 16);
        rgba[i + 2] = static_cast<std::uint8_t>(n >> 24);
        // Alpha climbs by 7 a pixel and wraps at 256: pixel 36 has 252, pixel 37 has 259 - 256 =
        // 3. As 7 and 256 share no factor, 256 pixels in a row hold every alpha once; a 20x16
        // picture has 320.
        rgba[i + 3] = static_cast<std::uint8_t>(i / 4 * 7);
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

// A software renderer over a surface of one format, filled with noise.
struct Target {
    SDL_Surface* surface;
    // Draws straight into the surface's memory, so the surface must be made first and freed last.
    // Members are initialised in the order they are declared, so these two must not be swapped.
    SDL_Renderer* renderer;
    explicit Target(Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format))
        , renderer(SDL_CreateSoftwareRenderer(surface))
    {
        // The noise depends on the pixel's index alone, so two targets of one format start out
        // byte for byte the same and a later difference can only come from the drawing.
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int i = 0; i < surface->w * surface->h; ++i)
            pixels[i] = static_cast<Uint32>(i) * 2246822519u;
    }
    ~Target()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<std::uint8_t> Bytes()
    {
        // SDL may queue draw commands; without the flush the pixels could be read before the last
        // copy or fill has reached them.
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        return {p, p + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
    }
    SDL_Texture* Upload(const Texture& picture)
    {
        // RGBA32 means the bytes r, g, b, a in memory order on every platform, which is how
        // Picture fills them; a row is width * 4 bytes with no padding. The caller destroys the
        // texture.
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.Width(), picture.Height());
        SDL_UpdateTexture(t, nullptr, picture.Pixels().data(), picture.Width() * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
};

struct Case {
    const char* name;
    SDL_Rect src, dst, clip;
    TintBytes tint;
};

TEST(TintedCopiesTest, BlendsAsSdlDoesOnEveryTargetFormat)
{
    // The target is 64x48. In the clipped unscaled case dst covers x 20 to 40 and the clip starts
    // at 25, so the first 5 columns are lost. The last two cases are scaled parts that leave the
    // target (40 + 50 = 90 is past 64); Draw takes those even under a clip, but refuses a scaled
    // part that lies inside the target and is cut by the clip.
    const Case cases[] = {
        {"unscaled", {0, 0, 20, 16}, {5, 4, 20, 16}, {0, 0, 64, 48}, {200, 200, 200, 128}},
        {"scaled up", {2, 1, 12, 10}, {3, 2, 40, 30}, {0, 0, 64, 48}, {200, 200, 200, 128}},
        {"scaled down", {0, 0, 20, 16}, {10, 10, 9, 7}, {0, 0, 64, 48}, {255, 255, 255, 77}},
        {"colour, opaque", {0, 0, 20, 16}, {1, 1, 33, 21}, {0, 0, 64, 48}, {40, 180, 255, 255}},
        {"cut by the clip, unscaled", {0, 0, 20, 16}, {20, 20, 20, 16}, {25, 0, 30, 30}, {90, 90, 90, 200}},
        {"past the picture's edge, scaled", {0, 0, 20, 16}, {40, 30, 50, 40}, {0, 0, 64, 48}, {200, 200, 200, 128}},
        {"past the edge, scaled and clipped", {0, 0, 20, 16}, {-10, 30, 50, 40}, {5, 0, 40, 44}, {200, 200, 200, 128}},
    };
    const auto picture = Picture(20, 16);
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + c.name);
            Target sdl(format), ours(format);
            SDL_Texture* a = sdl.Upload(*picture);
            SDL_SetTextureColorMod(a, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(a, c.tint.a);
            SDL_SetTextureBlendMode(a, SDL_BLENDMODE_BLEND);
            SDL_RenderSetClipRect(sdl.renderer, &c.clip);
            SDL_RenderCopy(sdl.renderer, a, &c.src, &c.dst);

            SDL_Texture* b = ours.Upload(*picture);
            ASSERT_TRUE(TintedCopies::Supports(*ours.surface));
            // Declared after the target, so it is destroyed before the renderer it was given.
            TintedCopies copies(ours.renderer);
            // SDL's texture a carries tint and blending as its own state, while b gets neither:
            // here the tint and the blend flag go in as arguments. True means the part has been
            // drawn, false that it is left to SDL.
            ASSERT_TRUE(copies.Draw(*ours.surface, picture, b, c.src, c.dst, c.clip, c.tint, true));
            EXPECT_EQ(ours.Bytes(), sdl.Bytes());
            // Drawn again from the kept copy: the same once more.
            ASSERT_TRUE(copies.Draw(*ours.surface, picture, b, c.src, c.dst, c.clip, c.tint, true));
            // Blending again over the first result changes the target once more, so SDL has to
            // draw twice as well for the pictures to stay comparable.
            SDL_RenderCopy(sdl.renderer, a, &c.src, &c.dst);
            EXPECT_EQ(ours.Bytes(), sdl.Bytes());
            EXPECT_EQ(copies.Count(), 1u);
            SDL_DestroyTexture(a);
            SDL_DestroyTexture(b);
        }
    }
}

TEST(TintedCopiesTest, BlendedFillsAreSdlsOnEveryTargetFormat)
{
    struct Fill {
        const char* name;
        SDL_Rect dst, clip;
        TintBytes color;
    };
    // The alphas include 0, 1 and 254 as well as values between. For the fill past the edges, x
    // -10 to 80 and y 40 to 60 come down to x 0 to 64 and y 40 to 48.
    const Fill fills[] = {
        {"an overlay over the whole target", {0, 0, 64, 48}, {0, 0, 64, 48}, {20, 28, 32, 115}},
        {"inside", {5, 4, 20, 16}, {0, 0, 64, 48}, {200, 100, 50, 128}},
        {"past the edges", {-10, 40, 90, 20}, {0, 0, 64, 48}, {255, 255, 255, 1}},
        {"cut by the clip", {0, 0, 64, 48}, {25, 3, 30, 30}, {0, 0, 0, 254}},
        {"wholly clipped", {0, 0, 10, 10}, {30, 30, 10, 10}, {90, 90, 90, 200}},
        {"clear", {3, 3, 30, 30}, {0, 0, 64, 48}, {90, 160, 30, 0}},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Fill& c : fills) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + c.name);
            Target sdl(format), ours(format);
            SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderSetClipRect(sdl.renderer, &c.clip);
            SDL_RenderFillRect(sdl.renderer, &c.dst);
            // True is expected even where no pixel changes, as with the wholly clipped fill and
            // the clear one: nothing is left over for SDL to draw.
            ASSERT_TRUE(TintedCopies::BlendFill(ours.renderer, *ours.surface, c.dst, c.clip, c.color));
            EXPECT_EQ(ours.Bytes(), sdl.Bytes());
        }
    }
}

TEST(TintedCopiesTest, LeavesToSdlWhatItWouldDrawOtherwise)
{
    Target target(SDL_PIXELFORMAT_RGBA32);
    const auto picture = Picture(20, 16);
    SDL_Texture* t = target.Upload(*picture);
    TintedCopies copies(target.renderer);
    const TintBytes grey {200, 200, 200, 128};
    // A part 40 wide at x 10 ends at 50, inside the target's 64, so in the first draw below only
    // the clip at 30 cuts it.
    const SDL_Rect whole {0, 0, 20, 16}, screen {0, 0, 64, 48};
    // Scaled, inside the target but cut by the clip: SDL stretches the cut part.
    EXPECT_FALSE(copies.Draw(*target.surface, picture, t, whole, {10, 10, 40, 30}, {0, 0, 30, 48}, grey, true));
    // Untinted and unblended parts take SDL's faster blitters.
    EXPECT_FALSE(copies.Draw(*target.surface, picture, t, whole, {10, 10, 40, 30}, screen, {}, true));
    EXPECT_FALSE(copies.Draw(*target.surface, picture, t, whole, {10, 10, 40, 30}, screen, grey, false));
    // Stretched with the nearest pixel.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    // The scale mode stays on the texture once set, so this check comes after those that need
    // linear scaling.
    EXPECT_FALSE(copies.Draw(*target.surface, picture, t, whole, {10, 10, 40, 30}, screen, grey, true));
    EXPECT_EQ(copies.Count(), 0u);
    SDL_DestroyTexture(t);
}

class TintedPictureTest : public ::testing::Test, public testing_support::Harness {
protected:
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    // Draws the scene fast and plain; both pictures must be the same.
    void ExpectFastAsPlain(OffscreenTarget& fast, const char* what)
    {
        SCOPED_TRACE(what);
        RunFrames(1);
        // Made anew at each call, so it holds nothing from earlier draws, while fast comes from
        // the test and carries its copies from one call to the next; that is how a stale copy
        // would show.
        OffscreenTarget plain(fast.Width(), fast.Height());
        plain.Renderer().SetDrawing(UiRenderer::Drawing::Plain);
        fast.Render();
        plain.Render();
        const Texture a = fast.Capture(), b = plain.Capture();
        EXPECT_TRUE(a.Pixels() == b.Pixels());
    }
};

// A sliced sprite (a disabled button's look) and a simple one (a faded icon),
// both scaled and tinted, in both shapes.
TEST_F(TintedPictureTest, ScaledTintedSpritesDrawAsPlainThroughChanges)
{
    for (Vec2 shape : {Vec2 {320, 180}, Vec2 {180, 320}}) {
        const std::string name = shape.x > shape.y ? "Landscape" : "Portrait";
        SCOPED_TRACE(name);
        SetScreen(static_cast<int>(shape.x), static_cast<int>(shape.y));
        auto texture = Picture(24, 24);
        auto sliced = Sprite::FromTexture(texture);
        sliced->borderLeft = sliced->borderRight = sliced->borderTop = sliced->borderBottom = 6;
        auto icon = Sprite::FromTexture(Picture(40, 40, 3));
        Image* button = nullptr;
        Image* badge = nullptr;
        Engine().Scenes().AddScene(name, [&](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {320, 180});
            UiBuilder::Image(canvas, "Back", nullptr, Color::FromBytes(30, 90, 160), {320, 180}).Rect().Stretch();
            SceneObject& b = UiBuilder::Image(canvas, "Button", sliced, Color::FromBytes(200, 200, 200, 128), {150, 50});
            b.Rect().Place({0.5f, 0.7f}, {150, 50});
            button = b.GetComponent<Image>();
            button->type = Image::Type::Sliced;
            SceneObject& i = UiBuilder::Image(canvas, "Icon", icon, Color {1, 1, 1, 0.4f}, {70, 70});
            i.Rect().Place({0.3f, 0.3f}, {70, 70});
            badge = i.GetComponent<Image>();
        });
        Engine().Scenes().LoadSceneNow(name);
        OffscreenTarget fast(static_cast<int>(shape.x), static_cast<int>(shape.y));
        ExpectFastAsPlain(fast, "first drawn");
        // Equal pictures alone would also come from a fast renderer that never used a copy; this
        // shows that at least one was made.
        EXPECT_GT(fast.Renderer().TintedCopyCount(), 0u);
        ExpectFastAsPlain(fast, "from the kept copies");
        badge->color = Color {1, 0.5f, 0.5f, 0.7f};
        ExpectFastAsPlain(fast, "another tint");
        Find("Canvas/Button")->Rect().SetSizeDelta({190, 64});
        ExpectFastAsPlain(fast, "another size");
        std::vector<std::uint8_t>& pixels = texture->Pixels();
        // Only red is turned round, 200 becoming 55, and alpha stays. The bytes are edited in
        // place through a reference, so MarkChanged follows to announce the new contents before
        // the next draw.
        for (std::size_t k = 0; k < pixels.size(); k += 4)
            pixels[k] = static_cast<std::uint8_t>(255 - pixels[k]);
        texture->MarkChanged();
        ExpectFastAsPlain(fast, "the picture changed");

        // Hidden, its copies go once unused for a while.
        Find("Canvas/Button")->SetActive(false);
        Find("Canvas/Icon")->SetActive(false);
        // No frame runs in between: the renders of fast alone must be enough to age the copies
        // out.
        for (int frame = 0; frame < 300; ++frame)
            fast.Render();
        EXPECT_EQ(fast.Renderer().TintedCopyCount(), 0u);
        Engine().Scenes().UnloadAll();
    }
}

// A half-transparent overlay over the whole screen and a faded panel, in both shapes.
TEST_F(TintedPictureTest, HalfTransparentFillsDrawAsPlain)
{
    for (Vec2 shape : {Vec2 {320, 180}, Vec2 {180, 320}}) {
        const std::string name = shape.x > shape.y ? "Landscape" : "Portrait";
        SCOPED_TRACE(name);
        SetScreen(static_cast<int>(shape.x), static_cast<int>(shape.y));
        Engine().Scenes().AddScene(name, [&](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {320, 180});
            UiBuilder::Image(canvas, "Picture", Sprite::FromTexture(Picture(40, 40, 5)), Color::White(), {200, 120});
            UiBuilder::Image(canvas, "Overlay", nullptr, Color::FromBytes(20, 28, 32, 115), {320, 180}).Rect().Stretch();
            // Fractional sizes and anchors can put the edges between whole pixels, so both ways of
            // drawing have to round them alike.
            UiBuilder::Image(canvas, "Faded", nullptr, Color {0.9f, 0.3f, 0.1f, 0.5f}, {61.5f, 33.3f}).Rect().Place({0.31f, 0.62f}, {61.5f, 33.3f});
        });
        Engine().Scenes().LoadSceneNow(name);
        OffscreenTarget fast(static_cast<int>(shape.x), static_cast<int>(shape.y));
        ExpectFastAsPlain(fast, "first drawn");
        // An alpha of 0.02 is about 5 of 255, close to clear but still to be blended.
        Find("Canvas/Faded")->GetComponent<Image>()->color = Color {0.1f, 0.3f, 0.9f, 0.02f};
        ExpectFastAsPlain(fast, "another colour");
        Engine().Scenes().UnloadAll();
    }
}

} // namespace
