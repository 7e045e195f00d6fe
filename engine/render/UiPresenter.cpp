#include "engine/render/UiPresenter.h"

#include <SDL.h>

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
    // Black where no canvas draws: the app's look, its background included, is its scenes'.
    m_ui->Draw(screen, Color::Black());
    SDL_RenderPresent(m_renderer);
}

} // namespace engine
