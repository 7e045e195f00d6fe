#pragma once

#include "engine/core/Handle.h"
#include "widgets/KeyboardHost.h"

namespace engine {
class Text;
}
class ForumKeyboardScreen;

// The keyboard host for free text: the forum screen's texts and the forum
// share of a recording. Keys go into one label, `Text`; RETURN adds a line
// break and the keyboard stays; DELETE removes the last whole character
// (code point); DISMISS resets the panels, hides the keyboard and, in
// "ForumScene" only, tells the forum screen. After every key the placeholder
// shows exactly while the text is empty.
//
// Fitting: as the answer keyboard's (the key panel 1 / (r × 1.3) high, r the
// canvas's width over height), and in landscape the forum screen's details
// panel shrinks to (1, 0.75), its input panel to (1, 0.85) on a screen of
// aspect ratio 2 or more. Every fitting, dismissal and hiding first puts
// both panels back to (1, 1). A panel left unset (the lesson screen sets
// neither) is skipped.
class ForumKeyboardController : public KeyboardHost {
public:
    engine::Handle<engine::Text> Text;
    // Its object is shown while Text is empty; set together with Text.
    engine::Handle<engine::Text> PlaceHolder;
    engine::Handle<engine::SceneObject> inputPannel;
    engine::Handle<engine::SceneObject> detailsPannel;

    // DISMISS: resets the panels, hides the keyboard's root, then tells the
    // forum screen when the active scene is "ForumScene".
    void KeyboardDismiss();
    void KeyboardAdjust() override;
    // Scales the key panel `keyboard` and its labels (KeyboardHost::ScaleKeys),
    // then shrinks the forum screen's panels in landscape.
    void AdjustScale(engine::SceneObject& keyboard, float value, float keytextscale);
    // detailsPannel to (1, value − 0.1).
    void ScaleDetailsPanel(float value);
    // inputPannel to (1, value).
    void ScaleInputPanel(float value);
    void ResetInputPanelScale();
    // The key panel's rectangle height times its world scale y.
    float SpaceLeft() const;

    // The forum screen of the active scene when it is "ForumScene"; else null.
    static ForumKeyboardScreen* ForumScreen();

protected:
    void Dismissed(UIKeyboard& whichKeyboard) override;
    void Deleted(UIKeyboard& whichKeyboard) override;
    void Returned(UIKeyboard& whichKeyboard) override;
    void Typed(UIKeyboard& whichKeyboard, const std::string& text) override;
    void BeforeKey(const std::string& input) override;
    void AfterKey() override;
    void OnDisable() override;

private:
    void ShowPlaceHolder();
};
