/*
 * Steps through, checks and lowers UTF-8 text byte by byte, keeping no state between calls.
 * Counting and stepping only ask whether a byte is a continuation byte, so they also work on
 * malformed text; only the validity check decodes each sequence in full. Lowering rewrites letters
 * in place, so the result has the same byte length and offsets as the input.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The small letter of a capital written in two bytes (U+0080 to U+07FF); any
// other code point as it is. Every small letter is in that range too.
std::uint32_t LowerOfTwoByte(std::uint32_t cp)
{
    // Neighbouring code points pair up as capital and small, but which parity is the capital
    // changes between runs: 0x100 goes to 0x101, while 0x139 goes to 0x13A.
    const bool even = cp % 2 == 0;
    if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) || (cp >= 0x410 && cp <= 0x42F))
        return cp + 0x20;
    if ((cp >= 0x100 && cp <= 0x137 && even) || (cp >= 0x139 && cp <= 0x148 && !even) || (cp >= 0x14A && cp <= 0x177 && even)
        || (cp >= 0x179 && cp <= 0x17E && !even))
        return cp + 1;
    if (cp == 0x178)
        return 0xFF;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    return cp;
}
} // namespace

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a byte that can't start a sequence.
        std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
        std::uint32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by length. C0 80 decodes to 0, below 0x80, so it is refused as overlong.
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += !IsContinuation(c);
    return n;
}

std::size_t Utf8Offset(std::string_view text, std::size_t index)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index && offset < text.size(); ++i)
        offset = Utf8Next(text, offset);
    return offset;
}

std::size_t Utf8Previous(std::string_view text, std::size_t offset)
{
    if (offset == 0)
        return 0;
    // Must come before the step back, or text[offset] could be read past the end.
    if (offset > text.size())
        offset = text.size();
    do
        --offset;
    while (offset > 0 && IsContinuation(text[offset]));
    return offset;
}

std::size_t Utf8Next(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return text.size();
    do
        ++offset;
    while (offset < text.size() && IsContinuation(text[offset]));
    return offset;
}

std::string Utf8Lowered(std::string_view text)
{
    std::string lowered(text);
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        auto lead = static_cast<unsigned char>(lowered[i]);
        if (lead >= 'A' && lead <= 'Z') {
            lowered[i] = static_cast<char>(lead - 'A' + 'a');
        } else if ((lead >> 5) == 0x6 && i + 1 < lowered.size() && IsContinuation(lowered[i + 1])) {
            const std::uint32_t cp = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(lowered[i + 1]) & 0x3Fu);
            const std::uint32_t lower = cp >= 0x80 ? LowerOfTwoByte(cp) : cp;
            // Both bytes are rewritten because the lead can change too: D0 A0 (0x420) becomes D1
            // 80 (0x440).
            lowered[i] = static_cast<char>(0xC0 | (lower >> 6));
            lowered[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
            ++i;
        }
    }
    return lowered;
}

} // namespace engine
