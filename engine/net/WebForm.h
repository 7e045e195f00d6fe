#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An HTML form sent as "application/x-www-form-urlencoded": text fields in the
// order they were added, UTF-8, names and values escaped as URL components.
class WebForm {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    void AddField(std::string name, std::string value) { m_fields.push_back({std::move(name), std::move(value)}); }
    const std::vector<Field>& Fields() const { return m_fields; }

    // name=value pairs joined by "&".
    std::string Encode() const;

    // Escapes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX,
    // as curl_easy_escape does: a space is "%20", "+" is "%2B".
    static void AppendEscaped(std::string& out, std::string_view text);

private:
    std::vector<Field> m_fields;
};

} // namespace engine
