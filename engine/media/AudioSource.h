#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"

namespace engine {

// The sound player of a scene object: one clip, played, paused and stopped, plus
// one-shot sounds on top. Its position follows the engine clock, so a clip ends
// exactly when game time has moved by its length since Play, and tests on the
// manual clock see exact times. What it plays goes out through the engine's
// AudioOutput when there is one; without it the player keeps time silently.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the clip and the volume; it does not play.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // Setting a clip (or none) stops the one playing; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Plays the clip from its start, or from where Pause left it. Without a clip it does nothing.
    void Play();
    // Ends the clip and the one-shots; the position goes back to 0.
    void Stop();
    // Holds the clip at its position; Play goes on from there.
    void Pause();
    // Whether the clip plays now: from Play until game time reaches its end, or Stop or Pause.
    bool IsPlaying() const;
    // Plays `clip` once from its start on top of everything else, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // Position in the clip: 0 when stopped or ended.
    double TimeSeconds() const;
    // The clip's length; 0 without a clip.
    double LengthSeconds() const { return m_clip ? m_clip->LengthSeconds() : 0.0; }

    float Volume() const { return m_volume; }
    // 0 (silent) to 1 (as recorded); values outside are clamped.
    void SetVolume(float volume);

    // What has sounded at any time since game time `sinceSeconds`, for the mixer;
    // forgets the one-shots that ended before it.
    void CollectVoices(double sinceSeconds, std::vector<AudioVoice>& voices);

protected:
    // A player on an object that goes inactive stops, as a deactivated object falls silent.
    void OnDisable() override { Stop(); }

private:
    enum class State { Stopped, Playing, Paused };

    bool PlaysAt(double seconds) const;
    void RegisterWithOutput();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    State m_state = State::Stopped;
    double m_startedAtSeconds = 0; // game time at which the clip's first frame played
    double m_pausedAtSeconds = 0;  // position held by Pause
    std::vector<AudioVoice> m_oneShots;
};

} // namespace engine
