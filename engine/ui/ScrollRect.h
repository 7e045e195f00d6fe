#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

// A scroll view: the content (usually taller or wider than the viewport) moves
// under the viewport by dragging, the mouse wheel or its scroll bars, and is
// kept so that it covers the viewport. Normalised positions run from 0 to 1;
// vertically 1 is the top, horizontally 0 is the left. Content that fits the
// viewport reads as the start (1 vertically, 0 horizontally).
class ScrollRect : public Cloneable<ScrollRect>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    Handle<SceneObject> content;
    Handle<SceneObject> viewport; // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    // Bars hidden while their content fits the viewport (nothing to scroll).
    bool hideBarsThatFit = false;
    // Canvas units per wheel notch.
    float scrollSensitivity = 40;
    // Raised with the normalised position whenever it changes.
    Event<Vec2> OnValueChanged;

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    float HorizontalNormalizedPosition() const { return Normalized(false); }
    float VerticalNormalizedPosition() const { return Normalized(true); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(false, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(true, value); }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Bounds {
        engine::Rect view, content;
        Vec2 scale {1, 1}; // world scale of the content's parent
    };
    bool GetBounds(Bounds& out) const;
    float Normalized(bool vertical) const;
    void SetNormalized(bool vertical, float value);
    // Moves the content by a world-space offset on the allowed axes, then keeps it in bounds.
    void MoveContent(Vec2 worldDelta);
    void Clamp();
    void Sync();

    Vec2 m_dragStartPointer;
    Vec2 m_dragStartContent;
    bool m_dragging = false;
    Vec2 m_last {-1, -1};
};

} // namespace engine
