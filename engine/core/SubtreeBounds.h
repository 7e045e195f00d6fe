#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// An active child and the area its subtree covers in its parent's space.
struct ChildArea {
    SceneObject* child;
    Rect area;
};

// Where an object's subtree lies, kept on the object: the area that the object
// and its active descendants cover in the object's own space (canvas units,
// origin at its pivot, before its own scale), and that of each active child.
// An object that clips (a mask) covers its own rectangle only. Walks over the
// tree (drawing, hit tests) pass over a child whose area misses what they look
// at, without visiting anything below it.
//
// Edits that move or resize something, add, remove, hide or reorder children,
// or switch a clip mark the areas stale up the parent chain (stopping at a
// clip, whose own area does not depend on what lies below it, or at an object
// already stale); they are worked out again when next asked for. Scrolling a
// list moves its content only, so the rows' areas inside it stay as they are.
class SubtreeBounds {
public:
    // The active children of `owner`, which has `size`, with their areas; valid until the next edit.
    const std::vector<ChildArea>& Children(const SceneObject& owner, Vec2 size);
    // Those of them whose areas may meet `region`, in order: when the children
    // follow one another downwards (a list's rows) or rightwards, only the run
    // that meets it, found by halving; otherwise all of them.
    std::span<const ChildArea> Meeting(const SceneObject& owner, Vec2 size, const Rect& region);
    // The area of `owner`'s subtree when it has `size`.
    Rect Area(const SceneObject& owner, Vec2 size);

    bool Stale() const { return m_stale; }
    void MarkStale() { m_stale = true; }

    // The rectangle of an object of `size` and `pivot` in its own space.
    static Rect OwnRect(Vec2 size, Vec2 pivot);

private:
    void Update(const SceneObject& owner, Vec2 size);

    // How the children's areas follow one another: each one's both edges
    // below (or right of) the one before's, or neither.
    enum class Order { None, Downwards, Rightwards };

    bool m_stale = true;
    Order m_order = Order::None;
    Vec2 m_size;
    Rect m_area;
    std::vector<ChildArea> m_children;
};

} // namespace engine
