/*
 * Turns a label's text and settings into placed runs and answers questions about them. Layout
 * builds a key from what shapes the result and returns the kept layout while the key is equal;
 * otherwise it parses, finds the size and builds anew. LinkAt, CaretX and DrawnFontSize call
 * Layout first, while the Preferred methods measure separately and leave the kept layout alone.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

// Whatever Settings or the parser starts to read must be added here, or a change to it would leave
// the old layout in use. The frame's position is not part of the key, so a label that only moves
// keeps its layout.
Text::Key Text::MakeKey(const WorldFrame& frame) const
{
    return {text, font, fontSize, fontStyle, alignment, richText, wrap, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, lineSpacing,
        DrawColor(), frame.rect.width, frame.rect.height, frame.scale.y, TextMeasurer::Generation()};
}

TextLayoutSettings Text::Settings(const WorldFrame& frame, int size) const
{
    TextLayoutSettings s;
    s.font.family = font;
    // Size 24 at scale 1.5 becomes 36 pixels; a tiny scale still gives 1.
    s.font.pixelSize = std::max(1, static_cast<int>(std::lround(size * std::abs(frame.scale.y))));
    s.font.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.font.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    s.color = DrawColor();
    s.pixelsPerUnit = std::abs(frame.scale.y);
    s.boxWidth = frame.rect.width;
    s.boxHeight = frame.rect.height;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

TextLayout Text::Build(const WorldFrame& frame, int size, const RichText& rich) const
{
    return LayoutText(rich, Settings(frame, size), TextMeasurer::Current());
}

const TextLayout& Text::Layout(const WorldFrame& frame)
{
    Key key = MakeKey(frame);
    // Set even when the layout is kept, because the key lacks the position that LinkAt and CaretX
    // take from m_frame.
    m_frame = frame;
    if (m_key && *m_key == key)
        return m_layout;
    RichText rich = ParseRichText(text.Get(), richText);
    int size = fontSize;
    if (resizeTextForBestFit) {
        // Binary search for the largest size that fits.
        int lo = std::max(1, resizeTextMinSize.Get()), hi = std::max(lo, resizeTextMaxSize.Get());
        size = lo;
        // With limits 10 and 40 it tries 25, then 33 if that fits or 17 if not; if no size fits,
        // the lower limit stays.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextLayout probe = Build(frame, mid, rich);
            bool fits = probe.contentHeight <= frame.rect.height + 0.5f && probe.contentWidth <= frame.rect.width + 0.5f;
            if (fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    m_layout = Build(frame, size, rich);
    m_drawnSize = size;
    m_key = std::move(key);
    return m_layout;
}

const TextLayout& Text::Layout() { return Layout(WorldFrame::Of(Owner())); }

int Text::DrawnFontSize()
{
    Layout();
    return m_drawnSize;
}

float Text::PreferredHeight()
{
    WorldFrame frame = WorldFrame::Of(Owner());
    TextLayout layout = Build(frame, fontSize, ParseRichText(text.Get(), richText));
    // The layout is in pixels; dividing by the scale gives canvas units, and a zero scale leaves
    // the pixels as they are.
    float scale = std::abs(frame.scale.y);
    return scale > 0 ? layout.contentHeight / scale : layout.contentHeight;
}

float Text::PreferredWidth()
{
    WorldFrame frame = WorldFrame::Of(Owner());
    TextLayoutSettings settings = Settings(frame, fontSize);
    // With wrapping, the present rectangle would limit the answer.
    settings.wrap = false;
    TextLayout layout = LayoutText(ParseRichText(text.Get(), richText), settings, TextMeasurer::Current());
    float scale = std::abs(frame.scale.x);
    return scale > 0 ? layout.contentWidth / scale : layout.contentWidth;
}

std::optional<std::string> Text::LinkAt(Vec2 point)
{
    const TextLayout& layout = Layout();
    // Runs are placed from the box's top-left, y downwards.
    float localX = point.x - m_frame.rect.x;
    // For a box from y 100 to 150, a point at 140 lies 10 below the top.
    float localY = m_frame.rect.y + m_frame.rect.height - point.y;
    for (const TextRun& run : layout.runs)
        if (run.link >= 0 && localX >= run.x && localX < run.x + run.width && localY >= run.y && localY < run.y + run.height)
            return layout.links[static_cast<std::size_t>(run.link)];
    return std::nullopt;
}

float Text::CaretX(std::size_t offset)
{
    const TextLayout& layout = Layout();
    float x = m_frame.rect.x;
    // Without runs, as for empty text, the caret stands at the left, middle or right of the box,
    // as the alignment says.
    if (layout.runs.empty()) {
        int column = static_cast<int>(alignment.Get()) % 3;
        return x + m_frame.rect.width * (column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f);
    }
    const TextRun& run = layout.runs.front();
    std::string_view shown = run.text;
    // An offset past the end puts the caret after the run's last character.
    offset = std::min(offset, shown.size());
    return x + run.x + static_cast<float>(TextMeasurer::Current().Width(shown.substr(0, offset), run.font));
}

} // namespace engine
