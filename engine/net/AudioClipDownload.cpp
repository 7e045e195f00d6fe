/*
 * Decodes the body straight from its bytes under the given clip name; the clip is set only on
 * success, otherwise the decoder's error is passed on.
 */
#include "engine/net/AudioClipDownload.h"

#include "engine/media/AudioCodec.h"

namespace engine {

Status AudioClipDownload::Receive(std::string_view body)
{
    auto decoded = DecodeAudioClip(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), m_name);
    if (!decoded)
        return Status::Failure("the downloaded sound does not decode: " + decoded.Error());
    m_clip = std::move(decoded).Value();
    return {};
}

} // namespace engine
