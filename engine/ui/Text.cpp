#include "engine/ui/Text.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// How close any font packs a line: glyphs no narrower than a fifth of the
// size (DejaVu's narrowest, "i" and "l", are over a quarter), lines no closer
// than 0.8 of it. A box shows no more characters than that.
constexpr float NarrowestAdvance = 0.2f;
constexpr float ClosestLines = 0.8f;
constexpr std::string_view Ellipsis = "\u2026";

// Where character number `n` (from 0) of the spans starts: the span and the byte; none when they hold fewer.
std::optional<std::pair<std::size_t, std::size_t>> CharacterStart(const RichText& rich, std::size_t n)
{
    std::size_t counted = 0;
    for (std::size_t s = 0; s < rich.spans.size(); ++s) {
        const std::string& text = rich.spans[s].text;
        for (std::size_t i = 0; i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && counted++ == n)
                return std::pair {s, i};
    }
    return std::nullopt;
}

// The rectangle of the screen the label is on: its root's.
Rect ScreenOf(const SceneObject& object)
{
    const SceneObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    return WorldFrame::Of(*root).rect;
}

} // namespace

std::size_t Text::ShowableCharacters(float width, float height, float pixelSize)
{
    const float size = std::max(1.0f, pixelSize);
    const float perLine = std::floor(std::max(0.0f, width) / std::max(1.0f, NarrowestAdvance * size)) + 1;
    const float lines = std::floor(std::max(0.0f, height) / std::max(1.0f, ClosestLines * size)) + 1;
    return static_cast<std::size_t>(std::min(perLine * lines, 1e9f));
}

void Text::CutToShowable(RichText& rich, std::size_t characters)
{
    characters = std::max<std::size_t>(characters, 1);
    if (!CharacterStart(rich, characters))
        return; // no more than fit
    // The last character that fits makes room for the ellipsis.
    const auto [span, byte] = *CharacterStart(rich, characters - 1);
    rich.spans[span].text.resize(byte);
    rich.spans[span].text += Ellipsis;
    rich.spans.resize(span + 1);
}

RichText Text::ShownText(float width, float height, float scale) const
{
    RichText rich = ParseRichText(text.Get(), richText);
    // The smallest size the label may draw at: best fit's least, or a span's own.
    float smallest = static_cast<float>(resizeTextForBestFit ? std::min(resizeTextMinSize.Get(), fontSize.Get()) : fontSize.Get());
    for (const RichSpan& span : rich.spans)
        if (span.size > 0)
            smallest = std::min(smallest, static_cast<float>(span.size));
    CutToShowable(rich, ShowableCharacters(width, height, smallest * std::abs(scale)));
    return rich;
}

// Whatever Settings or the parser starts to read must be added here, or a change to it would leave
// the old layout in use. The frame's position is not part of the key, so a label that only moves
// keeps its layout.
Text::Key Text::MakeKey(const WorldFrame& frame) const
{
    return {text, font, fontSize, fontStyle, alignment, richText, wrap, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, lineSpacing,
        DrawColor(), frame.rect.width, frame.rect.height, frame.scale.y, TextMeasurer::Generation()};
}

// Whether the kept layout is this frame's: compared in place, so an unchanged
// long text costs no copy.
bool Text::KeyHolds(const WorldFrame& frame) const
{
    if (!m_key)
        return false;
    const Key& k = *m_key;
    return k.text == text.Get() && k.font == font.Get() && k.fontSize == fontSize && k.fontStyle == fontStyle && k.alignment == alignment
        && k.richText == richText && k.wrap == wrap && k.bestFit == resizeTextForBestFit && k.minSize == resizeTextMinSize
        && k.maxSize == resizeTextMaxSize && k.lineSpacing == lineSpacing && k.color == DrawColor() && k.width == frame.rect.width
        && k.height == frame.rect.height && k.scale == frame.scale.y && k.generation == TextMeasurer::Generation();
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
    m_frame = frame;
    if (KeyHolds(frame))
        return m_layout;
    Key key = MakeKey(frame);
    RichText rich = ShownText(frame.rect.width, frame.rect.height, frame.scale.y);
    int size = fontSize;
    if (resizeTextForBestFit) {
        // Binary search for the largest size that fits.
        int lo = std::max(1, resizeTextMinSize.Get()), hi = std::max(lo, resizeTextMaxSize.Get());
        size = lo;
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
    // However tall the label grows, it shows no more than a screen's height of lines.
    const float height = std::max(frame.rect.height, ScreenOf(Owner()).height);
    TextLayout layout = Build(frame, fontSize, ShownText(frame.rect.width, height, frame.scale.y));
    float scale = std::abs(frame.scale.y);
    return scale > 0 ? layout.contentHeight / scale : layout.contentHeight;
}

float Text::PreferredWidth()
{
    WorldFrame frame = WorldFrame::Of(Owner());
    TextLayoutSettings settings = Settings(frame, fontSize);
    settings.wrap = false;
    const float width = std::max(frame.rect.width, ScreenOf(Owner()).width);
    TextLayout layout = LayoutText(ShownText(width, frame.rect.height, frame.scale.y), settings, TextMeasurer::Current());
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
