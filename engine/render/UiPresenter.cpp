/*
 * Owns the fonts and the UI renderer, and passes drawing on to the latter. Draw renders the
 * canvases, Present shows the result, and ReadPixels copies the picture out of the SDL renderer,
 * so a capture reads after Draw and before Present.
 */
#include "engine/render/UiPresenter.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"

namespace engine {

UiPresenter::UiPresenter(SDL_Renderer* renderer)
    : m_renderer(renderer)
    , m_fonts(std::make_unique<FontLibrary>())
    , m_ui(std::make_unique<UiRenderer>(renderer, *m_fonts))
{
}

UiPresenter::~UiPresenter() = default;

bool UiPresenter::PictureChanged(Vec2 screen) const { return m_ui->PictureChanged(screen); }

void UiPresenter::DrawAndPresent(Vec2 screen)
{
    Draw(screen);
    Present();
}

void UiPresenter::Draw(Vec2 screen)
{
    // Black where no canvas draws: the app's look, its background included, is its scenes'.
    m_ui->Draw(screen, Color::Black());
}

void UiPresenter::Present() { SDL_RenderPresent(m_renderer); }

Texture UiPresenter::ReadPixels(int width, int height) const
{
    // Checked before the casts below, where a negative size would turn into a huge allocation.
    if (width <= 0 || height <= 0)
        return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const SDL_Rect area {0, 0, width, height};
    // Four bytes a pixel and no padding between rows, the layout rgba was sized for.
    if (SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0)
        return {};
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // a screenshot is opaque
    return Texture(width, height, std::move(rgba));
}

} // namespace engine
