#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The device's own on-screen keyboard, as a phone opens it for a form's text
// field: with the text it starts from, a layout and whether it corrects words.
// The desktop has no such keyboard (its own keyboard types into the focused
// field), so here an opening is only recorded, for tests to read.
class DeviceKeyboard {
public:
    // The layouts the app opens; a phone offers more.
    enum class Layout { Default };
    enum class Autocorrection { Off, On };

    DeviceKeyboard(std::string text, Layout layout, Autocorrection autocorrection)
        : m_text(std::move(text))
        , m_layout(layout)
        , m_autocorrection(autocorrection)
    {
    }

    const std::string& Text() const { return m_text; }
    Layout KeyLayout() const { return m_layout; }
    Autocorrection Correction() const { return m_autocorrection; }

    // Opens the keyboard; the handle is the keyboard now open.
    static std::shared_ptr<DeviceKeyboard> Open(std::string text, Layout layout, Autocorrection autocorrection);
    // Every keyboard opened since the process state's last reset, in order.
    static const std::vector<std::shared_ptr<DeviceKeyboard>>& Openings();

private:
    std::string m_text;
    Layout m_layout;
    Autocorrection m_autocorrection;
};

} // namespace engine
