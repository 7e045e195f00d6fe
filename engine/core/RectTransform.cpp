#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

const RectTransform* RectTransform::ParentRect() const
{
    SceneObject* parent = m_owner->Parent();
    return parent ? &parent->Rect() : nullptr;
}

void RectTransform::CopyLayoutFrom(const RectTransform& other)
{
    m_anchorMin = other.m_anchorMin;
    m_anchorMax = other.m_anchorMax;
    m_pivot = other.m_pivot;
    m_anchoredPosition = other.m_anchoredPosition;
    m_sizeDelta = other.m_sizeDelta;
    m_localScale = other.m_localScale;
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot)
{
    m_anchorMin = m_anchorMax = anchor;
    m_pivot = pivot;
    m_sizeDelta = size;
    m_anchoredPosition = position;
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_pivot = {0.5f, 0.5f};
    m_sizeDelta = {-(left + right), -(bottom + top)};
    m_anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

Vec2 RectTransform::Size() const
{
    const RectTransform* parent = ParentRect();
    if (!parent)
        return m_sizeDelta;
    return Vec2::Scale(parent->Size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
}

void RectTransform::SetSize(Vec2 size)
{
    const RectTransform* parent = ParentRect();
    m_sizeDelta = parent ? size - Vec2::Scale(parent->Size(), m_anchorMax - m_anchorMin) : size;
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
    return Vec2::Lerp(anchorMin, anchorMax, m_pivot);
}

Vec2 RectTransform::LocalPosition() const { return AnchorReference() + m_anchoredPosition; }

void RectTransform::SetLocalPosition(Vec2 position) { m_anchoredPosition = position - AnchorReference(); }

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
    SetLocalPosition({scale.x != 0 ? offset.x / scale.x : 0, scale.y != 0 ? offset.y / scale.y : 0});
}

Rect RectTransform::WorldRect() const
{
    Vec2 scale = WorldScale();
    Rect local = LocalRect();
    Vec2 origin = WorldPosition() + Vec2::Scale(local.Min(), scale);
    return {origin.x, origin.y, local.width * scale.x, local.height * scale.y};
}

} // namespace engine
