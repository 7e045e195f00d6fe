#pragma once

#include <functional>

#include "engine/media/MicrophoneBackend.h"

namespace engine {

// A scripted microphone for tests: it lists the given devices with the given
// capabilities and feeds a signal on the engine clock, so that after t seconds
// of game time since Start a recording at f Hz holds exactly floor(t × f)
// frames: sample k is signal(k / f).
class FakeMicrophone final : public MicrophoneBackend {
public:
    using Signal = std::function<float(double seconds)>;

    FakeMicrophone(std::vector<std::string> devices, MicrophoneCaps caps, Signal signal);

    std::vector<std::string> Devices() override { return m_devices; }
    MicrophoneCaps Capabilities(const std::string&) override { return m_caps; }
    Result<std::unique_ptr<CaptureStream>> Open(const std::string& device, int frequency) override;

private:
    std::vector<std::string> m_devices;
    MicrophoneCaps m_caps;
    Signal m_signal;
};

} // namespace engine
