#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/media/Texture.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// What a player screen (the lesson's, the review's) carries for its two
// timers, DailyAllowanceTimer and IdleTimer: the fields they share, the
// countdown labels, the fire camp that takes the labels' place once the day
// is over, and the two things each screen does its own way (the minute report
// and the follow-up of the day-end popup). A screen derives from it beside
// being a component, so the fields are the screen's own.
class PlayerTimerHost {
public:
    // Seconds of today's allowance left; goes below 0 once it is spent and
    // keeps counting down.
    float timer = 0;
    // The countdown runs: false while the idle popup shows, and for good once
    // the screen stops it (the lesson's unit-complete popup).
    bool timeStarted = false;
    // The allowance was 0 at start or has run out since; never reset.
    bool dayTimeEnd = false;
    // The idle deadline, in game seconds (engine::Time::SecondsSinceStart).
    float idelTimestamp = 0;
    // The whole minute the minute report saw last.
    int displayMinutes = 0;

    // The countdown, "mm:ss", in both layouts.
    engine::Handle<engine::Text> timerTextL;
    engine::Handle<engine::Text> timerTextP;
    // The fire camp of both layouts, hidden until the day's streak is drawn.
    engine::Handle<engine::Image> fireCampImgL;
    engine::Handle<engine::Image> fireCampImgP;

    // Hides both countdown labels and shows both fire-camp images with
    // `picture`. The labels do not come back on this screen.
    void ShowFireCamp(const std::shared_ptr<engine::Sprite>& picture);

    // The minute report: one spent minute, sent by the screen's own client
    // (its "AddProgressTimerAPI" request). Its answer calls nothing back.
    virtual void ReportSpentMinute() = 0;
    // "OK" on the day-end popup: the lesson player sends the "achievement"
    // streak check; the review player also asks for the day's points.
    virtual void OnDayEndConfirmed() = 0;

protected:
    PlayerTimerHost() = default;
    PlayerTimerHost(const PlayerTimerHost&) = default;
    PlayerTimerHost& operator=(const PlayerTimerHost&) = default;
    ~PlayerTimerHost() = default;
};
