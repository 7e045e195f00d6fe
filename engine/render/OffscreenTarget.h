#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/media/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class UiPresenter;
class UiRenderer;

// Draws the UI into memory with SDL's software renderer: no display, no
// window system. For screenshots, tests and benchmarks.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    explicit operator bool() const { return m_renderer != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws every enabled canvas as it stands.
    void Render();
    // Whether Render would draw another picture than the last one.
    bool PictureChanged() const;
    // What was drawn last, as an RGBA texture (rows from the top).
    Texture Capture() const;
    // Whether what was drawn last is one colour all over (a blank picture).
    bool OneColour() const;
    // What was drawn last as an opaque PNG, written atomically.
    Status SavePng(const std::filesystem::path& path) const;
    UiRenderer& Renderer();

private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<UiPresenter> m_presenter;
};

} // namespace engine
