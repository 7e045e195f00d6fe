#pragma once

#include <memory>
#include <span>

#include "engine/media/AudioClip.h"

namespace engine {

// One clip sounding on the engine clock: its first frame plays at game time
// `startedAtSeconds`, its last one `clip->LengthSeconds()` later.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    double startedAtSeconds = 0;
    float volume = 1;
};

// Adds the voices into `stereo` (interleaved left/right frames at `frameRate`
// frames per second, the first one at game time `fromSeconds`), resampling each
// clip linearly; a mono clip plays on both sides. The sum is clamped to -1..1.
void MixVoices(std::span<const AudioVoice> voices, double fromSeconds, int frameRate, std::span<float> stereo);

} // namespace engine
