#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One glyph of a fill-in question's text: a letter (one character of the
// text, a space included) or a blank (what stood between a pair of brackets).
struct BlankGlyph {
    enum class Kind { Letter, Blank };
    Kind kind = Kind::Letter;
    std::string_view letter; // a letter's character, a view into the question's text
    int length = 0;          // a blank's number of characters between its brackets
    // Characters the glyph takes in the notation text: 1 for a letter, "_"
    // and the digits of the length for a blank.
    int notationSpan = 1;
};

// The notation of a fill-in question's text ("text_option"): every bracketed
// part, brackets included, becomes "_" and the number of characters between
// the brackets ("I [am] here" is "I _2 here"), and the glyphs in reading
// order. A "[" pairs with the first "]" after it; a "[" that no later "]"
// closes, and a "]" that closes nothing, stay letters. The glyphs, not the
// notation text, are what the builders walk: a "_" of the text itself, a
// digit after a blank and a blank of any length keep their meaning.
class BlankNotation {
public:
    // The glyphs view `text`, which must outlive the notation.
    static BlankNotation Of(std::string_view text);

    const std::string& Text() const { return m_text; }
    const std::vector<BlankGlyph>& Glyphs() const { return m_glyphs; }
    // The number of characters of the notation text.
    std::size_t Length() const { return m_length; }
    int BlankCount() const { return m_blanks; }

private:
    std::string m_text;
    std::vector<BlankGlyph> m_glyphs;
    std::size_t m_length = 0;
    int m_blanks = 0;
};
