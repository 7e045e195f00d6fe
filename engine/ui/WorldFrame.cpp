#include "engine/ui/WorldFrame.h"

#include "engine/core/SceneObject.h"

namespace engine {

WorldFrame WorldFrame::OfRoot(const RectTransform& rect) { return {rect.WorldRect(), rect.LocalScale(), rect.Pivot(), rect.Size()}; }

WorldFrame WorldFrame::OfChild(const WorldFrame& parent, const RectTransform& child)
{
    Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax(), pivot = child.Pivot();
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
    if (depth == 64)
        return WorldFrame {object.Rect().WorldRect(), object.Rect().WorldScale(), object.Rect().Pivot(), object.Rect().Size()};
    WorldFrame frame = OfRoot(o->Rect());
    while (depth > 0)
        frame = OfChild(frame, chain[--depth]->Rect());
    return frame;
}

} // namespace engine
