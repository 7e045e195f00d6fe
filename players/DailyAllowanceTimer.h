#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace engine {
class Component;
}
class PlayerTimerHost;

// The day's learning allowance on a player screen: counts down the minutes
// stored under "userTimeRemainingForTheDay", shows them as "mm:ss", lowers
// the stored minutes and reports one spent minute for every minute of active
// use, and announces once that the allowance is used up. A screen holds one
// beside its IdleTimer, calls Start at start-up and Update every frame (after
// the back key, before IdleTimer::Update); the minute report runs as the
// screen's repeating call "ProgressTimerAPICall".
//
// Minutes go on being reported past 0 (the stored value stays at 0) and the
// stored minutes drop even when a report fails: the back end's minute count
// rests on both.
class DailyAllowanceTimer {
public:
    // The repeating call's name on the screen component.
    static constexpr std::string_view ProgressTimerCall = "ProgressTimerAPICall";
    static constexpr engine::Seconds FirstCheck {1.0};
    static constexpr engine::Seconds CheckPeriod {1.0};

    // `screen` owns the repeating call and the popup; `host` is the screen's
    // timer fields and follow-ups. Both outlive the timer (it is their member).
    DailyAllowanceTimer(engine::Component& screen, PlayerTimerHost& host)
        : m_screen(screen)
        , m_host(host)
    {
    }
    DailyAllowanceTimer(const DailyAllowanceTimer&) = delete;
    DailyAllowanceTimer& operator=(const DailyAllowanceTimer&) = delete;

    // Reads the stored minutes m (0 when none): 0 marks the day over;
    // `timer` = m x 60, `displayMinutes` = m - 1; sets up the repeating
    // minute check and starts counting.
    void Start();
    // One frame: counts down while `timeStarted` (from the frame after Start's), writes the labels while
    // `timer` >= 0 (paused or not), and brings up the day-end popup the first
    // time `timer` falls below 0 unless the day was over already. The popup
    // does not pause the countdown.
    void Update();
    // The minute check: while counting, a new whole minute of `timer` lowers
    // the stored minutes (never below 0) and reports one spent minute.
    void ProgressTimerAPICall();

    // The label text for `seconds` >= 0: whole minutes and seconds, two
    // digits at least ("30:00", "00:59", "100:00").
    static std::string CountdownText(float seconds);

private:
    void WriteLabels();
    void ShowDayEndPopup();

    engine::Component& m_screen;
    PlayerTimerHost& m_host;
    // The frame Start ran in: the whole allowance shows in it.
    std::uint64_t m_startFrame = 0;
    // No minutes were left at start: no countdown shows at all.
    bool m_dayOverAtStart = false;
};
