/*
 * Keeps owned scene objects in order, with each object's m_slot equal to its index in m_items.
 * Remove leaves an empty slot and counts it in m_holes, so the other slot numbers stay true
 * without any shifting. Insert and IndexOf compact first; CloseGaps then erases the empty slots,
 * and Renumber corrects the objects behind the first of them.
 */
#include "engine/core/ChildList.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"

namespace engine {

// Defined here because unique_ptr needs the complete SceneObject to delete it.
ChildList::~ChildList() = default;

SceneObject& ChildList::Insert(std::size_t index, std::unique_ptr<SceneObject> object)
{
    // Gaps close first, so that `index` counts objects and not empty slots.
    Compact();
    index = std::min(index, m_items.size());
    SceneObject& added = *object;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    Renumber(index);
    return added;
}

std::unique_ptr<SceneObject> ChildList::Remove(SceneObject& object)
{
    assert(object.m_slot < m_items.size() && m_items[object.m_slot].get() == &object && "ChildList::Remove: not in this list");
    std::unique_ptr<SceneObject> taken = std::move(m_items[object.m_slot]);
    ++m_holes;
    // The last one needs no gap: the list just gets shorter.
    while (!m_items.empty() && !m_items.back()) {
        m_items.pop_back();
        --m_holes;
    }
    return taken;
}

std::size_t ChildList::IndexOf(const SceneObject& object) const
{
    Compact();
    return object.m_slot;
}

void ChildList::CloseGaps() const
{
    // Needs at least one empty slot, which Compact checks, or the scan would run past the end. For
    // A, empty, B it stops at 1, and B alone is renumbered, from 2 to 1.
    std::size_t first = 0;
    while (m_items[first])
        ++first;
    std::erase(m_items, nullptr);
    m_holes = 0;
    Renumber(first);
}

void ChildList::Renumber(std::size_t from) const
{
    for (std::size_t i = from; i < m_items.size(); ++i)
        m_items[i]->m_slot = i;
}

} // namespace engine
