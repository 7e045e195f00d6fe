#pragma once

#include <memory>
#include <string>

#include "engine/media/AudioClip.h"
#include "engine/net/DownloadHandler.h"

namespace engine {

// Decodes a downloaded sound (WAV, OGG, FLAC or MP3, the format read from the
// content) into a clip, on the clip loader's worker as sound files are.
class AudioClipDownload final : public DownloadHandler {
public:
    explicit AudioClipDownload(std::string clipName)
        : m_name(std::move(clipName))
    {
    }

    Status Receive(std::string_view body) override;
    Worker RunsOn() const override { return Worker::Sounds; }
    // The clip; null until a download succeeded.
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }

private:
    std::string m_name;
    std::shared_ptr<AudioClip> m_clip;
};

} // namespace engine
