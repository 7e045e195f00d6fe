/*
 * Keeps an on/off value and shows it by tinting the graphic white or clear. Clicks go through
 * SetIsOn, which notifies listeners only of a real change, after the graphic is updated.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on)
{
    if (m_isOn == on)
        return;
    SetIsOnWithoutNotify(on);
    OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    // With no graphic set, only the value changes.
    if (Graphic* g = graphic.Get())
        g->SetTint(m_isOn ? Color::White() : Color::Clear());
}

void Toggle::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    graphic = map.Remap(graphic);
}

} // namespace engine
