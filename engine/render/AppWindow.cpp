#include "engine/render/AppWindow.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/SdlClipboard.h"
#include "engine/render/UiPresenter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Input.h"

namespace engine {

namespace {

KeyCode MapKey(SDL_Keycode sym)
{
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

int MapButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// F5 pretends the device is held the other way (portrait or landscape); F6
// pretends the sensor reports nothing and, pressed again, hands the
// orientation back to the window's shape.
void OverrideOrientation(KeyCode key)
{
    if (key == KeyCode::F5) {
        bool portrait = Device::Orientation() == DeviceOrientation::Portrait;
        Device::SetOrientation(portrait ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
    } else if (Device::IsOrientationSet() && Device::Orientation() == DeviceOrientation::Unknown) {
        Device::ClearOrientation();
    } else {
        Device::SetOrientation(DeviceOrientation::Unknown);
    }
    const char* source = Device::IsOrientationSet() ? " (pretended)" : " (the window's shape)";
    Log::Info(std::string("orientation: ") + DeviceOrientationName(Device::Orientation()) + source);
}

} // namespace

AppWindow::AppWindow(Engine& engine, const std::string& title, int width, int height, Offscreen offscreen)
    : m_engine(engine)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = std::string("no display: ") + SDL_GetError();
        return;
    }
    // Without X11 or Wayland, SDL falls back to video drivers that show nothing:
    // a window there would run unseen until killed.
    if (std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        (driver == "offscreen" && offscreen == Offscreen::Refused) || driver == "dummy") {
        m_error = "no display: neither X11 nor Wayland answers (SDL offers only its \"" + driver + "\" video driver)";
        return;
    }
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        m_error = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    // The window draws with the software renderer the off-screen target uses:
    // it shows, pixel for pixel, what the screenshots and the tests check, and
    // as a picture is drawn only when something changed, drawing costs little.
    // No GL driver is loaded (without the hint SDL would open a GL context just
    // to choose how to show the software picture), so starting and idling cost
    // a fraction of what they do with one. A window system that cannot show a
    // software picture gets an accelerated renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    m_software = m_renderer != nullptr;
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) {
        m_error = std::string("cannot create a renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(m_renderer, &info);
    m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    m_presenter = std::make_unique<UiPresenter>(m_renderer);
    SDL_StartTextInput();
    Clipboard::SetCurrent(std::make_unique<SdlClipboard>());
    UpdateScreenSize();
    m_frameStart = SDL_GetPerformanceCounter();
}

AppWindow::~AppWindow()
{
    if (m_renderer)
        Clipboard::SetCurrent(nullptr); // SDL's clipboard goes with its video
    m_presenter.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void AppWindow::Resize(int width, int height)
{
    if (m_window)
        SDL_SetWindowSize(m_window, width, height);
}

void AppWindow::UpdateScreenSize()
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(m_window, &w, &h);
    m_width = w;
    m_height = h;
    Device::SetScreenSize(w, h);
}

int AppWindow::Finger(std::int64_t sdlFinger, bool lifting)
{
    auto it = m_fingers.find(sdlFinger);
    int id = it != m_fingers.end() ? it->second : (m_fingers[sdlFinger] = m_nextFinger++);
    if (lifting)
        m_fingers.erase(sdlFinger);
    if (m_fingers.empty())
        m_nextFinger = 0;
    return id;
}

void AppWindow::Handle(const SDL_Event& e)
{
    Input* input = Input::Instance();
    auto flip = [&](int x, int y) { return Vec2 {static_cast<float>(x), static_cast<float>(m_height - y)}; };
    switch (e.type) {
    case SDL_QUIT: m_engine.RequestQuit(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_EXPOSED: m_exposed = true; break; // the window system lost what was shown
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_engine.SetApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (input)
                input->ReleaseAll();
            m_engine.SetApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED: m_engine.SetApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: m_engine.SetApplicationPause(false); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = MapKey(e.key.keysym.sym);
        bool down = e.type == SDL_KEYDOWN;
        if (down && !e.key.repeat && (key == KeyCode::F5 || key == KeyCode::F6))
            OverrideOrientation(key);
        if (input && key != KeyCode::None)
            input->PushKey(key, down, e.key.repeat != 0);
        break;
    }
    case SDL_TEXTINPUT:
        if (input)
            input->PushText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (input && e.motion.which != SDL_TOUCH_MOUSEID)
            input->PushMouseMove(flip(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (input && e.button.which != SDL_TOUCH_MOUSEID && MapButton(e.button.button) >= 0)
            input->PushMouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, flip(e.button.x, e.button.y));
        break;
    case SDL_MOUSEWHEEL:
        if (input && e.wheel.which != SDL_TOUCH_MOUSEID) {
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            if (SDL_GetModState() & KMOD_CTRL)
                input->PushPinch(e.wheel.preciseY * sign); // zoom, as a pinch around the pointer
            else
                input->PushScroll({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!input)
            break;
        Vec2 p {e.tfinger.x * static_cast<float>(m_width), (1 - e.tfinger.y) * static_cast<float>(m_height)};
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        input->PushTouch(Finger(e.tfinger.fingerId, phase == TouchPhase::Ended), phase, p);
        break;
    }
    default: break;
    }
}

void AppWindow::PreUpdate()
{
    if (!m_renderer)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

void AppWindow::LateUpdate()
{
    if (!m_renderer)
        return;
    // The app's move to the background (the phone's back key) minimises the window.
    if (int moves = Device::MoveToBackgroundCount(); moves != m_backgroundMoves) {
        m_backgroundMoves = moves;
        SDL_MinimizeWindow(m_window);
    }
    // A frame in which nothing drawn changed leaves the last picture on the
    // screen: no drawing, no present. The frame loop goes on at its pace.
    // A frame asked to be captured is drawn whatever changed, and read back before it is shown.
    const Vec2 screen {static_cast<float>(m_width), static_cast<float>(m_height)};
    const bool capture = m_captures.Pending();
    m_presented = m_exposed || capture || m_presenter->PictureChanged(screen);
    if (m_presented)
        DrawAndPresent(capture ? Capture::Read : Capture::None);
}

void AppWindow::DrawAndPresent(Capture capture)
{
    if (!m_renderer)
        return;
    // The software renderer draws into the window's surface, made anew after a
    // resize: handed to the UI renderer each time, it blends tinted pictures
    // from its tinted copies as the off-screen target does.
    if (m_software)
        m_presenter->Renderer().SetTargetSurface(SDL_GetWindowSurface(m_window));
    m_presenter->Draw({static_cast<float>(m_width), static_cast<float>(m_height)});
    if (capture == Capture::Read)
        m_captures.Write(m_presenter->ReadPixels(m_width, m_height));
    m_presenter->Present();
    m_exposed = false;
}

void AppWindow::EndOfFrame()
{
    if (!m_renderer)
        return;
    if (!m_vsync || !m_presented) {
        // No vertical sync to wait for (none, or nothing presented): hold the frame to a 60th of a second.
        const double frameSeconds = 1.0 / 60.0;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < frameSeconds)
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
    }
    m_frameStart = SDL_GetPerformanceCounter();
}

} // namespace engine
