#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A scroll bar: a handle sliding in its parent (the sliding area). The value
// runs from 0 to 1 in the bar's direction; a vertical bar reads bottom to top,
// so 1 is the top. `Size` is the handle's share of the track.
class Scrollbar : public Cloneable<Scrollbar, Selectable>, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<SceneObject> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> OnValueChanged;

    float Value() const { return m_value; }
    // Raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return m_size; }
    void SetSize(float size);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void PlaceHandle();
    void Follow(Vec2 pointer);

    float m_value = 0;
    float m_size = 0.2f;
    float m_grab = 0; // where on the handle the pointer holds it, in pixels from its start
};

} // namespace engine
