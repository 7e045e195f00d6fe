#pragma once

#include "engine/media/MicrophoneBackend.h"
#include "engine/media/SdlAudio.h"

namespace engine {

// Microphones through SDL capture devices. SDL converts any rate the device
// delivers to the rate asked for, so every device reports 0/0 (any rate).
class SdlMicrophone final : public MicrophoneBackend {
public:
    explicit SdlMicrophone(AudioDriver driver);

    std::vector<std::string> Devices() override;
    MicrophoneCaps Capabilities(const std::string& device) override;
    Result<std::unique_ptr<CaptureStream>> Open(const std::string& device, int frequency) override;

private:
    SdlAudio m_audio;
};

} // namespace engine
