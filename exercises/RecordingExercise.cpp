/*
 * Sets up a speaking question in both layout copies, plays a reference sound with its waveform and
 * uploads the learner's recording. Setup ends the last question's tasks and clears its upload
 * state before the new answer can be given. The reference's waveform and playback run as tasks
 * kept per copy in m_referenceTasks, and both wait for the sound to appear in the media cache.
 * Submit and Share meet in RecordFileSaveAPICall; the answer comes back through
 * CallBack_SaveRecordAudioAPI. A non-empty recordAudioServerLink on the host means that the
 * current recording is uploaded.
 */
#include "exercises/RecordingExercise.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ClipLoader.h"
#include "engine/store/Base64.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/AudioGetter.h"
#include "widgets/AudioWaveFormVisualizer.h"
#include "widgets/ButtonIcon.h"
#include "widgets/MicrophoneCapture.h"

using namespace engine;

namespace {

// The prompt panel and the answer panel of a recording panel.
constexpr std::size_t PromptChild = 1;
constexpr std::size_t AnswerChild = 2;

// One fixed file serves both layouts: setup deletes it and the upload reads it.
std::filesystem::path RecordingFile() { return MicrophoneCapture::RecordingFilePath(MicrophoneCapture::RecordFileName); }

template <class T>
T* ComponentOfChild(SceneObject* parent, std::string_view name)
{
    SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void RecordingExercise::ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame)
{
    ExerciseHost* host = Host();
    if (!host || !frame)
        return;
    for (const bool isLandscape : {true, false}) {
        SceneObject* panel = isLandscape ? host->recordingPanelL.Get() : host->recordingPanelP.Get();
        if (!panel)
            continue;
        panel->SetActive(true);
        SceneObject* prompt = panel->Child(PromptChild);
        SceneObject* answer = panel->Child(AnswerChild);
        if (prompt && answer)
            DisplayPanel_of_Recording_Setup(*prompt, frame, *answer, isLandscape);
    }
}

void RecordingExercise::DisplayPanel_of_Recording_Setup(SceneObject& firstPanel_of_Recording,
    const std::shared_ptr<const ExerciseFrameObject>& displayFrame, SceneObject& secondPanel_of_Recording, bool isLandscape)
{
    ExerciseHost* host = Host();
    CardFaceRenderer* faces = Faces();
    if (!host || !faces || !displayFrame)
        return;
    const std::shared_ptr<const CardObj>& promptCard = displayFrame->questionCardObj;
    const std::shared_ptr<const CardObj>& responseCard = displayFrame->respondsCardObj;
    // From here until this question's first upload starts, CallBack_SaveRecordAudioAPI takes an
    // arriving answer for an earlier question's and drops it.
    m_uploadsSinceSetup = 0;

    // 1. The prompt, as a display face (it may start the prompt's sound in the copy that matches the shape).
    firstPanel_of_Recording.SetActive(false);
    CardFaceRenderer::ResetBlockForTrueFalse(&firstPanel_of_Recording);
    firstPanel_of_Recording.SetActive(true);
    if (promptCard)
        faces->FillPanelFace(firstPanel_of_Recording, promptCard, CardFaceCodeList(TextOrEmpty(promptCard->prompt_preview_option)), FaceKind::Display,
            SoundPairRule::Applies, isLandscape);

    // 2. The answer panel with everything in it.
    secondPanel_of_Recording.SetActive(true);
    // Has to come before the steps below, which hide what this frame doesn't use. Run later, it
    // would bring the reference block and the Share button back.
    for (std::size_t i = 0; i < secondPanel_of_Recording.ChildCount(); ++i)
        host->SetActiveRecursively(*secondPanel_of_Recording.Child(i), true);

    // 3. The reference block, only for exactly "Y".
    if (SceneObject* reference = secondPanel_of_Recording.Child(0)) {
        // Done even when the new frame shows no reference, since the last question's tasks may
        // still be waiting for a file or playing.
        if (SceneObject* bits = reference->FindChild(AudioBitPanelName))
            EndReferenceTasks(*bits);
        if (responseCard && TextOrEmpty(responseCard->audio_preview_option) == ShowReference)
            SetUpReference(*reference, TextOrEmpty(responseCard->soundPath));
        else
            reference->SetActive(false);
    }

    // 4. The recorder back to record mode.
    SceneObject* recordingPanel = secondPanel_of_Recording.FindChild(RecordingPanelName);
    if (auto* recorder = ComponentOfChild<MicrophoneCapture>(recordingPanel, VoiceRecordButtonName))
        recorder->Reset();

    // 5. Submit with this frame's cards; Share.
    if (auto* submit = ComponentOfChild<Button>(&secondPanel_of_Recording, SubmitButtonName)) {
        // The buttons stay from question to question; a handler left in would submit the previous
        // cards as well.
        submit->OnClick.Clear();
        submit->OnClick.Subscribe(*this,
            Bind(this, [promptCard, responseCard](RecordingExercise& self) { self.SubmitBtnClickForRecordRecordExercise(promptCard, responseCard); }));
    }
    if (auto* share = ComponentOfChild<Button>(&secondPanel_of_Recording, ShareButtonName)) {
        share->OnClick.Clear();
        share->OnClick.Subscribe(*this, &RecordingExercise::ShareBtnClickForRecordRecordExercise);
        if (!host->ScreenOptions().shareButtonShown)
            share->Owner().SetActive(false);
    }

    // 6. Neither can be used before a recording exists.
    EnableAnswerButtons(&secondPanel_of_Recording, false);

    // 7. The previous recording is gone.
    host->recordAudioServerLink.clear();
    // The link cleared above matters most: left over, it would make RecordFileSaveAPICall take the
    // new recording for one already uploaded.
    host->recordAudioId.clear();
    // Setup runs once per layout, so on the second pass the file is normally gone already. A
    // failed delete is logged and the question goes on.
    if (Files::IsRegularFile(RecordingFile()))
        if (Status deleted = Files::Delete(RecordingFile()); !deleted)
            Log::Warning("RecordingExercise: the last recording could not be deleted: " + deleted.Error());
}

void RecordingExercise::SetUpReference(SceneObject& referenceBlock, const std::string& soundPath)
{
    // Used below without a check: DisplayPanel_of_Recording_Setup returns early when there is no
    // host.
    ExerciseHost* host = Host();
    referenceBlock.SetActive(true);
    SceneObject* bits = referenceBlock.FindChild(AudioBitPanelName);
    if (bits) {
        bits->SetActive(true);
        if (SceneObject* shown = bits->Child(0))
            if (auto* visualizer = shown->GetComponent<AudioWaveFormVisualizer>())
                visualizer->tex = nullptr;
        for (std::size_t i = 0; i < bits->ChildCount(); ++i)
            host->SetActiveRecursively(*bits->Child(i), true);
    }
    // Asks for the file ahead of time. The waveform task started below doesn't request it, it just
    // looks for it in the cache.
    if (!soundPath.empty())
        host->AudioDownloadAndSave(soundPath);

    SceneObject* playObject = referenceBlock.FindChild(PlayButtonName);
    auto* play = playObject ? playObject->GetComponent<Button>() : nullptr;
    if (!bits || !play) {
        Log::Warning("RecordingExercise: the reference block " + referenceBlock.Path() + " lacks \"AudioBitPanel\" or \"PlayBtn\"");
        return;
    }
    play->OnClick.Clear();
    ShowIcon(play, playIconSpt);
    // Keyed by the copy's own panel, so landscape and portrait each have their tasks.
    // EndReferenceTasks has removed the old entry before this point.
    m_referenceTasks[bits].waveform = StartTask(AudioPreviewWaveSetup(soundPath, bits));
    play->OnClick.Subscribe(*this, Bind(this, [soundPath, button = Handle<Button>(play), panel = Handle<SceneObject>(bits)](RecordingExercise& self) {
        self.PlayAudioPreviewSound(soundPath, button, panel);
    }));
    playObject->SetActive(true);
}

void RecordingExercise::EndReferenceTasks(SceneObject& audioBitPanel)
{
    // The tasks stop before the clip is dropped; a load still under way could otherwise put the
    // old sound back into the player. A panel without an entry still loses its clip.
    if (auto it = m_referenceTasks.find(&audioBitPanel); it != m_referenceTasks.end()) {
        StopTask(it->second.waveform);
        StopTask(it->second.playback);
        m_referenceTasks.erase(it);
    }
    // The last question's sound and picture go with its tasks.
    if (AudioSource* preview = PreviewPlayer(&audioBitPanel))
        preview->SetClip(nullptr);
}

void RecordingExercise::EnableAnswerButtons(SceneObject* answerPanel, bool interactable)
{
    for (std::string_view name : {SubmitButtonName, ShareButtonName})
        if (auto* button = ComponentOfChild<Button>(answerPanel, name))
            button->SetInteractable(interactable);
}

void RecordingExercise::RecordingComplete()
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // Both copies unlock, as they share one recording and the learner may turn the device before
    // submitting.
    for (SceneObject* panel : {host->recordingPanelL.Get(), host->recordingPanelP.Get()})
        if (panel)
            EnableAnswerButtons(panel->Child(AnswerChild), true);
}

