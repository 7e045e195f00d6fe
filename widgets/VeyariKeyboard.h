#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
class KeyboardHost;
class UIKeyboard;

// The on-screen keyboard of the lesson, review and forum scenes: the Veyari
// alphabet in lower case (sub-keyboard 0) and upper case (sub-keyboard 1)
// behind a shift key with caps lock, the digits, the apostrophe, space,
// delete, return and dismiss. Every key's object is named by what it
// emits ("a", "Ō", "7", "'", "DELETE", "RETURN", "DISMISS"), except the space
// bar, "Space", which a mapping turns into " ".
//
//     SceneObject& keyboardObj = VeyariKeyboard::Build(canvas);
//     auto& host = keyboardObj.AddComponent<KeyboardController>();
//     VeyariKeyboard::Connect(keyboardObj, host);
class VeyariKeyboard {
public:
    // The key panel's height in canvas units before the host fits it to the
    // screen (about a quarter of a landscape screen, half of a portrait one).
    static constexpr float PanelHeight = 420;

    // The keyboard's root "KeyboardObj", hidden, along the bottom of `canvas`;
    // its child 1 is the key panel "KeyPanel" with the UIKeyboard.
    static engine::SceneObject& Build(engine::SceneObject& canvas);
    // Binds the key panel's key event to `host` (on the root) and lets the
    // desktop's keyboard type into it.
    static void Connect(engine::SceneObject& root, KeyboardHost& host);

    // The letters in keyboard order, lower case, then the same in upper case.
    static const std::vector<std::string>& LowerCaseLetters();
    static const std::vector<std::string>& UpperCaseLetters();
    // Every text a key emits (letters, digits, the apostrophe and the space).
    static std::vector<std::string> EmittedTexts(engine::SceneObject& root);
};
