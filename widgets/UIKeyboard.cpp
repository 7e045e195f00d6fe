/*
 * Routes clicks on key buttons to one text event and switches between sub-keyboards. Start
 * subscribes to the cycle keys, to this panel's own keys and to the event of each sub-keyboard, so
 * a nested key climbs one keyboard at a time and is mapped at each. SelectedPanel and
 * _cycleKeyState are the shared state: CycleSubkeyboard moves both forward, and ResetShift undoes
 * a one-key shift once a sub-keyboard's key has been emitted.
 */
#include "widgets/UIKeyboard.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

void UIKeyboard::SetCycleKeyState(CycleKeyState state)
{
    _cycleKeyState = state;
    for (const Handle<Button>& key : CycleKeys)
        if (Button* b = key.Get())
            b->Owner().SetActive(state == CycleKeyState::NORMAL);
    if (Button* b = CycleKeyShifted.Get())
        b->Owner().SetActive(state == CycleKeyState::SHIFTED);
    if (Button* b = CycleKeyCapped.Get())
        b->Owner().SetActive(state == CycleKeyState::CAPPED);
}

void UIKeyboard::Start()
{
    auto cycle = [this](const Handle<Button>& key) {
        if (Button* b = key.Get())
            b->OnClick.Subscribe(*this, &UIKeyboard::CycleSubkeyboard);
    };
    for (const Handle<Button>& key : CycleKeys)
        cycle(key);
    cycle(CycleKeyShifted);
    cycle(CycleKeyCapped);

    // This must run before the switch below shortens CycleKeys and resets the shift handles.
    // IsCycleOrShiftKey reads those lists, and a key already dropped from them would be wired as a
    // typing key.
    ConfigureTransform(Owner());

    for (std::size_t i = 0; i < Subkeyboards.size(); ++i)
        if (UIKeyboard* sub = Subkeyboards[i].Get()) {
            sub->OnKeyboardInput.Subscribe(*this, [this](UIKeyboard& keyboard, const std::string& key) { KeyPressed(keyboard, key); });
            sub->Owner().SetActive(static_cast<int>(i) == SelectedPanel);
        }

    switch (Behavior) {
    case CycleKeyBehavior::ShiftAndCapKey:
    case CycleKeyBehavior::ShiftKey:
        // The shift modes use a single shift key, so further entries are dropped and
        // SetCycleKeyState shows or hides just the first.
        if (CycleKeys.size() > 1)
            CycleKeys.resize(1);
        if (Behavior == CycleKeyBehavior::ShiftKey)
            CycleKeyCapped.Reset();
        break;
    case CycleKeyBehavior::CycleKey:
        CycleKeyShifted.Reset();
        CycleKeyCapped.Reset();
        // The cycle key at the selected index is the one left visible, matching the sub-keyboard
        // shown by the loop above.
        for (std::size_t i = 0; i < CycleKeys.size(); ++i)
            if (Button* b = CycleKeys[i].Get())
                b->Owner().SetActive(static_cast<int>(i) == SelectedPanel);
        break;
    }
    _cycleKeyState = CycleKeyState::NORMAL;
}

// Compares by address, so a button counts only if it is the very object one of the handles points
// to.
bool UIKeyboard::IsCycleOrShiftKey(const Button& button) const
{
    auto is = [&](const Handle<Button>& key) { return key.Get() == &button; };
    return std::any_of(CycleKeys.begin(), CycleKeys.end(), is) || is(CycleKeyShifted) || is(CycleKeyCapped);
}

void UIKeyboard::ConfigureTransform(SceneObject& trans)
{
    for (std::size_t i = 0; i < trans.ChildCount(); ++i) {
        SceneObject& child = *trans.Child(i);
        if (auto* button = child.GetComponent<Button>()) {
            // The lambda holds a handle rather than a reference and checks it on each click,
            // before the button is used.
            if (!IsCycleOrShiftKey(*button))
                button->OnClick.Subscribe(*this, [this, key = Handle<Button>(button)] {
                    if (Button* b = key.Get())
                        KeyPressed(*b);
                });
        } else if (!child.GetComponent<UIKeyboard>()) {
            // Only plain containers are searched. A nested keyboard wires its own keys in its own
            // Start, and wiring them here as well would emit each press twice.
            ConfigureTransform(child);
        }
    }
}

// Returns a reference either into CustomMappings or to the argument itself, so the result must not
// outlive either. With duplicate button names the earliest entry wins.
const std::string& UIKeyboard::Mapped(const std::string& name) const
{
    for (const Dictionary& mapping : CustomMappings)
        if (mapping.ButtonName == name)
            return mapping.OutputString;
    return name;
}

void UIKeyboard::KeyPressed(Button& key)
{
    // The name is copied, so the text stays valid even if a listener changes CustomMappings or
    // renames the key during the event.
    std::string emitted = Mapped(key.Owner().Name());
    OnKeyboardInput.Raise(*this, emitted);
}

void UIKeyboard::KeyPressed(UIKeyboard& /*keyboard*/, const std::string& key)
{
    // If the sub-keyboard maps "a" to "b" and this one maps "b" to "c", the listeners here receive
    // "c".
    std::string emitted = Mapped(key);
    OnKeyboardInput.Raise(*this, emitted);
    ResetShift();
}

