#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

// One sound of the lesson screen's queue of sounds that play by themselves,
// with the sound buttons whose icons follow its playback.
struct AutoPlaySoundObj {
    std::string sound_url;
    engine::Handle<engine::Button> sound_btnL;
    engine::Handle<engine::Button> sound_btnP;
};
