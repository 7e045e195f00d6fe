/*
 * Reads the question's text once from left to right, building the notation string and the glyph
 * list side by side, so that the counted length stays the sum of the glyphs' spans.
 */
#include "exercises/BlankNotation.h"

#include <string>

#include "engine/core/Utf8.h"

BlankNotation BlankNotation::Of(std::string_view text)
{
    BlankNotation notation;
    notation.m_text.reserve(text.size());
    notation.m_glyphs.reserve(engine::Utf8Length(text));
    // After one failed search for "]" no later "[" searches again, which keeps a text full of
    // unclosed brackets linear to read.
    bool closersLeft = text.find(']') != std::string_view::npos;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = engine::Utf8Next(text, at);
        if (text[at] == '[' && closersLeft) {
            std::size_t close = text.find(']', next);
            if (close == std::string_view::npos) {
                closersLeft = false; // no later "[" can be closed either
            } else {
                BlankGlyph blank;
                blank.kind = BlankGlyph::Kind::Blank;
                // Characters are counted, not bytes; "[]" gives length 0 and the notation "_0".
                blank.length = static_cast<int>(engine::Utf8Length(text.substr(next, close - next)));
                std::string digits = std::to_string(blank.length);
                // A blank of 12 characters becomes "_12", a span of 3.
                blank.notationSpan = 1 + static_cast<int>(digits.size());
                notation.m_text += '_';
                notation.m_text += digits;
                notation.m_length += static_cast<std::size_t>(blank.notationSpan);
                notation.m_glyphs.push_back(blank);
                ++notation.m_blanks;
                at = close + 1;
                continue;
            }
        }
        BlankGlyph letter;
        letter.letter = text.substr(at, next - at);
        notation.m_text += letter.letter;
        ++notation.m_length;
        notation.m_glyphs.push_back(letter);
        at = next;
    }
    return notation;
}
