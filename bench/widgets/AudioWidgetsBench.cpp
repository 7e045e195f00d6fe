#include <benchmark/benchmark.h>

#include <cmath>

#include "widgets/AudioGetter.h"
#include "widgets/AudioWaveFormVisualizer.h"

using namespace engine;

namespace {

// A full recording: 15 s of a speech-like swell at 44.1 kHz, mono as the microphone gives it.
std::shared_ptr<AudioClip> Recording()
{
    constexpr int Frequency = 44100;
    std::vector<float> samples(static_cast<std::size_t>(15 * Frequency));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double t = static_cast<double>(i) / Frequency;
        samples[i] = static_cast<float>(0.6 * std::sin(2 * M_PI * 220 * t) * (0.5 + 0.5 * std::sin(2 * M_PI * 0.5 * t)));
    }
    return AudioClip::FromSamples("bench", 1, Frequency, std::move(samples)).Value();
}

// The visualizer's bars of a 15-second recording: the whole clip read once.
void BM_GetWaveform15Seconds(benchmark::State& state)
{
    auto clip = Recording();
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioGetter::GetWaveform(*clip, AudioWaveFormVisualizer::Bars, AudioWaveFormVisualizer::Saturation));
}
BENCHMARK(BM_GetWaveform15Seconds)->Unit(benchmark::kMicrosecond);

// Its picture: 500 columns of 50 rows.
void BM_PaintWaveformSpectrum15Seconds(benchmark::State& state)
{
    auto bars = AudioGetter::GetWaveform(*Recording(), AudioWaveFormVisualizer::Bars, AudioWaveFormVisualizer::Saturation);
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioGetter::PaintWaveformSpectrum(bars, AudioWaveFormVisualizer::PictureHeight, Color::White()));
}
BENCHMARK(BM_PaintWaveformSpectrum15Seconds)->Unit(benchmark::kMicrosecond);

} // namespace
