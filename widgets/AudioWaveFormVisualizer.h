#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Texture.h"

namespace engine {
class Image;
}

// Shows the waveform of a player's clip on the image of its object and fills
// it as the clip plays (the scene gives the image its fill method). The
// picture is painted once, the first time the clip plays, and kept until `tex`
// is cleared; without a clip the image shows nothing.
class AudioWaveFormVisualizer : public engine::Cloneable<AudioWaveFormVisualizer> {
public:
    static constexpr int Bars = 500;
    static constexpr float Saturation = 1;
    static constexpr int PictureHeight = 50;

    // The player whose clip is drawn.
    engine::Handle<engine::AudioSource> audioSouce;
    // The clip the player held at the last update while it had one.
    std::shared_ptr<engine::AudioClip> clip;
    engine::Color waveColor = engine::Color::White();
    // The painted waveform; set it to null to have the next playback paint the clip anew.
    std::shared_ptr<engine::Texture> tex;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    void ShowWaveform(engine::Image* image);

    // The sprite of `tex` the image shows, made again only when `tex` changes.
    std::shared_ptr<engine::Sprite> m_sprite;
};
