#include "engine/net/TextureDownload.h"

#include "engine/media/ImageCodec.h"

namespace engine {

Status TextureDownload::Receive(std::string_view body)
{
    auto decoded = DecodeImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    if (!decoded)
        return Status::Failure("the downloaded picture does not decode: " + decoded.Error());
    m_texture = std::make_shared<engine::Texture>(std::move(decoded).Value());
    return {};
}

} // namespace engine
