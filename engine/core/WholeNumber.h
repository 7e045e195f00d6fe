#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {

// The whole number that all of `text` is ("7", "-3"; no "+", no blanks), if
// it fits an int; nothing for anything else.
inline std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace engine
