#pragma once

// What the forum screen offers its free-text keyboard (ForumKeyboardController):
// the forum screen's UI component implements it beside being a component.
// The keyboard calls it only in "ForumScene", after it has hidden itself.
class ForumKeyboardScreen {
public:
    virtual ~ForumKeyboardScreen() = default;
    // The keyboard was dismissed: the screen puts back what it moved for it
    // (for its reply: the submit button shown, the details panel back in place).
    virtual void VirtualKeyboardDismiss() = 0;
};
