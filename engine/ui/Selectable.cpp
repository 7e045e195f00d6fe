/*
 * Holds a control's two state flags and shows them as a tint: the methods that change a flag end
 * in ApplyTint, which picks one colour from both.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Selectable::Awake()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable)
{
    if (m_interactable == interactable)
        return;
    m_interactable = interactable;
    if (!interactable)
        m_pressed = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    // No IsInteractable check, so a press is ended even if the control was switched off meanwhile.
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnDisable()
{
    // A control disabled while held must not come back looking pressed.
    m_pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint()
{
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    if (!m_interactable)
        graphic->SetTint(colors.disabledColor);
    else if (m_pressed)
        graphic->SetTint(colors.pressedColor);
    else
        graphic->SetTint(colors.normalColor);
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

} // namespace engine
