/*
 * Turns an URL-encoded request body into an ordered list of name and value pairs and answers
 * lookups on it. ParseUrlEncoded cuts the body at each '&' and at the first '=' of a piece, then
 * decodes both halves and checks them before the pair is kept. The first bad piece ends the parse
 * with a message and no form. Lookups scan in order, so the earliest of several fields with one
 * name wins.
 */
#include "devserver/Form.h"

#include "devserver/Text.h"
#include "engine/core/Hex.h"

namespace devserver {

namespace {
bool Decode(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // An escape needs two characters after the '%': in "%4" the index 0 + 2 reaches the
            // size 2 and fails, while "%41" passes and gives 4 * 16 + 1 = 65, the letter 'A'.
            if (i + 2 >= text.size())
                return false;
            const int high = engine::HexDigitValue(text[i + 1]);
            const int low = engine::HexDigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}
} // namespace

std::optional<Form> Form::ParseUrlEncoded(std::string_view body, std::string& error)
{
    Form form;
    std::size_t index = 0;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view piece = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (piece.empty())
            continue;
        // Empty pieces are skipped before they are counted, so in "a=1&&b=%" the error names field
        // 2.
        ++index;
        const std::size_t equals = piece.find('=');
        std::string name;
        std::string value;
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of the text.
        // "a=b=c" gives the value "b=c", and a piece without '=' gets an empty value.
        if (!Decode(piece.substr(0, equals), name) || (equals != std::string_view::npos && !Decode(piece.substr(equals + 1), value))) {
            error = "Malformed form body: broken percent escape in field " + std::to_string(index) + ".";
            return std::nullopt;
        }
        if (name.empty()) {
            error = "Malformed form body: field " + std::to_string(index) + " has no name.";
            return std::nullopt;
        }
        // The check has to follow decoding, since escapes can produce any byte.
        if (!IsValidUtf8(name) || !IsValidUtf8(value)) {
            error = "Malformed form body: field " + std::to_string(index) + " is not valid UTF-8.";
            return std::nullopt;
        }
        form.Add(std::move(name), std::move(value));
    }
    return form;
}

// The pointer leads into m_fields, so a later Add may invalidate it.
const std::string* Form::Find(std::string_view name) const
{
    for (const auto& [fieldName, value] : m_fields)
        if (fieldName == name)
            return &value;
    return nullptr;
}

std::string_view Form::Value(std::string_view name) const
{
    const std::string* value = Find(name);
    return value ? std::string_view(*value) : std::string_view();
}

// A field sent with an empty value counts as present here.
std::string_view Form::FirstMissing(std::initializer_list<std::string_view> names) const
{
    for (std::string_view name : names)
        if (!Has(name))
            return name;
    return {};
}

} // namespace devserver
