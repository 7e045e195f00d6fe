/*
 * Press stores where and when a stroke began; Release uses that start once and judges the whole
 * stroke from its two ends.
 */
#include "engine/ui/SwipeDetector.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SwipeDetector::Press(Vec2 position, double seconds)
{
    m_pressed = true;
    m_start = position;
    m_startSeconds = seconds;
}

SwipeDirection SwipeDetector::Release(Vec2 position, double seconds, float screenWidth)
{
    if (!m_pressed)
        return SwipeDirection::None;
    m_pressed = false;
    Vec2 d = position - m_start;
    // A screen 300 wide gives 36, so 40 applies; one 1000 wide needs 120, and a stroke of 130 may
    // then drift up to 65 vertically.
    float minimum = std::max(40.0f, screenWidth * 0.12f);
    if (seconds - m_startSeconds > MaximumSeconds || std::abs(d.x) < minimum || std::abs(d.x) < 2 * std::abs(d.y))
        return SwipeDirection::None;
    return d.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
}

} // namespace engine
