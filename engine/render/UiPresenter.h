#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"

struct SDL_Renderer;

namespace engine {

class FontLibrary;
class UiRenderer;

// Draws the UI onto an SDL renderer and shows the picture: the part the app's
// window and the off-screen target share. It owns the fonts (the UI's text
// measurer while it lives) and the renderer's caches.
class UiPresenter {
public:
    explicit UiPresenter(SDL_Renderer* renderer);
    ~UiPresenter();
    UiPresenter(const UiPresenter&) = delete;
    UiPresenter& operator=(const UiPresenter&) = delete;

    // Draws every enabled canvas for a screen of `screen` pixels (over black)
    // and presents the picture.
    void DrawAndPresent(Vec2 screen);
    // The two halves of DrawAndPresent, for a caller that reads the picture
    // back in between (a screen capture).
    void Draw(Vec2 screen);
    void Present();
    // The picture drawn last, `width` x `height` pixels from the top-left, as
    // an opaque RGBA texture; empty when the renderer cannot read it back.
    Texture ReadPixels(int width, int height) const;
    // Whether DrawAndPresent would show another picture than the last (see UiRenderer::PictureChanged).
    bool PictureChanged(Vec2 screen) const;
    UiRenderer& Renderer() { return *m_ui; }

private:
    SDL_Renderer* m_renderer;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<UiRenderer> m_ui;
};

} // namespace engine
