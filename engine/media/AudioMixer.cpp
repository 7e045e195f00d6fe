/*
 * Resamples each voice's clip into a stretch of stereo output and sums the results. Start time and
 * rates give the output frames that overlap the clip. Only those are interpolated and added to the
 * buffer.
 */
#include "engine/media/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MixVoices(std::span<const AudioVoice> voices, double fromSeconds, int frameRate, std::span<float> stereo)
{
    const std::size_t frames = stereo.size() / 2;
    for (const AudioVoice& voice : voices) {
        const AudioClip& clip = *voice.clip;
        const auto values = clip.Samples();
        const auto channels = static_cast<std::size_t>(clip.Channels());
        const auto last = static_cast<std::size_t>(clip.LengthSamples() - 1);
        const std::size_t right = channels > 1 ? 1 : 0;
        // Position in clip frames of output frame k: first + k * step.
        const double step = static_cast<double>(clip.Frequency()) / frameRate;
        // Negative when the voice starts later: a 24000 Hz clip starting 0.01 s after fromSeconds,
        // mixed at 48000, has first -240 and step 0.5, so begin is 480.
        const double first = (fromSeconds - voice.startedAtSeconds) * clip.Frequency();
        // Only the output frames that fall inside the clip.
        auto begin = static_cast<std::size_t>(std::clamp(std::ceil(-first / step), 0.0, static_cast<double>(frames)));
        auto end = static_cast<std::size_t>(std::clamp(std::ceil((clip.LengthSamples() - first) / step), 0.0, static_cast<double>(frames)));
        for (std::size_t k = begin; k < end; ++k) {
            double position = first + static_cast<double>(k) * step;
            // Past the last frame, i and next are both last, so its value is held.
            auto i = std::min(static_cast<std::size_t>(position), last);
            std::size_t next = std::min(i + 1, last);
            auto t = static_cast<float>(position - static_cast<double>(i));
            const float* a = &values[i * channels];
            const float* b = &values[next * channels];
            stereo[2 * k] += voice.volume * (a[0] + (b[0] - a[0]) * t);
            stereo[2 * k + 1] += voice.volume * (a[right] + (b[right] - a[right]) * t);
        }
    }
    // Clamping waits for the full sum: 0.8 + 0.6 - 0.5 gives 0.9, but clamping after each voice
    // would give 0.5.
    for (float& v : stereo)
        v = std::clamp(v, -1.0f, 1.0f);
}

} // namespace engine
