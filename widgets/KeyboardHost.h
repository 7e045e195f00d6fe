#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}
class UIKeyboard;

// Base of the components that receive the on-screen keyboard's keys and
// apply them to a target text (the answer host KeyboardController, the forum's
// free-text host). The scene binds the keyboard's OnKeyboardInput to
// ReceivedString. The key strings are compared exactly with DismissKey,
// DeleteKey, ReturnKey and "Change", in that order; "Change" restyles the
// keyboard at random; what a host does with the others and with plain text
// is its own.
//
// The host sits on the root of its keyboard, whose child 1 is the key panel.
// While the root is shown the host fits the keys to the screen (KeyboardAdjust)
// and follows every orientation change; hidden, it does not.
class KeyboardHost : public engine::Component {
public:
    static constexpr std::string_view ChangeKey = "Change";

    std::string DeleteKey = "DELETE";
    std::string ReturnKey = "RETURN";
    std::string DismissKey = "DISMISS";
    // The screen's root rectangle; its width/height ratio sizes the keys.
    // Left empty, the canvas the keyboard is on.
    engine::Handle<engine::SceneObject> mainCanvas;

    void ReceivedString(UIKeyboard& whichKeyboard, const std::string& input);

    // Fits the keys to the screen's proportions.
    virtual void KeyboardAdjust() = 0;
    // Width / height of mainCanvas's rectangle.
    float ScreenRatio() const;
    // The key panel: child 1 of the keyboard's root.
    engine::SceneObject* KeyPanel() const;
    // The key panel's rectangle height over the screen height in pixels.
    float percent() const;

    // Every object under `parent`, `parent` first, depth first in child order
    // (hidden ones too), that carries a text label.
    static void FindAndAdd(std::vector<engine::SceneObject*>& list, engine::SceneObject& parent);
    // The random restyle of the key "Change": a font size from 25 to 49,
    // random font and key colours (alpha 1), then both restyle passes.
    static void RandomRestyle(UIKeyboard& keyboard);

protected:
    virtual void Dismissed(UIKeyboard& whichKeyboard) = 0;
    virtual void Deleted(UIKeyboard& whichKeyboard) = 0;
    virtual void Returned(UIKeyboard& whichKeyboard) = 0;
    virtual void Typed(UIKeyboard& whichKeyboard, const std::string& text) = 0;
    // Around every key, special or not (the forum host logs each key and
    // shows its placeholder afterwards).
    virtual void BeforeKey(const std::string& /*input*/) {}
    virtual void AfterKey() {}

    // The key scaling that every host shares: the panel (1, value), each
    // label (value when keytextscale > 1, else 1; min(keytextscale, 1)), each
    // label's parent (1, 1), and the labels at size 40, best fit up to 100,
    // normal style. A panel without labels keeps its scale. Returns whether
    // it scaled.
    static bool ScaleKeys(engine::SceneObject& keyboard, float value, float keytextscale);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionId m_orientationListener = 0;
};
