#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One piece of a laid-out text in one font and colour, placed in pixels from
// the top-left corner of the label's box (y downwards).
struct TextRun {
    std::string text;
    FontKey font;
    Color color;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int link = -1;
};

struct TextLayoutSettings {
    FontKey font;            // the base font at its pixel size
    Color color;             // the base colour
    float pixelsPerUnit = 1; // for <size=N> tags, which are in canvas units
    float boxWidth = 0;
    float boxHeight = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<std::string> links;
    float contentWidth = 0;  // the widest line
    float contentHeight = 0; // all lines
    int lineCount = 0;
};

// Breaks the spans into lines (at spaces when `wrap`, always at line breaks)
// and places them by the alignment.
TextLayout LayoutText(const RichText& text, const TextLayoutSettings& settings, TextMeasurer& measurer);

} // namespace engine
