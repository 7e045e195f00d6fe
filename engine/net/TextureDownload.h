#pragma once

#include <memory>

#include "engine/media/Texture.h"
#include "engine/net/DownloadHandler.h"

namespace engine {

// Decodes a downloaded PNG or JPEG picture into a texture.
class TextureDownload final : public DownloadHandler {
public:
    Status Receive(std::string_view body) override;
    // The picture; null until a download succeeded.
    const std::shared_ptr<engine::Texture>& Texture() const { return m_texture; }

private:
    std::shared_ptr<engine::Texture> m_texture;
};

} // namespace engine
