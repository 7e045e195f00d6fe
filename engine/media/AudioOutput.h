#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Handle.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/SdlAudio.h"

namespace engine {

class AudioSource;

// The sound card: mixes every playing AudioSource and queues the result on an SDL
// audio device, all on the main thread. Each frame it mixes the stretch of game
// time the last frame covered, so what is heard follows the engine clock, a short
// fixed delay behind it. Without a usable device (none on the machine, or SDL
// audio failing) it keeps mixing nothing and the players still keep time.
class AudioOutput final : public EngineService {
public:
    static constexpr int FrameRate = 48000;

    explicit AudioOutput(AudioDriver driver = AudioDriver::Default);
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const { return m_device != 0; }
    // Called by a player that starts a sound; it is mixed until it falls silent.
    void Register(AudioSource& source);
    // Frames mixed and queued since the device opened.
    std::int64_t QueuedFrames() const { return m_queuedFrames; }

    void PreUpdate() override;

private:
    bool Open();

    SdlAudio m_audio;
    std::uint32_t m_device = 0;
    std::vector<Handle<AudioSource>> m_sources;
    std::vector<AudioVoice> m_voices;
    std::vector<float> m_buffer;
    std::int64_t m_mixedUntilFrame = -1; // game time in output frames, -1 before the first frame
    std::int64_t m_queuedFrames = 0;
};

} // namespace engine
