#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "exercises/ExerciseComponent.h"
#include "widgets/RecordingHost.h"

namespace engine {
class AudioSource;
class Button;
class SceneObject;
} // namespace engine

// A recording question ("recording"): the learner says the prompt card aloud.
// When the response card asks for it ("audio_preview_option" "Y"), its
// reference sound is offered with a waveform and a play/stop button. The
// learner records (MicrophoneCapture), listens back, tries again and submits.
// A recording is never graded: Submit reports a right answer and uploads the
// recording once, as Base64 of the WAV file; the back end's link and id of it
// are kept on the host for sharing.
//
// Its panel (one per layout, `recordingPanelL`/`P` of the host): child 1 the
// prompt's panel face, child 2 the answer panel, whose direct children are
// the reference block (child 0: "PlayBtn" and "AudioBitPanel", whose child 0
// carries the waveform image, the preview AudioSource and an
// AudioWaveFormVisualizer of it), "RecordingPanel" ("VoiceRecordBtn" with its
// MicrophoneCapture, "TryAgainBtn"), "SubmitBtn" and "ShareBtn".
//
// It is the scene's RecordingHost: the recorders tell it of a saved
// recording (RecordingComplete) themselves. The screen hands it the upload's
// answer (CallBack_SaveRecordAudioAPI).
class RecordingExercise : public ExerciseComponent, public RecordingHost {
public:
    static constexpr const char* Type = "recording";
    // What the response card's "audio_preview_option" must be, exactly, for the reference block to show.
    static constexpr std::string_view ShowReference = "Y";

    static constexpr std::string_view AudioBitPanelName = "AudioBitPanel";
    static constexpr std::string_view PlayButtonName = "PlayBtn";
    static constexpr std::string_view RecordingPanelName = "RecordingPanel";
    static constexpr std::string_view VoiceRecordButtonName = "VoiceRecordBtn";
    static constexpr std::string_view TryAgainButtonName = "TryAgainBtn";
    static constexpr std::string_view SubmitButtonName = "SubmitBtn";
    static constexpr std::string_view ShareButtonName = "ShareBtn";

    // The upload's tags: the answer opens the share choice only after a Share.
    static constexpr std::string_view SubmitUploadTag = "RecordAudioSave_APICall_AfterSubmitBtnClick";
    static constexpr std::string_view ShareUploadTag = "RecordAudioSave_APICall_AfterShareBtnClick";

    // The reference sound's waveform picture.
    static constexpr int WaveBars = 500;
    static constexpr float WaveSaturation = 1;
    static constexpr int WaveHeight = 50;
    static constexpr engine::Color WaveColor {28.0f / 255, 145.0f / 255, 207.0f / 255, 1};
    // A reference sound not cached yet is looked for again this often.
    static constexpr engine::Seconds LookAgainDelay {1};
    // The end of the reference sound is tested this often once its length has passed.
    static constexpr engine::Seconds EndCheckRepeat {0.5};

    // The reference sound's play button: at rest, and while the sound plays.
    std::shared_ptr<engine::Sprite> playIconSpt;
    std::shared_ptr<engine::Sprite> stopIconSpt;

    // Raised when Share finds the recording uploaded: the share choice opens on it.
    engine::Event<> OnShareChoice;

    // The dispatcher's row: the landscape panel shown and set up, then the portrait one.
    void ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame);

    // Sets one copy up for the frame: the prompt face, the answer panel, the
    // reference block when the response card asks for it, the recorder back
    // to record mode, Submit and Share bound and greyed, and the previous
    // recording discarded (its link and id emptied, its file deleted).
    void DisplayPanel_of_Recording_Setup(engine::SceneObject& firstPanel_of_Recording, const std::shared_ptr<const ExerciseFrameObject>& displayFrame,
        engine::SceneObject& secondPanel_of_Recording, bool isLandscape);

    // A recording is saved: Submit and Share of both copies can be used.
    void RecordingComplete() override;

    // Submit: plays the response card's sound (unless the reference block
    // offered it), reports a right answer and uploads the recording.
    void SubmitBtnClickForRecordRecordExercise(const std::shared_ptr<const CardObj>& promptCard, const std::shared_ptr<const CardObj>& responseCard);
    // Share: uploads the recording first (the upload's answer comes back
    // here); once it is uploaded, raises OnShareChoice.
    void ShareBtnClickForRecordRecordExercise();

    // Uploads the recording file unless this recording is uploaded already.
    // A missing or unreadable file sends nothing: after Share the learner is
    // told to try again; after Submit, whose report has gone, it is logged.
    void RecordFileSaveAPICall(bool _is_for_SumbitBtnClick);
    // The upload's answer: keeps the link and id on the host; after Share,
    // goes on to the share choice. An answer that comes after the next
    // question's setup belongs to an earlier recording and is dropped; one
    // without a link or an id keeps nothing, so the next tap uploads again.
    void CallBack_SaveRecordAudioAPI(const std::string& recordAudioLink, const std::string& audioId, bool _isForShare);

    // -- The reference sound ---------------------------------------------------
    // The waveform task: shows the waveform of the cached reference sound on
    // child 0 of `audioBitObj` (making it the preview player's clip), looking
    // for the file again every second until the download has landed.
    engine::Task AudioPreviewWaveSetup(std::string soundPath, engine::Handle<engine::SceneObject> audioBitObj);
    // Waits `delay` before the waveform task's next look.
    static engine::Task AudioPreviewWaveCheckupWithDelay(engine::Seconds delay);
    // "PlayBtn": starts the reference sound, or stops it (clearing its clip,
    // so the waveform goes until the next playback) while it plays.
    void PlayAudioPreviewSound(const std::string& soundPath, engine::Handle<engine::Button> btn, engine::Handle<engine::SceneObject> audioBitObj);
    // The playback task: plays the cached reference sound on `audSource`
    // (stopping a card sound of the screen's player first); a sound not cached
    // yet is downloaded and looked for again every second.
    engine::Task previewAudioPlayInRecording(std::string soundPath, engine::Handle<engine::Button> btn, engine::Handle<engine::AudioSource> audSource);
    // The end check: after `delay`, and then every half second while it still
    // plays, until `btn` can show the play icon again.
    engine::Task audioClipPlayInRecordingComplete(engine::Seconds delay, engine::Handle<engine::Button> btn, engine::Handle<engine::AudioSource> audSource);
    // Waits `delay` before the playback task's next look.
    static engine::Task AudioPlayInRecordingInDelay(engine::Seconds delay);

private:
    // The reference tasks of one "AudioBitPanel" (one per copy): a new setup
    // of the panel ends them, and a new tap replaces its playback.
    struct PanelTasks {
        engine::TaskId waveform;
        engine::TaskId playback;
    };
    void EndReferenceTasks(engine::SceneObject& audioBitPanel);
    static engine::AudioSource* PreviewPlayer(engine::SceneObject* audioBitObj);
    // The cache file of a reference sound when it is there.
    static std::optional<std::string> CachedFile(std::string_view soundPath);
    void ShowIcon(engine::Button* btn, const std::shared_ptr<engine::Sprite>& icon) const;
    void SetUpReference(engine::SceneObject& referenceBlock, const std::string& soundPath);
    // "SubmitBtn" and "ShareBtn" of one copy's answer panel.
    static void EnableAnswerButtons(engine::SceneObject* recordingPanel, bool interactable);

    std::map<const engine::SceneObject*, PanelTasks> m_referenceTasks;
    // Uploads sent since the latest setup: an answer is taken only when one is.
    int m_uploadsSinceSetup = 0;
};
