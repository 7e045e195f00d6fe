#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/media/Texture.h"

namespace engine {

// Decodes a PNG or JPEG picture (the format is read from the content) into RGBA.
// A picture wider or higher than 16384 pixels, or of more than 40 million pixels,
// is refused before any memory is taken for it.
Result<Texture> DecodeImage(std::span<const std::uint8_t> bytes);
// Whether the bytes start as a PNG file does (its 8-byte signature).
bool IsPng(std::span<const std::uint8_t> bytes);
// Encodes a texture as PNG.
Result<std::vector<std::uint8_t>> EncodePng(const Texture& texture);
// Encodes RGBA rows `stride` bytes apart (at least width * 4), as they lie in
// a surface, as PNG.
Result<std::vector<std::uint8_t>> EncodePng(std::span<const std::uint8_t> rgba, int width, int height, int stride);

} // namespace engine
