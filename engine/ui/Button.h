#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises OnClick when tapped while interactable. Listeners are
// replaced as a game engine's are: OnClick.Clear() removes all, Subscribe adds.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(const PointerEventData& data) override;
    // What a tap does: the click listeners run when the button is interactable.
    void Press();
};

} // namespace engine
