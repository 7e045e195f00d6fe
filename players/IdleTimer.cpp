/*
 * Compares the engine's running time each frame with a deadline kept in the host, which input
 * moves forward. When the deadline passes, the host's `timeStarted` is cleared, which also halts
 * DailyAllowanceTimer's countdown and minute check until "OK" sets it again.
 */
#include "players/IdleTimer.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popups.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/PlayerTimerHost.h"

bool IdleTimer::InputThisFrame() { return engine::Input::AnyKey() || engine::Input::AnyKeyDown() || engine::Input::TouchCount() > 0; }

void IdleTimer::Update()
{
    // Input counts before the deadline is tested, so a touch in the very frame the deadline falls
    // due still prevents the popup.
    if (InputThisFrame())
        Restart();
    if (m_host.timeStarted && engine::Time::SecondsSinceStart() >= m_host.idelTimestamp) {
        // Clearing the flag also keeps later frames from showing the popup again.
        m_host.timeStarted = false;
        ShowIdlePopup();
    }
}

void IdleTimer::Restart() { m_host.idelTimestamp = static_cast<float>(engine::Time::SecondsSinceStart() + WendroConstants::DEFAULT_IDLE_TIME); }

void IdleTimer::ShowIdlePopup()
{
    engine::Popups::Show(m_screen, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_FOR_IDLE_FOR_2MIN), {{"OK", [this] {
                                                                                                                                       m_host.timeStarted = true;
                                                                                                                                       // The old deadline may have passed, and would pause
                                                                                                                                       // the countdown again at the next Update without
                                                                                                                                       // input.
                                                                                                                                       Restart();
                                                                                                                                   }}});
}
