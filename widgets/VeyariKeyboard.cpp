/*
 * Builds the on-screen keyboard as a tree of scene objects, hooks its key event to a host and
 * lists the texts of its keys. Build turns the letter tables into keys on a grid of anchors, then
 * hands the finished shift keys and sub-keyboards to the panel's UIKeyboard. Connect and
 * EmittedTexts look that component up again as child 1 of the root, so they need a root laid out
 * by Build. A key's object name carries its meaning; the label is just what is drawn.
 */
#include "widgets/VeyariKeyboard.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/DesktopKeyboardTyping.h"
#include "widgets/KeyboardHost.h"
#include "widgets/Theme.h"
#include "widgets/UIKeyboard.h"

using namespace engine;

namespace {

// The key grid: rows from the top, widths in twelfths of the panel.
constexpr int Rows = 5;
constexpr float Columns = 12;
constexpr float Gap = 6; // canvas units between keys

const std::vector<std::string> DigitRow {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
// Letter rows of the lower-case keyboard; the upper case follows the same order.
const std::vector<std::vector<std::string>> LowerRows {
    {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "ā", "ē"},
    {"a", "s", "d", "f", "g", "h", "j", "k", "l", "ī", "ō", "ū"},
    {"z", "x", "c", "v", "b", "n", "m", "ñ"},
};
// Each letter stands at the same place as its lower-case partner: index 10 of the flattened lists
// is ā in one and Ā in the other. The last row has room for eight keys.
const std::vector<std::vector<std::string>> UpperRows {
    {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "Ā", "Ē"},
    {"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ī", "Ō", "Ū"},
    {"Z", "X", "C", "V", "B", "N", "M", "Ñ"},
};

enum class KeyKind { Letter, Special, Main };

// A key at grid row `row` (0 = top), from column `column`, `width` columns wide.
SceneObject& Key(SceneObject& parent, std::string name, std::string label, int row, float column, float width, KeyKind kind = KeyKind::Letter)
{
    SceneObject& key = parent.CreateChild(std::move(name));
    // Anchors count from the bottom while rows count from the top, hence the subtraction: row 1 of
    // 5 spans 0.6 to 0.8 of the panel height.
    float top = 1 - static_cast<float>(row) / Rows, bottom = 1 - static_cast<float>(row + 1) / Rows;
    key.Rect().SetAnchors({column / Columns, bottom}, {(column + width) / Columns, top});
    key.Rect().SetPivot({0.5f, 0.5f});
    // The negative size takes half of Gap off each side around the centred pivot. At a panel
    // height of 420 a row is 84 units high and its key 78.
    key.Rect().SetSizeDelta({-Gap, -Gap});
    key.Rect().SetAnchoredPosition({0, 0});
    auto& image = key.AddComponent<Image>();
    image.SetSprite(Theme::Rounded());
    image.color = kind == KeyKind::Main ? Theme::Primary : kind == KeyKind::Special ? Theme::SurfaceAlt : Theme::Surface;
    auto& button = key.AddComponent<Button>();
    button.targetGraphic = &image;
    button.takesFocus = false; // the blank being typed into keeps the focus

    SceneObject& text = key.CreateChild("Label");
    text.Rect().SetAnchors({0.08f, 0.1f}, {0.92f, 0.9f});
    text.Rect().SetSizeDelta({0, 0});
    auto& labelText = text.AddComponent<engine::Text>();
    labelText.text = std::move(label);
    labelText.fontSize = 40;
    labelText.alignment = TextAnchor::MiddleCenter;
    labelText.wrap = false;
    labelText.resizeTextForBestFit = true;
    labelText.color = kind == KeyKind::Main ? Theme::OnPrimary : Theme::Ink;
    // The label lies over the key's image, so it must not take the pointer itself.
    labelText.raycastTarget = false;
    return key;
}

// The group fills its parent, so keys inside it use the same panel-wide grid coordinates as keys
// placed directly on the panel.
SceneObject& Group(SceneObject& parent, std::string name)
{
    SceneObject& group = parent.CreateChild(std::move(name));
    group.Rect().Stretch();
    return group;
}

UIKeyboard& LetterKeyboard(SceneObject& panel, std::string name, const std::vector<std::vector<std::string>>& rows)
{
    SceneObject& object = Group(panel, std::move(name));
    auto& keyboard = object.AddComponent<UIKeyboard>();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SceneObject& row = Group(object, "Row" + std::to_string(r + 1));
        // The last row sits between the shift key (1.5 columns) and the apostrophe.
        float start = r + 1 == rows.size() ? 1.5f : 0;
        // Grid row 0 belongs to the digits, hence the + 1. In the last row z covers columns 1.5 to
        // 2.5 and ñ, at index 7, ends at 9.5, where the apostrophe starts.
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            Key(row, rows[r][i], rows[r][i], static_cast<int>(r) + 1, start + static_cast<float>(i), 1);
    }
    return keyboard;
}

std::vector<std::string> Flatten(const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> flat;
    for (const auto& row : rows)
        flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

bool IsShiftKey(const UIKeyboard& keyboard, const Button& button)
{
    for (const Handle<Button>& key : keyboard.CycleKeys)
        if (key.Get() == &button)
            return true;
    return keyboard.CycleKeyShifted.Get() == &button || keyboard.CycleKeyCapped.Get() == &button;
}

// What each key below `object` emits, as `keyboard` maps it: a key of a
// sub-keyboard passes the sub-keyboard's mappings and then this one's.
void CollectKeys(const SceneObject& object, const UIKeyboard& keyboard, std::vector<std::string>& out)
{
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.Child(i);
        // A button ends the descent, so its label child is not visited. Hidden objects are not
        // filtered out: the upper-case keys are listed even while they are not shown.
        if (auto* button = child.GetComponent<Button>()) {
            if (!IsShiftKey(keyboard, *button))
                out.push_back(keyboard.Mapped(child.Name()));
        } else if (auto* sub = child.GetComponent<UIKeyboard>()) {
            std::vector<std::string> own;
            CollectKeys(child, *sub, own);
            for (const std::string& key : own)
                out.push_back(keyboard.Mapped(key));
        } else {
            // Plain groups such as the rows have no mapping of their own, so the keyboard above
            // them still applies: that is how Space in BottomRow reaches the panel's mapping.
            CollectKeys(child, keyboard, out);
        }
    }
}

} // namespace

