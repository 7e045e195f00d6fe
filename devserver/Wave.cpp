/*
 * Decides whether a byte string is an acceptable recording by walking its RIFF chunks in file
 * order. The format chunk sets the channel count, which the data chunk then needs to check its
 * frames, so the first data chunk ends the walk with the verdict.
 */
#include "devserver/Wave.h"

#include <cstdint>

namespace devserver {

namespace {

std::uint32_t Le32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Lowest byte first, whatever the host's byte order: 44 AC 00 00 gives 0xAC44, or 44100.
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

std::uint16_t Le16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

constexpr std::size_t ChunkHeader = 8;
constexpr std::size_t FmtSize = 16;
constexpr std::uint16_t MaxChannels = 8;
constexpr std::uint32_t MinRate = 8000;
constexpr std::uint32_t MaxRate = 192000;
constexpr std::uint16_t BytesPerSample = 2;

} // namespace

bool IsPcm16Wave(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return false;
    std::size_t at = 12;
    std::uint16_t channels = 0;
    // The offset never exceeds the size here, so the unsigned subtraction cannot wrap.
    while (bytes.size() - at >= ChunkHeader) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = Le32(bytes, at + 4);
        const std::size_t body = at + ChunkHeader;
        if (size > bytes.size() - body)
            return false;
        if (id == "fmt ") {
            if (size < FmtSize)
                return false;
            const std::uint16_t format = Le16(bytes, body);
            channels = Le16(bytes, body + 2);
            const std::uint32_t rate = Le32(bytes, body + 4);
            const std::uint32_t byteRate = Le32(bytes, body + 8);
            const std::uint16_t blockAlign = Le16(bytes, body + 12);
            const std::uint16_t bits = Le16(bytes, body + 14);
            // Mono at 48000 Hz needs a block alignment of 2 and a byte rate of 96000.
            if (format != 1 || bits != 16 || channels == 0 || channels > MaxChannels || rate < MinRate || rate > MaxRate
                || blockAlign != channels * BytesPerSample || byteRate != rate * blockAlign)
                return false;
        } else if (id == "data") {
            // The samples come after the format, in whole frames of every channel, and there is sound.
            return channels != 0 && size > 0 && size % (BytesPerSample * channels) == 0;
        }
        // Chunks are padded to an even size.
        at = body + static_cast<std::size_t>(size) + (size & 1);
        // A last chunk of odd size without its pad byte puts the offset one past the end; stopping
        // here keeps the loop's subtraction valid.
        if (at > bytes.size())
            return false;
    }
    // The chunks ran out before any "data" chunk.
    return false;
}

} // namespace devserver
