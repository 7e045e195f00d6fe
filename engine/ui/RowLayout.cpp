/*
 * Lays the row out in two passes: the first measures the children that take part and sums their
 * widths, the second places them from a start that depends on that sum. Update compares the child
 * count and the end children with those of the last layout, and calls Rebuild on a difference or
 * when marked dirty.
 */
#include "engine/ui/RowLayout.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {

void RowLayout::Update()
{
    SceneObject& row = Owner();
    std::size_t n = row.ChildCount();
    if (m_dirty || n != m_laidOutCount || (n > 0 && (row.Child(0) != m_firstChild || row.Child(n - 1) != m_lastChild)))
        Rebuild();
}

void RowLayout::Rebuild()
{
    SceneObject& row = Owner();
    std::size_t n = row.ChildCount();
    m_dirty = false;
    m_laidOutCount = n;
    m_firstChild = n > 0 ? row.Child(0) : nullptr;
    m_lastChild = n > 0 ? row.Child(n - 1) : nullptr;

    std::vector<std::pair<SceneObject*, float>> placed;
    placed.reserve(n);
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject* child = row.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyPending())
            continue;
        float width = child->Rect().Size().x;
        if (Text* text = fitText ? child->GetComponent<Text>() : nullptr)
            width = text->PreferredWidth();
        if (const auto* element = child->GetComponent<LayoutElement>())
            width = std::max(width, element->minWidth);
        // Spacing goes only between children that are placed, so an inactive one leaves no double
        // gap.
        if (!placed.empty())
            total += spacing;
        total += width;
        placed.emplace_back(child, width);
    }
    m_contentWidth = total + 2 * padding;

    float rowWidth = row.Rect().Size().x;
    // In a row 300 wide with content of 200 including padding of 10, x starts at 10 for Left, 60
    // for Center and 110 for Right.
    float x = padding;
    if (alignment == Alignment::Center)
        x = (rowWidth - m_contentWidth) / 2 + padding;
    else if (alignment == Alignment::Right)
        x = rowWidth - m_contentWidth + padding;
    for (auto [child, width] : placed) {
        RectTransform& rect = child->Rect();
        float height = rect.Size().y;
        // Pivoted at its middle: what is put into it at (0, 0) sits centred (a chip in a blank).
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({width, height});
        // x is the child's left edge, so half its width is added to reach the pivot.
        rect.SetAnchoredPosition({x + width / 2, 0});
        x += width + spacing;
    }
}

} // namespace engine
