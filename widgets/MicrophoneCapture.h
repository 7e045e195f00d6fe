#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Texture.h"
#include "engine/ui/Button.h"

class RecordingHost;

// The voice recorder on a record button. It records the default microphone
// into a clip of at most 15 seconds, saves it as "myRecordfile.wav" in the
// data folder, plays it back, and tells the screen (its RecordingHost) when a
// recording is complete. One sits on each of the two record buttons of a
// recording exercise, the landscape and the portrait copy, and the pair moves
// in step: what one records, the other holds and plays.
//
// Its states, per button:
//   Ready to record  isRecordBtn, no capture   tap or press: capture
//   Capturing        isRecordBtn, capturing    tap or release: end of the recording
//   Ready to play    !isRecordBtn, idle        tap or press: play
//   Playing          !isRecordBtn, playing     tap or press: stop
// Reset and TryAgainBtn lead from every state to Ready to record.
//
// The twin is the button of the layout not shown: recordingBtnP while the
// screen is wider than high, else recordingBtnL. Icons, the recorded clip and
// the mode follow to it and to the recorder on it.
class MicrophoneCapture : public engine::Cloneable<MicrophoneCapture> {
public:
    static constexpr int RecordingSeconds = 15;
    // The capture rate of a microphone that takes any rate.
    static constexpr int AnyRateFrequency = 44100;
    // The name the recording is saved under, in the data folder.
    static constexpr std::string_view RecordFileName = "myRecordfile";
    // The timed call that watches for the end of a playback.
    static constexpr std::string_view PlayCompleteCall = "audioClipPlayComplete";

    // The default microphone's rate bounds, read at start; maxFreq is the capture rate.
    int minFreq = 0;
    int maxFreq = 0;
    // The player on the same object: the clip being captured, then the recording.
    engine::Handle<engine::AudioSource> goAudioSource;
    // Ready to record, ready to play, capturing, playing.
    std::shared_ptr<engine::Sprite> microphoneIconSpt;
    std::shared_ptr<engine::Sprite> playIconSpt;
    std::shared_ptr<engine::Sprite> recordingIconSpt;
    std::shared_ptr<engine::Sprite> stopIconSpt;
    // True: record mode; false: a recording exists and the button plays it.
    bool isRecordBtn = true;
    engine::Handle<engine::Button> recordingBtnL;
    engine::Handle<engine::Button> recordingBtnP;
    // The object of the screen told of a complete recording, found at start.
    engine::Handle<engine::SceneObject> lessonLearningUIObj;
    // The active scene's name at start.
    std::string sceneName;

    // Back to record mode: the own clip cleared, the microphone icon on both
    // buttons, a capture ended; the twin back to record mode (keeping its clip).
    void Reset();
    // A tap: capture, end the capture, play or stop, by state.
    void RecordOrPlay();
    // A press: capture, play or stop, by state; nothing while capturing.
    void RecordingStart();
    // A release: ends a capture; nothing otherwise.
    void RecordingEnd();
    // Stops a playback, drops its end check, and resets.
    void TryAgainBtn();
    // Ends a capture: trims the clip to what was captured, hands it to `audS`,
    // saves it and tells the host. A failure (nothing captured, the file not
    // written) leaves both buttons ready to record and tells nobody.
    void EndRecording(engine::AudioSource& audS, std::string_view deviceName);
    // Saves the own clip as the recording file, puts both buttons in play mode
    // with the clip on both players, and tells the host.
    void RecordAudioSave();
    // The end check of a playback: again in 0.5 s while it plays, then the play icons.
    void audioClipPlayComplete();

    // Where a recording saved under `name` goes: the data folder, with ".wav"
    // added unless the name ends in it (in any letter case).
    static std::filesystem::path RecordingFilePath(std::string_view name);

    // Makes two buttons a record pair: a player and a recorder on each, the
    // app's four icons, the microphone icon showing. The screen binds the
    // gesture (a tap on RecordOrPlay, or a press and a release).
    static void AddToPair(engine::Button& landscape, engine::Button& portrait);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    // goAudioSource, or the player on this object before Start has run (a
    // twin on a hidden panel has not started).
    engine::AudioSource* Player() const;
    engine::Button* OwnButton() const { return GetComponent<engine::Button>(); }
    engine::Button* TwinButton() const;
    // The recorder on the twin button; a twin button without one is logged.
    MicrophoneCapture* Twin() const;
    RecordingHost* Host() const;

    void Capture();
    void Playback();
    // Step back after a failed stop: capture ended, both buttons ready to record.
    void RecordingFailed(std::string_view deviceName, const std::string& error);
    void ShowOnBoth(const std::shared_ptr<engine::Sprite>& icon) const;
};