// Brings an index into range in both directions. With 3 sub-keyboards, 3 becomes 0, and -1 gives
// -1 % 3 = -1, then -1 + 3 = 2. Without the added count, C++ would leave the remainder negative.
// An empty list gives 0.
int UIKeyboard::Wrapped(int index) const
{
    int count = static_cast<int>(Subkeyboards.size());
    return count > 0 ? ((index % count) + count) % count : 0;
}

void UIKeyboard::ShowSubkeyboard(int index, bool shown)
{
    if (index < 0 || index >= static_cast<int>(Subkeyboards.size()))
        return;
    if (UIKeyboard* sub = Subkeyboards[static_cast<std::size_t>(index)].Get())
        sub->Owner().SetActive(shown);
    // In the shift modes the keys follow the shift state through SetCycleKeyState; only in
    // CycleKey mode does a key appear and vanish with its panel.
    if (Behavior != CycleKeyBehavior::CycleKey)
        return;
    if (index >= static_cast<int>(CycleKeys.size())) {
        Log::Warning("UIKeyboard \"" + Owner().Path() + "\": no cycle key for sub-keyboard " + std::to_string(index) + "; taken as empty");
        return;
    }
    if (Button* key = CycleKeys[static_cast<std::size_t>(index)].Get())
        key->Owner().SetActive(shown);
}

void UIKeyboard::ResetShift()
{
    // A caps lock therefore survives typing, and so does CycleKey mode, whose clicks leave the
    // state at NORMAL.
    if (_cycleKeyState != CycleKeyState::SHIFTED)
        return;
    SetCycleKeyState(CycleKeyState::NORMAL);
    if (Subkeyboards.empty())
        return;
    ShowSubkeyboard(SelectedPanel, false);
    // Reverses the single step forward that entering SHIFTED made.
    SelectedPanel = Wrapped(SelectedPanel - 1);
    ShowSubkeyboard(SelectedPanel, true);
}

void UIKeyboard::CycleSubkeyboard()
{
    int step = 1;
    if (Behavior != CycleKeyBehavior::CycleKey) {
        double now = Time::RealSecondsSinceStartup();
        switch (_cycleKeyState) {
        case CycleKeyState::CAPPED:
            SetCycleKeyState(CycleKeyState::NORMAL);
            step = -1;
            break;
        case CycleKeyState::SHIFTED:
            // With DoubleTapTime at 0.25, a tap at 10.0 s shifts and is remembered. A second at
            // 10.2 s is 0.2 s later and locks the caps; one at 10.4 s returns to normal instead.
            if (Behavior == CycleKeyBehavior::ShiftAndCapKey && now - lastShifted < DoubleTapTime) {
                SetCycleKeyState(CycleKeyState::CAPPED);
                // The shifted panel is already showing, so locking keeps it selected.
                step = 0;
            } else {
                SetCycleKeyState(CycleKeyState::NORMAL);
                step = -1;
            }
            break;
        case CycleKeyState::NORMAL:
            if (Behavior == CycleKeyBehavior::ShiftAndCapKey)
                lastShifted = now;
            SetCycleKeyState(CycleKeyState::SHIFTED);
            step = 1;
            break;
        }
    }
    // The shift state and its keys have already changed by now; only the switch of panel is
    // skipped.
    if (Subkeyboards.size() < 2) {
        Log::Warning("Cannot cycle keyboards with less than two keyboards!");
        return;
    }
    ShowSubkeyboard(SelectedPanel, false);
    SelectedPanel = Wrapped(SelectedPanel + step);
    ShowSubkeyboard(SelectedPanel, true);
}

void UIKeyboard::ChangeKeyImageAndColor() { UpdateRecursiveHelper(Owner(), true); }

void UIKeyboard::ChangeLabelFontAndSize() { UpdateRecursiveHelper(Owner(), false); }

// Nested keyboards receive the style fields too, but the walk goes on with this object's own
// values, so one call on the outer keyboard restyles the whole tree.
void UIKeyboard::UpdateRecursiveHelper(SceneObject& trans, bool changeImage)
{
    if (changeImage) {
        // Images on objects without a button, such as a panel's background, keep their look.
        if (trans.GetComponent<Button>())
            if (auto* image = trans.GetComponent<Image>()) {
                if (UpdateKeyColor)
                    image->color = KeyColor;
                image->type = KeyImageType;
                image->sprite = KeyImage;
            }
    } else if (auto* label = trans.GetComponent<engine::Text>()) {
        label->font = FontFace;
        label->fontSize = FontSize;
        label->color = FontColor;
    }
    // The walk starts at this keyboard's own object, which needs no copy of its own fields.
    if (auto* keyboard = trans.GetComponent<UIKeyboard>(); keyboard && keyboard != this) {
        if (UpdateKeyColor)
            keyboard->KeyColor = KeyColor;
        keyboard->KeyImage = KeyImage;
        keyboard->KeyImageType = KeyImageType;
        keyboard->FontFace = FontFace;
        keyboard->FontSize = FontSize;
        keyboard->FontColor = FontColor;
    }
    for (std::size_t i = 0; i < trans.ChildCount(); ++i)
        UpdateRecursiveHelper(*trans.Child(i), changeImage);
}
