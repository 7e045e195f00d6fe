#pragma once

#include <chrono>

namespace engine {

// Durations in seconds; `2s` and `0.5s` literals convert to it.
using Seconds = std::chrono::duration<double>;

// The source of real time for the frame loop.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed start, never decreasing.
    virtual double NowSeconds() const = 0;
};

// Real time from the steady clock.
class SystemClock final : public Clock {
public:
    SystemClock()
        : m_start(std::chrono::steady_clock::now())
    {
    }
    double NowSeconds() const override { return Seconds(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start;
};

// Time that moves only when told to; tests drive the frame loop with it.
class ManualClock final : public Clock {
public:
    double NowSeconds() const override { return m_now; }
    void Advance(Seconds by) { m_now += by.count() > 0 ? by.count() : 0; }

private:
    double m_now = 0;
};

} // namespace engine
