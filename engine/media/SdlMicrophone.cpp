/*
 * Lists SDL's capture devices and opens them as streams that the caller polls. The SdlAudio member
 * keeps SDL's audio subsystem up, so Devices and Open first ask it whether it is ready. An opened
 * stream owns its device id: it starts capture when built, hands over queued samples in Read and
 * closes the device when destroyed.
 */
#include "engine/media/SdlMicrophone.h"

#include <SDL.h>

namespace engine {

namespace {
// An SDL capture device without a callback: the main thread takes what SDL queued.
class SdlCaptureStream final : public CaptureStream {
public:
    explicit SdlCaptureStream(SDL_AudioDeviceID device)
        : m_device(device)
    {
        // SDL opens a device paused; 0 unpauses it, and without this nothing would be queued.
        SDL_PauseAudioDevice(m_device, 0);
    }
    ~SdlCaptureStream() override { SDL_CloseAudioDevice(m_device); }
    SdlCaptureStream(const SdlCaptureStream&) = delete;
    SdlCaptureStream& operator=(const SdlCaptureStream&) = delete;

    void Read(std::vector<float>& samples) override
    {
        // Sizes are in bytes on SDL's side: with 3 samples held and 4096 bytes queued, the vector
        // grows to 1027 floats.
        std::size_t at = samples.size();
        std::size_t count = SDL_GetQueuedAudioSize(m_device) / sizeof(float);
        samples.resize(at + count);
        std::uint32_t got = SDL_DequeueAudio(m_device, samples.data() + at, static_cast<std::uint32_t>(count * sizeof(float)));
        // Cuts the tail when SDL gave less than it announced, so no made-up zeros follow the real
        // samples.
        samples.resize(at + got / sizeof(float));
    }

private:
    SDL_AudioDeviceID m_device;
};
} // namespace

SdlMicrophone::SdlMicrophone(AudioDriver driver)
    : m_audio(driver)
{
}

std::vector<std::string> SdlMicrophone::Devices()
{
    std::vector<std::string> names;
    if (!m_audio.Ready())
        return names;
    // The argument 1 selects capture devices. SDL may answer -1 for an unknown count, which gives
    // an empty list.
    for (int i = 0, n = SDL_GetNumAudioDevices(1); i < n; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1))
            names.emplace_back(name);
    return names;
}

MicrophoneCaps SdlMicrophone::Capabilities(const std::string&) { return {0, 0}; }

Result<std::unique_ptr<CaptureStream>> SdlMicrophone::Open(const std::string& device, int frequency)
{
    using StreamResult = Result<std::unique_ptr<CaptureStream>>;
    std::string label = device.empty() ? "the default microphone" : "microphone \"" + device + "\"";
    if (!m_audio.Ready())
        return StreamResult::Failure(label + ": " + m_audio.Error());
    // Zeroed, so the callback stays null; that puts the device in the queue mode Read depends on.
    SDL_AudioSpec wanted {};
    wanted.freq = frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained {};
    // The last 0 allows no deviation from `wanted`, so SDL converts and the samples arrive as mono
    // floats at `frequency`.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &wanted, &obtained, 0);
    if (id == 0)
        return StreamResult::Failure(label + ": " + SDL_GetError());
    return std::unique_ptr<CaptureStream>(std::make_unique<SdlCaptureStream>(id));
}

} // namespace engine
