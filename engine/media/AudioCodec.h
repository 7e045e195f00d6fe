#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"

namespace engine {

// Decodes a sound file held in memory: WAV, OGG Vorbis, FLAC or MP3, the format
// read from the content. A file that is not sound, is cut short or fails in the
// middle is a failure with an error text; there is never a partial clip.
ClipResult DecodeAudioClip(std::span<const std::uint8_t> bytes, std::string name);
// Reads and decodes a sound file; the clip is named after the file without its extension.
ClipResult ReadAudioClip(const std::filesystem::path& path);

// A run of sample frames of a clip; the default is the whole clip.
struct ClipRange {
    static constexpr int ToEnd = std::numeric_limits<int>::max();
    int startSample = 0;
    int lengthSamples = ToEnd;
};

// A RIFF WAVE file of 16-bit PCM (format 1, 44-byte header) with the clip's
// channels and rate. Samples are clamped to -1..1 before conversion. Fails when
// the range lies outside the clip.
Result<std::vector<std::uint8_t>> EncodeWav(const AudioClip& clip, ClipRange range = {});
// Encodes and writes atomically: a reader sees the old file or the whole new one.
Status WriteWav(const std::filesystem::path& path, const AudioClip& clip, ClipRange range = {});

} // namespace engine
