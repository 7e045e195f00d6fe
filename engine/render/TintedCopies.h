#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// A tint as the renderer hands it to SDL: colour and alpha, 0 to 255.
struct TintBytes {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const TintBytes&) const = default;
    bool White() const { return (r & g & b & a) == 255; }
};

// Tinted copies of pictures, and blended colour fills, drawn straight into a
// software renderer's pixels.
//
// SDL's software renderer blends a tinted picture with its slowest blitter
// (a generic one that unpacks every pixel by its format's masks, some 200
// instructions a pixel on an RGBA target), and when the picture is also
// scaled it first stretches it into a temporary surface. Here each (picture,
// part, size, tint) is stretched once by SDL itself, tinted and premultiplied
// as SDL's blitter does it, and kept; a frame then only blends the kept
// pixels with SDL's own arithmetic, so the picture is the same to the pixel.
// Copies not used for a while are dropped, as text runs are.
class TintedCopies {
public:
    explicit TintedCopies(SDL_Renderer* renderer);
    ~TintedCopies();
    TintedCopies(const TintedCopies&) = delete;
    TintedCopies& operator=(const TintedCopies&) = delete;

    // Whether pixels of `surface` can be blended here: 32 bits a pixel with
    // 8-bit channels (alpha 8 bits or none).
    static bool Supports(const SDL_Surface& surface);

    // Draws part `src` of `texture` (whose SDL copy is `sdl`) over `dst` of
    // `surface`, the renderer's target, tinted `tint` and blended, within
    // `clip`, as SDL would. False, and nothing drawn, where this would not
    // give SDL's picture or is not needed: an untinted or unblended part, a
    // scaled part stretched with the nearest pixel, or one cut by the clip
    // (SDL then stretches the cut part on its own); the caller then copies it.
    bool Draw(SDL_Surface& surface, const std::shared_ptr<Texture>& texture, SDL_Texture* sdl, const SDL_Rect& src, const SDL_Rect& dst,
        const SDL_Rect& clip, TintBytes tint, bool blend);

    // Fills `dst` of `surface`, the target of `renderer`, with `color`
    // blended, within `clip`, as SDL's blended fill does, but at a fraction
    // of its cost (SDL reads and writes every pixel of a target with alpha
    // through its format's masks). False, and nothing drawn, for a target
    // this cannot blend into.
    static bool BlendFill(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_Rect& dst, const SDL_Rect& clip, TintBytes color);

    // Drops copies unused for the last `keepFrames` frames or whose picture is gone.
    void Evict(std::uint64_t frame, std::uint64_t keepFrames);
    void SetFrame(std::uint64_t frame) { m_frame = frame; }
    std::size_t Count() const { return m_copies.size(); }

private:
    struct Copy {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0, width = 0, height = 0;
        bool linear = true;
        TintBytes tint;
        std::uint32_t format = 0; // the target's pixel format the pixels are laid out for
        std::uint64_t lastUsed = 0;
        // Red, green and blue tinted and premultiplied where the target keeps
        // them, the tinted alpha in the fourth byte.
        std::vector<std::uint32_t> pixels;
    };

    Copy* Find(const std::shared_ptr<Texture>& texture, const SDL_Rect& src, int width, int height, bool linear, TintBytes tint, std::uint32_t format);
    bool Make(Copy& copy, SDL_Texture* sdl, const SDL_Surface& surface);

    SDL_Renderer* m_renderer;
    std::vector<Copy> m_copies;
    std::uint64_t m_frame = 0;
};

} // namespace engine
