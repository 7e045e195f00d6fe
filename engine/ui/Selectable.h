#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// The colours a control multiplies into its target graphic by state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
};

// Base of the controls (button, toggle, input field, drop-down, scroll bar):
// interactable or not, and a colour tint of its target graphic that follows
// the state (normal, pressed, not interactable).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    // Whether a press moves the focus to it. An on-screen keyboard's keys take
    // none, so the field being typed into keeps it.
    bool takesFocus = true;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active: a click would do something.
    bool IsInteractable() const { return m_interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

} // namespace engine
