#pragma once

#include <string>

namespace engine {

// Which SDL audio driver the engine's sound devices use: the system's, or the
// dummy one that plays and records silence (CI, tests, machines without sound).
enum class AudioDriver { Default, Dummy };

// Holds SDL's audio subsystem while it lives; SDL counts the holders, so the
// output and the microphone share one. The first holder picks the driver, and
// falls back to the dummy driver when the system's cannot start.
class SdlAudio {
public:
    explicit SdlAudio(AudioDriver driver);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Error() const { return m_error; }
    // Starts SDL's audio again on the dummy driver, when this is its only holder
    // (a machine whose driver starts but has no device). Returns whether it did.
    bool SwitchToDummy();

private:
    bool Init(AudioDriver driver);

    bool m_ready = false;
    std::string m_error;
};

} // namespace engine
