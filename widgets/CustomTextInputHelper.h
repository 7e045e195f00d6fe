#pragma once

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class InputField;
class Text;
} // namespace engine

// Sits on a blank input of the typing exercise: the blank's answer, its
// number, its focus-taking field and the label that shows what is typed.
class CustomTextInputHelper : public engine::Cloneable<CustomTextInputHelper> {
public:
    // Its focus drives the dimming of the typing panel.
    engine::Handle<engine::InputField> typingIF;
    std::string rightAnswer;
    // The blank's number from 1 in reading order, the same in both layouts:
    // the only link between the two copies of a blank.
    int index = 0;
    // Shows the typed text; the on-screen keyboard writes into it.
    engine::Handle<engine::Text> inputText;

    // The input's text changed: the lesson screen copies it to the blank's twin.
    // In a scene without a lesson screen nothing happens.
    void Textupdate();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Binds the change of the field's text to Textupdate.
    void Awake() override;
};
