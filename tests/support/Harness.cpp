#include "tests/support/Harness.h"

#include <algorithm>
#include <thread>

#include "engine/net/WebService.h"

namespace testing_support {

Harness::Harness()
{
    auto clock = std::make_unique<engine::ManualClock>();
    m_clock = clock.get();
    m_engine = std::make_unique<engine::Engine>(std::move(clock));
}

Harness::~Harness() = default;

void Harness::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        m_clock->Advance(engine::Seconds(FrameStepSeconds));
        m_engine->Frame();
    }
}

void Harness::Advance(engine::Seconds duration)
{
    double left = duration.count();
    while (left > 1e-9) {
        double step = std::min(left, FrameStepSeconds);
        m_clock->Advance(engine::Seconds(step));
        m_engine->Frame();
        left -= step;
    }
}

bool Harness::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        RunFrames(1);
        // Let work outside the frame loop move on. Transfers in flight: wait until
        // one of their sockets is ready (on loopback, microseconds), never on the
        // manual clock. Otherwise (a decoder): a brief pause.
        auto* web = m_engine->FindService<engine::WebService>();
        if (web && web->InFlightCount() > 0)
            web->WaitForActivity(engine::Seconds(0.05));
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return condition();
}

} // namespace testing_support
