#include "players/lesson/LessonSounds.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ClipLoader.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "exercises/ExerciseHost.h"
#include "foundation/UserMediaCache.h"
#include "players/PlayerClient.h"
#include "widgets/ActiveSoundObj.h"

using namespace engine;

std::optional<std::string> LessonSounds::SoundFileOf(std::string_view soundPath)
{
    try {
        return UserMediaCache::PathFor(soundPath);
    } catch (const std::invalid_argument&) {
        return std::nullopt; // not an address
    }
}

AudioSource* LessonSounds::Player() const
{
    const ExerciseHost* host = GetComponent<ExerciseHost>();
    return host ? host->objAudioPlay.Get() : nullptr;
}

bool LessonSounds::IsAudioFileAlreadyDownload(std::string_view soundPath) const
{
    const std::optional<std::string> file = SoundFileOf(soundPath);
    return file && Files::IsRegularFile(*file);
}

void LessonSounds::DownloadSound(const std::string& soundPath)
{
    if (!SoundFileOf(soundPath) || IsAudioFileAlreadyDownload(soundPath))
        return;
    if (PlayerClient* client = GetComponent<PlayerClient>())
        client->AudioDownloadAndSave(soundPath);
}

void LessonSounds::StopIfPlaying()
{
    if (AudioSource* player = Player(); player && player->IsPlaying())
        player->Stop();
}

void LessonSounds::SoundIcons(bool playing)
{
    if (AudioSource* player = Player())
        if (auto* icons = player->GetComponent<ActiveSoundObj>())
            icons->SoundBtnIconChange(playing);
}

int LessonSounds::StartPlayback(std::shared_ptr<AudioClip> clip, float volume, Handle<Button> btnL, Handle<Button> btnP)
{
    AudioSource* player = Player();
    player->SetClip(std::move(clip));
    player->SetVolume(volume);
    player->Play();
    if (auto* icons = player->GetComponent<ActiveSoundObj>()) {
        icons->currentPlayAudioBtnL = btnL;
        icons->currentPlayAudioBtnP = btnP;
        icons->SoundBtnIconChange(true);
    }
    return ++m_playId;
}

// -- The queue ----------------------------------------------------------------------

void LessonSounds::EmptyQueue()
{
    autoPlaySoundObjList.clear();
    ++m_queueGeneration;
}

void LessonSounds::QueueFrameSound(const std::string& soundPath) { autoPlaySoundObjList.push_back({soundPath, nullptr, nullptr}); }

void LessonSounds::RegisterInQueue(const std::string& soundPath, Button& button, ScreenLayout copy)
{
    const bool landscapeCopy = copy == ScreenLayout::Landscape;
    for (AutoPlaySoundObj& entry : autoPlaySoundObjList)
        if (entry.sound_url == soundPath) {
            (landscapeCopy ? entry.sound_btnL : entry.sound_btnP) = &button;
            return;
        }
    AutoPlaySoundObj entry {soundPath, nullptr, nullptr};
    (landscapeCopy ? entry.sound_btnL : entry.sound_btnP) = &button;
    autoPlaySoundObjList.push_back(std::move(entry));
}

void LessonSounds::LessonAudioPlayAutomatically()
{
    if (autoPlaySoundObjList.empty())
        return;
    const AutoPlaySoundObj& head = autoPlaySoundObjList.front();
    StartTask(PlayFrameAudioAfterDelay(head.sound_url, head.sound_btnL, head.sound_btnP, FirstSoundDelay, m_queueGeneration));
}

Task LessonSounds::PlayFrameAudioAfterDelay(std::string soundurl, Handle<Button> btnL, Handle<Button> btnP, Seconds delay, int queueGeneration)
{
    co_await WaitForSeconds {delay};
    // A sound still on its way plays as soon as its file is there.
    while (!IsAudioFileAlreadyDownload(soundurl))
        co_await WaitForSeconds {LookAgainDelay};
    PlaySoundFromURLAutomaticallyWhenLoad(soundurl, btnL, btnP, queueGeneration);
}

void LessonSounds::PlaySoundFromURLAutomaticallyWhenLoad(const std::string& soundPath, Handle<Button> btnL, Handle<Button> btnP, int queueGeneration)
{
    AudioSource* player = Player();
    if (player && player->IsPlaying() && soundPath == previousSoundPath) {
        // The sound plays already (a tap started it): it plays on, and its end
        // moves this queue on.
        const double left = std::max(0.0, player->LengthSeconds() - player->TimeSeconds());
        StartTask(audioClipPlayComplete(Seconds(left), m_playId, queueGeneration));
    } else {
        StartTask(audioClipPlayAutomatically(soundPath, btnL, btnP, queueGeneration));
    }
    previousSoundPath = soundPath;
}

