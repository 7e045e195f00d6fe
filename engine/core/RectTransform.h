#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// The layout rectangle of a scene object, with the semantics of a UI rect transform:
// anchors (fractions of the parent's rectangle), a pivot (fraction of the own rectangle),
// the pivot's offset from the anchors' reference point, and the size beyond the anchors' span.
// Canvas units have y growing upwards; world coordinates are screen pixels once the root
// canvas is scaled to the window.
class RectTransform {
public:
    explicit RectTransform(SceneObject& owner)
        : m_owner(&owner)
    {
    }
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    // Copies every layout value of `other`; the owner stays.
    void CopyLayoutFrom(const RectTransform& other);

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    Vec2 LocalScale() const { return m_localScale; }

    // Setting a different value marks what is drawn changed.
    void SetAnchorMin(Vec2 v) { SetShape(m_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { SetShape(m_anchorMax, v); }
    void SetAnchors(Vec2 min, Vec2 max)
    {
        SetShape(m_anchorMin, min);
        SetShape(m_anchorMax, max);
    }
    void SetPivot(Vec2 v) { SetShape(m_pivot, v); }
    void SetAnchoredPosition(Vec2 v) { SetPlacement(m_anchoredPosition, v); }
    void SetSizeDelta(Vec2 v) { SetShape(m_sizeDelta, v); }
    void SetLocalScale(Vec2 v) { SetPlacement(m_localScale, v); }

    // The lower-left and upper-right corners relative to the lower-left and
    // upper-right anchors. Setting one moves that corner only: the size delta
    // and the anchored position change, the other corner stays.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // Anchors at one point of the parent, a fixed size, the pivot on that point.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});
    // Anchors on the parent's corners with the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The actual size: the parent's size times the anchor span, plus the size delta.
    Vec2 Size() const;
    // Sets the size delta so that the actual size becomes `size`.
    void SetSize(Vec2 size);
    // The own rectangle in local coordinates (origin at the pivot).
    Rect LocalRect() const;

    // Position of the pivot relative to the parent's pivot.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    // Pivot position and accumulated scale in world (screen) coordinates.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    Vec2 WorldScale() const;
    // The rectangle on screen.
    Rect WorldRect() const;

private:
    // A value that shapes the rectangle (its size, pivot or anchors), or one
    // that only places it in its parent (its position, its scale).
    void SetShape(Vec2& field, Vec2 value);
    void SetPlacement(Vec2& field, Vec2 value);
    const RectTransform* ParentRect() const;
    // The point of the parent's local space that the anchors and pivot refer to.
    Vec2 AnchorReference() const;

    SceneObject* m_owner;
    Vec2 m_anchorMin {0.5f, 0.5f};
    Vec2 m_anchorMax {0.5f, 0.5f};
    Vec2 m_pivot {0.5f, 0.5f};
    Vec2 m_anchoredPosition {};
    Vec2 m_sizeDelta {100, 100};
    Vec2 m_localScale {1, 1};
};

} // namespace engine
