#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TintedCopies.h"
#include "engine/ui/WorldFrame.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class FontLibrary;
class Image;
class SceneObject;
class Text;
struct TextRun;

// Draws every enabled canvas onto an SDL renderer, top-down: each object's
// frame is computed once from its parent's, masks narrow the clip, and what
// lies outside the clip is skipped. Lifted objects (DrawOnTop) are drawn
// last on their canvas, clipped by the screen only. Sprite textures are uploaded once per
// content version; text runs are rendered once per (text, font, size, style,
// colour) and dropped after a few seconds unused.
class UiRenderer {
public:
    // How a picture is drawn. Fast passes over what lies outside the clip and
    // copies opaque parts without blending; Plain visits every object and
    // blends every picture and fill: the reference the fast paths must match,
    // pixel for pixel (tests).
    enum class Drawing { Fast, Plain };

    UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears to `background` and draws the UI for a screen of `screen` pixels.
    void Draw(Vec2 screen, Color background = Color::Black());
    // Whether a Draw now would make a picture other than the last one: the
    // picture was marked changed (Redraw), a texture in it changed, or the
    // screen has another size. Nothing drawn yet is a change.
    bool PictureChanged(Vec2 screen) const;

    void SetDrawing(Drawing drawing) { m_drawing = drawing; }
    // The pixels the renderer draws into, when it is SDL's software renderer
    // over a surface of a format TintedCopies supports: tinted pictures are
    // then blended into them from kept copies (fast drawing only).
    void SetTargetSurface(SDL_Surface* surface);

    std::size_t CachedTextCount() const { return m_text.size(); }
    std::size_t TintedCopyCount() const { return m_tinted.Count(); }
    // Objects whose graphic was drawn in the last Draw (for tests and benchmarks).
    int DrawnGraphics() const { return m_drawn; }

private:
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold, italic;
        std::uint32_t rgb;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    void Walk(SceneObject& object, const WorldFrame& frame, Rect clip);
    // The lifted objects (DrawOnTop) of the canvas at `root`, over everything else on it.
    void DrawLifted(SceneObject& root, const Rect& screenRect);
    void SetClip(const Rect& clip);
    // An image in its rectangle: its colour and sprite made ready (ImageDraw),
    // then its type's parts copied (sliced, whole, filled).
    void DrawImage(Image& image, const Rect& rect, Vec2 scale);
    struct ImageDraw;
    ImageDraw PrepareImage(const Image& image, const Rect& rect, Color color);
    // One part of the sprite (`su0`..`sv1` in texture coordinates) into `dst`,
    // the cheapest way that gives the same pixels; a plain fill without a texture.
    void CopyPart(const ImageDraw& draw, float su0, float sv0, float su1, float sv1, const SDL_FRect& dst);
    void DrawSliced(const ImageDraw& draw, const Rect& rect, Vec2 scale);
    void DrawWhole(const ImageDraw& draw, const Image& image, const Rect& rect);
    void DrawFilled(const ImageDraw& draw, const Image& image, const Rect& rect);
    void DrawRadialFill(const ImageDraw& draw, const Image& image, const Rect& rect, float fill);
    void DrawText(Text& text, const WorldFrame& frame);
    const CachedText* RenderRun(const TextRun& run);
    void Evict();
    // Screen (y up) to SDL (y down).
    float FlipY(float y, float height) const { return m_screen.y - y - height; }

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    Vec2 m_screen;
    std::uint64_t m_drawnChanges = 0; // Redraw::Count() when the last picture was drawn
    Rect m_clip;
    PixelRegion m_clipPixels; // m_clip as SDL was given it
    bool m_clipSet = false;
    std::uint64_t m_frame = 0;
    int m_drawn = 0;
    const SceneObject* m_lifted = nullptr; // the lifted object being drawn
    Drawing m_drawing = Drawing::Fast;
    std::unordered_map<TextKey, CachedText, TextKeyHash> m_text;
    TextureCache m_textures;
    TintedCopies m_tinted;
    SDL_Surface* m_target = nullptr;
};

} // namespace engine
