/*
 * Polls the device's screen size and orientation while enabled, raises an event for each change,
 * then runs the connected layout switches. Exceptions from listeners and switches are caught one
 * by one, so the polling continues.
 */
#include "foundation/DeviceChange.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"

#include "foundation/LayoutSwitch.h"
#include "foundation/ScreenShape.h"

using engine::Device;
using engine::DeviceOrientation;

// Connecting the same switch twice makes it run twice per change.
void DeviceChange::ConnectLayoutSwitch(LayoutSwitch& target) { m_switches.emplace_back(target); }

void DeviceChange::OnEnable() { m_watch = StartTask(Watch()); }

void DeviceChange::OnDisable()
{
    StopTask(m_watch);
    m_watch = {};
}

engine::Task DeviceChange::Watch()
{
    // The starting values are read afresh at each enable, so changes made while disabled raise no
    // event.
    resolution = Device::ScreenSize();
    orientation = Device::Orientation();
    for (;;) {
        bool changed = false;
        if (engine::Vec2 size = Device::ScreenSize(); size.x != resolution.x || size.y != resolution.y) {
            resolution = size;
            changed = true;
            Raise(OnResolutionChange, "OnResolutionChange");
        }
        // Orientations that give no sensor layout are ignored, and the last accepted one stays for
        // comparison.
        if (DeviceOrientation now = Device::Orientation(); ScreenShape::SensorLayout(now) && now != orientation) {
            orientation = now;
            changed = true;
            Raise(OnOrientationChange, "OnOrientationChange");
        }
        // When size and orientation change in the same pass, the switches run once, after both
        // events.
        if (changed)
            RunLayoutSwitches();
        co_await engine::WaitForSeconds {engine::Seconds(CheckDelay)};
    }
}

void DeviceChange::RunLayoutSwitches()
{
    // Destroyed switches are dropped first; the check in the loop covers one destroyed by an
    // earlier switch.
    std::erase_if(m_switches, [](const engine::Handle<LayoutSwitch>& target) { return !target; });
    auto where = [&] { return "DeviceChange on \"" + Owner().Path() + "\": exception in a layout switch"; };
    // A copy: a switch may connect another while it runs.
    for (const engine::Handle<LayoutSwitch>& target : std::vector(m_switches))
        if (LayoutSwitch* s = target.Get())
            engine::GuardedCall(where, [&] { s->OrientationChange(); });
}

// A listener's exception is logged and the watch goes on.
void DeviceChange::Raise(engine::Event<>& event, const char* name)
{
    engine::GuardedCall([&] { return "DeviceChange on \"" + Owner().Path() + "\": exception in " + name; }, [&] { event.Raise(); });
}
