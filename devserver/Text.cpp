#include "devserver/Text.h"

#include <cstdint>

namespace devserver {

namespace {
// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    // Reads the first byte unchecked, so the text must not be empty; LogEscaped calls this only
    // while text is left.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        // E0 needs A0..BF after it (no overlong forms); ED needs 80..9F (no surrogates).
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        // F0 needs 90..BF (no overlong forms); F4 needs 80..8F (nothing past U+10FFFF).
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

void AppendHexEscape(std::string& out, std::uint8_t byte)
{
    static constexpr char Digits[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(Digits[byte >> 4]);
    out.push_back(Digits[byte & 15]);
}
} // namespace

std::string LogEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        const auto lead = static_cast<std::uint8_t>(text[0]);
        // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(text[1]) <= 0x9F;
        if (length == 0 || lead < 0x20 || lead == 0x7F || c1) {
            // A malformed byte is escaped alone and decoding resumes at the next one, so C3 41
            // becomes "\xc3A". Taking at least one byte also keeps the loop moving.
            const std::size_t count = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < count; ++i)
                AppendHexEscape(out, static_cast<std::uint8_t>(text[i]));
            text.remove_prefix(count);
            continue;
        }
        // Doubling keeps a literal "\x0a" in the input apart from an escaped newline.
        if (lead == '\\')
            out += '\\';
        out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

bool LooksLikeEmail(std::string_view email)
{
    const auto at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = email.substr(at + 1);
    const auto dot = domain.find('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

} // namespace devserver
