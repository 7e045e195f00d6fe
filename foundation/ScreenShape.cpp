/*
 * Reads the device anew at each call and keeps no state; Choose asks the sensor first and falls
 * back on the screen's shape.
 */
#include "foundation/ScreenShape.h"

using engine::Device;
using engine::DeviceOrientation;

bool ScreenShape::IsWide() { return Device::ScreenWidth() > Device::ScreenHeight(); }
bool ScreenShape::IsTall() { return Device::ScreenHeight() > Device::ScreenWidth(); }

std::optional<ScreenLayout> ScreenShape::SensorLayout(DeviceOrientation orientation)
{
    switch (orientation) {
    case DeviceOrientation::LandscapeLeft:
    case DeviceOrientation::LandscapeRight: return ScreenLayout::Landscape;
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown: return ScreenLayout::Portrait;
    case DeviceOrientation::Unknown:
    case DeviceOrientation::FaceUp:
    case DeviceOrientation::FaceDown: break;
    }
    return std::nullopt;
}

std::optional<ScreenShape::Choice> ScreenShape::Choose(bool landscapeVetoed, bool portraitVetoed)
{
    // The vetoes are not consulted for a sensor answer, and byShape is false so that the caller
    // can tell.
    if (auto sensor = SensorLayout())
        return Choice {*sensor, false};
    if (IsWide() && !landscapeVetoed)
        return Choice {ScreenLayout::Landscape, true};
    // A veto on a wide screen does not turn to portrait: at 800 by 600 with landscape vetoed,
    // IsTall is false and the result is none.
    if (IsTall() && !portraitVetoed)
        return Choice {ScreenLayout::Portrait, true};
    return std::nullopt;
}
