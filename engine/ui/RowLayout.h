#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

// Lays the active children of its object out in one row, left to right in
// child order, a line of glyphs: each child keeps its height and is centred
// on the row's middle; its width is its own, or, with `fitText`, that of the
// text on the child itself (a letter, a blank's line of dashes), and at least
// its LayoutElement's minWidth. Each child is pivoted at its middle, so an
// object put into one at (0, 0) sits centred in it. The row is
// laid out again when its children change (count or order) and on
// MarkForRebuild; a row that waits for its first Update lays out on Rebuild.
class RowLayout : public Cloneable<RowLayout> {
public:
    enum class Alignment { Left, Center, Right };

    float spacing = 0;
    float padding = 0; // before the first child and after the last
    Alignment alignment = Alignment::Left;
    bool fitText = true;

    // Lays the row out now.
    void Rebuild();
    // Lays it out at the next Update (a child's text or size changed).
    void MarkForRebuild() { m_dirty = true; }
    // The width the children take, with spacing and padding, as last laid out.
    float ContentWidth() const { return m_contentWidth; }

protected:
    void OnEnable() override { m_dirty = true; }
    void Update() override;

private:
    bool m_dirty = true;
    std::size_t m_laidOutCount = 0;
    const void* m_firstChild = nullptr;
    const void* m_lastChild = nullptr;
    float m_contentWidth = 0;
};

} // namespace engine
