/*
 * Turns a downloaded body into a texture in two steps. Receive decodes it, writes the PNG file if
 * one was asked for and picks where the pixels can be reloaded from; HandOver then logs a failed
 * write, which reaches it through m_stored and m_storeError.
 */
#include "engine/net/TextureDownload.h"

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/store/Files.h"

namespace engine {

Status TextureDownload::Receive(std::string_view body)
{
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    auto decoded = DecodeImage(bytes);
    if (!decoded)
        return Status::Failure("the downloaded picture does not decode: " + decoded.Error());
    m_texture = std::make_shared<engine::Texture>(std::move(decoded).Value());
    if (!m_file.empty()) {
        Status written = Status::Failure("not written");
        if (IsPng(bytes)) {
            written = Files::AtomicWrite(m_file, bytes);
        } else if (auto png = EncodePng(*m_texture)) {
            written = Files::AtomicWrite(m_file, png.Value());
        } else {
            written = Status::Failure(png.Error());
        }
        m_stored = static_cast<bool>(written);
        m_storeError = written.Error();
    }
    // Without a file m_stored stays false too. The bytes are copied because `body` is only a view
    // of storage the caller owns.
    if (m_stored)
        m_texture->SetPixelSource(m_file);
    else
        m_texture->SetPixelSource(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
    return {};
}

void TextureDownload::HandOver()
{
    if (!m_file.empty() && !m_stored)
        Log::Error("Downloaded picture not kept: " + m_storeError);
}

} // namespace engine
