#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class SwipeDirection { None, Left, Right };

// Tells a quick sideways stroke of the primary pointer from a tap or a scroll:
// at least 12% of the screen width (and 40 px) sideways, mostly horizontal,
// within 0.8 seconds from press to release.
class SwipeDetector {
public:
    static constexpr double MaximumSeconds = 0.8;

    void Press(Vec2 position, double seconds);
    // The swipe the release completes, if any.
    SwipeDirection Release(Vec2 position, double seconds, float screenWidth);

private:
    bool m_pressed = false;
    Vec2 m_start;
    double m_startSeconds = 0;
};

} // namespace engine
