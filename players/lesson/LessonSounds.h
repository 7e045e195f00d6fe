#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/media/ClipLoader.h"
#include "foundation/ScreenShape.h"
#include "widgets/AutoPlaySoundObj.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
} // namespace engine

// The lesson screen's sounds, beside the LessonPlayer on its canvas: the
// frame's queue that plays by itself, one sound after another, and the sound
// of a tapped button. One player serves both (the screen's objAudioPlay, of
// the ExerciseHost on the same object); the buttons of the sound that plays
// show the playing icon. Sounds not yet cached are fetched through the
// screen's client and looked for until their file is there.
class LessonSounds : public engine::Component {
public:
    // The sounds of the frame on screen that play by themselves, in turn.
    std::vector<AutoPlaySoundObj> autoPlaySoundObjList;
    // The address of the sound last started or stopped here.
    std::string previousSoundPath;

    // The waits of the sound routines.
    static constexpr engine::Seconds FirstSoundDelay {1.0};
    static constexpr engine::Seconds NextSoundDelay {2.0};
    static constexpr engine::Seconds LookAgainDelay {1.0};
    static constexpr engine::Seconds EndTestRepeat {0.5};

    // The queue: emptied when a frame or an exercise shows (the routines of
    // the old queue give up), filled by the frame's blocks, started once.
    void EmptyQueue();
    // Adds the frame's own sound, played first and with no button.
    void QueueFrameSound(const std::string& soundPath);
    // The button joins the queue entry of its sound, as the copy of its layout.
    void RegisterInQueue(const std::string& soundPath, engine::Button& button, ScreenLayout copy);
    void LessonAudioPlayAutomatically();

    // Play or stop on a tap of a sound button (the exercise components' too).
    void PlaySoundFromURLUpdated(const std::string& soundPath, engine::Handle<engine::Button> btn);
    void StopIfPlaying();

    bool IsAudioFileAlreadyDownload(std::string_view soundPath) const;
    // The cache file a sound is played from; none for the empty address or one
    // that names no file (such a sound is neither queued, fetched nor retried).
    static std::optional<std::string> SoundFileOf(std::string_view soundPath);
    // Fetches a sound that has a cache file and is not cached yet.
    void DownloadSound(const std::string& soundPath);

private:
    engine::AudioSource* Player() const;

    engine::Task PlayFrameAudioAfterDelay(
        std::string soundurl, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP, engine::Seconds delay, int queueGeneration);
    void PlaySoundFromURLAutomaticallyWhenLoad(
        const std::string& soundPath, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP, int queueGeneration);
    engine::Task audioClipPlayAutomatically(std::string soundPath, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP, int queueGeneration);
    engine::Task audioClipPlayUpdated(std::string soundPath, engine::Handle<engine::Button> btn);
    engine::Task PlaySoundAfterDelay(std::string soundPath, engine::Handle<engine::Button> btn, engine::Seconds delay);
    engine::Task audioClipPlayComplete(engine::Seconds delay, int playId, int queueGeneration);
    // Starts a loaded clip on the player and lights the buttons; returns the playback's id.
    int StartPlayback(std::shared_ptr<engine::AudioClip> clip, float volume, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP);
    void SoundIcons(bool playing);
    // The two routines' shared steps: stop what plays (its icons off) and
    // start loading the cache file's clip; then, once it is loaded, whether
    // there is a clip (else logged, the icons off).
    engine::ClipLoad StopAndLoad(const std::string& file);
    bool Loaded(const engine::ClipResult& loaded);
    // A sound of the queue is over: the next one starts after NextSoundDelay.
    void NextInQueue(int queueGeneration);

    // Which queue a routine belongs to: raised each time the queue is emptied.
    int m_queueGeneration = 0;
    // Which playback an end test belongs to: raised each time a clip starts.
    int m_playId = 0;
    // The tap retry that waits for a sound to be downloaded; a new tap replaces it.
    engine::TaskId m_tapRetry {};
};
