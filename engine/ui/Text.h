#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/WorldFrame.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text label. Sizes are in canvas units; the text is laid out in screen
// pixels for the frame it is drawn in, and the layout is kept until something
// that shapes it changes.
class Text : public Cloneable<Text, Graphic> {
public:
    Text()
        : Cloneable(Kind::Text)
    {
    }

    Drawn<std::string> text;
    Drawn<std::string> font = std::string("DejaVuSans");
    Drawn<int> fontSize = 24;
    Drawn<FontStyle> fontStyle = FontStyle::Normal;
    Drawn<TextAnchor> alignment = TextAnchor::UpperLeft;
    Drawn<bool> richText = true;
    // Breaks lines at spaces to fit the width; without it a line runs on.
    Drawn<bool> wrap = true;
    Drawn<float> lineSpacing = 1.0f;
    // The largest size from min to max at which the text fits the rectangle.
    Drawn<bool> resizeTextForBestFit = false;
    Drawn<int> resizeTextMinSize = 10;
    Drawn<int> resizeTextMaxSize = 40;

    // The layout for `frame` (the label's rectangle on screen).
    const TextLayout& Layout(const WorldFrame& frame);
    const TextLayout& Layout();
    // The size in canvas units the text is drawn at (after best fit).
    int DrawnFontSize();

    // The height (canvas units) the text needs at the rectangle's width and its font size.
    float PreferredHeight();
    // The width (canvas units) of the longest line, without wrapping.
    float PreferredWidth();

    // The id of the <link=...> under a screen point, if any.
    std::optional<std::string> LinkAt(Vec2 screenPoint);

    // The screen x of the caret before byte `offset` of the first line, for an
    // unwrapped plain label (an input field's).
    float CaretX(std::size_t offset);

    // The most characters a box of `width` by `height` pixels can show at
    // `pixelSize` (the narrowest glyphs packed on lines as close as any font
    // sets them); a text is cut to them, with an ellipsis, before it is laid
    // out, so an answer's megabyte text costs what a label shows of it.
    static std::size_t ShowableCharacters(float width, float height, float pixelSize);
    // `rich` with at most `characters` characters, the last one "…" when it was cut.
    static void CutToShowable(RichText& rich, std::size_t characters);

private:
    struct Key {
        std::string text;
        std::string font;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = false, wrap = false, bestFit = false;
        int minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        Color color;
        float width = 0, height = 0, scale = 0;
        std::uint64_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(const WorldFrame& frame) const;
    bool KeyHolds(const WorldFrame& frame) const;
    TextLayout Build(const WorldFrame& frame, int size, const RichText& rich) const;
    // The text's spans, cut to what a box of `width` by `height` pixels shows at the label's smallest size.
    RichText ShownText(float width, float height, float scale) const;
    TextLayoutSettings Settings(const WorldFrame& frame, int size) const;

    std::optional<Key> m_key;
    TextLayout m_layout;
    int m_drawnSize = 0;
    WorldFrame m_frame;
};

} // namespace engine
