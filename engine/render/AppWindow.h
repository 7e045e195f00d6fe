#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineService.h"
#include "engine/platform/Device.h"
#include "engine/render/ScreenCapture.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
class UiPresenter;

// The app's window: its events become input, screen size, focus and quit
// requests at the start of each frame; the UI is drawn and shown at the end,
// when what is drawn changed (or the window system asks for it again): a
// frame in which nothing changed shows the last picture and costs no drawing.
// It draws with SDL's software renderer, as the off-screen target does (an
// accelerated one where the window system cannot show a software picture).
// Frames follow the display's vertical sync when an accelerated renderer
// presents, and are otherwise held to 60 per second. The desktop has no orientation sensor: the app lets the
// window's shape stand for it (Device::SetOrientationFollowsShape); F5 pretends
// portrait or landscape, F6 an unknown orientation, F6 again the shape. Add it to the engine before the
// UI services, so a frame's events reach Input in the same frame. It is the
// app's screen capture too: a frame asked for one is drawn, read back and
// written as a PNG on a worker.
class AppWindow final : public EngineService, public ScreenCaptureService {
public:
    // Whether SDL's offscreen video driver (a window nobody sees) counts as a
    // display: only for measuring the window's drawing without one, and for a
    // run that ends by itself (a scripted one); otherwise the app would run
    // unseen until killed.
    enum class Offscreen { Refused, Allowed };

    AppWindow(Engine& engine, const std::string& title, int width, int height, Offscreen offscreen = Offscreen::Refused);
    ~AppWindow() override;
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Whether the window opened; if not, Error() says why (no display, ...).
    explicit operator bool() const { return m_renderer != nullptr; }
    const std::string& Error() const { return m_error; }
    bool HasVsync() const { return m_vsync; }

    void PreUpdate() override;
    void LateUpdate() override;
    void EndOfFrame() override;
    void Request(std::filesystem::path file) override { m_captures.Add(std::move(file)); }
    // Draws and shows the picture now, changed or not; with Capture::Read the
    // frame asked to be captured is read back before it is shown.
    enum class Capture { None, Read };
    void DrawAndPresent(Capture capture = Capture::None);
    // Gives the window a new size, as a user dragging its border would (a
    // phone turned); the screen size follows when the window system has done it.
    void Resize(int width, int height);

private:
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();
    int Finger(std::int64_t sdlFinger, bool lifting);

    Engine& m_engine;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<UiPresenter> m_presenter;
    bool m_vsync = false;
    bool m_software = false;  // SDL's software renderer, drawing into the window's surface
    bool m_presented = false; // in this frame
    bool m_exposed = true;    // the picture must be shown again, changed or not
    int m_backgroundMoves = Device::MoveToBackgroundCount();
    std::uint64_t m_frameStart = 0;
    std::map<std::int64_t, int> m_fingers;
    int m_nextFinger = 0;
    int m_width = 0, m_height = 0;
    std::string m_error;
    ScreenshotWriter m_captures;
};

} // namespace engine
