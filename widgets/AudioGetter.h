#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Texture.h"

// A clip reduced to a row of bars and painted as a mirrored waveform picture.
class AudioGetter {
public:
    AudioGetter() = delete;

    // `size` bars from the clip's first LengthSamples() values (for a clip of
    // several channels, the first that many interleaved values): each bar sums
    // the absolute values of n / size + 1 of them in order, and is divided by
    // the largest complete bar times `sat`, capped at 1. The last, incomplete
    // bar takes no part in the largest; unreached bars stay 0. A silent clip
    // divides 0 by 0, so its bars are no number (NaN), which paints nothing.
    // No bars asked (`size` below 1): an empty list.
    static std::vector<float> GetWaveform(const engine::AudioClip& audio, int size, float sat);

    // A new RGBA picture of one column per bar and `height` rows, transparent
    // but for the bars in colour `c`: column x is painted at rows mid ± j for
    // every j = 0, 1, ... up to bar × height × 0.5, mid = height / 2, so a bar
    // of 0 paints the middle pixel, 1 the whole column. Rows outside the
    // picture are left out; a bar that is no number paints nothing. An empty
    // list or a height below 1 gives an empty picture.
    static std::shared_ptr<engine::Texture> PaintWaveformSpectrum(std::span<const float> waveform, int height, engine::Color c);
};
