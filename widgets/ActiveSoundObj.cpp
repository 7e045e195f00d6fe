/*
 * Switches the icon on both layouts' sound buttons together and lets go of the buttons when the
 * sound rests.
 */
#include "widgets/ActiveSoundObj.h"

#include "engine/core/CloneMap.h"
#include "widgets/ButtonIcon.h"

using namespace engine;

void ActiveSoundObj::SoundBtnIconChange(bool isPlaying)
{
    const auto& icon = isPlaying ? audio_play_on_spt : audio_play_off_spt;
    ButtonIcon::Show(currentPlayAudioBtnL.Get(), icon);
    ButtonIcon::Show(currentPlayAudioBtnP.Get(), icon);
    // Cleared only after the icons are set, since the handles lead to the buttons.
    if (!isPlaying) {
        currentPlayAudioBtnL = nullptr;
        currentPlayAudioBtnP = nullptr;
    }
}

void ActiveSoundObj::RemapReferences(const CloneMap& map)
{
    currentPlayAudioBtnL = map.Remap(currentPlayAudioBtnL);
    currentPlayAudioBtnP = map.Remap(currentPlayAudioBtnP);
}
