#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Look.h"

namespace engine {

struct PopupButton {
    std::string label;
    std::function<void()> onPress; // may be empty: the button only closes the popup
};

// How a popup looks: the overlay's colour, the panel, the title and message,
// and the buttons (the last one is the primary one). Plain unless the app sets
// its own (Popups::SetLook).
struct PopupLook {
    Color overlay {0, 0, 0, 0.45f};
    BoxLook panel;
    TextLook title {28, Color::Black(), FontStyle::Bold, TextAnchor::MiddleCenter};
    TextLook message {20, Color::Black(), FontStyle::Normal, TextAnchor::UpperCenter};
    BoxLook primary {nullptr, Color {0.2f, 0.4f, 0.8f, 1}};
    TextLook primaryText {20, Color::White(), FontStyle::Bold, TextAnchor::MiddleCenter};
    BoxLook secondary {nullptr, Color {0.9f, 0.9f, 0.9f, 1}};
    TextLook secondaryText {20, Color::Black(), FontStyle::Bold, TextAnchor::MiddleCenter};
    ScrollLook scroll; // a list's bar, in the other in-app modals of the layer (the file chooser)
};

// What the top popup shows, for tests and logs.
struct PopupInfo {
    std::string title;
    std::string message;
    std::vector<std::string> labels;
};

// The app's "native popup": an in-app modal with a title, a message and
// labelled buttons. Showing one returns at once; a press closes the popup and
// then runs that button's callback, once. Popups stack on a layer above every
// scene (in the persistent scene), the newest on top, each with an overlay
// that blocks taps beneath it.
class Popups {
public:
    static void Show(std::string title, std::string message, std::vector<PopupButton> buttons);
    // A popup whose buttons act for `owner` (usually the screen component that
    // shows it): once the owner is destroyed, a press only closes the popup.
    static void Show(const Object& owner, std::string title, std::string message, std::vector<PopupButton> buttons);
    static int Count();
    static std::optional<PopupInfo> Top();
    // Presses the top popup's button with this label; false when there is none.
    static bool Press(std::string_view label);
    // Presses the top popup's button if it is its only one (Enter on a desktop);
    // false when no popup is open or the top one has several buttons.
    static bool PressOnlyButton();
    // The top popup's button object with this label (for tapping it), or null.
    static class SceneObject* TopButton(std::string_view label);
    // Closes every popup without running callbacks.
    static void CloseAll();
    // The look of the popups shown from now on (process-wide; the app sets its theme's).
    static void SetLook(PopupLook look);
    static const PopupLook& Look();
    // The layer every popup lies on (a canvas above every scene, in the
    // persistent scene), for the other in-app modals (the file chooser).
    static class SceneObject& Layer();
};

// The component on each popup's object.
class PopupDialog : public Cloneable<PopupDialog> {
public:
    PopupInfo info;
    std::vector<std::function<void()>> callbacks;
    // The owner the callbacks act for; empty for a popup without one.
    std::weak_ptr<void> owner;
    bool hasOwner = false;

    bool IsClosed() const { return m_closed; }
    // Closes the popup and runs the callback of button `index`, the first time only.
    void Choose(std::size_t index);
    // Closes the popup without running any callback.
    void Close();

private:
    bool m_closed = false;
};

} // namespace engine
