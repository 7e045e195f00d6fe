/*
 * Turns image files in memory into four-channel textures and pixels back into PNG bytes, using the
 * stb libraries. Decoding passes a series of size checks before any pixels are unpacked, and both
 * directions report problems as a failed Result with a text. The texture form of the encoder hands
 * its pixels to the general one, which accepts rows with padding between them.
 */
#include "engine/media/ImageCodec.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {
constexpr int MaxImageSide = 16384;
// Applies on top of the side limit: 8000x6000 has acceptable sides but 48 million pixels, so it is
// refused. At four bytes a pixel the limit means 160 MB.
constexpr long long MaxImagePixels = 40'000'000;
} // namespace

Result<Texture> DecodeImage(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return Result<Texture>::Failure("image decode: no data");
    // stb takes the size as an int, so a larger one would not survive the casts below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Result<Texture>::Failure("image decode: data too large");
    int width = 0, height = 0, channels = 0;
    // The header is read first: a few bytes can claim a picture of gigabytes.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return Result<Texture>::Failure(std::string("image decode: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown format"));
    if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide || static_cast<long long>(width) * height > MaxImagePixels)
        return Result<Texture>::Failure("image decode: " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
    // The final 4 makes stb deliver four channels whatever the file holds; `channels` still
    // receives the file's own count, so the copy below must not use it.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
        return Result<Texture>::Failure(std::string("image decode: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown format"));
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return Texture(width, height, std::move(rgba));
}

bool IsPng(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first because std::equal reads eight bytes from the input.
    return bytes.size() >= sizeof Signature && std::equal(std::begin(Signature), std::end(Signature), bytes.begin());
}

Result<std::vector<std::uint8_t>> EncodePng(const Texture& texture)
{
    if (texture.Empty())
        return Result<std::vector<std::uint8_t>>::Failure("PNG encode: empty texture");
    return EncodePng(texture.Pixels(), texture.Width(), texture.Height(), texture.Width() * 4);
}

Result<std::vector<std::uint8_t>> EncodePng(std::span<const std::uint8_t> rgba, int width, int height, int stride)
{
    // The last row needs no padding: width 2, height 3 and stride 12 need 12 * 2 + 8 = 32 bytes,
    // not 36.
    if (width <= 0 || height <= 0 || stride < width * 4
        || rgba.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1) + static_cast<std::size_t>(width) * 4)
        return Result<std::vector<std::uint8_t>>::Failure("PNG encode: no picture of " + std::to_string(width) + "x" + std::to_string(height));
    std::vector<std::uint8_t> out;
    // Captures nothing, so that it converts to the plain function pointer stb expects; the vector
    // arrives through `context`.
    auto write = [](void* context, void* data, int size) {
        auto* sink = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<std::uint8_t*>(data);
        sink->insert(sink->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(write, &out, width, height, 4, rgba.data(), stride))
        return Result<std::vector<std::uint8_t>>::Failure("PNG encode failed");
    return out;
}

} // namespace engine
