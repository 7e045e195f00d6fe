#include "foundation/DeviceChange.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"

#include "foundation/LayoutSwitch.h"
#include "foundation/ScreenShape.h"

using engine::Device;
using engine::DeviceOrientation;

void DeviceChange::ConnectLayoutSwitch(LayoutSwitch& target)
{
    OnResolutionChange.Subscribe(target, &LayoutSwitch::OrientationChange);
    OnOrientationChange.Subscribe(target, &LayoutSwitch::OrientationChange);
}

void DeviceChange::OnEnable() { m_watch = StartTask(Watch()); }

void DeviceChange::OnDisable()
{
    StopTask(m_watch);
    m_watch = {};
}

engine::Task DeviceChange::Watch()
{
    resolution = Device::ScreenSize();
    orientation = Device::Orientation();
    for (;;) {
        if (engine::Vec2 size = Device::ScreenSize(); size.x != resolution.x || size.y != resolution.y) {
            resolution = size;
            Raise(OnResolutionChange, "OnResolutionChange");
        }
        if (DeviceOrientation now = Device::Orientation(); ScreenShape::SensorLayout(now) && now != orientation) {
            orientation = now;
            Raise(OnOrientationChange, "OnOrientationChange");
        }
        co_await engine::WaitForSeconds {engine::Seconds(CheckDelay)};
    }
}

// A listener's exception is logged and the watch goes on.
void DeviceChange::Raise(engine::Event<>& event, const char* name)
{
    engine::GuardedCall([&] { return "DeviceChange on \"" + Owner().Path() + "\": exception in " + name; }, [&] { event.Raise(); });
}
