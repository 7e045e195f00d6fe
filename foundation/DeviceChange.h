#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessWide.h"
#include "engine/platform/Device.h"

class LayoutSwitch;

// Watches the screen size and the device's orientation every CheckDelay seconds
// and raises an event for each change. The watch runs while the component is
// enabled and its object active, and records the current values each time it
// starts, so a new scene does not take the last scene's values for a change.
class DeviceChange : public engine::Component {
public:
    engine::Event<> OnResolutionChange;
    // Only the four upright and landscape orientations count: lying flat or
    // reporting nothing is neither a change nor recorded.
    engine::Event<> OnOrientationChange;

    // Shared by every instance and kept across scenes.
    static inline float CheckDelay = 0.5f; // seconds
    static inline engine::Vec2 resolution;
    static inline engine::DeviceOrientation orientation = engine::DeviceOrientation::Unknown;
    static inline const engine::ProcessReset resetShared {[] {
        CheckDelay = 0.5f;
        resolution = {};
        orientation = engine::DeviceOrientation::Unknown;
    }};

    // Runs target.OrientationChange() once after every pass that saw a change
    // of size or orientation, while the target lives, so that a resized window
    // or a turned device switches the layout (OrientationAdjust, LayoutAdjust).
    // A turn changes both at once and still switches once.
    void ConnectLayoutSwitch(LayoutSwitch& target);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Watch();
    void Raise(engine::Event<>& event, const char* name);
    void RunLayoutSwitches();

    engine::TaskId m_watch;
    std::vector<engine::Handle<LayoutSwitch>> m_switches;
};
