#include "engine/media/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"

namespace engine {

namespace {
constexpr int Channels = 2;
constexpr std::uint32_t BytesPerFrame = Channels * sizeof(float);
// The device plays what was mixed this far behind the engine clock; a frame
// that comes late eats into it before the device runs dry.
constexpr std::uint32_t TargetDelayFrames = AudioOutput::FrameRate / 15;
constexpr std::uint32_t LowWaterFrames = AudioOutput::FrameRate / 40;
// More than this queued means game time ran ahead of the device (a manual clock).
constexpr std::uint32_t HighWaterFrames = AudioOutput::FrameRate / 2;
} // namespace

AudioOutput::AudioOutput(AudioDriver driver)
    : m_audio(driver)
{
    if (!m_audio.Ready()) {
        Log::Warning(m_audio.Error() + "; sounds play silently");
        return;
    }
    if (!Open() && m_audio.SwitchToDummy()) {
        Log::Warning("no sound device could be opened; sound goes to the dummy driver");
        Open();
    }
    if (!HasDevice())
        Log::Warning(std::string("no sound device (") + SDL_GetError() + "); sounds play silently");
}

AudioOutput::~AudioOutput()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
}

bool AudioOutput::Open()
{
    SDL_AudioSpec wanted {};
    wanted.freq = FrameRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Channels;
    wanted.samples = 1024;
    // No callback: the main thread queues mixed frames; SDL converts to the device's format.
    SDL_AudioSpec obtained {};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device != 0)
        SDL_PauseAudioDevice(m_device, 0);
    return m_device != 0;
}

void AudioOutput::Register(AudioSource& source)
{
    if (std::none_of(m_sources.begin(), m_sources.end(), [&](const Handle<AudioSource>& h) { return h.Get() == &source; }))
        m_sources.emplace_back(source);
}

void AudioOutput::PreUpdate()
{
    const auto now = static_cast<std::int64_t>(std::llround(Time::SecondsSinceStart() * FrameRate));
    const std::int64_t from = m_mixedUntilFrame < 0 ? now : m_mixedUntilFrame;
    m_mixedUntilFrame = now;
    const std::int64_t frames = now - from;
    if (frames <= 0)
        return;

    m_voices.clear();
    const double fromSeconds = static_cast<double>(from) / FrameRate;
    std::erase_if(m_sources, [&](const Handle<AudioSource>& handle) {
        AudioSource* source = handle.Get();
        if (!source)
            return true;
        std::size_t before = m_voices.size();
        source->CollectVoices(fromSeconds, m_voices);
        return m_voices.size() == before;
    });
    if (m_voices.empty() || m_device == 0)
        return;

    std::uint32_t queued = SDL_GetQueuedAudioSize(m_device) / BytesPerFrame;
    if (queued > HighWaterFrames) {
        SDL_ClearQueuedAudio(m_device);
        queued = 0;
    }
    // After the device ran dry, silence first restores the delay.
    const std::size_t padding = queued < LowWaterFrames ? TargetDelayFrames - queued : 0;
    m_buffer.assign((padding + static_cast<std::size_t>(frames)) * Channels, 0.0f);
    MixVoices(m_voices, fromSeconds, FrameRate, std::span(m_buffer).subspan(padding * Channels));
    if (SDL_QueueAudio(m_device, m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size() * sizeof(float))) == 0)
        m_queuedFrames += frames;
}

} // namespace engine
