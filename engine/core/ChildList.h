#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

// The ordered, owned children of a scene object (or the roots of a scene).
// Each object knows its slot, so taking one out costs O(1): the slot is
// emptied, and the gaps close in one pass the next time the list is read. A
// list whose rows are destroyed one by one at the end of a frame is then
// compacted once, not once per row.
class ChildList {
public:
    using Items = std::vector<std::unique_ptr<SceneObject>>;

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList();

    std::size_t size() const
    {
        Compact();
        return m_items.size();
    }
    bool empty() const { return size() == 0; }
    SceneObject* operator[](std::size_t index) const
    {
        Compact();
        return m_items[index].get();
    }
    Items::const_iterator begin() const
    {
        Compact();
        return m_items.begin();
    }
    Items::const_iterator end() const
    {
        Compact();
        return m_items.end();
    }

    // Adds `object` at `index` (clamped; past the end: last) and returns it.
    SceneObject& Insert(std::size_t index, std::unique_ptr<SceneObject> object);
    SceneObject& Append(std::unique_ptr<SceneObject> object) { return Insert(static_cast<std::size_t>(-1), std::move(object)); }
    void Reserve(std::size_t count) { m_items.reserve(count); }
    // Takes `object`, which must be in this list, out of it.
    std::unique_ptr<SceneObject> Remove(SceneObject& object);
    // The position of `object`, which must be in this list.
    std::size_t IndexOf(const SceneObject& object) const;

private:
    void Compact() const
    {
        if (m_holes > 0)
            CloseGaps();
    }
    void CloseGaps() const;
    void Renumber(std::size_t from) const;

    // Compacting is no visible change, so const readers may do it.
    mutable Items m_items;
    mutable std::size_t m_holes = 0;
};

} // namespace engine
