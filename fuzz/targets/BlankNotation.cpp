// The notation of a fill-in question's text ("text_option" of an answer):
// any text makes glyphs whose letters are views into it, every bracketed part
// one blank, and the notation text made of the letters and "_" + length.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Utf8.h"
#include "exercises/BlankNotation.h"
#include "exercises/FillInBlanksExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const BlankNotation notation = BlankNotation::Of(text);
    std::string rebuilt;
    std::size_t length = 0;
    for (const BlankGlyph& glyph : notation.Glyphs()) {
        if (glyph.kind == BlankGlyph::Kind::Letter) {
            // A letter is one character of the text itself.
            if (glyph.letter.data() < text.data() || glyph.letter.data() + glyph.letter.size() > text.data() + text.size() || glyph.letter.empty())
                std::abort();
            rebuilt += glyph.letter;
            length += 1;
        } else {
            if (glyph.length < 0)
                std::abort();
            rebuilt += "_" + std::to_string(glyph.length);
            length += static_cast<std::size_t>(glyph.notationSpan);
        }
    }
    if (rebuilt != notation.Text() || length != notation.Length())
        std::abort();
    // The apostrophe folding never grows a text.
    if (FillInBlanksExercise::replaceAmbiguous(text).size() > text.size())
        std::abort();
    return 0;
}
