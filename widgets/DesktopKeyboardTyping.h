#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class UIKeyboard;

// The desktop's keyboard on the app's own on-screen keyboard: while the
// keyboard's root (this object) is shown, no popup is open, nothing covers
// the keys (a tap could reach them) and no ordinary input field has the
// focus (a field without system keyboard may), each
// typed character goes to the root's KeyboardHost as if its key were
// pressed, Backspace as the host's DeleteKey and Return as its ReturnKey.
class DesktopKeyboardTyping : public engine::Component {
public:
    // The keyboard the keys are said to come from (the key panel's).
    engine::Handle<UIKeyboard> keyboard;

protected:
    void Update() override;
};
