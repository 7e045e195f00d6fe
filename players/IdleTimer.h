#pragma once

namespace engine {
class Component;
}
class PlayerTimerHost;

// The idle check of a player screen: after DEFAULT_IDLE_TIME (120 s) of game
// time without a key, button or touch, the countdown pauses and a popup waits
// for "OK", which starts it again. A screen holds one beside its
// DailyAllowanceTimer, calls Start at start-up, Update every frame after the
// allowance's, and Restart when the app resumes from pause or regains focus.
class IdleTimer {
public:
    // `screen` owns the popup; `host` is the screen's timer fields. Both
    // outlive the timer (it is their member).
    IdleTimer(engine::Component& screen, PlayerTimerHost& host)
        : m_screen(screen)
        , m_host(host)
    {
    }
    IdleTimer(const IdleTimer&) = delete;
    IdleTimer& operator=(const IdleTimer&) = delete;

    // The deadline is now + DEFAULT_IDLE_TIME.
    void Start() { Restart(); }
    // One frame: input held or pressed moves the deadline; a deadline passed
    // while counting pauses and shows the idle popup.
    void Update();
    // The deadline is now + DEFAULT_IDLE_TIME.
    void Restart();

    // A key or mouse button held or pressed, or a finger on the screen, this frame.
    static bool InputThisFrame();

private:
    void ShowIdlePopup();

    engine::Component& m_screen;
    PlayerTimerHost& m_host;
};
