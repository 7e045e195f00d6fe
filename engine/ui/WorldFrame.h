#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class SceneObject;

// A layout rectangle resolved on screen: the world rectangle, the accumulated
// scale, the pivot and the unscaled size. Walks over the tree (drawing, hit
// tests) carry the parent's frame down, so each object's rectangle costs O(1)
// instead of a walk up to the root.
struct WorldFrame {
    Rect rect;
    Vec2 scale {1, 1};
    Vec2 pivot {0.5f, 0.5f};
    Vec2 size;

    // The frame of a root object (no parent).
    static WorldFrame OfRoot(const RectTransform& rect);
    // The frame of `child` inside `parent`; the same values as RectTransform::WorldRect.
    static WorldFrame OfChild(const WorldFrame& parent, const RectTransform& child);
    // The frame of any object, walking up to its root once.
    static WorldFrame Of(const SceneObject& object);

    // The part of the object's own space (origin at its pivot, before its
    // scale: the space of SceneObject::ChildAreas) that shows `screenRect`,
    // a pixel wider on every side; none when the object is scaled flat.
    std::optional<Rect> ToLocal(const Rect& screenRect) const;
};

} // namespace engine
