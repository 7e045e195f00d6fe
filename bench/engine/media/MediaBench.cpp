/*
 * Times turning encoded WAV and Ogg Vorbis bytes into clips, and writing a clip out as a WAV file.
 * Sound synthesises the input, and EncodeWav or OggOf turns it into bytes before Decode starts its
 * loop, so the encoding stays outside the measured time. The files in the temporary folder carry
 * the process id, which keeps two runs at once from overwriting each other's.
 */
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "engine/media/AudioCodec.h"
#include "engine/store/Files.h"

using namespace engine;

namespace {

// Speech-like test sound: a 220 Hz tone with a slow swell, the same on every channel.
std::shared_ptr<AudioClip> Sound(double seconds, int channels, int frequency)
{
    // The cast drops a partial last frame; 30 seconds at 44,100 Hz gives 1,323,000 frames, so
    // 2,646,000 floats in stereo.
    auto frames = static_cast<std::size_t>(seconds * frequency);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / frequency;
        // The second factor swells between 0 and 1 once every two seconds, so the peak stays at
        // 0.6, within the -1 to 1 range of float samples.
        auto v = static_cast<float>(0.6 * std::sin(2 * M_PI * 220 * t) * (0.5 + 0.5 * std::sin(2 * M_PI * 0.5 * t)));
        // Samples are interleaved: in stereo, frame 3 fills indices 6 and 7.
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return AudioClip::FromSamples("bench", channels, frequency, std::move(samples)).Value();
}

std::vector<std::uint8_t> OggOf(const AudioClip& clip)
{
    auto path = std::filesystem::temp_directory_path() / ("tavunai-bench-" + std::to_string(::getpid()) + ".ogg");
    SF_INFO info {};
    info.samplerate = clip.Frequency();
    info.channels = clip.Channels();
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // sf_writef_float counts frames, one sample for every channel together, not single floats.
    sf_writef_float(file, clip.Samples().data(), clip.LengthSamples());
    // Closing writes out what the encoder still holds, so it has to come before the file is read
    // back.
    sf_close(file);
    auto bytes = Files::ReadBytes(path).Value();
    std::filesystem::remove(path);
    return bytes;
}

void Decode(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    for (auto _ : state) {
        auto clip = DecodeAudioClip(bytes, "bench");
        if (!clip)
            state.SkipWithError(clip.Error().c_str());
        benchmark::DoNotOptimize(clip);
    }
    // Counts encoded input, so the WAV and Ogg rates have different bases although both hold the
    // same sound.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A card sound of 30 seconds, stereo at 44,100 Hz.
void BM_DecodeWav30Seconds(benchmark::State& state) { Decode(state, EncodeWav(*Sound(30, 2, 44100)).Value()); }
void BM_DecodeOgg30Seconds(benchmark::State& state) { Decode(state, OggOf(*Sound(30, 2, 44100))); }

// The recorder's full clip: 15 seconds of mono at 44,100 Hz, written as the upload file.
void BM_WriteWav15SecondRecording(benchmark::State& state)
{
    auto clip = Sound(15, 1, 44100);
    auto path = std::filesystem::temp_directory_path() / ("tavunai-bench-" + std::to_string(::getpid()) + ".wav");
    for (auto _ : state) {
        Status written = WriteWav(path, *clip);
        if (!written)
            state.SkipWithError(written.Error().c_str());
    }
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_DecodeWav30Seconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOgg30Seconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWav15SecondRecording)->Unit(benchmark::kMillisecond);