const std::vector<std::string>& VeyariKeyboard::LowerCaseLetters()
{
    static const std::vector<std::string> letters = Flatten(LowerRows);
    return letters;
}

const std::vector<std::string>& VeyariKeyboard::UpperCaseLetters()
{
    static const std::vector<std::string> letters = Flatten(UpperRows);
    return letters;
}

SceneObject& VeyariKeyboard::Build(SceneObject& canvas)
{
    SceneObject& root = canvas.CreateChild("KeyboardObj");
    root.Rect().SetAnchors({0, 0}, {1, 0});
    root.Rect().SetPivot({0.5f, 0});
    root.Rect().SetSizeDelta({0, PanelHeight});
    root.Rect().SetAnchoredPosition({0, 0});
    root.CreateChild("Top").Rect().Stretch(); // child 0; the host fits child 1

    SceneObject& panel = root.CreateChild("KeyPanel");
    panel.Rect().Stretch();
    panel.Rect().SetPivot({0.5f, 0}); // fitted from the bottom edge up
    auto& background = panel.AddComponent<Image>();
    background.color = Theme::Line;
    auto& keyboard = panel.AddComponent<UIKeyboard>();

    SceneObject& digits = Group(panel, "DigitRow");
    // Ten digits of 1.2 columns fill the 12; the 7, at index 6, starts at column 7.2.
    for (std::size_t i = 0; i < DigitRow.size(); ++i)
        Key(digits, DigitRow[i], DigitRow[i], 0, static_cast<float>(i) * 1.2f, 1.2f);

    UIKeyboard& lower = LetterKeyboard(panel, "Lower", LowerRows);
    UIKeyboard& upper = LetterKeyboard(panel, "Upper", UpperRows);
    // Both cases occupy the same cells, so they must not be shown together; lower case comes
    // first.
    upper.Owner().SetActive(false);

    // Three keys share this one cell, one per shift state; at the start only the plain one is
    // shown.
    SceneObject& shift = Key(panel, "ShiftKey", "⇧", 3, 0, 1.5f, KeyKind::Special);
    SceneObject& shifted = Key(panel, "ShiftKeyShifted", "⇧", 3, 0, 1.5f, KeyKind::Main);
    SceneObject& capped = Key(panel, "ShiftKeyCapped", "⇪", 3, 0, 1.5f, KeyKind::Main);
    shifted.SetActive(false);
    capped.SetActive(false);
    // This key and DELETE hang on the panel, not on a sub-keyboard, so both cases share them. They
    // complete the row: 1.5 + 8 + 1 + 1.5 = 12 columns.
    Key(panel, "'", "'", 3, 9.5f, 1);
    Key(panel, "DELETE", "⌫", 3, 10.5f, 1.5f, KeyKind::Special);

    SceneObject& bottom = Group(panel, "BottomRow");
    Key(bottom, "DISMISS", "⌨▾", 4, 0, 2, KeyKind::Special);
    Key(bottom, "Space", "space", 4, 2, 7).FindChild("Label")->GetComponent<engine::Text>()->color = Theme::MutedInk;
    Key(bottom, "RETURN", "⏎", 4, 9, 3, KeyKind::Main);

    keyboard.Behavior = UIKeyboard::CycleKeyBehavior::ShiftAndCapKey;
    keyboard.Subkeyboards = {&lower, &upper};
    keyboard.CycleKeys = {shift.GetComponent<Button>()};
    keyboard.CycleKeyShifted = shifted.GetComponent<Button>();
    keyboard.CycleKeyCapped = capped.GetComponent<Button>();
    keyboard.CustomMappings = {{"Space", " "}};
    keyboard.KeyImage = Theme::Rounded();
    keyboard.FontColor = Theme::Ink;

    root.SetActive(false);
    return root;
}

void VeyariKeyboard::Connect(SceneObject& root, KeyboardHost& host)
{
    auto* keyboard = root.Child(1)->GetComponent<UIKeyboard>();
    // Each call subscribes and adds a typing component, so call it once for a root.
    keyboard->OnKeyboardInput.Subscribe(host, &KeyboardHost::ReceivedString);
    root.AddComponent<DesktopKeyboardTyping>().keyboard = keyboard;
}

std::vector<std::string> VeyariKeyboard::EmittedTexts(SceneObject& root)
{
    std::vector<std::string> texts;
    auto* keyboard = root.Child(1)->GetComponent<UIKeyboard>();
    CollectKeys(*root.Child(1), *keyboard, texts);
    return texts;
}
