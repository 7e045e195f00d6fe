#pragma once

#include <optional>

#include "engine/platform/Device.h"

// One of the two layouts every screen holds.
enum class ScreenLayout { Landscape, Portrait };

// The other of the two layouts, where a control's twin is.
constexpr ScreenLayout OtherLayout(ScreenLayout layout)
{
    return layout == ScreenLayout::Landscape ? ScreenLayout::Portrait : ScreenLayout::Landscape;
}

// How the device asks for a layout: its orientation sensor first, else the
// shape of the screen. A square screen is neither wide nor tall.
class ScreenShape {
public:
    static bool IsWide();
    static bool IsTall();

    // Either landscape side gives landscape, either way up gives portrait;
    // flat (face up or down) and unknown give none.
    static std::optional<ScreenLayout> SensorLayout(engine::DeviceOrientation orientation);
    static std::optional<ScreenLayout> SensorLayout() { return SensorLayout(engine::Device::Orientation()); }

    // The layout a switch turns to: the sensor's when it reports one, else the
    // one the shape asks for unless that layout is vetoed; none when the screen
    // is square or the shape's layout is vetoed. `byShape` tells the two apart.
    struct Choice {
        ScreenLayout layout;
        bool byShape;
    };
    static std::optional<Choice> Choose(bool landscapeVetoed, bool portraitVetoed);

    // The layout whose copy of a control the learner sees, by the shape alone:
    // landscape when the screen is wider than high, else (a square too) portrait.
    static ScreenLayout Visible() { return IsWide() ? ScreenLayout::Landscape : ScreenLayout::Portrait; }
};
