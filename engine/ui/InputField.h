#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line (or multi-line) text entry. Tapping it takes the focus; while
// focused it takes typed text and the editing keys (arrows with Shift to
// select, Home, End, Backspace, Delete, Ctrl+A; Return ends a one-line edit)
// and the clipboard's (Ctrl+V pastes; Ctrl+C and Ctrl+X copy and cut, except
// from a password field, whose text never leaves it). Tapping elsewhere ends
// the edit.
class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, Password, IntegerNumber };
    enum class LineType { SingleLine, MultiLine };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Handle<Image> caret;     // a thin image moved to the caret while focused
    Handle<Image> selection; // stretched over the selected text
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // At most this many characters (code points); 0: no limit.
    int characterLimit = 0;
    bool readOnly = false;
    std::string asteriskChar = "*";

    // Whether the desktop keyboard types into the field (the field's system
    // keyboard). None: the field takes the focus but no typed or pasted text;
    // the app's own on-screen keyboard fills it.
    enum class SystemKeyboard { Desktop, None };
    SystemKeyboard systemKeyboard = SystemKeyboard::Desktop;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    // Raised with the new state whenever the field gains or loses the focus.
    Event<bool> OnFocusChanged;

    const std::string& GetText() const { return m_text; }
    // Replaces the text (cut to the limit); raises OnValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends the edit (OnEndEdit) when focused.
    void DeactivateInputField();

    // Caret and selection anchor as byte offsets into the text.
    std::size_t CaretPosition() const { return m_caret; }
    std::size_t SelectionAnchor() const { return m_anchor; }
    std::string SelectedText() const;
    void SetCaret(std::size_t caret, std::size_t anchor);

    void OnPointerClick(const PointerEventData& data) override;
    void OnDeselect() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleKey(const struct KeyPress& press);
    void Insert(std::string_view typed);
    void Paste();
    void DeleteSelection();
    void Edited();
    std::string Shown() const;
    // Offset into the shown text of a byte offset into the text.
    std::size_t ShownOffset(std::size_t offset) const;
    void Refresh();
    void PlaceCaret();

    std::string m_text;
    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
    bool m_focused = false;
    double m_focusSeconds = 0;
    float m_scroll = 0; // pixels the text is moved left to keep the caret in view
};

} // namespace engine
