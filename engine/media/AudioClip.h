#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// A sound in memory: interleaved float samples (-1..1) of one or more channels
// at a sample rate. Lengths count sample frames: one value per channel.
// Clips are shared (players, recorders and pictures hold the same one) and are
// only touched on the main thread.
class AudioClip {
public:
    // A silent clip; fails unless the length, the channel count and the rate are all positive.
    static Result<std::shared_ptr<AudioClip>> Create(std::string name, int lengthSamples, int channels, int frequency);
    // A clip over decoded or generated samples (frames × channels values).
    static Result<std::shared_ptr<AudioClip>> FromSamples(std::string name, int channels, int frequency, std::vector<float> samples);

    int Channels() const { return m_channels; }
    int Frequency() const { return m_frequency; }
    int LengthSamples() const { return m_lengthSamples; }
    double LengthSeconds() const { return static_cast<double>(m_lengthSamples) / m_frequency; }
    std::span<const float> Samples() const { return m_samples; }

    // Copies data.size() values starting at frame `offsetSamples`; a read that runs
    // past the end goes on from the clip's start, as a looping recording is read.
    // Fails (and copies nothing) when the offset lies outside the clip.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Writes data.size() values starting at frame `offsetSamples`, going on from the
    // clip's start past its end. Fails when the offset lies outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);

    std::string name;

private:
    AudioClip(std::string clipName, int channels, int frequency, std::vector<float> samples);
    std::size_t FirstValue(int offsetSamples) const;

    int m_channels;
    int m_frequency;
    int m_lengthSamples;
    std::vector<float> m_samples;
};

// A clip, or the error text of why there is none (a decode, a recording).
using ClipResult = Result<std::shared_ptr<AudioClip>>;

} // namespace engine
