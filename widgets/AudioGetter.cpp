#include "widgets/AudioGetter.h"

#include <algorithm>
#include <cmath>

using namespace engine;

std::vector<float> AudioGetter::GetWaveform(const AudioClip& audio, int size, float sat)
{
    if (size < 1)
        return {};
    std::vector<float> bars(static_cast<std::size_t>(size), 0.0f);
    // The first LengthSamples() values, whatever the channel count.
    const auto values = audio.Samples().first(static_cast<std::size_t>(audio.LengthSamples()));
    if (values.empty())
        return bars;

    // A bar completes after pack + 1 values. Since size × pack <= n < size × (pack + 1),
    // the values fill at most `size` bars and only the last one can be incomplete.
    const std::size_t perBar = values.size() / static_cast<std::size_t>(size) + 1;
    float largest = 0.0f;
    std::size_t bar = 0;
    for (std::size_t begin = 0; begin < values.size(); begin += perBar, ++bar) {
        const std::size_t end = std::min(begin + perBar, values.size());
        float sum = 0.0f;
        for (std::size_t i = begin; i < end; ++i)
            sum += std::fabs(values[i]);
        bars[bar] = sum;
        if (end - begin == perBar)
            largest = std::max(largest, sum);
    }
    const float scale = largest * sat;
    for (float& b : bars)
        b = std::min(b / scale, 1.0f); // 0 / 0 stays NaN: std::min keeps its first argument
    return bars;
}

std::shared_ptr<Texture> AudioGetter::PaintWaveformSpectrum(std::span<const float> waveform, int height, Color c)
{
    if (waveform.empty() || height < 1)
        return std::make_shared<Texture>();
    const int width = static_cast<int>(waveform.size());
    auto picture = std::make_shared<Texture>(width, height, Color::Clear());
    const int mid = height / 2;
    for (int x = 0; x < width; ++x) {
        const float reach = waveform[static_cast<std::size_t>(x)] * static_cast<float>(height) * 0.5f;
        // Past mid both rows lie outside the picture; the bound also ends a bar of infinity.
        for (int j = 0; j <= mid && static_cast<float>(j) <= reach; ++j) {
            if (mid + j < height)
                picture->SetPixel(x, mid + j, c);
            picture->SetPixel(x, mid - j, c);
        }
    }
    picture->MarkChanged();
    return picture;
}
