#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"
#include "engine/media/MicrophoneBackend.h"

namespace engine {

// Whether a recording goes on from the clip's start once the clip is full.
enum class CaptureLoop { No, Yes };

// Records microphones into clips. Start gives a mono clip of the asked length
// that fills as frames arrive (the service collects them at the start of every
// frame); a looping recording writes over the clip from its start again, so the
// clip always holds the latest stretch. Devices are named as Devices() lists
// them; the empty name is the default microphone, and a recording is addressed
// by the name it was started with.
class Microphone final : public EngineService {
public:
    explicit Microphone(std::unique_ptr<MicrophoneBackend> backend);
    ~Microphone() override;

    // The engine's microphone service, added on SDL capture when the engine has none.
    static Microphone& Current();

    std::vector<std::string> Devices() const;
    MicrophoneCaps GetDeviceCaps(std::string_view device) const;
    // Starts recording `device` into a new clip of lengthSeconds × frequency frames;
    // a recording already running on that name ends first.
    ClipResult Start(std::string_view device, CaptureLoop loop, int lengthSeconds, int frequency);
    // The frame of the clip that the next sample goes to; 0 when not recording.
    int GetPosition(std::string_view device) const;
    bool IsRecording(std::string_view device) const;
    // Ends the recording; its clip keeps what was captured.
    void End(std::string_view device);

    void PreUpdate() override;

private:
    struct Recording;
    const Recording* Find(std::string_view device) const;
    void Capture(Recording& recording);

    std::unique_ptr<MicrophoneBackend> m_backend;
    std::vector<std::unique_ptr<Recording>> m_recordings;
    std::vector<float> m_scratch;
};

} // namespace engine
