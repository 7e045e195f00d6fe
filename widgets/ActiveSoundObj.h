#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/media/Texture.h"
#include "engine/ui/Button.h"

// The play/stop icons of the sound buttons of the sound a screen plays. The
// screen stores the button (or both twins) of the sound it starts and calls
// SoundBtnIconChange(true); SoundBtnIconChange(false) when it stops or ends.
class ActiveSoundObj : public engine::Cloneable<ActiveSoundObj> {
public:
    // While the sound plays; at rest.
    std::shared_ptr<engine::Sprite> audio_play_on_spt;
    std::shared_ptr<engine::Sprite> audio_play_off_spt;
    // The landscape and portrait sound buttons of the sound now playing; either may be empty.
    engine::Handle<engine::Button> currentPlayAudioBtnL;
    engine::Handle<engine::Button> currentPlayAudioBtnP;

    // True: the current buttons show the on icon. False: they show the off
    // icon and are forgotten.
    void SoundBtnIconChange(bool isPlaying);

    void RemapReferences(const engine::CloneMap& map) override;
};