Task LessonSounds::audioClipPlayAutomatically(std::string soundPath, Handle<Button> btnL, Handle<Button> btnP, int queueGeneration)
{
    const std::optional<std::string> file = SoundFileOf(soundPath);
    if (!file || !Files::IsRegularFile(*file)) {
        DownloadSound(soundPath);
        co_return;
    }
    const ClipLoad load = StopAndLoad(*file); // named, as awaiters holding state must be
    ClipResult loaded = co_await load;
    if (!Loaded(loaded)) {
        NextInQueue(queueGeneration); // a clip that does not load counts as ended: the queue goes on
        co_return;
    }
    if (!Player())
        co_return;
    const double length = loaded.Value()->LengthSeconds();
    const int playId = StartPlayback(std::move(loaded.Value()), 1.0f, btnL, btnP);
    StartTask(audioClipPlayComplete(Seconds(length), playId, queueGeneration));
}

Task LessonSounds::audioClipPlayComplete(Seconds delay, int playId, int queueGeneration)
{
    co_await WaitForSeconds {delay};
    // One end test per sound: it looks again while the sound plays, and gives up
    // to the end test of a sound started after it.
    while (playId == m_playId && Player() && Player()->IsPlaying())
        co_await WaitForSeconds {EndTestRepeat};
    if (playId != m_playId)
        co_return;
    SoundIcons(false);
    NextInQueue(queueGeneration);
}

void LessonSounds::NextInQueue(int queueGeneration)
{
    // Only the queue the sound was started from, while it holds a next sound.
    if (queueGeneration != m_queueGeneration || autoPlaySoundObjList.size() <= 1)
        return;
    autoPlaySoundObjList.erase(autoPlaySoundObjList.begin());
    const AutoPlaySoundObj& head = autoPlaySoundObjList.front();
    StartTask(PlayFrameAudioAfterDelay(head.sound_url, head.sound_btnL, head.sound_btnP, NextSoundDelay, queueGeneration));
}

// -- A tap --------------------------------------------------------------------------

void LessonSounds::PlaySoundFromURLUpdated(const std::string& soundPath, Handle<Button> btn)
{
    EmptyQueue(); // tapping ends the sequence that plays by itself
    if (m_tapRetry) {
        StopTask(m_tapRetry); // a new tap replaces the one that waits for its sound
        m_tapRetry = {};
    }
    AudioSource* player = Player();
    if (player && player->IsPlaying() && soundPath == previousSoundPath) {
        player->SetClip(nullptr); // a second tap on the sound that plays stops it
        SoundIcons(false);
    } else {
        StartTask(audioClipPlayUpdated(soundPath, btn));
    }
    previousSoundPath = soundPath;
}

Task LessonSounds::audioClipPlayUpdated(std::string soundPath, Handle<Button> btn)
{
    const std::optional<std::string> file = SoundFileOf(soundPath);
    if (!file)
        co_return; // no address to play, nothing to wait for
    if (!Files::IsRegularFile(*file)) {
        DownloadSound(soundPath);
        m_tapRetry = StartTask(PlaySoundAfterDelay(soundPath, btn, LookAgainDelay));
        co_return;
    }
    const ClipLoad load = StopAndLoad(*file); // named, as awaiters holding state must be
    ClipResult loaded = co_await load;
    if (!Loaded(loaded))
        co_return;
    AudioSource* player = Player();
    if (!player)
        co_return;
    const double length = loaded.Value()->LengthSeconds();
    const int playId = StartPlayback(std::move(loaded.Value()), player->Volume(), btn, nullptr);
    StartTask(audioClipPlayComplete(Seconds(length), playId, m_queueGeneration));
}

ClipLoad LessonSounds::StopAndLoad(const std::string& file)
{
    if (AudioSource* player = Player(); player && player->IsPlaying()) {
        player->Stop();
        SoundIcons(false);
    }
    return LoadClip("file://" + file);
}

bool LessonSounds::Loaded(const ClipResult& loaded)
{
    if (loaded && loaded.Value())
        return true;
    Log::Debug(loaded ? std::string("no clip") : loaded.Error());
    SoundIcons(false);
    return false;
}

Task LessonSounds::PlaySoundAfterDelay(std::string soundPath, Handle<Button> btn, Seconds delay)
{
    co_await WaitForSeconds {delay};
    m_tapRetry = {};
    // The sound it waited for plays already: the wait is over, not a second tap.
    if (AudioSource* player = Player(); player && player->IsPlaying() && soundPath == previousSoundPath)
        co_return;
    PlaySoundFromURLUpdated(soundPath, btn);
}
