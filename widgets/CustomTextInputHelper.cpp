/*
 * Forwards each text change of a blank's field to the lesson screen, handing over the object this
 * component sits on.
 */
#include "widgets/CustomTextInputHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "widgets/FillInBlankItemsScreen.h"

void CustomTextInputHelper::Awake()
{
    if (engine::InputField* field = typingIF.Get())
        field->OnValueChanged.Subscribe(*this, [this](const std::string&) { Textupdate(); });
}

void CustomTextInputHelper::Textupdate()
{
    // Looked up at every change, so no pointer to a screen outlives its scene here.
    if (FillInBlankItemsScreen* screen = FillInBlankItemsScreen::Find())
        screen->UpdateTypeText_inFillInBlank(Owner());
}

void CustomTextInputHelper::RemapReferences(const engine::CloneMap& map)
{
    typingIF = map.Remap(typingIF);
    inputText = map.Remap(inputText);
}
