#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "engine/net/DownloadHandler.h"

namespace engine {

// Decodes a downloaded PNG or JPEG picture into a texture, on the picture worker.
// Given a file, it also keeps the picture there as PNG, atomically and durably,
// on the worker too: a PNG as it came, any other picture encoded as PNG. The
// picture is shown whether or not the write worked; a failed write is logged.
// Either way the texture can let its pixels go once the renderer holds them
// (they come back from the file, or from a copy of the downloaded bytes).
class TextureDownload final : public DownloadHandler {
public:
    TextureDownload() = default;
    explicit TextureDownload(std::string pngFile)
        : m_file(std::move(pngFile))
    {
    }

    Status Receive(std::string_view body) override;
    void HandOver() override;

    // The picture; null until a download succeeded.
    const std::shared_ptr<engine::Texture>& Texture() const { return m_texture; }
    // The file it was to be kept in (empty for none), and whether it was written.
    const std::string& File() const { return m_file; }
    bool Stored() const { return m_stored; }

private:
    std::string m_file;
    std::shared_ptr<engine::Texture> m_texture;
    bool m_stored = false;
    std::string m_storeError;
};

} // namespace engine
