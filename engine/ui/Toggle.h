#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control; its `graphic` (a check mark) shows while it is on.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    Event<bool> OnValueChanged;

    bool IsOn() const { return m_isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
    bool m_isOn = false;
};

} // namespace engine
