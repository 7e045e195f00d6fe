#include "widgets/DesktopKeyboardTyping.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "widgets/KeyboardHost.h"
#include "widgets/UIKeyboard.h"

using namespace engine;

namespace {

// Whether a field that takes the desktop's typing has the focus.
bool TypingGoesToAField()
{
    EventSystem* events = EventSystem::Current();
    SceneObject* selected = events ? events->Selected() : nullptr;
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    // A focused field with another keyboard setting does not count, so typing still reaches the
    // host.
    return field && field->IsFocused() && field->systemKeyboard == InputField::SystemKeyboard::Desktop;
}

} // namespace

void DesktopKeyboardTyping::Update()
{
    const std::string& typed = Input::InputString();
    const std::vector<KeyPress>& presses = Input::KeyPresses();
    if (typed.empty() && presses.empty())
        return;
    UIKeyboard* source = keyboard.Get();
    auto* host = GetComponent<KeyboardHost>();
    // The keys a tap could not reach (a popup or an overlay over the keyboard) take no typing either.
    if (!source || !host || Popups::Count() > 0 || TypingGoesToAField() || !EventSystem::IsReachable(source->Owner()))
        return;
    // Copies: a key may hide the keyboard or change the host's targets.
    std::vector<std::string> keys;
    for (const KeyPress& press : presses) {
        if (press.control)
            continue;
        if (press.key == KeyCode::Backspace)
            keys.push_back(host->DeleteKey);
        else if ((press.key == KeyCode::Return || press.key == KeyCode::KeypadEnter) && !press.repeat)
            keys.push_back(host->ReturnKey);
    }
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t next = Utf8Next(typed, at);
        if (static_cast<unsigned char>(typed[at]) >= 0x20)
            keys.push_back(typed.substr(at, next - at));
        at = next;
    }
    Handle<KeyboardHost> alive(host);
    Handle<UIKeyboard> from(source);
    for (const std::string& key : keys) {
        if (!alive || !from || !Owner().ActiveInHierarchy())
            return;
        alive->ReceivedString(*from, key);
    }
}
