#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace engine {

// Marks a group of input fields (the object it sits on and everything below)
// as one form with a main button, as a desktop form has: Enter in any of its
// one-line fields presses `submitButton` (see EventSystem).
class Form : public Cloneable<Form> {
public:
    Handle<Button> submitButton;

    void RemapReferences(const CloneMap& map) override { submitButton = map.Remap(submitButton); }
};

} // namespace engine
