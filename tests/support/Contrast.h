#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace testing_support {

// Relative luminance and contrast ratio as the web's accessibility guidelines
// define them: text wants 4.5:1 against what it is on, a control's edge 3:1.
inline double Luminance(engine::Color c)
{
    auto channel = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double Contrast(engine::Color a, engine::Color b)
{
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace testing_support
