/*
 * Works out a rectangle's size, position and scale on demand from the stored anchors, pivot,
 * offset and scale, going up through the parents to the root and caching nothing. Each edit ends
 * in SetShape or SetPlacement, which tells the owner only when the value really differs. Setters
 * that aim at a size, a corner or a position convert it with the anchors, pivot and parents of
 * that moment, so a later change to those moves the result.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

const RectTransform* RectTransform::ParentRect() const
{
    SceneObject* parent = m_owner->Parent();
    return parent ? &parent->Rect() : nullptr;
}

void RectTransform::SetShape(Vec2& field, Vec2 value)
{
    if (field == value)
        return;
    field = value;
    m_owner->ShapeEdited();
}

void RectTransform::SetPlacement(Vec2& field, Vec2 value)
{
    if (field == value)
        return;
    field = value;
    m_owner->PlacementEdited();
}

void RectTransform::CopyLayoutFrom(const RectTransform& other)
{
    SetAnchors(other.m_anchorMin, other.m_anchorMax);
    SetPivot(other.m_pivot);
    SetAnchoredPosition(other.m_anchoredPosition);
    SetSizeDelta(other.m_sizeDelta);
    SetLocalScale(other.m_localScale);
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot)
{
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    // With margins of 10 on the left and 30 on the right, the width delta is -40 and the position
    // -10. In a parent 200 wide that gives a width of 160 centred at 90, from 10 to 170.
    SetSizeDelta({-(left + right), -(bottom + top)});
    SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

Vec2 RectTransform::OffsetMin() const { return m_anchoredPosition - Vec2::Scale(m_sizeDelta, m_pivot); }

Vec2 RectTransform::OffsetMax() const { return m_anchoredPosition + Vec2::Scale(m_sizeDelta, Vec2 {1, 1} - m_pivot); }

void RectTransform::SetOffsetMin(Vec2 offset)
{
    // Taken before either setter runs, because OffsetMin reads both fields they change. Moving the
    // left edge by 10 with the pivot at 0.5 takes 10 off the width and shifts the pivot by 5,
    // which keeps the right edge in place.
    Vec2 change = offset - OffsetMin();
    SetSizeDelta(m_sizeDelta - change);
    SetAnchoredPosition(m_anchoredPosition + Vec2::Scale(change, Vec2 {1, 1} - m_pivot));
}

void RectTransform::SetOffsetMax(Vec2 offset)
{
    Vec2 change = offset - OffsetMax();
    SetSizeDelta(m_sizeDelta + change);
    SetAnchoredPosition(m_anchoredPosition + Vec2::Scale(change, m_pivot));
}

Vec2 RectTransform::Size() const
{
    const RectTransform* parent = ParentRect();
    // Without a parent there is nothing for the anchors to span, so the size delta is the whole
    // size.
    if (!parent)
        return m_sizeDelta;
    return Vec2::Scale(parent->Size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
}

void RectTransform::SetSize(Vec2 size)
{
    const RectTransform* parent = ParentRect();
    // Solves Size() for the delta: in a parent 200 wide with anchors 0.5 apart, a width of 150
    // needs a delta of 50.
    SetSizeDelta(parent ? size - Vec2::Scale(parent->Size(), m_anchorMax - m_anchorMin) : size);
}

Rect RectTransform::LocalRect() const
{
    Vec2 size = Size();
    Vec2 min = Vec2::Scale(m_pivot, size) * -1.0f;
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentRect();
    if (!parent)
        return {};
    Rect parentRect = parent->LocalRect();
    Vec2 anchorMin = parentRect.Min() + Vec2::Scale(parentRect.Size(), m_anchorMin);
    Vec2 anchorMax = parentRect.Min() + Vec2::Scale(parentRect.Size(), m_anchorMax);
    // The pivot picks the point between the two anchors, on each axis by itself. In a parent 200
    // wide with a centred pivot, anchors at 0 and 0.5 lie at -100 and 0, and a pivot of 0.5 gives
    // -50.
    return Vec2::Lerp(anchorMin, anchorMax, m_pivot);
}

Vec2 RectTransform::LocalPosition() const { return AnchorReference() + m_anchoredPosition; }

void RectTransform::SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorReference()); }

Vec2 RectTransform::WorldScale() const
{
    const RectTransform* parent = ParentRect();
    return parent ? Vec2::Scale(parent->WorldScale(), m_localScale) : m_localScale;
}

Vec2 RectTransform::WorldPosition() const
{
    const RectTransform* parent = ParentRect();
    if (!parent)
        return LocalPosition();
    return parent->WorldPosition() + Vec2::Scale(parent->WorldScale(), LocalPosition());
}

void RectTransform::SetWorldPosition(Vec2 position)
{
    const RectTransform* parent = ParentRect();
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    Vec2 scale = parent->WorldScale();
    Vec2 offset = position - parent->WorldPosition();
    // A parent scaled to zero on an axis puts every local position at the same world point, so
    // that axis takes 0 instead of dividing by zero.
    SetLocalPosition({scale.x != 0 ? offset.x / scale.x : 0, scale.y != 0 ? offset.y / scale.y : 0});
}

Rect RectTransform::WorldRect() const
{
    Vec2 scale = WorldScale();
    Rect local = LocalRect();
    // The pivot's position depends on the parents' scale only, while the corner's distance from it
    // includes the own scale, so an object grows and shrinks around its pivot.
    Vec2 origin = WorldPosition() + Vec2::Scale(local.Min(), scale);
    return {origin.x, origin.y, local.width * scale.x, local.height * scale.y};
}

} // namespace engine
