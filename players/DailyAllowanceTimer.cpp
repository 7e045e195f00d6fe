#include "players/DailyAllowanceTimer.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/PlayerTimerHost.h"

namespace {

constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
constexpr std::int64_t IntMax = std::numeric_limits<int>::max();

std::int32_t StoredMinutes() { return engine::PreferenceStore::Shared().GetInt(WendroConstants::USER_TIME_REMAINING_KEY); }

// The whole minutes of `seconds`, rounded down and held inside the int range:
// an allowance near the 32-bit limits counts in floating point.
int WholeMinutes(float seconds)
{
    const double minutes = std::floor(static_cast<double>(seconds) / 60.0);
    if (minutes <= static_cast<double>(IntMin))
        return static_cast<int>(IntMin);
    if (minutes >= static_cast<double>(IntMax))
        return static_cast<int>(IntMax);
    return static_cast<int>(minutes);
}

} // namespace

void DailyAllowanceTimer::Start()
{
    const std::int32_t minutes = StoredMinutes();
    m_dayOverAtStart = minutes == 0;
    if (m_dayOverAtStart)
        m_host.dayTimeEnd = true;
    m_host.timer = static_cast<float>(minutes) * 60.0f;
    m_host.displayMinutes = static_cast<int>(std::max<std::int64_t>(std::int64_t {minutes} - 1, IntMin));
    m_screen.InvokeRepeating(std::string(ProgressTimerCall), FirstCheck, CheckPeriod, [this] { ProgressTimerAPICall(); });
    m_host.timeStarted = true;
    m_startFrame = engine::Time::FrameCount();
}

void DailyAllowanceTimer::Update()
{
    // The frame the screen started in took its time before the screen was there.
    if (m_host.timeStarted && engine::Time::FrameCount() != m_startFrame)
        m_host.timer -= static_cast<float>(engine::Time::DeltaSeconds());
    // The timer only goes down, so a day over at start would write "00:00"
    // in its first frame only: its labels keep the scene's text instead, until
    // the fire camp takes their place.
    if (m_host.timer >= 0) {
        if (!m_dayOverAtStart)
            WriteLabels();
    } else if (!m_host.dayTimeEnd) {
        // The labels keep their last text; the countdown goes on below 0.
        m_host.dayTimeEnd = true;
        ShowDayEndPopup();
    }
}

void DailyAllowanceTimer::ProgressTimerAPICall()
{
    if (!m_host.timeStarted)
        return;
    const int minutes = WholeMinutes(m_host.timer);
    if (minutes == m_host.displayMinutes)
        return;
    m_host.displayMinutes = minutes;
    // Lowered from what is stored now, not worked out from the timer.
    const std::int64_t left = std::int64_t {StoredMinutes()} - 1;
    if (left >= 0)
        if (engine::Status stored = engine::PreferenceStore::Shared().SetInt(WendroConstants::USER_TIME_REMAINING_KEY, static_cast<std::int32_t>(left)); !stored)
            engine::Log::Warning("DailyAllowanceTimer: the minutes left could not be stored: " + stored.Error());
    m_host.ReportSpentMinute();
}

std::string DailyAllowanceTimer::CountdownText(float seconds)
{
    const double total = seconds;
    const double minutes = std::floor(total / 60.0);
    const double rest = std::floor(total - 60.0 * minutes);
    char text[48];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", minutes, rest);
    return text;
}

void DailyAllowanceTimer::WriteLabels()
{
    const std::string text = CountdownText(m_host.timer);
    for (engine::Text* label : {m_host.timerTextL.Get(), m_host.timerTextP.Get()})
        if (label)
            label->text = text;
}

void DailyAllowanceTimer::ShowDayEndPopup()
{
    engine::Popups::Show(m_screen, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_FOR_TIME_COMPLETE_FOR_DAY),
        {{"OK", [host = &m_host] { host->OnDayEndConfirmed(); }}});
}
