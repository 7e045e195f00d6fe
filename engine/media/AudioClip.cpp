/*
 * Builds sound clips whose shape is checked up front, and copies samples in and out of them as if
 * they were a ring. Both factories pass the same shape check before the private constructor runs,
 * so a new clip has at least one frame and a value count that fits an int. Reads and writes turn a
 * frame offset into a value index, then split the copy wherever it wraps.
 */
#include "engine/media/AudioClip.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Channel counts beyond this are not sound a phone app meets; they are taken for a broken header.
constexpr int MaximumChannels = 64;

std::string CheckShape(const std::string& name, long long lengthSamples, int channels, int frequency)
{
    std::string where = " (clip \"" + name + "\")";
    if (channels < 1 || channels > MaximumChannels)
        return "audio clip needs 1 to " + std::to_string(MaximumChannels) + " channels, not " + std::to_string(channels) + where;
    if (frequency < 1)
        return "audio clip needs a positive sample rate, not " + std::to_string(frequency) + where;
    if (lengthSamples < 1)
        return "audio clip needs at least one sample frame" + where;
    // Dividing avoids overflow in frames times channels, and the channel check above rules out a
    // zero divisor. For 2 channels the limit is 1073741823 frames.
    if (lengthSamples > std::numeric_limits<int>::max() / channels)
        return "audio clip of " + std::to_string(lengthSamples) + " frames is too long" + where;
    return {};
}

// Calls run(ringIndex, flatIndex, count) for the pieces of `count` values that start
// at `at` in a ring of `ringSize` values and wrap to its start.
template <class Run>
void ForEachRun(std::size_t ringSize, std::size_t at, std::size_t count, Run run)
{
    // Needs a ring that is not empty, or the loop would not advance. With a ring of 6, a start at
    // 4 and a count of 7, the runs are (4, 0, 2) and (0, 2, 5).
    for (std::size_t done = 0; done < count;) {
        std::size_t n = std::min(count - done, ringSize - at);
        run(at, done, n);
        done += n;
        at = 0;
    }
}
} // namespace

// Divides by the channel count unchecked, so the factories must validate first.
AudioClip::AudioClip(std::string clipName, int channels, int frequency, std::vector<float> samples)
    : name(std::move(clipName))
    , m_channels(channels)
    , m_frequency(frequency)
    , m_lengthSamples(static_cast<int>(samples.size() / static_cast<std::size_t>(channels)))
    , m_samples(std::move(samples))
{
}

ClipResult AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency)
{
    if (std::string error = CheckShape(name, lengthSamples, channels, frequency); !error.empty())
        return ClipResult::Failure(std::move(error));
    std::vector<float> silence(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(silence)));
}

ClipResult AudioClip::FromSamples(std::string name, int channels, int frequency, std::vector<float> samples)
{
    // Seven values in 2 channels are refused here. A channel count below 1 skips this division and
    // is reported by the shape check instead.
    if (channels >= 1 && samples.size() % static_cast<std::size_t>(channels) != 0)
        return ClipResult::Failure("audio clip \"" + name + "\": " + std::to_string(samples.size()) + " values do not fill whole frames of "
            + std::to_string(channels) + " channels");
    long long frames = channels >= 1 ? static_cast<long long>(samples.size() / static_cast<std::size_t>(channels)) : 0;
    if (std::string error = CheckShape(name, frames, channels, frequency); !error.empty())
        return ClipResult::Failure(std::move(error));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const
{
    if (offsetSamples < 0 || offsetSamples >= m_lengthSamples)
        return false;
    ForEachRun(m_samples.size(), FirstValue(offsetSamples), data.size(), [&](std::size_t ring, std::size_t flat, std::size_t n) {
        std::copy_n(m_samples.begin() + static_cast<std::ptrdiff_t>(ring), n, data.begin() + static_cast<std::ptrdiff_t>(flat));
    });
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples)
{
    if (offsetSamples < 0 || offsetSamples >= m_lengthSamples)
        return false;
    // Data longer than the clip wraps more than once, so later values overwrite earlier ones.
    ForEachRun(m_samples.size(), FirstValue(offsetSamples), data.size(), [&](std::size_t ring, std::size_t flat, std::size_t n) {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(flat), n, m_samples.begin() + static_cast<std::ptrdiff_t>(ring));
    });
    return true;
}

// Frame 3 of a stereo clip starts at value 6.
std::size_t AudioClip::FirstValue(int offsetSamples) const { return static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels); }

} // namespace engine
