/*
 * Runs a record button that first captures and then plays back, in step with its twin in the other
 * screen layout. isRecordBtn picks the branch: while true a tap starts or ends a capture, and once
 * a recording is saved a tap plays or stops it. The clip goes from the microphone into the
 * object's AudioSource, is cut to the captured length, written to a WAV file, shared with the
 * twin's player and then announced to the scene's RecordingHost. A failure while ending or saving
 * puts both recorders back to recording.
 */
#include "widgets/MicrophoneCapture.h"

#include <algorithm>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioCodec.h"
#include "engine/media/Microphone.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Popups.h"
#include "foundation/ScreenShape.h"
#include "foundation/WendroMessage.h"
#include "widgets/ButtonIcon.h"
#include "widgets/RecordingHost.h"
#include "widgets/SpriteLibrary.h"

using namespace engine;

namespace {
// The default microphone.
constexpr std::string_view DefaultDevice;

bool EndsWithWav(std::string_view name)
{
    constexpr std::string_view Wav = ".wav";
    // Without this check a name shorter than four characters would put the start of the comparison
    // before its first character.
    if (name.size() < Wav.size())
        return false;
    // Only the name's capitals A to Z are folded, so "take.WAV" matches too.
    return std::equal(Wav.begin(), Wav.end(), name.end() - static_cast<std::ptrdiff_t>(Wav.size()),
        [](char wav, char c) { return wav == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c); });
}

// The first `frames` frames of a capture clip as a clip of their own, under its name.
ClipResult Trimmed(const AudioClip& capture, int frames)
{
    // A span's first() must not be asked for more values than it holds, so a position past the end
    // becomes an error here.
    if (frames > capture.LengthSamples())
        return ClipResult::Failure("the write position " + std::to_string(frames) + " lies past the end of the clip \"" + capture.name + "\"");
    // Samples are interleaved, so frames are multiplied by channels: 100 frames of a stereo clip
    // are 200 values. A negative position counts as 0.
    const auto values = capture.Samples().first(static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(capture.Channels()));
    return AudioClip::FromSamples(capture.name, capture.Channels(), capture.Frequency(), std::vector<float>(values.begin(), values.end()));
}
} // namespace

void MicrophoneCapture::Start()
{
    sceneName = Engine::Current().Scenes().ActiveSceneName();
    // The lesson screen or the review screen, whichever this scene is.
    lessonLearningUIObj = nullptr;
    // RecordingHost is an interface, so the owner is reached by a cast across to Component; a host
    // that is no component would make this reference cast throw.
    if (Scene* scene = Owner().GetScene())
        if (auto* host = scene->FindComponent<RecordingHost>())
            lessonLearningUIObj = &dynamic_cast<Component&>(*host).Owner();
    const MicrophoneCaps caps = Microphone::Current().GetDeviceCaps(DefaultDevice);
    minFreq = caps.minFrequency;
    maxFreq = caps.maxFrequency;
    // Both limits at 0 mean that the device names no range, so AnyRateFrequency is requested in
    // place of 0.
    if (minFreq == 0 && maxFreq == 0)
        maxFreq = AnyRateFrequency;
    goAudioSource = GetComponent<AudioSource>();
}

// The fallback serves calls that come before Start has filled goAudioSource, as one through the
// twin may.
AudioSource* MicrophoneCapture::Player() const
{
    if (AudioSource* player = goAudioSource.Get())
        return player;
    return GetComponent<AudioSource>();
}

// The twin is the button of the layout not in use: the portrait one on a wide screen, else the
// landscape one.
Button* MicrophoneCapture::TwinButton() const { return ScreenShape::IsWide() ? recordingBtnP.Get() : recordingBtnL.Get(); }

MicrophoneCapture* MicrophoneCapture::Twin() const
{
    Button* button = TwinButton();
    if (!button) {
        Log::Warning("MicrophoneCapture on " + Owner().Path() + ": no twin record button");
        return nullptr;
    }
    auto* twin = button->GetComponent<MicrophoneCapture>();
    if (!twin)
        Log::Warning("MicrophoneCapture on " + Owner().Path() + ": the twin button " + button->Owner().Path() + " has no recorder; skipped");
    return twin;
}

// Looked up again at each call through the handle, so it is null before Start, in a scene without
// a host and once the screen is gone.
RecordingHost* MicrophoneCapture::Host() const
{
    SceneObject* object = lessonLearningUIObj.Get();
    return object ? object->GetComponent<RecordingHost>() : nullptr;
}

