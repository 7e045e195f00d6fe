/*
 * Validates UTF-8 strictly, yet steps through it leniently. The stepping functions test only for
 * continuation bytes, so they accept malformed text and stay within its bounds. Finding an offset
 * by index walks from the start, so its cost grows with the index.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The mask keeps the lead byte's payload: for length 3, 0x7F >> 3 is 0x0F. E2 82 AC thus
        // gives 0x2, then 0x82, then 0x20AC.
        std::uint32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by sequence length. C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach, so it is refused as overlong.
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

} // namespace engine
