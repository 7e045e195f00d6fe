/*
 * Reduces a clip to one peak per column and paints such values as mirrored bars into a texture.
 * The two steps are independent: the caller passes the peaks, or other heights, on to the painter.
 */
#include "engine/media/Waveform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::Waveform {

std::vector<float> ColumnPeaks(const AudioClip& clip, int columns)
{
    if (columns < 1)
        return {};
    const auto frames = static_cast<std::int64_t>(clip.LengthSamples());
    const auto channels = static_cast<std::size_t>(clip.Channels());
    const auto values = clip.Samples();
    std::vector<float> peaks(static_cast<std::size_t>(columns), 0.0f);
    for (std::int64_t c = 0; c < columns; ++c) {
        // Multiplying before dividing spreads the remainder and leaves no gaps: 10 frames in 4
        // columns give 0-2, 2-5, 5-7 and 7-10, ends excluded. 64 bits keep the product from
        // overflowing.
        std::int64_t begin = c * frames / columns;
        // At least one frame each: 2 frames in 4 columns give frames 0, 0, 1, 1.
        std::int64_t end = std::max((c + 1) * frames / columns, begin + 1);
        float peak = 0.0f;
        for (auto i = static_cast<std::size_t>(begin) * channels; i < static_cast<std::size_t>(end) * channels; ++i)
            peak = std::max(peak, std::fabs(values[i]));
        peaks[static_cast<std::size_t>(c)] = peak;
    }
    return peaks;
}

void PaintMirroredBars(Texture& picture, std::span<const float> heights, Color color)
{
    const int height = picture.Height();
    const int middle = height / 2;
    const std::size_t columns = std::min(heights.size(), static_cast<std::size_t>(picture.Width()));
    for (std::size_t x = 0; x < columns; ++x) {
        float h = heights[x];
        if (std::isnan(h))
            continue;
        // Up to the edge: the top half is the larger one when the height is even.
        const double reach = std::min(static_cast<double>(std::clamp(h, 0.0f, 1.0f)) * height * 0.5, static_cast<double>(middle));
        // With height 10 and h = 0.5, reach is 2.5, so j runs to 2 and rows 3 to 7 are painted.
        for (int j = 0; j <= reach; ++j) {
            picture.SetPixel(static_cast<int>(x), middle - j, color);
            if (middle + j < height)
                picture.SetPixel(static_cast<int>(x), middle + j, color);
        }
    }
    // Marked once after all bars, so renderers upload the finished picture again.
    picture.MarkChanged();
}

} // namespace engine::Waveform
