#pragma once

#include <cstdint>

namespace engine {

// The frame loop's time, read by app code as a game engine's `Time` class.
// Game time advances by the frame's delta, which is capped so that a stall
// (a slow disk, a debugger) never makes timers jump by more than a third of a second.
class Time {
public:
    static constexpr double MaximumDeltaSeconds = 1.0 / 3.0;

    // Seconds the last frame took, capped at MaximumDeltaSeconds.
    static double DeltaSeconds();
    // Game time: the sum of all frame deltas so far.
    static double SecondsSinceStart();
    // Real time since the engine was created, not capped.
    static double RealSecondsSinceStartup();
    // Real seconds the last frame took, not capped.
    static double UnscaledDeltaSeconds();
    static std::uint64_t FrameCount();
};

// One frame's time values; the engine fills it at the start of every frame.
struct FrameTime {
    double deltaSeconds = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
    double unscaledDeltaSeconds = 0;
    std::uint64_t frameCount = 0;
};

} // namespace engine