void MicrophoneCapture::ShowOnBoth(const std::shared_ptr<Sprite>& icon) const
{
    ButtonIcon::Show(OwnButton(), icon);
    if (Button* twin = TwinButton(); twin && twin != OwnButton())
        ButtonIcon::Show(twin, icon);
}

// Drops the recording without saving: a running capture is ended directly and not through
// EndRecording, so no file is written and the host is not told.
void MicrophoneCapture::Reset()
{
    if (AudioSource* player = Player())
        player->SetClip(nullptr);
    isRecordBtn = true;
    ButtonIcon::Show(recordingBtnL.Get(), microphoneIconSpt);
    ButtonIcon::Show(recordingBtnP.Get(), microphoneIconSpt);
    Microphone& microphone = Microphone::Current();
    if (microphone.IsRecording(DefaultDevice))
        microphone.End(DefaultDevice);
    if (MicrophoneCapture* twin = Twin())
        twin->isRecordBtn = true;
}

// One tap handler for three cases: play or stop a saved recording, end a running capture, or start
// a new one.
void MicrophoneCapture::RecordOrPlay()
{
    if (!isRecordBtn)
        Playback();
    else if (Microphone::Current().IsRecording(DefaultDevice)) {
        if (AudioSource* player = Player())
            EndRecording(*player, DefaultDevice);
    } else
        Capture();
}

// Unlike RecordOrPlay, this leaves a running capture alone, so a repeated start does not cut it
// off.
void MicrophoneCapture::RecordingStart()
{
    if (!isRecordBtn)
        Playback();
    else if (!Microphone::Current().IsRecording(DefaultDevice))
        Capture();
}

// Does nothing once a recording is saved, so an end that follows a start which began playback does
// not stop the sound.
void MicrophoneCapture::RecordingEnd()
{
    if (isRecordBtn && Microphone::Current().IsRecording(DefaultDevice))
        if (AudioSource* player = Player())
            EndRecording(*player, DefaultDevice);
}

void MicrophoneCapture::TryAgainBtn()
{
    AudioSource* player = Player();
    if (player && player->IsPlaying())
        player->Stop();
    // A call left pending could fire after the next recording is saved, when isRecordBtn is false
    // again and no longer turns it away.
    CancelInvoke(PlayCompleteCall);
    isRecordBtn = true;
    Reset();
}

void MicrophoneCapture::Capture()
{
    // The player is checked before the device is opened, because EndRecording later takes the clip
    // back from it.
    AudioSource* player = Player();
    if (!player) {
        Log::Warning("MicrophoneCapture on " + Owner().Path() + ": no audio player to record into");
        return;
    }
    // A looping clip: past 15 seconds the capture writes again from the clip's start.
    auto clip = Microphone::Current().Start(DefaultDevice, CaptureLoop::Yes, RecordingSeconds, maxFreq);
    if (!clip) {
        Log::Warning("MicrophoneCapture on " + Owner().Path() + ": the microphone did not start: " + clip.Error());
        // The learner is told at the tap (a press and its tap tell once); the next tap opens the device again.
        if (auto top = Popups::Top(); !top || top->message != WendroMessage::MESSAGE_NO_MICROPHONE)
            Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_NO_MICROPHONE), {{"OK", {}}});
        return;
    }
    // The player holds the clip while the microphone is still filling it. isRecordBtn stays true,
    // so the next tap leads to EndRecording.
    player->SetClip(std::move(clip).Value());
    ButtonIcon::Show(OwnButton(), recordingIconSpt);
}

void MicrophoneCapture::EndRecording(AudioSource& audS, std::string_view deviceName)
{
    Log::Debug("try");
    Microphone& microphone = Microphone::Current();
    // The position must be read before End, while the capture is still running. It is the number
    // of frames to keep: 3 seconds at 44100 Hz give 132300.
    const int pos = microphone.GetPosition(deviceName);
    const std::shared_ptr<AudioClip> capture = audS.Clip();
    if (!capture) {
        RecordingFailed(deviceName, "no clip to end the recording of");
        return;
    }
    auto trimmed = Trimmed(*capture, pos);
    if (!trimmed) {
        RecordingFailed(deviceName, trimmed.Error());
        return;
    }
    audS.SetClip(std::move(trimmed).Value());
    microphone.End(deviceName);
    RecordAudioSave();
}

