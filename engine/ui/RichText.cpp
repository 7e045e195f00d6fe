/*
 * Turns a string with simple tags into spans of equally styled text plus a list of link targets.
 * ParseRichText scans once, collecting characters in a pending buffer; each accepted tag flushes
 * that buffer as a span in the old style and then switches the style. A stack remembers the style
 * before each open tag, so a closing tag can restore it. Whatever is not a valid tag stays in the
 * text as it was written.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/core/Hex.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// clang-format off
constexpr std::array<NamedColor, 22> NamedColors {{
    {"aqua", 0x00ffff}, {"black", 0x000000}, {"blue", 0x0000ff}, {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080}, {"lightblue", 0xadd8e6},
    {"lime", 0x00ff00}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000}, {"silver", 0xc0c0c0}, {"teal", 0x008080},
    {"white", 0xffffff}, {"yellow", 0xffff00},
}};
// clang-format on

std::string_view Unquote(std::string_view v)
{
    // Only a matching pair is removed; a lone quote or two different ones stay part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class Tag { Bold, Italic, Size, Color, Link };

// The style in force at one point of the text. Size 0 and an absent colour mean that no tag set
// them; link is an index into the result's links, -1 for none.
struct Style {
    bool bold = false;
    bool italic = false;
    int size = 0;
    std::optional<Color> color;
    int link = -1;
};

} // namespace

std::optional<Color> ParseColor(std::string_view value)
{
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        // Only RRGGBB and RRGGBBAA pass, so the length is even and the loop can read two digits at
        // a time. Without the last pair alpha stays 255: "#ff800080" gives 255, 128, 0, 128.
        if (value.size() != 6 && value.size() != 8)
            return std::nullopt;
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            int hi = HexDigitValue(value[i]), lo = HexDigitValue(value[i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            bytes[i / 2] = hi * 16 + lo;
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    // Names are matched exactly, in lower case: "red" is found, "Red" is not.
    for (const auto& named : NamedColors)
        if (named.name == value)
            return Color::FromBytes((named.rgb >> 16) & 0xff, (named.rgb >> 8) & 0xff, named.rgb & 0xff);
    return std::nullopt;
}

RichText ParseRichText(std::string_view text, bool markup)
{
    RichText out;
    // Without markup the text is one span, even when empty; with markup an empty text gives no
    // spans.
    if (!markup) {
        out.spans.push_back(RichSpan {std::string(text), false, false, 0, std::nullopt, -1});
        return out;
    }
    std::vector<std::pair<Tag, Style>> open; // each tag with the style before it
    Style style;
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        out.spans.push_back({std::move(pending), style.bold, style.italic, style.size, style.color, style.link});
        // A moved-from string has no guaranteed content, so it is cleared before it collects
        // again.
        pending.clear();
    };
    // Applies one tag; false when it is not a tag this parser knows.
    auto apply = [&](std::string_view tag) -> bool {
        // Refusals return before the style, the stack, the spans or the links are touched, so the
        // caller can treat the tag as ordinary text.
        bool closing = !tag.empty() && tag.front() == '/';
        if (closing)
            tag.remove_prefix(1);
        std::size_t eq = tag.find('=');
        std::string_view name = tag.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view {} : tag.substr(eq + 1);
        Tag kind;
        if (name == "b")
            kind = Tag::Bold;
        else if (name == "i")
            kind = Tag::Italic;
        else if (name == "size")
            kind = Tag::Size;
        else if (name == "color")
            kind = Tag::Color;
        else if (name == "link")
            kind = Tag::Link;
        else
            return false;
        if (closing) {
            if (eq != std::string_view::npos)
                return false;
            // Finds the innermost open tag of this kind and returns to the style before it, which
            // also ends tags opened inside it. In "<b><i>x</b>y</i>" the y is plain, and the
            // "</i>" finds nothing to close and is shown as text.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (it->first == kind) {
                    flush();
                    style = it->second;
                    // std::next(it).base() is the forward iterator to the same element as it, so
                    // the matched tag is erased along with those after it.
                    open.erase(std::next(it).base(), open.end());
                    return true;
                }
            return false;
        }
        Style next = style;
        switch (kind) {
        case Tag::Bold:
            if (eq != std::string_view::npos)
                return false;
            next.bold = true;
            break;
        case Tag::Italic:
            if (eq != std::string_view::npos)
                return false;
            next.italic = true;
            break;
        case Tag::Size: {
            std::string_view v = Unquote(value);
            int size = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
            // The whole value must be a positive number that fits an int: "12px", "0" and "-3" are
            // refused.
            if (ec != std::errc() || end != v.data() + v.size() || size <= 0)
                return false;
            next.size = size;
            break;
        }
        case Tag::Color: {
            auto c = ParseColor(value);
            if (!c)
                return false;
            next.color = c;
            break;
        }
        case Tag::Link:
            if (eq == std::string_view::npos)
                return false;
            // The index is the list's size before the target is added. Each opening tag gets its
            // own entry, even for a repeated target; "<link=>" is accepted with an empty one.
            next.link = static_cast<int>(out.links.size());
            out.links.emplace_back(Unquote(value));
            break;
        }
        // The pending text belongs to the old style, so it is flushed before the switch; the stack
        // keeps that old style for the closing tag.
        flush();
        open.emplace_back(kind, style);
        style = next;
        return true;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos && apply(text.substr(i + 1, end - i - 1))) {
                i = end + 1;
                continue;
            }
        }
        // After a refused tag only the "<" is taken as text and scanning goes on right behind it,
        // so in "<<b>x" the second "<" still starts a bold tag.
        pending.push_back(text[i++]);
    }
    // Emits the text after the last tag; tags left open simply run to the end.
    flush();
    return out;
}

} // namespace engine
