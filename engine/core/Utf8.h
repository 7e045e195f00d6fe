#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Stepping through UTF-8 text by code point. A code point is a byte that is not
// a continuation byte (10xxxxxx) with the continuation bytes after it, so a
// stray continuation byte stays with the character before it and no byte is
// ever split off or lost.

// Whether a text is well-formed UTF-8 (no stray, cut, overlong or surrogate sequences).
bool IsValidUtf8(std::string_view text);
// The number of code points in a UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// The byte offset of code point `index` (clamped to the end).
std::size_t Utf8Offset(std::string_view text, std::size_t index);
// The byte offset of the code point before / after `offset`.
std::size_t Utf8Previous(std::string_view text, std::size_t offset);
std::size_t Utf8Next(std::string_view text, std::size_t offset);

// The text with the capitals of the Latin (A to Z, Latin-1 and Latin
// Extended-A), Greek and Cyrillic alphabets in lower case, for comparing
// names without regard to case; every other character, and any byte that is
// not well-formed UTF-8, stays as it is.
std::string Utf8Lowered(std::string_view text);

} // namespace engine
