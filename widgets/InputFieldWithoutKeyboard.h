#pragma once

#include "engine/ui/InputField.h"

// An input field that opens no system keyboard: when it starts it sets its
// system keyboard to none, so it takes the focus on a tap but no typed or
// pasted text. Text reaches the screens only through the app's own
// on-screen keyboard (UIKeyboard).
class InputFieldWithoutKeyboard : public engine::Cloneable<InputFieldWithoutKeyboard, engine::InputField> {
protected:
    void Start() override { systemKeyboard = SystemKeyboard::None; }
};