void RecordingExercise::SubmitBtnClickForRecordRecordExercise(const std::shared_ptr<const CardObj>& promptCard, const std::shared_ptr<const CardObj>& responseCard)
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // With the reference block shown, the learner could already hear this sound. Without it, the
    // sound is first played here, on submitting.
    if (responseCard && TextOrEmpty(responseCard->audio_preview_option) != ShowReference)
        host->PlaySoundFromURLUpdated(TextOrEmpty(responseCard->soundPath), nullptr);
    const ExerciseScreenOptions& options = host->ScreenOptions();
    // The answer is reported as right whatever was recorded; nothing here judges the recording.
    host->ExerciseFrameUpdateAPICall(true, options.ReportedCardId(promptCard.get()), options.ReportedCardId(responseCard.get()));
    RecordFileSaveAPICall(true);
}

void RecordingExercise::ShareBtnClickForRecordRecordExercise()
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // The first tap finds no link and starts an upload. When that succeeds,
    // CallBack_SaveRecordAudioAPI stores the link and calls this method again, which then gets
    // past this test and raises the choice. Later taps go straight there.
    if (host->recordAudioServerLink.empty()) {
        RecordFileSaveAPICall(false);
        return;
    }
    if (!OnShareChoice.HasListeners())
        Log::Debug("RecordingExercise: the recording is uploaded; no share choice on this screen");
    OnShareChoice.Raise();
}

