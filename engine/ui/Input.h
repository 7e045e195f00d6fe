#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/ui/SwipeDetector.h"

namespace engine {

// Keys the app reads, independent of the window system.
// One row per group of keys.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, KeypadEnter, Backspace, Delete, Tab, Space,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
// clang-format on

// A key going down (or repeating while held) with the modifiers held then.
struct KeyPress {
    KeyCode key = KeyCode::None;
    bool shift = false;
    bool control = false;
    bool repeat = false;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position; // screen pixels, y upwards
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The input of one frame, as a game engine's Input class offers it: touches
// with phases, the mouse, key state, typed text, the back key and swipes.
// The window (or a test) pushes raw events between frames; they take effect at
// the start of the next frame. A release that follows a press of the same key,
// button or finger within one batch waits a frame, so every press is seen.
class Input final : public EngineService {
public:
    Input();
    ~Input() override;

    // The current engine's input; null when it has none.
    static Input* Instance();

    static int TouchCount();
    static Touch GetTouch(int index);

    static Vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();     // a key or mouse button held
    static bool AnyKeyDown(); // one went down this frame
    // Text typed this frame (UTF-8), and every key press including repeats.
    static const std::string& InputString();
    static const std::vector<KeyPress>& KeyPresses();

    // The back key: Escape on the desktop, the hardware back key on Android.
    static bool BackKey() { return GetKey(KeyCode::Escape); }
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // Whether the UI took this frame's Escape before any component updates (it
    // closed a popup, a menu or a list, or ended an edit), so the screen's
    // back-key handling leaves it alone.
    static bool BackKeyTaken();
    void TakeBackKey() { m_backKeyTaken = true; }

    // A left or right swipe that ended this frame.
    static SwipeDirection Swipe();

    // Raw events, applied at the start of the next frame.
    void PushMouseMove(Vec2 position);
    void PushMouseButton(int button, bool down, Vec2 position);
    void PushScroll(Vec2 notches);
    void PushKey(KeyCode key, bool down, bool repeat = false);
    void PushText(std::string utf8);
    void PushTouch(int fingerId, TouchPhase phase, Vec2 position);
    // A pinch around the mouse pointer, for a desktop without a touch screen
    // (Ctrl + mouse wheel): positive notches spread, negative ones close.
    // It arrives as two touches: the first at the pointer, held still, the
    // second PinchStartDistance to its right. From the frame after they land,
    // the second moves PinchStepPixels per frame while notches are left (one
    // notch, or what is left of one, a frame), and both lift in the first
    // frame without any. A reversal or a spread that would fall below
    // PinchNearestPixels lifts them; the rest goes on in a new pinch. Ignored
    // while real touches are down.
    void PushPinch(float notches);
    // Forgets held keys, buttons and touches (the window lost focus).
    void ReleaseAll();

    void PreUpdate() override;

    static constexpr int PinchFirstFinger = 1 << 20; // beyond every real finger id
    static constexpr float PinchStartDistance = 120;
    static constexpr float PinchStepPixels = 8;
    static constexpr float PinchNearestPixels = 24;

private:
    enum class RawKind { MouseMove, MouseButton, Scroll, Key, Text, Touch, Pinch };
    struct Raw {
        RawKind kind;
        int code = 0; // button, key or finger id
        bool down = false;
        bool repeat = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        std::string text;
    };
    static constexpr int ButtonCount = 3;
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);

    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Raw& raw);
    // The frame's step of the pinch that PushPinch asked for.
    void StepPinch();
    void Push(Raw raw) { m_queue.push_back(std::move(raw)); }

    std::deque<Raw> m_queue;
    Vec2 m_mouse;
    std::array<bool, ButtonCount> m_buttons {}, m_buttonsDown {}, m_buttonsUp {};
    Vec2 m_scroll;
    std::bitset<KeyCount> m_keys, m_keysDown, m_keysUp;
    std::string m_text;
    std::vector<KeyPress> m_presses;
    bool m_backKeyTaken = false;
    std::vector<Touch> m_touches;
    float m_pinchNotches = 0;   // still to play; the sign is the direction
    float m_pinchDirection = 0; // of the pinch down, 0 when none is
    SwipeDetector m_swipe;
    SwipeDirection m_swipeThisFrame = SwipeDirection::None;
};

} // namespace engine
