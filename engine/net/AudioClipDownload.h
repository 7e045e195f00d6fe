#pragma once

#include <memory>
#include <string>

#include "engine/media/AudioClip.h"
#include "engine/net/DownloadHandler.h"

namespace engine {

// Decodes a downloaded sound (WAV, OGG, FLAC or MP3, the format read from the
// content) into a clip when the answer arrives, on the main thread: meant for
// short sounds. A long one is better downloaded as bytes and decoded on the
// clip loader's worker with `co_await DecodeClip(bytes, name)`.
class AudioClipDownload final : public DownloadHandler {
public:
    explicit AudioClipDownload(std::string clipName)
        : m_name(std::move(clipName))
    {
    }

    Status Receive(std::string_view body) override;
    // The clip; null until a download succeeded.
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }

private:
    std::string m_name;
    std::shared_ptr<AudioClip> m_clip;
};

} // namespace engine
