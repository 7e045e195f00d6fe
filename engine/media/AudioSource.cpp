/*
 * Keeps playback as a state plus a start time, and derives position and end from the clock instead
 * of counting samples. Playing a clip or one-shot registers the source with the output, which then
 * pulls voices through CollectVoices. The output drops a source that adds no voice, so every start
 * registers again.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/AudioOutput.h"

namespace engine {

namespace {
// NaN is handled first because std::clamp would let it through into the mix.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
} // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other)
    , m_clip(other.m_clip)
    , m_volume(other.m_volume)
{
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    m_state = State::Stopped;
    m_clip = std::move(clip);
}

void AudioSource::Play()
{
    if (!m_clip)
        return;
    double now = Time::SecondsSinceStart();
    // Resuming shifts the start back by the held position: paused at 2.5 s and resumed at 20, the
    // clip counts as started at 17.5. Play on a clip already playing restarts it.
    m_startedAtSeconds = m_state == State::Paused ? now - m_pausedAtSeconds : now;
    m_state = State::Playing;
    RegisterWithOutput();
}

void AudioSource::Stop()
{
    m_state = State::Stopped;
    m_oneShots.clear();
}

void AudioSource::Pause()
{
    // A clip that has run out still has state Playing, so the clock is asked; pausing it then does
    // nothing.
    if (!IsPlaying())
        return;
    m_pausedAtSeconds = Time::SecondsSinceStart() - m_startedAtSeconds;
    m_state = State::Paused;
}

bool AudioSource::IsPlaying() const { return PlaysAt(Time::SecondsSinceStart()); }

bool AudioSource::PlaysAt(double seconds) const
{
    return m_state == State::Playing && m_clip && seconds - m_startedAtSeconds < m_clip->LengthSeconds();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip)
        return;
    m_oneShots.push_back({std::move(clip), Time::SecondsSinceStart(), ClampVolume(volumeScale)});
    RegisterWithOutput();
}

double AudioSource::TimeSeconds() const
{
    if (m_state == State::Paused)
        return m_pausedAtSeconds;
    return IsPlaying() ? Time::SecondsSinceStart() - m_startedAtSeconds : 0.0;
}

void AudioSource::SetVolume(float volume) { m_volume = ClampVolume(volume); }

void AudioSource::CollectVoices(double sinceSeconds, std::vector<AudioVoice>& voices)
{
    // Tested at the start of the stretch, so a clip that ended within it still delivers its tail.
    if (PlaysAt(sinceSeconds))
        voices.push_back({m_clip, m_startedAtSeconds, m_volume});
    std::erase_if(m_oneShots, [&](const AudioVoice& v) { return sinceSeconds - v.startedAtSeconds >= v.clip->LengthSeconds(); });
    // The source's volume is applied here, so SetVolume also affects one-shots already sounding.
    for (const AudioVoice& shot : m_oneShots)
        voices.push_back({shot.clip, shot.startedAtSeconds, shot.volume * m_volume});
}

void AudioSource::RegisterWithOutput()
{
    if (auto* output = Engine::Current().FindService<AudioOutput>())
        output->Register(*this);
}

} // namespace engine
