/*
 * On each update takes the player's clip, paints its waveform once playback runs, and fills the
 * image by the share of the clip played.
 */
#include "widgets/AudioWaveFormVisualizer.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "widgets/AudioGetter.h"

using namespace engine;

void AudioWaveFormVisualizer::Update()
{
    auto* image = GetComponent<Image>();
    ShowWaveform(image);
    // The image draws the waveform or nothing: without a sprite it would be a plain box.
    if (image)
        image->SetEnabled(image->sprite != nullptr);
}

void AudioWaveFormVisualizer::ShowWaveform(Image* image)
{
    AudioSource* player = audioSouce.Get();
    if (!player || !player->Clip()) {
        // Dropping the picture here makes the next clip that plays get its own painting.
        tex = nullptr;
        m_sprite = nullptr;
        if (image)
            image->SetSprite(nullptr);
        return;
    }
    clip = player->Clip();
    // While nothing plays, the last picture and fill stay as they are.
    if (!player->IsPlaying())
        return;
    if (!tex)
        tex = AudioGetter::PaintWaveformSpectrum(AudioGetter::GetWaveform(*clip, Bars, Saturation), PictureHeight, waveColor);
    if (!image)
        return;
    if (!m_sprite || m_sprite->texture != tex)
        m_sprite = Sprite::FromTexture(tex); // the whole picture, pivot at its centre
    if (image->sprite != m_sprite)
        image->SetSprite(m_sprite);
    // At 3 seconds of a 12 second clip the fill is 0.25.
    image->SetFillAmount(static_cast<float>(player->TimeSeconds() / clip->LengthSeconds()));
}

void AudioWaveFormVisualizer::RemapReferences(const CloneMap& map) { audioSouce = map.Remap(audioSouce); }
