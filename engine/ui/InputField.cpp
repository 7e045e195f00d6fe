/*
 * Drives a text entry from focus through editing to drawing. A click or ActivateInputField sets
 * the focus flag; while it is set, Update feeds the frame's key presses and then its typed text
 * from Input into the edit methods. Those work on one UTF-8 string with a caret and an anchor,
 * both byte offsets, and the bytes between the two are the selection. User edits end in Edited,
 * which redraws and then raises OnValueChanged. Refresh sets the shown text and the tints, while
 * PlaceCaret, which needs measured text, positions the caret and selection images from Update.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {

// Cuts a text to at most `limit` code points (0: no limit).
std::string Limit(std::string text, int limit)
{
    // The cut falls between code points, never inside one: "aéb" with a limit of 2 keeps 3 bytes,
    // "aé".
    if (limit > 0 && Utf8Length(text) > static_cast<std::size_t>(limit))
        text.resize(Utf8Offset(text, static_cast<std::size_t>(limit)));
    return text;
}

} // namespace

void InputField::Awake()
{
    Selectable::Awake();
    // With rich text off, typed markup shows as plain characters, so offsets into the text keep
    // matching what is drawn.
    if (Text* t = textComponent.Get())
        t->richText = false;
    Refresh();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetTextWithoutNotify(std::string text)
{
    m_text = Limit(std::move(text), characterLimit);
    if (contentType == ContentType::IntegerNumber)
        std::erase_if(m_text, [](char c) { return c < '0' || c > '9'; });
    // The old offsets may lie past the end of the new text, so both go to its end, which also
    // drops any selection.
    m_caret = m_anchor = m_text.size();
    Refresh();
}

void InputField::SetText(std::string text)
{
    std::string before = m_text;
    SetTextWithoutNotify(std::move(text));
    if (m_text != before)
        OnValueChanged.Raise(m_text);
}

std::string InputField::SelectedText() const
{
    auto [lo, hi] = std::minmax(m_caret, m_anchor);
    return m_text.substr(lo, hi - lo);
}

// Offsets past the end are clamped, but one inside a multi-byte character is kept as it is, so
// callers must pass character boundaries.
void InputField::SetCaret(std::size_t caret, std::size_t anchor)
{
    m_caret = std::min(caret, m_text.size());
    m_anchor = std::min(anchor, m_text.size());
    Refresh();
}

void InputField::ActivateInputField()
{
    if (!IsInteractable() || m_focused)
        return;
    // Set before the event system is told, so that a nested call finds the field focused and
    // returns at once.
    m_focused = true;
    m_focusSeconds = Time::RealSecondsSinceStartup();
    m_caret = m_anchor = m_text.size();
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() != &Owner())
        events->SetSelected(&Owner());
    Refresh();
    OnFocusChanged.Raise(true);
}

void InputField::DeactivateInputField()
{
    if (!m_focused)
        return;
    // Cleared before the events are raised, so a handler that ends the edit again does not raise
    // them twice.
    m_focused = false;
    m_anchor = m_caret;
    Refresh();
    OnEndEdit.Raise(m_text);
    OnFocusChanged.Raise(false);
}

void InputField::OnPointerClick(const PointerEventData& data)
{
    if (!IsInteractable())
        return;
    // Read before activation: the tap that gives the focus leaves the caret at the end, and only a
    // later tap places it.
    bool wasFocused = m_focused;
    ActivateInputField();
    Text* t = textComponent.Get();
    if (!t || !wasFocused)
        return;
    // A tap in a focused field moves the caret to the nearest character boundary.
    std::string shown = Shown();
    std::size_t best = 0, offset = 0, shownOffset = 0;
    // The loop below starts at the first character's end, so the boundary at offset 0 is measured
    // here.
    float bestDistance = std::abs(t->CaretX(0) - data.position.x);
    while (offset < m_text.size()) {
        offset = Utf8Next(m_text, offset);
        shownOffset = ShownOffset(offset);
        float distance = std::abs(t->CaretX(shownOffset) - data.position.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = offset;
        }
    }
    SetCaret(best, best);
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update()
{
    if (!m_focused || systemKeyboard == SystemKeyboard::None)
        return;
    // A field that a popup or an overlay covers takes no keys, as it takes no taps.
    if ((!Input::KeyPresses().empty() || !Input::InputString().empty()) && !EventSystem::IsReachable(Owner())) {
        PlaceCaret();
        return;
    }
    for (const KeyPress& press : Input::KeyPresses()) {
        HandleKey(press);
        // Return or Escape may have ended the edit; the frame's remaining presses and typed text
        // are then dropped.
        if (!m_focused)
            return;
    }
    if (!Input::InputString().empty())
        Insert(Input::InputString());
    PlaceCaret();
}

void InputField::HandleKey(const KeyPress& press)
{
    bool hasSelection = m_caret != m_anchor;
    // Without Shift the anchor follows the caret and the selection collapses; with Shift it stays,
    // so the selection stretches from it.
    auto move = [&](std::size_t to) {
        m_caret = to;
        if (!press.shift)
            m_anchor = to;
        Refresh();
    };
    switch (press.key) {
    case KeyCode::Left:
        // A plain arrow with a selection goes to that edge of it instead of stepping one
        // character.
        if (hasSelection && !press.shift)
            move(std::min(m_caret, m_anchor));
        else
            move(Utf8Previous(m_text, m_caret));
        break;
    case KeyCode::Right:
        if (hasSelection && !press.shift)
            move(std::max(m_caret, m_anchor));
        else
            move(Utf8Next(m_text, m_caret));
        break;
    case KeyCode::Home: move(0); break;
    case KeyCode::End: move(m_text.size()); break;
    case KeyCode::A:
        if (press.control)
            SetCaret(m_text.size(), 0);
        break;
    case KeyCode::C:
    case KeyCode::X:
        if (press.control && hasSelection && contentType != ContentType::Password) {
            Clipboard::Current().SetText(SelectedText());
            if (press.key == KeyCode::X && !readOnly) {
                DeleteSelection();
                Edited();
            }
        }
        break;
    case KeyCode::V:
        if (press.control)
            Paste();
        break;
    case KeyCode::Backspace:
    case KeyCode::Delete:
        if (readOnly)
            break;
        // With nothing selected, the anchor is moved over the neighbouring character so that
        // DeleteSelection removes it. If it cannot move, as at an end of the text, nothing is
        // deleted and no event is raised.
        if (!hasSelection) {
            if (press.key == KeyCode::Backspace)
                m_anchor = Utf8Previous(m_text, m_caret);
            else
                m_anchor = Utf8Next(m_text, m_caret);
        }
        if (m_caret != m_anchor) {
            DeleteSelection();
            Edited();
        }
        break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        if (lineType == LineType::MultiLine)
            Insert("\n");
        else
            DeactivateInputField();
        break;
    case KeyCode::Escape: DeactivateInputField(); break;
    default: break;
    }
}

// What a password manager or the user copied, as if typed: line breaks and
// other control characters of a one-line field are left out, and text that is
// not UTF-8 is refused whole.
void InputField::Paste()
{
    std::string text = Clipboard::Current().GetText();
    if (text.empty())
        return;
    if (!IsValidUtf8(text)) {
        Log::Warning("InputField: the clipboard's text is not UTF-8, so nothing is pasted");
        return;
    }
    Insert(text);
}

// Raises no event and redraws nothing, so the caller must go on to Edited. An empty selection
// erases nothing.
void InputField::DeleteSelection()
{
    auto [lo, hi] = std::minmax(m_caret, m_anchor);
    m_text.erase(lo, hi - lo);
    // lo refers to one of these two members, so they are assigned only after the erase has used
    // both offsets.
    m_caret = m_anchor = lo;
}

void InputField::Insert(std::string_view typed)
{
    if (readOnly)
        return;
    std::string accepted;
    for (char c : typed) {
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // and be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && !(c == '\n' && lineType == LineType::MultiLine))
            continue;
        if (contentType == ContentType::IntegerNumber && (c < '0' || c > '9'))
            continue;
        accepted.push_back(c);
    }
    // Checked before the selection is deleted, so input that is refused entirely leaves the
    // selected text alone.
    if (accepted.empty())
        return;
    bool hadSelection = m_caret != m_anchor;
    DeleteSelection();
    if (characterLimit > 0) {
        // Capped because the text may already exceed the limit, and the unsigned subtraction below
        // would wrap. With limit 5, "abcd" and "bc" selected, typing "xyzw" leaves 2 used and room
        // for 3, giving "axyzd".
        std::size_t used = std::min<std::size_t>(Utf8Length(m_text), static_cast<std::size_t>(characterLimit));
        std::size_t room = static_cast<std::size_t>(characterLimit) - used;
        if (Utf8Length(accepted) > room)
            accepted.resize(Utf8Offset(accepted, room));
    }
    // If a selection was deleted the text has changed even though nothing fits, so the change must
    // still be reported.
    if (accepted.empty() && !hadSelection)
        return;
    m_text.insert(m_caret, accepted);
    m_caret = m_anchor = m_caret + accepted.size();
    Edited();
}

void InputField::Edited()
{
    Refresh();
    OnValueChanged.Raise(m_text);
}

std::string InputField::Shown() const
{
    if (contentType != ContentType::Password)
        return m_text;
    std::string masked;
    for (std::size_t i = 0, n = Utf8Length(m_text); i < n; ++i)
        masked += asteriskChar;
    return masked;
}

std::size_t InputField::ShownOffset(std::size_t offset) const
{
    if (contentType != ContentType::Password)
        return offset;
    // Each code point is shown as one asteriskChar, which may itself take several bytes: offset 3
    // in "é1" is 2 code points, so a 3-byte mask gives 6.
    return Utf8Length(std::string_view(m_text).substr(0, offset)) * asteriskChar.size();
}

// Parts are hidden by a clear tint rather than disabled, and a part that is not set is skipped.
void InputField::Refresh()
{
    if (Text* t = textComponent.Get())
        t->text = Shown();
    if (Graphic* p = placeholder.Get())
        p->SetTint(m_text.empty() ? Color::White() : Color::Clear());
    if (Image* c = caret.Get())
        c->SetTint(m_focused ? Color::White() : Color::Clear());
    if (Image* s = selection.Get())
        s->SetTint(m_focused && m_caret != m_anchor ? Color::White() : Color::Clear());
}

void InputField::PlaceCaret()
{
    Text* t = textComponent.Get();
    if (!t)
        return;
    WorldFrame area = WorldFrame::Of(t->Owner());
    float caretX = t->CaretX(ShownOffset(m_caret));
    // Keep the caret inside the text area by moving the text sideways.
    float right = area.rect.x + area.rect.width, left = area.rect.x;
    // A zero scale counts as 1 because it is divided by below.
    float scale = area.scale.x != 0 ? area.scale.x : 1;
    if (caretX > right - 2)
        m_scroll += caretX - (right - 2);
    else if (caretX < left && m_scroll > 0)
        m_scroll = std::max(0.0f, m_scroll - (left - caretX));
    if (lineType == LineType::SingleLine && m_scroll > 0) {
        Vec2 p = t->Rect().AnchoredPosition();
        float wanted = -m_scroll / scale;
        if (p.x != wanted)
            t->Rect().SetAnchoredPosition({wanted, p.y});
        caretX = t->CaretX(ShownOffset(m_caret));
    }
    // Counted from the moment of focus, so the caret shows at once: at 2.3 seconds it is on, at
    // 2.7 off.
    bool blinkOn = std::fmod(Time::RealSecondsSinceStartup() - m_focusSeconds, 1.0) < 0.5;
    if (Image* c = caret.Get()) {
        WorldFrame frame = WorldFrame::Of(c->Owner());
        // The position set is the pivot's, so the pivot's share of the width is added to put the
        // left edge at caretX.
        c->Owner().Rect().SetWorldPosition({caretX + frame.rect.width * frame.pivot.x, frame.rect.y + frame.rect.height * frame.pivot.y});
        c->SetTint(blinkOn ? Color::White() : Color::Clear());
    }
    if (Image* s = selection.Get()) {
        if (m_caret == m_anchor) {
            s->SetTint(Color::Clear());
        } else {
            auto [lo, hi] = std::minmax(m_caret, m_anchor);
            float x0 = t->CaretX(ShownOffset(lo)), x1 = t->CaretX(ShownOffset(hi));
            RectTransform& r = s->Owner().Rect();
            WorldFrame frame = WorldFrame::Of(s->Owner());
            float scaleX = frame.scale.x != 0 ? frame.scale.x : 1;
            // Caret positions are in screen pixels and the size is in local units: 60 pixels at
            // scale 2 become 30.
            r.SetSizeDelta({(x1 - x0) / scaleX, r.SizeDelta().y});
            // With the pivot on the left edge, placing it at x0 makes the box reach right to x1.
            r.SetPivot({0, r.Pivot().y});
            r.SetWorldPosition({x0, frame.rect.y + frame.rect.height * frame.pivot.y});
            s->SetTint(Color::White());
        }
    }
}

// Passes the four part handles through the clone map, so that a copied field can drive its own
// parts instead of the source's.
void InputField::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    textComponent = map.Remap(textComponent);
    placeholder = map.Remap(placeholder);
    caret = map.Remap(caret);
    selection = map.Remap(selection);
}

} // namespace engine
