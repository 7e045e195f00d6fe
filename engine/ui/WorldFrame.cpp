/*
 * Computes screen rectangles by carrying position and scale from parent to child. Of collects the
 * ancestors and applies OfChild from the root down, while ToLocal goes the other way, from the
 * screen into one object's space.
 */
#include "engine/ui/WorldFrame.h"

#include "engine/core/SceneObject.h"

namespace engine {

WorldFrame WorldFrame::OfRoot(const RectTransform& rect) { return {rect.WorldRect(), rect.LocalScale(), rect.Pivot(), rect.Size()}; }

WorldFrame WorldFrame::OfChild(const WorldFrame& parent, const RectTransform& child)
{
    Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax(), pivot = child.Pivot();
    // Anchors at 0 and 1 stretch with the parent: 200 wide with a SizeDelta of -20 gives 180.
    // Equal anchors leave SizeDelta alone as the size.
    Vec2 size = Vec2::Scale(parent.size, anchorMax - anchorMin) + child.SizeDelta();
    Vec2 parentMin = Vec2::Scale(parent.pivot, parent.size) * -1.0f;
    Vec2 refMin = parentMin + Vec2::Scale(parent.size, anchorMin);
    Vec2 refMax = parentMin + Vec2::Scale(parent.size, anchorMax);
    Vec2 local = Vec2::Lerp(refMin, refMax, pivot) + child.AnchoredPosition();
    Vec2 parentPivot = parent.rect.Min() + Vec2::Scale(parent.pivot, parent.rect.Size());
    Vec2 position = parentPivot + Vec2::Scale(parent.scale, local);
    Vec2 scale = Vec2::Scale(parent.scale, child.LocalScale());
    Vec2 origin = position - Vec2::Scale(Vec2::Scale(pivot, size), scale);
    return {{origin.x, origin.y, size.x * scale.x, size.y * scale.y}, scale, pivot, size};
}

WorldFrame WorldFrame::Of(const SceneObject& object)
{
    const SceneObject* chain[64];
    int depth = 0;
    const SceneObject* o = &object;
    for (; o->Parent() && depth < 64; o = o->Parent())
        chain[depth++] = o;
    // The chain is full, so the walk may have stopped short of the root; the transform's own world
    // values are used instead.
    if (depth == 64)
        return WorldFrame {object.Rect().WorldRect(), object.Rect().WorldScale(), object.Rect().Pivot(), object.Rect().Size()};
    WorldFrame frame = OfRoot(o->Rect());
    while (depth > 0)
        frame = OfChild(frame, chain[--depth]->Rect());
    return frame;
}

std::optional<Rect> WorldFrame::ToLocal(const Rect& screenRect) const
{
    if (scale.x == 0 || scale.y == 0)
        return std::nullopt;
    const Vec2 origin = rect.Min() + Vec2::Scale(pivot, rect.Size());
    const Vec2 a = screenRect.Min() - origin, b = screenRect.Max() - origin;
    const float x0 = a.x / scale.x, x1 = b.x / scale.x, y0 = a.y / scale.y, y1 = b.y / scale.y;
    // The margin covers rounding: the areas are worked out along another path than the frames.
    const float mx = 1 / std::abs(scale.x), my = 1 / std::abs(scale.y);
    // A negative scale swaps the edges, hence the min and abs. At scale -2, edges 10 and 30 from
    // the pivot become -5 and -15, so left is -15.5 and the width 11, margins included.
    const float left = std::min(x0, x1) - mx, bottom = std::min(y0, y1) - my;
    return Rect {left, bottom, std::abs(x1 - x0) + 2 * mx, std::abs(y1 - y0) + 2 * my};
}

} // namespace engine
