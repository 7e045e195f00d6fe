#pragma once

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace testing_support {

// A headless engine on a manual clock: tests step frames by hand and move time
// without sleeping, so a two-second timed call runs at once and deterministically.
class Harness {
public:
    // Game time each frame advances by.
    // 1/64 s: a binary fraction, so sums of frames are exact and timers fire on the frame they are due.
    static constexpr double FrameStepSeconds = 1.0 / 64.0;

    Harness();
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& Engine() { return *m_engine; }
    engine::ManualClock& Clock() { return *m_clock; }

    // Runs `count` frames, each one FrameStepSeconds later than the last.
    void RunFrames(int count = 1);
    // Runs frames until the clock has moved by `duration` (the last frame may be shorter).
    void Advance(engine::Seconds duration);
    // Runs frames until `condition` holds, at most `maxFrames` frames; returns whether it held.
    // Between frames it waits for the transfers in flight to have something to do
    // (or briefly for other outside work), so answers on loopback arrive.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 5000);

private:
    engine::ManualClock* m_clock;
    std::unique_ptr<engine::Engine> m_engine;
};

} // namespace testing_support
