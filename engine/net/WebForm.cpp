/*
 * Builds a form body field by field, escaping names and values byte by byte so that a "&" or "="
 * inside a value is not read as a separator.
 */
#include "engine/net/WebForm.h"

namespace engine {

void WebForm::AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (char c : text) {
        // Unsigned, so the shift gives 0 to 15 for UTF-8 bytes too: 0xC3 becomes "%C3".
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.'
            || byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
}

std::string WebForm::Encode() const
{
    std::string out;
    for (const Field& field : m_fields) {
        if (!out.empty())
            out += '&';
        AppendEscaped(out, field.name);
        out += '=';
        AppendEscaped(out, field.value);
    }
    return out;
}

} // namespace engine
