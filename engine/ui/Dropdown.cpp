/*
 * Holds the chosen index and, while open, builds a list of buttons directly under the root of the
 * UI tree, above a clear layer that catches taps elsewhere. Show creates both objects and Hide
 * destroys both; an item's click goes through Hide and then SetValue, which raises OnValueChanged.
 * Sizes and positions are measured in screen pixels through WorldFrame and divided by the root's
 * scale to get canvas units. Typed text only scrolls the open list, it does not choose.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EscapeDismiss.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WidgetBuilder.h"
#include "engine/ui/WorldFrame.h"

namespace engine {

void Dropdown::SetValueWithoutNotify(int value)
{
    // With three options, 7 becomes 2 and -4 becomes NoneChosen; with no options, a value of 0 or
    // more becomes 0.
    if (value < 0)
        m_value = NoneChosen;
    else
        m_value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int value)
{
    int before = m_value;
    SetValueWithoutNotify(value);
    // Compared after clamping: with three options and 2 chosen, SetValue(9) ends at 2 again and
    // raises nothing.
    if (m_value != before)
        OnValueChanged.Raise(m_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    // Also ends a NoneChosen state, so options added next show the first one in the caption. No
    // event is raised.
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    if (m_value == NoneChosen)
        return;
    // The index is clamped again because `options` is public and may have shrunk since the value
    // was set.
    if (Text* caption = captionText.Get())
        caption->text
            = options.empty() ? std::string() : options[static_cast<std::size_t>(std::clamp(m_value, 0, static_cast<int>(options.size()) - 1))].text;
}

// The pending check covers a list destroyed by something other than Hide, which leaves the handle
// set until the object is gone.
bool Dropdown::IsExpanded() const { return m_list && !m_list->IsDestroyPending(); }
SceneObject* Dropdown::List() const { return IsExpanded() ? m_list.Get() : nullptr; }

void Dropdown::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show()
{
    if (IsExpanded() || options.empty())
        return;
    // The list hangs from the topmost object rather than from the control, so that masks and
    // siblings around the control neither clip nor cover it.
    SceneObject* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    WorldFrame rootFrame = WorldFrame::Of(*root);
    WorldFrame own = WorldFrame::Of(Owner());
    float scale = rootFrame.scale.y != 0 ? rootFrame.scale.y : 1;

    // A clear layer over the whole canvas: a tap beside the list closes it.
    SceneObject& blocker = WidgetBuilder::Panel(*root, "Blocker", {nullptr, Color::Clear()});
    blocker.AddComponent<Image>().color = Color::Clear();
    blocker.AddComponent<Button>().OnClick.Subscribe(*this, &Dropdown::Hide);
    m_blocker = &blocker;

    float itemHeight = own.rect.height / scale;
    int shown = std::min(static_cast<int>(options.size()), std::max(1, visibleItems));
    // Below the control, or above it when the screen ends first; where
    // neither side has room for every row shown, the roomier one, with
    // as many rows as it holds.
    const float roomBelow = (own.rect.y - rootFrame.rect.y) / scale;
    const float roomAbove = (rootFrame.rect.y + rootFrame.rect.height - own.rect.y - own.rect.height) / scale;
    // The 8 units are the list's padding, 4 above the first row and 4 below the last. Example:
    // rows of 64, 6 wanted, 200 units below and 300 above give 3 and 4 rows; neither holds 6 and
    // above is roomier, so the list opens upwards with 4 rows, 4 * 64 + 8 = 264 high.
    const auto rowsIn = [&](float room) { return static_cast<int>((room - 8) / itemHeight); };
    const bool below = rowsIn(roomBelow) >= shown || roomBelow >= roomAbove;
    // At least one row is shown even where none fits. The upper bound is never below 1, as
    // std::clamp needs, because an empty list returned early.
    shown = std::clamp(rowsIn(below ? roomBelow : roomAbove), 1, shown);
    float height = itemHeight * static_cast<float>(shown) + 8;
    ScrollView view = WidgetBuilder::Scroll(*root, "Dropdown List", ScrollAxes::Vertical, listLook.scroll, {own.rect.width / scale, height});
    auto& listImage = view.root.AddComponent<Image>();
    listImage.color = listLook.list.color;
    listImage.SetSprite(listLook.list.sprite);
    view.scroll.scrollSensitivity = itemHeight; // a wheel notch moves one row
    if (shown == static_cast<int>(options.size()))
        if (SceneObject* bar = view.root.FindChild("Scrollbar Vertical"))
            bar->SetActive(false);
    // y grows upwards and rect.y is the lower edge: a list below ends its height under the
    // control, one above starts at the control's upper edge.
    const float bottom = below ? own.rect.y - height * scale : own.rect.y + own.rect.height;
    RectTransform& r = view.root.Rect();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({(own.rect.x - rootFrame.rect.x) / scale, (bottom - rootFrame.rect.y) / scale});
    view.content.Rect().SetSizeDelta({0, itemHeight * static_cast<float>(options.size()) + 8});

    for (std::size_t i = 0; i < options.size(); ++i) {
        auto index = static_cast<int>(i);
        bool chosen = index == m_value;
        const Text* caption = captionText.Get();
        const TextLook itemText {caption ? caption->fontSize.Get() : TextLook {}.fontSize, listLook.ink, chosen ? FontStyle::Bold : FontStyle::Normal,
            TextAnchor::MiddleLeft};
        SceneObject& item = WidgetBuilder::Button(view.content, "Item " + std::to_string(i) + ": " + options[i].text, options[i].text,
            chosen ? listLook.chosenItem : listLook.item, itemText, {280, 64});
        RectTransform& ir = item.Rect();
        // Anchored to the content's full width and upper edge: the width delta of -8 leaves 4
        // units on either side, and each row sits one row height under the previous. This replaces
        // the size given to the builder.
        ir.SetAnchors({0, 1}, {1, 1});
        ir.SetPivot({0.5f, 1});
        ir.SetSizeDelta({-8, itemHeight});
        ir.SetAnchoredPosition({0, -4 - itemHeight * static_cast<float>(i)});
        item.GetComponent<Button>()->OnClick.Subscribe(*this, [this, index] {
            // Closed before the value changes, so that OnValueChanged listeners find the list shut
            // and may open it again or replace the options.
            Hide();
            SetValue(index);
        });
    }
    // Keep the chosen option in view.
    if (options.size() > static_cast<std::size_t>(shown))
        view.scroll.SetVerticalNormalizedPosition(1.0f - static_cast<float>(std::max(m_value, 0)) / static_cast<float>(options.size() - 1));
    // Escape closes the list, as a tap beside it does.
    view.root.AddComponent<EscapeDismiss>().OnEscape.Subscribe(*this, &Dropdown::Hide);
    m_list = &view.root;
    m_typed.clear();
}

void Dropdown::Update()
{
    const std::string& typed = Input::InputString();
    if (typed.empty() || !IsExpanded())
        return;
    // Typing while the list is open jumps to the first option that starts with
    // what was typed; a pause of a second starts a new search.
    const double now = Time::RealSecondsSinceStartup();
    // m_typedAt starts far in the past, so the first key begins a new search. "1", "9", "8" typed
    // without a pause look for "1", "19", then "198"; with no match the list stays where it is.
    if (now - m_typedAt > TypeAheadSeconds)
        m_typed.clear();
    m_typedAt = now;
    m_typed += typed;
    auto* scroll = m_list->GetComponent<ScrollRect>();
    for (std::size_t i = 0; i < options.size() && scroll && options.size() > 1; ++i)
        if (options[i].text.starts_with(m_typed)) {
            JumpTo(*scroll, static_cast<int>(i));
            return;
        }
}

void Dropdown::JumpTo(ScrollRect& scroll, int index)
{
    // The row at the top of the list, as far as the list goes.
    const SceneObject* content = scroll.content.Get();
    const SceneObject* view = scroll.viewport ? scroll.viewport.Get() : &scroll.Owner();
    if (!content || !view)
        return;
    const float contentHeight = WorldFrame::Of(*content).rect.height;
    const float hidden = contentHeight - WorldFrame::Of(*view).rect.height;
    // The content's 8 units of padding are scaled to pixels and taken off before dividing by the
    // rows.
    const float rowHeight = (contentHeight - 8 * WorldFrame::Of(*content).scale.y) / static_cast<float>(options.size());
    if (hidden <= 0 || rowHeight <= 0)
        return;
    // Position 1 is the top and 0 the bottom. With 20 rows of 50 pixels, content of 1008 and a
    // view of 308, 700 pixels are hidden: row 5 gives 1 - 250/700, about 0.64, while row 16 would
    // need 800 and is clamped to the bottom.
    scroll.SetVerticalNormalizedPosition(1.0f - std::clamp(rowHeight * static_cast<float>(index) / hidden, 0.0f, 1.0f));
}

void Dropdown::Hide()
{
    SceneObject::Destroy(m_list.Get());
    SceneObject::Destroy(m_blocker.Get());
    // Resetting the handles makes IsExpanded false at once, without waiting for the objects to be
    // destroyed.
    m_list.Reset();
    m_blocker.Reset();
}

void Dropdown::OnDisable()
{
    // The list and blocker are not children of this control, so they would stay on screen if it
    // were disabled while open.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    // Without this a cloned dropdown would go on writing to the original's caption.
    captionText = map.Remap(captionText);
}

} // namespace engine
