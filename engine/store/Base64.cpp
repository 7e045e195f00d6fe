/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit number and cutting
 * it into four 6-bit digits, or the reverse. Both directions rest on the one Alphabet string, from
 * which the decode table is built at compile time, so they cannot disagree.
 */
#include "engine/store/Base64.h"

#include <array>

namespace engine::Base64 {

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable()
{
    std::array<std::int8_t, 256> table {};
    // -1 marks a character that is no digit; '=' is one of these, which is how Decode refuses
    // padding in the wrong place.
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto DecodeTable = MakeDecodeTable();
} // namespace

std::string Encode(std::span<const std::uint8_t> bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += Alphabet[(n >> 6) & 63];
        out += Alphabet[n & 63];
    }
    // One byte left gives two digits and "==", two bytes give three digits and "=". The single
    // byte 0x4D becomes 0x4D0000, whose top digits are 19 and 16: "TQ==".
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Result<std::vector<std::uint8_t>> Decode(std::string_view text)
{
    using R = Result<std::vector<std::uint8_t>>;
    if (text.size() % 4 != 0)
        return R::Failure("Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::size_t at = i + j;
            // Only the last one or two positions counted above pass as padding, and they read as
            // zero bits.
            bool isPadding = at >= text.size() - padding;
            std::int8_t digit = isPadding ? 0 : DecodeTable[static_cast<unsigned char>(text[at])];
            if (digit < 0)
                return R::Failure("Base64: invalid character at " + std::to_string(at));
            n = n << 6 | static_cast<std::uint32_t>(digit);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(n));
    }
    // Drops the bytes that came from padding: "TQ==" first yields 4D 00 00, then shrinks to 4D.
    out.resize(out.size() - padding);
    return out;
}

} // namespace engine::Base64
