#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// The fields of a request's form, in the order the client sent them.
class Form {
public:
    using Field = std::pair<std::string, std::string>;

    // Parses an "application/x-www-form-urlencoded" body. Returns nothing when
    // a percent escape is broken, a field has no name or a name or value is not
    // UTF-8; `error` then says where.
    static std::optional<Form> ParseUrlEncoded(std::string_view body, std::string& error);

    void Add(std::string name, std::string value) { m_fields.emplace_back(std::move(name), std::move(value)); }

    const std::vector<Field>& Fields() const { return m_fields; }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The first field of that name, or nothing.
    const std::string* Find(std::string_view name) const;
    // The first field of that name, or the empty text.
    std::string_view Value(std::string_view name) const;
    // The first of `names` that the form lacks, or the empty text when it has them all.
    std::string_view FirstMissing(std::initializer_list<std::string_view> names) const;

private:
    std::vector<Field> m_fields;
};

} // namespace devserver
