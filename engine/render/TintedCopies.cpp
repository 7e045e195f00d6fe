#include "engine/render/TintedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/media/Texture.h"

namespace engine {

namespace {

// Copies kept at most, and the largest copy kept (a part zoomed past this is
// left to SDL, which makes a temporary surface of that size anyway).
constexpr std::size_t MaxCopies = 256;
constexpr long long MaxCopyPixels = 4LL * 1024 * 1024;

// Where a target keeps alpha, or the byte it leaves unused.
unsigned AlphaShift(const SDL_PixelFormat& f) { return f.Amask ? f.Ashift : 0 + 8 + 16 + 24 - f.Rshift - f.Gshift - f.Bshift; }

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// A premultiplied source pixel `s` (alpha `sa`) over the target's pixel `d`:
// each channel the source plus (255 - alpha) x the target / 255, rounded down
// as SDL does; two channels at a time, 16 bits each ((v + 1 + (v >> 8)) >> 8
// is v / 255 for every product here). `kept` clears a target's unused byte.
inline Uint32 Blend(Uint32 d, Uint32 s, Uint32 sa, Uint32 kept)
{
    const Uint32 keep = 255 - sa;
    Uint32 even = (d & 0x00ff00ffu) * keep, odd = ((d >> 8) & 0x00ff00ffu) * keep;
    even = ((even + 0x00010001u + ((even >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    odd = ((odd + 0x00010001u + ((odd >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    return (s + (even | (odd << 8))) & kept;
}

// What a target without alpha keeps of a pixel: its colour bytes only, as SDL's blitters write them.
Uint32 KeptBytes(const SDL_PixelFormat& f) { return f.Amask ? 0xffffffffu : f.Rmask | f.Gmask | f.Bmask; }

} // namespace

TintedCopies::TintedCopies(SDL_Renderer* renderer)
    : m_renderer(renderer)
{
}

TintedCopies::~TintedCopies() = default;

bool TintedCopies::Supports(const SDL_Surface& surface)
{
    const SDL_PixelFormat& f = *surface.format;
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && (f.Amask == 0 || f.Aloss == 0) && !SDL_ISPIXELFORMAT_INDEXED(f.format);
}

TintedCopies::Copy* TintedCopies::Find(
    const std::shared_ptr<Texture>& texture, const SDL_Rect& src, int width, int height, bool linear, TintBytes tint, std::uint32_t format)
{
    Copy* stale = nullptr;
    for (Copy& copy : m_copies) {
        if (copy.srcX != src.x || copy.srcY != src.y || copy.srcW != src.w || copy.srcH != src.h || copy.width != width || copy.height != height
            || copy.linear != linear || !(copy.tint == tint))
            continue;
        std::shared_ptr<Texture> source = copy.source.lock();
        if (source != texture)
            continue;
        if (copy.version == texture->Version())
            return &copy;
        stale = &copy; // the same part of a picture whose content changed
    }
    if (!stale) {
        if (m_copies.size() >= MaxCopies)
            return nullptr;
        stale = &m_copies.emplace_back();
    }
    *stale = Copy {texture, texture->Version(), src.x, src.y, src.w, src.h, width, height, linear, tint, format, 0, {}};
    return stale;
}

bool TintedCopies::Make(Copy& copy, SDL_Texture* sdl, const SDL_Surface& surface)
{
    // SDL stretches the part into a surface of the destination's size before
    // it blends; the same stretch, drawn into a target and read back, gives
    // those pixels (and works for pictures whose own pixels were let go).
    SDL_Texture* target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, copy.width, copy.height);
    if (!target)
        return false;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(sdl, &r, &g, &b);
    SDL_GetTextureAlphaMod(sdl, &a);
    SDL_GetTextureBlendMode(sdl, &mode);
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    bool made = SDL_SetRenderTarget(m_renderer, target) == 0;
    if (made) {
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
        const SDL_Rect src {copy.srcX, copy.srcY, copy.srcW, copy.srcH}, whole {0, 0, copy.width, copy.height};
        copy.pixels.resize(static_cast<std::size_t>(copy.width) * static_cast<std::size_t>(copy.height));
        made = SDL_RenderCopy(m_renderer, sdl, &src, &whole) == 0
            && SDL_RenderReadPixels(m_renderer, &whole, SDL_PIXELFORMAT_RGBA32, copy.pixels.data(), copy.width * 4) == 0;
        SDL_SetRenderTarget(m_renderer, previous);
        SDL_SetTextureColorMod(sdl, r, g, b);
        SDL_SetTextureAlphaMod(sdl, a);
        SDL_SetTextureBlendMode(sdl, mode);
    }
    SDL_DestroyTexture(target);
    if (!made) {
        copy.pixels.clear();
        return false;
    }
    // Tinted, then premultiplied for blending, with SDL's blitters' arithmetic.
    const unsigned tr = copy.tint.r, tg = copy.tint.g, tb = copy.tint.b, ta = copy.tint.a;
    const SDL_PixelFormat& f = *surface.format;
    const unsigned rs = f.Rshift, gs = f.Gshift, bs = f.Bshift, as = AlphaShift(f);
    for (std::uint32_t& pixel : copy.pixels) {
        std::uint8_t p[4];
        std::memcpy(p, &pixel, 4);
        unsigned pr = p[0] * tr / 255, pg = p[1] * tg / 255, pb = p[2] * tb / 255;
        const unsigned pa = p[3] * ta / 255;
        if (pa < 255) {
            pr = pr * pa / 255;
            pg = pg * pa / 255;
            pb = pb * pa / 255;
        }
        pixel = (pr << rs) | (pg << gs) | (pb << bs) | (pa << as);
    }
    return true;
}

bool TintedCopies::Draw(SDL_Surface& surface, const std::shared_ptr<Texture>& texture, SDL_Texture* sdl, const SDL_Rect& src, const SDL_Rect& dst,
    const SDL_Rect& clip, TintBytes tint, bool blend)
{
    if (!blend || tint.White() || !texture || clip.w <= 0 || clip.h <= 0 || src.w <= 0 || src.h <= 0)
        return false;
    if (!Inside(src, {0, 0, texture->Width(), texture->Height()}))
        return false;
    if (dst.w <= 0 || dst.h <= 0)
        return true; // SDL draws nothing either
    if (static_cast<long long>(dst.w) * dst.h > MaxCopyPixels)
        return false;
    const SDL_Rect screen {0, 0, surface.w, surface.h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&clip, &screen, &area))
        return true;
    const bool scaled = src.w != dst.w || src.h != dst.h;
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(sdl, &scaleMode);
    const bool linear = scaleMode != SDL_ScaleModeNearest;
    if (scaled) {
        // Nearest-pixel stretching samples another way inside SDL's blitter.
        if (!linear)
            return false;
        // A scaled part reaching past the picture's edge is stretched whole and
        // then cut, as here; one inside it but cut by the clip is stretched
        // from a part of the source SDL works out anew, which differs.
        if (Inside(dst, screen) && !Inside(dst, area))
            return false;
    }
    Copy* copy = Find(texture, src, dst.w, dst.h, linear || !scaled, tint, surface.format->format);
    if (!copy)
        return false;
    if (copy->pixels.empty() && !Make(*copy, sdl, surface))
        return false;
    copy->lastUsed = m_frame;
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&dst, &area, &drawn))
        return true;

    // What was queued before goes into the pixels first.
    SDL_RenderFlush(m_renderer);
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0)
        return false;
    const SDL_PixelFormat& f = *surface.format;
    const unsigned as = AlphaShift(f);
    const bool alpha = f.Amask != 0;
    const Uint32 kept = KeptBytes(f);
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        const std::uint32_t* p
            = copy->pixels.data() + static_cast<std::size_t>(y - dst.y) * static_cast<std::size_t>(dst.w) + static_cast<std::size_t>(drawn.x - dst.x);
        for (int x = drawn.x; x < drawn.x + drawn.w; ++x, ++p) {
            const Uint32 s = *p;
            const Uint32 sa = (s >> as) & 0xff;
            if (sa == 0 && alpha)
                continue; // left as it is
            if (sa == 255) {
                row[x] = s & kept;
                continue;
            }
            row[x] = Blend(row[x], s, sa, kept);
        }
    }
    if (locked)
        SDL_UnlockSurface(&surface);
    return true;
}

bool TintedCopies::BlendFill(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_Rect& dst, const SDL_Rect& clip, TintBytes color)
{
    if (!Supports(surface))
        return false;
    const SDL_Rect screen {0, 0, surface.w, surface.h};
    SDL_Rect area, drawn;
    if (!SDL_IntersectRect(&clip, &screen, &area) || !SDL_IntersectRect(&dst, &area, &drawn))
        return true; // SDL draws nothing either
    // What was queued before goes into the pixels first.
    SDL_RenderFlush(renderer);
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0)
        return false;
    // The colour premultiplied by its alpha as SDL's blended fill takes it,
    // its alpha in the target's alpha byte (or the unused one, cleared below).
    const SDL_PixelFormat& f = *surface.format;
    auto premultiplied = [&](Uint8 channel) { return static_cast<Uint32>(channel) * color.a / 255; };
    const Uint32 s = premultiplied(color.r) << f.Rshift | premultiplied(color.g) << f.Gshift | premultiplied(color.b) << f.Bshift
        | static_cast<Uint32>(color.a) << AlphaShift(f);
    const Uint32 kept = KeptBytes(f);
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = drawn.x; x < drawn.x + drawn.w; ++x)
            row[x] = Blend(row[x], s, color.a, kept);
    }
    if (locked)
        SDL_UnlockSurface(&surface);
    return true;
}

void TintedCopies::Evict(std::uint64_t frame, std::uint64_t keepFrames)
{
    std::erase_if(m_copies, [&](const Copy& copy) { return copy.source.expired() || frame - copy.lastUsed > keepFrames; });
}

} // namespace engine
