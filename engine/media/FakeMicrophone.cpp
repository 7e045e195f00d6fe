/*
 * Produces capture samples from a function of time, paced by the engine clock. Each Read appends
 * the frames that have come due since the previous one.
 */
#include "engine/media/FakeMicrophone.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"

namespace engine {

namespace {
class FakeCaptureStream final : public CaptureStream {
public:
    FakeCaptureStream(FakeMicrophone::Signal signal, int frequency)
        : m_signal(std::move(signal))
        , m_frequency(frequency)
        , m_openedAtSeconds(Time::SecondsSinceStart())
    {
    }

    void Read(std::vector<float>& samples) override
    {
        // Floors the total since opening, so fractions are not lost between reads: at 100 Hz,
        // reads at 0.125 s and 0.25 s add 12 and then 13 frames.
        auto due = static_cast<std::int64_t>(std::floor((Time::SecondsSinceStart() - m_openedAtSeconds) * m_frequency));
        for (; m_produced < due; ++m_produced)
            samples.push_back(m_signal(static_cast<double>(m_produced) / m_frequency));
    }

private:
    FakeMicrophone::Signal m_signal;
    int m_frequency;
    double m_openedAtSeconds;
    std::int64_t m_produced = 0;
};
} // namespace

FakeMicrophone::FakeMicrophone(std::vector<std::string> devices, MicrophoneCaps caps, Signal signal)
    : m_devices(std::move(devices))
    , m_caps(caps)
    , m_signal(std::move(signal))
{
}

Result<std::unique_ptr<CaptureStream>> FakeMicrophone::Open(const std::string&, int frequency)
{
    // Each stream gets its own copy of the signal and counts from its own opening time.
    return std::unique_ptr<CaptureStream>(std::make_unique<FakeCaptureStream>(m_signal, frequency));
}

} // namespace engine
