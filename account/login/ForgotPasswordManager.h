#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class InputField;
}

// The forgotten-password panel: its e-mail input, send and cancel.
class ForgotPasswordManager : public engine::Component {
public:
    engine::Handle<engine::InputField> emailIF;

    void SubmitBtnClick();
    void CancelBtnClick();
};
