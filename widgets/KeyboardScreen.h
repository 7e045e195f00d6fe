#pragma once

// The screen that the answer keyboard (KeyboardController) hands Return and
// Dismiss to: the lesson screen in "LessonLearningScene", the review screen
// elsewhere. Each screen's UI component implements it beside being a
// component, and says which of the two it is.
class KeyboardScreen {
public:
    enum class Kind { Lesson, Review };

    virtual ~KeyboardScreen() = default;
    virtual Kind KeyboardScreenKind() const = 0;
    // The keyboard's RETURN: check the typed answer.
    virtual void VirtualKeyboardReturnBtnkey() = 0;
    // The keyboard's DISMISS: leave the typing mode.
    virtual void VirtualKeyboardDismiss() = 0;
};
