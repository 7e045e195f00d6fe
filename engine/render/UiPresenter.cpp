#include "engine/render/UiPresenter.h"

#include <SDL.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Theme.h"

namespace engine {

UiPresenter::UiPresenter(SDL_Renderer* renderer)
    : m_renderer(renderer)
    , m_fonts(std::make_unique<FontLibrary>())
    , m_ui(std::make_unique<UiRenderer>(renderer, *m_fonts))
{
}

UiPresenter::~UiPresenter() = default;

void UiPresenter::DrawAndPresent(Vec2 screen)
{
    m_ui->Draw(screen, Theme::Background);
    SDL_RenderPresent(m_renderer);
}

} // namespace engine
