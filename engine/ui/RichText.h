#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A piece of text in one style.
struct RichSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    int size = 0; // canvas units; 0: the label's own size
    std::optional<Color> color;
    int link = -1; // index into RichText::links
};

struct RichText {
    std::vector<RichSpan> spans;
    std::vector<std::string> links;
};

// Splits a label's text into styled spans. With `markup` it reads the tags
// <b>, <i>, <size=N>, <color=name|#RRGGBB|#RRGGBBAA> and <link=id> and their
// closing tags (values may be quoted); a tag it does not know, or a closing tag
// with nothing open, stays in the text as written.
RichText ParseRichText(std::string_view text, bool markup);

// "red", "#3a7bd5", "#3a7bd580": a colour as rich text and scene data name it.
std::optional<Color> ParseColor(std::string_view value);

} // namespace engine
