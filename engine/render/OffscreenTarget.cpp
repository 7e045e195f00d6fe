/*
 * The UI is drawn through a presenter into a plain memory surface, and the reading methods take
 * the picture straight from that surface's bytes, so Render has to run before they have anything
 * drawn to show. If the surface or renderer cannot be created, the presenter stays null: Render
 * then does nothing, while Renderer() must not be called at all, as it dereferences the presenter
 * unchecked.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/render/UiPresenter.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/Files.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : m_width(width)
    , m_height(height)
{
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which the alpha offset
    // 3 used below relies on.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface)
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::Error(std::string("OffscreenTarget: cannot create a software renderer: ") + SDL_GetError());
        return;
    }
    m_presenter = std::make_unique<UiPresenter>(m_renderer);
    m_presenter->Renderer().SetTargetSurface(m_surface);
}

OffscreenTarget::~OffscreenTarget()
{
    // Torn down in reverse order of creation: the presenter was given the renderer, and the
    // renderer draws into the surface.
    m_presenter.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

void OffscreenTarget::Render()
{
    if (!m_renderer)
        return;
    m_presenter->DrawAndPresent({static_cast<float>(m_width), static_cast<float>(m_height)});
}

bool OffscreenTarget::PictureChanged() const
{
    return !m_presenter || m_presenter->PictureChanged({static_cast<float>(m_width), static_cast<float>(m_height)});
}

UiRenderer& OffscreenTarget::Renderer() { return m_presenter->Renderer(); }

Texture OffscreenTarget::Capture() const
{
    if (!m_surface)
        return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    SDL_LockSurface(m_surface);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the
    // texture's rows are packed without gaps.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) * 4,
            static_cast<const std::uint8_t*>(m_surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_surface->pitch),
            static_cast<std::size_t>(m_width) * 4);
    SDL_UnlockSurface(m_surface);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // a screenshot is opaque
    return Texture(m_width, m_height, std::move(rgba));
}

// Compares every pixel with the top-left one and stops at the first that differs. Without a
// surface the picture counts as blank.
bool OffscreenTarget::OneColour() const
{
    if (!m_surface)
        return true;
    SDL_LockSurface(m_surface);
    const auto* pixels = static_cast<const std::uint8_t*>(m_surface->pixels);
    bool one = true;
    // The colour bytes: a capture's alpha is opaque whatever the surface holds.
    for (int y = 0; y < m_height && one; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
        for (int x = 0; x < m_width && one; ++x)
            one = std::memcmp(row + x * 4, pixels, 3) == 0;
    }
    SDL_UnlockSurface(m_surface);
    return one;
}

Status OffscreenTarget::SavePng(const std::filesystem::path& path) const
{
    if (!m_surface)
        return Status::Failure("screenshot: nothing was drawn");
    // Encoded from the surface itself, not from a copy of the picture. A
    // screenshot is opaque: its alpha bytes are set in place, which changes
    // nothing drawn (every picture starts from an opaque clear, and a capture
    // is opaque all the same).
    SDL_LockSurface(m_surface);
    auto* pixels = static_cast<std::uint8_t*>(m_surface->pixels);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
        for (int x = 0; x < m_width; ++x)
            row[x * 4 + 3] = 255;
    }
    // The span includes any padding at the row ends, so the pitch is passed along to tell the
    // encoder where the next row starts. Encoding stays inside the lock because it reads the
    // surface's own memory.
    auto png = EncodePng({pixels, static_cast<std::size_t>(m_surface->pitch) * static_cast<std::size_t>(m_height)}, m_width, m_height, m_surface->pitch);
    SDL_UnlockSurface(m_surface);
    if (!png)
        return Status::Failure("screenshot: " + png.Error());
    return Files::AtomicWrite(path, png.Value(), Files::Readers::Everyone);
}

} // namespace engine
