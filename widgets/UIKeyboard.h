#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

// The app's own on-screen keyboard: a panel of key buttons, optionally split
// into sub-keyboards of which one shows at a time, with cycle or shift keys
// that switch among them (one tap shifts a single key, a second tap within
// DoubleTapTime locks the caps), mappings from a key's name to the text it
// emits, and restyling of every key. Every press leaves the keyboard as one
// OnKeyboardInput event with the keyboard and the key string; a key of a
// sub-keyboard passes the sub-keyboard's mappings, then this one's, and
// reaches the listeners with this keyboard as its source.
class UIKeyboard : public engine::Component {
public:
    // A key whose scene object is named ButtonName emits OutputString.
    struct Dictionary {
        std::string ButtonName;
        std::string OutputString;
    };
    enum class CycleKeyBehavior {
        CycleKey = 0,      // each cycle key steps to the next sub-keyboard
        ShiftKey = 1,      // one shift key: normal and shifted
        ShiftAndCapKey = 2 // shift, and a double tap locks the caps
    };
    enum class CycleKeyState { NORMAL = 0, SHIFTED = 1, CAPPED = 2 };
    using OnKeyboardInputEvent = engine::Event<UIKeyboard&, const std::string&>;

    engine::Color KeyColor = engine::Color::White(); // applied only when UpdateKeyColor
    std::shared_ptr<engine::Sprite> KeyImage;
    engine::Image::Type KeyImageType = engine::Image::Type::Sliced;
    bool UpdateKeyColor = false;
    std::string FontFace = "DejaVuSans";
    int FontSize = 40;
    engine::Color FontColor = engine::Color::Black();
    bool ShouldUpdateKeyColor = false; // set by the random restyle; nothing reads it
    std::vector<Dictionary> CustomMappings;
    std::vector<engine::Handle<UIKeyboard>> Subkeyboards;
    int SelectedPanel = 0;
    // CycleKey mode: one per sub-keyboard at the same index (an entry may be
    // empty). Shift modes: the first is the shift key shown in the normal state.
    std::vector<engine::Handle<engine::Button>> CycleKeys;
    CycleKeyBehavior Behavior = CycleKeyBehavior::CycleKey;
    float DoubleTapTime = 0.25f; // seconds
    engine::Handle<engine::Button> CycleKeyShifted;
    engine::Handle<engine::Button> CycleKeyCapped;
    // When the state last became SHIFTED (ShiftAndCapKey mode), on the engine's real-time clock.
    double lastShifted = 0;
    OnKeyboardInputEvent OnKeyboardInput;

    CycleKeyState cycleKeyState() const { return _cycleKeyState; }
    // Stores the state and shows the shift key of that state: the CycleKeys
    // exactly in NORMAL, CycleKeyShifted in SHIFTED, CycleKeyCapped in CAPPED.
    void SetCycleKeyState(CycleKeyState state);

    // Wires the keys below `trans`: a child with a button that is no cycle or
    // shift key is a key; a child with neither a button nor a keyboard is searched.
    void ConfigureTransform(engine::SceneObject& trans);
    // A key's click: emits its mapped name. The shift state stays.
    void KeyPressed(engine::Button& key);
    // A sub-keyboard's key: mapped again here, emitted, then a one-key shift ends.
    void KeyPressed(UIKeyboard& keyboard, const std::string& key);
    // Leaves a one-key shift (SHIFTED only): back to the sub-keyboard before.
    void ResetShift();
    // A click on a cycle or shift key: the shift state machine, then the switch of sub-keyboard.
    void CycleSubkeyboard();

    // Restyles the key images (KeyImage, KeyImageType, KeyColor when UpdateKeyColor).
    void ChangeKeyImageAndColor();
    // Restyles the key labels (FontFace, FontSize, FontColor).
    void ChangeLabelFontAndSize();
    // The restyle walk over `trans` and its descendants, each object before its children.
    void UpdateRecursiveHelper(engine::SceneObject& trans, bool changeImage);

    // The emitted text of a key name by these mappings: the first match, else the name.
    const std::string& Mapped(const std::string& name) const;

protected:
    void Start() override;

private:
    bool IsCycleOrShiftKey(const engine::Button& button) const;
    void ShowSubkeyboard(int index, bool shown);
    int Wrapped(int index) const;

    CycleKeyState _cycleKeyState = CycleKeyState::NORMAL;
};