void RecordingExercise::RecordFileSaveAPICall(bool _is_for_SumbitBtnClick)
{
    ExerciseHost* host = Host();
    // A recording that has its link is not sent again, for instance on Submit after Share.
    if (!host || !host->recordAudioServerLink.empty())
        return;
    Result<std::vector<std::uint8_t>> bytes = Files::ReadBytes(RecordingFile());
    if (!bytes) {
        // On Submit the answer has already been reported, so a log entry is enough. On Share the
        // upload is all the tap was for, so the learner is told.
        if (_is_for_SumbitBtnClick)
            Log::Warning("RecordingExercise: the recording was not uploaded: " + bytes.Error());
        else
            WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_TRY_AGAIN));
        return;
    }
    const ExerciseDetailsObject* exercise = host->ExerciseOnScreen();
    const std::string tag(_is_for_SumbitBtnClick ? SubmitUploadTag : ShareUploadTag);
    // Counted before the request, so an answer that arrives during the call isn't dropped as an
    // earlier question's.
    ++m_uploadsSinceSetup;
    // Base64 turns each 3 bytes into 4 characters, so a recording of 300 KB is sent as about 400
    // KB of text. The tag tells which button asked.
    host->RecordAudio_APICall(Base64::Encode(bytes.Value()), exercise ? TextOrEmpty(exercise->exerciseId) : std::string(), tag);
}

void RecordingExercise::CallBack_SaveRecordAudioAPI(const std::string& recordAudioLink, const std::string& audioId, bool _isForShare)
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // Without this test, a late answer would store the old recording's link and keep the new one
    // from being uploaded.
    if (m_uploadsSinceSetup == 0) {
        Log::Debug("RecordingExercise: an upload of an earlier question's recording answered; dropped");
        return;
    }
    // The host's fields stay empty here, so a later tap can try the upload again.
    if (recordAudioLink.empty() || audioId.empty()) {
        Log::Debug("RecordingExercise: the upload's answer has no link or id; the recording counts as not uploaded");
        return;
    }
    host->recordAudioServerLink = recordAudioLink;
    host->recordAudioId = audioId;
    // The link is stored by now; called before that, the method would start another upload.
    if (_isForShare)
        ShareBtnClickForRecordRecordExercise();
}

// Empty path, no cache path and no file on disk yet all give nullopt. The two tasks that loop on
// it therefore test for the empty path themselves, as that one would never end.
std::optional<std::string> RecordingExercise::CachedFile(std::string_view soundPath)
{
    if (soundPath.empty())
        return std::nullopt;
    std::optional<std::string> path = UserMediaCache::PathFor(soundPath);
    if (!path || !Files::IsRegularFile(*path))
        return std::nullopt;
    return path;
}

AudioSource* RecordingExercise::PreviewPlayer(SceneObject* audioBitObj)
{
    SceneObject* shown = audioBitObj ? audioBitObj->Child(0) : nullptr;
    return shown ? shown->GetComponent<AudioSource>() : nullptr;
}

void RecordingExercise::ShowIcon(Button* btn, const std::shared_ptr<Sprite>& icon) const
{
    if (icon)
        ButtonIcon::Show(btn, icon);
}

