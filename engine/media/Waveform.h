#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Texture.h"

namespace engine {

// Pictures of a clip's loudness, as a recorder's waveform shows it.
namespace Waveform {

// The loudest absolute sample (over all channels) in each of `columns` equal runs
// of the clip's frames, left to right. A clip shorter than `columns` frames gives
// each column its nearest frame. No columns asked: an empty list.
std::vector<float> ColumnPeaks(const AudioClip& clip, int columns);

// Paints one bar per column, mirrored about the middle row: column x reaches
// heights[x] × half the picture's height up and down from it (0 paints only the
// middle pixel, 1 reaches the edges). Heights beyond the picture's width are
// left out and bars are cut at its edges; a height that is no number paints
// nothing. Other pixels keep their colour.
void PaintMirroredBars(Texture& picture, std::span<const float> heights, Color color);

} // namespace Waveform

} // namespace engine
