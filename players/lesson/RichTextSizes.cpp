/*
 * Scans the text directly for size tags, and either drops them or rewrites their numbers. Removal
 * is strict and takes only complete tags, while scaling changes the digits after any "size=",
 * inside a tag or not. Nothing is kept between calls; the result of Factor is meant as the
 * multiplier for Scaled.
 */
#include "players/lesson/RichTextSizes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace RichTextSizes {

namespace {

constexpr std::string_view SizeKey = "size=";
constexpr std::string_view OpenTag = "<size=";
constexpr std::string_view CloseTag = "</size>";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// White space as regular expressions' \s has it in ASCII.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The length of the run of digits at `from`.
std::size_t DigitsAt(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - from;
}

// The length of a "<size=N>" tag at `at`, 0 when there is none.
std::size_t OpenTagAt(std::string_view text, std::size_t at)
{
    // `at` must not lie past the end of the text, or compare throws; a tail shorter than the tag
    // just compares unequal.
    if (text.compare(at, OpenTag.size(), OpenTag) != 0)
        return 0;
    std::size_t digits = DigitsAt(text, at + OpenTag.size());
    std::size_t close = at + OpenTag.size() + digits;
    // For "<size=24>" at 0 there are 2 digits, `close` is 8 and the result is 9. "<size=>" and
    // "<size=2.5>" give 0.
    return digits > 0 && close < text.size() && text[close] == '>' ? close + 1 - at : 0;
}

} // namespace

// Looser than the removal: "<size=big>" counts here, yet WithoutSizeTags leaves it in.
bool HasSizeTags(std::string_view html) { return html.find(OpenTag) != std::string_view::npos; }

std::string WithoutSizeTags(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    // Opening and closing tags are dropped independently, with no check that they pair up.
    for (std::size_t i = 0; i < html.size();) {
        if (std::size_t tag = OpenTagAt(html, i)) {
            i += tag;
        } else if (html.compare(i, CloseTag.size(), CloseTag) == 0) {
            i += CloseTag.size();
        } else {
            out += html[i];
            ++i;
        }
    }
    return out;
}

// The division drops the remainder: 59 gives 2, while 12 gives 0 and is raised to 1.
int Factor(int fittedSize) { return std::max(1, fittedSize / ReferenceSize); }

std::string Scaled(std::string_view html, int factor)
{
    std::string out;
    out.reserve(html.size() + 8);
    std::size_t copied = 0;
    for (std::size_t key = html.find(SizeKey); key != std::string_view::npos; key = html.find(SizeKey, key + 1)) {
        std::size_t number = key + SizeKey.size();
        while (number < html.size() && IsSpace(html[number]))
            ++number;
        std::size_t digits = DigitsAt(html, number);
        if (digits == 0)
            continue;
        std::int64_t value = 0;
        const char* first = html.data() + number;
        // The value is held to 32 bits before it is multiplied, so the 64-bit product cannot
        // overflow. Digits too long even for 64 bits fail in from_chars.
        const bool fits = std::from_chars(first, first + digits, value).ec == std::errc() && value <= std::numeric_limits<std::int32_t>::max()
            && value * factor <= std::numeric_limits<std::int32_t>::max();
        // Copies all text since the last number, up to and including the white space before this
        // one.
        out.append(html, copied, number - copied);
        if (fits)
            out += std::to_string(value * factor);
        else
            out.append(html, number, digits);
        copied = number + digits;
        // The loop searches from `key + 1`, which is then the first character after the number.
        key = copied - 1;
    }
    out.append(html, copied);
    return out;
}

} // namespace RichTextSizes