// The order matters: the file is written first, then both recorders switch to playback, and the
// host is told last, when file, icons and flags agree.
void MicrophoneCapture::RecordAudioSave()
{
    AudioSource* player = Player();
    std::shared_ptr<AudioClip> clip = player ? player->Clip() : nullptr;
    if (!clip) {
        RecordingFailed(DefaultDevice, "no recording to save");
        return;
    }
    // The host uploads the file: one that is missing or old must not be reported as the recording.
    if (Status written = WriteWav(RecordingFilePath(RecordFileName), *clip); !written) {
        RecordingFailed(DefaultDevice, written.Error());
        return;
    }
    isRecordBtn = false;
    ShowOnBoth(playIconSpt);
    // The twin's player gets the same clip object, so the recording can still be played after the
    // screen turns to the other layout.
    if (MicrophoneCapture* twin = Twin()) {
        if (AudioSource* twinPlayer = twin->Player())
            twinPlayer->SetClip(clip);
        twin->isRecordBtn = false;
    }
    if (RecordingHost* host = Host())
        host->RecordingComplete();
    else
        Log::Warning("MicrophoneCapture on " + Owner().Path() + ": no screen in \"" + sceneName + "\" to tell that the recording is complete");
}

// Common way out for failures of ending and saving. After EndRecording has ended the device, a
// failed save calls End a second time, so End has to accept that.
void MicrophoneCapture::RecordingFailed(std::string_view deviceName, const std::string& error)
{
    Log::Debug("catch exception :" + error);
    Microphone::Current().End(deviceName);
    isRecordBtn = true;
    ShowOnBoth(microphoneIconSpt);
    if (MicrophoneCapture* twin = Twin())
        twin->isRecordBtn = true;
}

void MicrophoneCapture::Playback()
{
    AudioSource* player = Player();
    if (!player)
        return;
    if (player->IsPlaying()) {
        player->Stop();
        ShowOnBoth(playIconSpt);
        return;
    }
    player->Play();
    // The icon goes back by a timer set to the clip's length, since nothing here listens for the
    // end of playback.
    Invoke(std::string(PlayCompleteCall), Seconds(player->LengthSeconds()), Bind(this, &MicrophoneCapture::audioClipPlayComplete));
    ShowOnBoth(stopIconSpt);
}

void MicrophoneCapture::audioClipPlayComplete()
{
    if (isRecordBtn)
        return; // reset meanwhile
    AudioSource* player = Player();
    // A call left from a playback that was stopped and restarted comes too early: a 10 second clip
    // restarted at second 6 still plays at second 10. It then looks again every half second.
    if (player && player->IsPlaying()) {
        Invoke(std::string(PlayCompleteCall), Seconds(0.5), Bind(this, &MicrophoneCapture::audioClipPlayComplete));
        return;
    }
    ShowOnBoth(playIconSpt);
}

// "take" becomes "take.wav", while "take.WAV" stays as it is. The name must be relative, because
// joining an absolute path would discard the data folder.
std::filesystem::path MicrophoneCapture::RecordingFilePath(std::string_view name)
{
    std::string file(name);
    if (!EndsWithWav(name))
        file += ".wav";
    return DataFolder::Path() / file;
}

// Both recorders get the two buttons in the same order, which lets each find its twin by screen
// shape. An existing AudioSource is kept, but a recorder is added at every call, so call this once
// per pair.
void MicrophoneCapture::AddToPair(Button& landscape, Button& portrait)
{
    for (Button* button : {&landscape, &portrait}) {
        SceneObject& object = button->Owner();
        if (!object.GetComponent<AudioSource>())
            object.AddComponent<AudioSource>();
        auto& recorder = object.AddComponent<MicrophoneCapture>();
        recorder.microphoneIconSpt = SpriteLibrary::Get("icon_mic");
        recorder.playIconSpt = SpriteLibrary::Get("icon_play");
        recorder.recordingIconSpt = SpriteLibrary::Get("icon_recording");
        recorder.stopIconSpt = SpriteLibrary::Get("icon_stop");
        recorder.recordingBtnL = &landscape;
        recorder.recordingBtnP = &portrait;
        ButtonIcon::Show(button, recorder.microphoneIconSpt);
    }
}

// Points a clone's handles at the cloned objects; otherwise its recorder would change the icons of
// the buttons it was copied from. The sprites need no remapping, as they are shared.
void MicrophoneCapture::RemapReferences(const CloneMap& map)
{
    goAudioSource = map.Remap(goAudioSource);
    recordingBtnL = map.Remap(recordingBtnL);
    recordingBtnP = map.Remap(recordingBtnP);
    lessonLearningUIObj = map.Remap(lessonLearningUIObj);
}
