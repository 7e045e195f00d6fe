/*
 * Lays text out in three passes. The first cuts each span into words, runs of spaces and line
 * breaks, measures them and gathers them into lines, wrapping as it goes. The second stacks the
 * lines using the tallest font metrics found on each. The third aligns every line in the box and
 * joins neighbouring pieces into runs. Line widths are kept up to date as pieces come and go,
 * because both wrapping and alignment read them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Either all spaces or without one, which is what lets lines break between pieces. The span
// pointer refers into the caller's RichText and doubles as the identity by which pieces are joined
// into runs.
struct Piece {
    std::string text;
    const RichSpan* span;
    FontKey font;
    Color color;
    float width;
    bool space;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

// Drops the spaces at the end of a line; they take no room when the line breaks there.
void TrimTrailingSpaces(Line& line)
{
    while (!line.pieces.empty() && line.pieces.back().space) {
        line.width -= line.pieces.back().width;
        line.pieces.pop_back();
    }
}

} // namespace

TextLayout LayoutText(const RichText& text, const TextLayoutSettings& s, TextMeasurer& measurer)
{
    TextLayout layout;
    layout.links = text.links;
    std::vector<Line> lines(1);

    auto fontOf = [&](const RichSpan& span) {
        FontKey font = s.font;
        // Span sizes are in canvas units: 21 at 1.5 pixels per unit gives lround(31.5) = 32
        // pixels. The floor of 1 keeps a small scale from rounding the font to size 0.
        if (span.size > 0)
            font.pixelSize = std::max(1, static_cast<int>(std::lround(span.size * s.pixelsPerUnit)));
        font.bold = font.bold || span.bold;
        font.italic = font.italic || span.italic;
        return font;
    };
    auto place = [&](Piece piece) {
        Line* line = &lines.back();
        if (piece.space && line->pieces.empty() && lines.size() > 1)
            return; // a wrapped line does not start with the space it broke at
        // Spaces never cause a break, and a word on an empty line stays there even when it is
        // wider than the box. The half pixel is tolerance: in a box of 99.6, a line of 60 takes a
        // word of 40 (100 against 100.1) but not one of 41.
        if (!piece.space && s.wrap && !line->pieces.empty() && line->width + piece.width > s.boxWidth + 0.5f) {
            // A word can run across styles ("<i>review</i>, so"): its pieces
            // already on the line go down with it, unless it fills the line
            // alone (then it breaks where the styles meet, as a long word does).
            auto start = line->pieces.end();
            while (start != line->pieces.begin() && !std::prev(start)->space)
                --start;
            std::vector<Piece> word;
            if (start != line->pieces.begin()) {
                word.assign(std::make_move_iterator(start), std::make_move_iterator(line->pieces.end()));
                line->pieces.erase(start, line->pieces.end());
                for (const Piece& part : word)
                    line->width -= part.width;
            }
            TrimTrailingSpaces(*line);
            lines.emplace_back();
            // The pointer is taken again because emplace_back may have moved the lines in memory.
            line = &lines.back();
            for (Piece& part : word) {
                line->width += part.width;
                line->pieces.push_back(std::move(part));
            }
        }
        line->width += piece.width;
        line->pieces.push_back(std::move(piece));
    };

    for (const RichSpan& span : text.spans) {
        FontKey font = fontOf(span);
        Color color = span.color.value_or(s.color);
        std::string_view rest = span.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                // Each break opens a line even when nothing follows, so "a\n\nb" has three lines,
                // the middle one empty.
                TrimTrailingSpaces(lines.back());
                lines.emplace_back();
                rest.remove_prefix(1);
                continue;
            }
            bool space = rest.front() == ' ';
            std::size_t n = 0;
            // Comparing bytes is enough in UTF-8, where no byte of a longer character equals a
            // space or a line break.
            while (n < rest.size() && rest[n] != '\n' && (rest[n] == ' ') == space)
                ++n;
            std::string piece(rest.substr(0, n));
            rest.remove_prefix(n);
            float width = static_cast<float>(measurer.Width(piece, font));
            place({std::move(piece), &span, font, color, width, space});
        }
    }

    const FontMetrics base = measurer.Metrics(s.font);
    struct LineBox {
        float top, ascent, height;
    };
    std::vector<LineBox> boxes;
    float y = 0;
    for (const Line& line : lines) {
        FontMetrics m = base;
        // Only an empty line takes the base font's height. Others start from zero, so a line set
        // wholly in small type is not held open by the base font.
        if (!line.pieces.empty()) {
            m = {0, 0, 0};
            for (const Piece& p : line.pieces) {
                FontMetrics pm = measurer.Metrics(p.font);
                m.ascent = std::max(m.ascent, pm.ascent);
                m.descent = std::max(m.descent, pm.descent);
                m.lineSkip = std::max(m.lineSkip, pm.lineSkip);
            }
        }
        float height = static_cast<float>(m.lineSkip) * s.lineSpacing;
        boxes.push_back({y, static_cast<float>(m.ascent), height});
        y += height;
        layout.contentWidth = std::max(layout.contentWidth, line.width);
    }
    layout.contentHeight = y;
    layout.lineCount = static_cast<int>(lines.size());

    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so column 5 % 3 = 2
    // and row 5 / 3 = 1.
    int column = static_cast<int>(s.alignment) % 3;
    int row = static_cast<int>(s.alignment) / 3;
    // Text taller than the box gives a negative offset: 60 pixels in a box of 40, centred, starts
    // at -10 and overflows equally at both ends.
    float offsetY = (s.boxHeight - layout.contentHeight) * (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = (s.boxWidth - line.width) * (column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f);
        x = std::round(x);
        for (std::size_t j = 0; j < line.pieces.size();) {
            // Neighbouring pieces of one span make one run.
            const Piece& first = line.pieces[j];
            TextRun run {first.text, first.font, first.color, x, 0, first.width, 0, first.span->link};
            for (++j; j < line.pieces.size() && line.pieces[j].span == first.span; ++j) {
                run.text += line.pieces[j].text;
                run.width += line.pieces[j].width;
            }
            FontMetrics m = measurer.Metrics(run.font);
            // Lowers smaller fonts onto the line's shared baseline: with a line ascent of 28, a
            // run whose ascent is 19 starts 9 pixels further down.
            run.y = std::round(offsetY + boxes[i].top + (boxes[i].ascent - static_cast<float>(m.ascent)));
            run.height = static_cast<float>(m.ascent + m.descent);
            x += run.width;
            layout.runs.push_back(std::move(run));
        }
    }
    return layout;
}

} // namespace engine
