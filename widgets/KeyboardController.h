#pragma once

#include "engine/core/Handle.h"
#include "widgets/KeyboardHost.h"

namespace engine {
class Text;
}
class KeyboardScreen;

// The answer keyboard's host: types the keys into a fill-in blank, in both
// layouts at once (Text is the landscape copy of the blank, TextP the
// portrait one), and hands RETURN and DISMISS to the lesson screen in
// "LessonLearningScene", else to the review screen; after either it hides the
// keyboard. DELETE removes the last whole character (code point) of Text and
// makes TextP equal to it again.
class KeyboardController : public KeyboardHost {
public:
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::Text> TextP;
    // The blank's answer length, set when the keyboard opens; typed text has no limit.
    int correctAnswerLength = 0;

    // DISMISS: tells the screen, then hides the keyboard's root.
    void KeyboardDismiss();
    // Fits the key panel to the screen: with r the screen ratio, the panel
    // (1, 1 / (r × 1.3)) and its labels (1 / (r × 1.3), 1) in landscape,
    // (1, r × 1.3) in portrait. Only while the keyboard's root is active.
    void KeyboardAdjust() override;
    // Scales a key panel and its labels (see KeyboardHost::ScaleKeys).
    void AdjustScale(engine::SceneObject& keyboard, float value, float keytextscale);
    // The keys' height in world units: the key panel's rectangle height times
    // its world scale y (the lesson screen places its panels by it).
    float SpaceLeft() const;

    // The screen the keys go to, by the active scene's name; null when it has none.
    static KeyboardScreen* Screen();

protected:
    void Dismissed(UIKeyboard& whichKeyboard) override;
    void Deleted(UIKeyboard& whichKeyboard) override;
    void Returned(UIKeyboard& whichKeyboard) override;
    void Typed(UIKeyboard& whichKeyboard, const std::string& text) override;
};