// Takes its arguments by value because a coroutine outlives the call that started it; a reference
// to the caller's string could dangle after the first wait.
Task RecordingExercise::AudioPreviewWaveSetup(std::string soundPath, Handle<SceneObject> audioBitObj)
{
    SceneObject* bits = audioBitObj.Get();
    SceneObject* shown = bits ? bits->Child(0) : nullptr;
    if (!shown)
        co_return;
    if (auto* image = shown->GetComponent<Image>())
        image->SetSprite(nullptr);
    std::optional<std::string> file = CachedFile(soundPath);
    // Has no limit on tries: it ends when the file appears or when EndReferenceTasks stops the
    // task.
    while (!file) {
        // An empty address never has a file: nothing to wait for.
        if (soundPath.empty())
            co_return;
        Task wait = AudioPreviewWaveCheckupWithDelay(LookAgainDelay);
        co_await wait;
        file = CachedFile(soundPath);
    }
    ClipLoad load = LoadClip("file://" + *file);
    ClipResult clip = co_await load;
    // Looked up again, since the panel may have gone during the waits.
    shown = audioBitObj ? audioBitObj->Child(0) : nullptr;
    AudioSource* preview = shown ? shown->GetComponent<AudioSource>() : nullptr;
    if (!preview)
        co_return;
    if (!clip) {
        Log::Warning("RecordingExercise: the reference sound " + *file + " does not load: " + clip.Error());
        co_return;
    }
    preview->SetClip(clip.Value());
    std::shared_ptr<Texture> picture
        = AudioGetter::PaintWaveformSpectrum(AudioGetter::GetWaveform(*clip.Value(), WaveBars, WaveSaturation), WaveHeight, WaveColor);
    if (auto* image = shown->GetComponent<Image>()) {
        image->SetSprite(Sprite::FromTexture(std::move(picture)));
        image->SetFillAmount(1);
    }
}

Task RecordingExercise::AudioPreviewWaveCheckupWithDelay(Seconds delay) { co_await WaitForSeconds {delay}; }

void RecordingExercise::PlayAudioPreviewSound(const std::string& soundPath, Handle<Button> btn, Handle<SceneObject> audioBitObj)
{
    SceneObject* bits = audioBitObj.Get();
    AudioSource* preview = PreviewPlayer(bits);
    if (!preview)
        return;
    PanelTasks& tasks = m_referenceTasks[bits];
    // The button is a toggle: it starts the sound when the player is silent and stops it
    // otherwise.
    if (!preview->IsPlaying()) {
        // One playback per copy: a tap while the sound is still awaited starts over.
        StopTask(tasks.playback);
        tasks.playback = StartTask(previewAudioPlayInRecording(soundPath, btn, preview));
        return;
    }
    // The playback task is left running. It later finds the player silent and shows the play icon
    // once more, unless a new tap ends it first.
    ShowIcon(btn.Get(), playIconSpt);
    preview->SetClip(nullptr);
    preview->Stop();
}

Task RecordingExercise::previewAudioPlayInRecording(std::string soundPath, Handle<Button> btn, Handle<AudioSource> audSource)
{
    std::optional<std::string> file = CachedFile(soundPath);
    while (!file) {
        if (soundPath.empty())
            co_return;
        // Asked again on each round, so a download that failed gets another chance while the
        // learner waits.
        if (ExerciseHost* host = Host())
            host->AudioDownloadAndSave(soundPath);
        Task wait = AudioPlayInRecordingInDelay(LookAgainDelay);
        co_await wait;
        file = CachedFile(soundPath);
    }
    // The reference sound takes over from a card sound of the screen's player.
    if (ExerciseHost* host = Host())
        if (AudioSource* cardPlayer = host->objAudioPlay.Get(); cardPlayer && cardPlayer->IsPlaying()) {
            cardPlayer->Stop();
            if (auto* icons = cardPlayer->GetComponent<ActiveSoundObj>())
                icons->SoundBtnIconChange(false);
        }
    ClipLoad load = LoadClip("file://" + *file);
    ClipResult clip = co_await load;
    AudioSource* player = audSource.Get();
    if (!player)
        co_return;
    if (!clip) {
        Log::Warning("RecordingExercise: the reference sound " + *file + " does not load: " + clip.Error());
        ShowIcon(btn.Get(), playIconSpt);
        co_return;
    }
    const std::shared_ptr<AudioClip>& sound = clip.Value();
    player->SetClip(sound);
    player->SetVolume(1);
    player->Play();
    // The stop icon waits until the sound really plays. During download and loading the play icon
    // stays, matching what a tap does then: start over.
    ShowIcon(btn.Get(), stopIconSpt);
    Task end = audioClipPlayInRecordingComplete(Seconds(sound->LengthSeconds()), btn, audSource);
    co_await end;
}

Task RecordingExercise::audioClipPlayInRecordingComplete(Seconds delay, Handle<Button> btn, Handle<AudioSource> audSource)
{
    // Waits for the sound's length, then checks at short intervals, because playback can end a
    // little later than the timer. The icon would otherwise change while the sound is still heard.
    co_await WaitForSeconds {delay};
    while (audSource && audSource->IsPlaying())
        co_await WaitForSeconds {EndCheckRepeat};
    ShowIcon(btn.Get(), playIconSpt);
}

Task RecordingExercise::AudioPlayInRecordingInDelay(Seconds delay) { co_await WaitForSeconds {delay}; }
