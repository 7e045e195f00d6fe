#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press()
{
    if (!IsInteractable())
        return;
    // The listeners may replace themselves or destroy the button; Event copes
    // with both and destruction waits for the end of the frame.
    OnClick.Raise();
}

} // namespace engine
