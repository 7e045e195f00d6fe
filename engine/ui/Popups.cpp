/*
 * Builds each popup as a child object of one layer in the persistent scene, and reads that child
 * list back as the stack, so no separate list of open popups is kept. Both Show overloads go
 * through MakePopup, which creates the overlay, the panel and the buttons. A button's click and
 * the Press functions all end in PopupDialog::Choose, which closes the popup before its callback
 * runs. The look is one process-wide value, read while a popup is being built.
 */
#include "engine/ui/Popups.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilder.h"

namespace engine {

namespace {

constexpr const char* LayerName = "PopupLayer";
constexpr int LayerSortOrder = 1000;
constexpr float PanelWidth = 600, Padding = 32, ButtonHeight = 60, Gap = 16;
ProcessWide<PopupLook> g_look;

// Searches the roots by name on each call, so no pointer to the layer is kept that could dangle. A
// layer already waiting to be destroyed is passed over, and null means none exists.
SceneObject* FindLayer()
{
    Scene& persistent = Engine::Current().Scenes().PersistentScene();
    for (std::size_t i = 0; i < persistent.RootCount(); ++i)
        if (SceneObject* root = persistent.Root(i); root->Name() == LayerName && !root->IsDestroyPending())
            return root;
    return nullptr;
}

// Creates the layer on first need. Queries such as Open() use FindLayer instead, so merely
// counting popups creates nothing.
SceneObject& TheLayer()
{
    if (SceneObject* layer = FindLayer())
        return *layer;
    Engine::ConstructionScope scope(Engine::Current());
    SceneObject& layer = Engine::Current().Scenes().PersistentScene().CreateRoot(LayerName);
    auto& canvas = layer.AddComponent<Canvas>();
    canvas.sortOrder = LayerSortOrder;
    return layer;
}

// The open popups, oldest first.
std::vector<PopupDialog*> Open()
{
    // Closed dialogs are left out because they can still be children of the layer until their
    // destruction is carried out.
    std::vector<PopupDialog*> open;
    if (SceneObject* layer = FindLayer())
        for (std::size_t i = 0; i < layer->ChildCount(); ++i)
            if (auto* dialog = layer->Child(i)->GetComponent<PopupDialog>(); dialog && !dialog->IsClosed())
                open.push_back(dialog);
    return open;
}

} // namespace

void PopupDialog::Choose(std::size_t index)
{
    if (m_closed || index >= callbacks.size())
        return;
    // Closing comes first, so a callback that shows or counts popups no longer finds this one
    // open, and a second press does nothing. The lines below still read info and callbacks, so
    // they rely on Destroy only marking the object here.
    Close();
    Log::Debug("popup: \"" + info.labels[index] + "\" pressed");
    // An empty weak_ptr also counts as expired, so hasOwner is what tells a popup without an owner
    // from one whose owner has died.
    if (hasOwner && owner.expired()) {
        Log::Debug("popup \"" + info.title + "\": its owner is gone, so \"" + info.labels[index] + "\" only closes it");
        return;
    }
    if (callbacks[index])
        GuardedCall([&] { return "popup \"" + info.title + "\": button \"" + info.labels[index] + "\""; }, callbacks[index]);
}

void PopupDialog::Close()
{
    if (m_closed)
        return;
    // Set before the object is deactivated, so a nested call to Close or Choose returns at once.
    m_closed = true;
    Owner().SetActive(false);
    SceneObject::Destroy(&Owner());
}

namespace {

PopupDialog& MakePopup(std::string title, std::string message, std::vector<PopupButton> buttons)
{
    // At least one button is guaranteed here, which the width calculation below needs: with none,
    // size() - 1 would wrap around and the division would be by zero.
    if (buttons.empty())
        buttons.push_back({"OK", {}});
    Log::Debug("popup: " + message);
    SceneObject& layer = TheLayer();
    Engine::ConstructionScope scope(Engine::Current());
    SceneObject& popup = layer.CreateChild("Popup");
    popup.Rect().Stretch();
    const PopupLook& look = *g_look;
    popup.AddComponent<Image>().color = look.overlay; // blocks taps beneath
    auto& dialog = popup.AddComponent<PopupDialog>();
    // Copied rather than moved, since title and message are still needed for the labels below.
    dialog.info.title = title;
    dialog.info.message = message;

    SceneObject& panel = popup.CreateChild("Panel");
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.SetSprite(look.panel.sprite);
    panelImage.color = look.panel.color;
    float inner = PanelWidth - 2 * Padding;
    SceneObject& titleObject = WidgetBuilder::Label(panel, "Title", std::move(title), look.title);
    SceneObject& messageObject = WidgetBuilder::Label(panel, "Message", std::move(message), look.message);

    // Size the panel to the message first, so the message's height can be measured.
    float titleHeight = static_cast<float>(look.title.fontSize) * 1.5f;
    panel.Rect().SetSizeDelta({PanelWidth, 400});
    messageObject.Rect().Place({0.5f, 1}, {inner, 100}, {0, -Padding - titleHeight}, {0.5f, 1});
    // The minimum of 1.3 font sizes keeps a line's room for an empty or very short message.
    float messageHeight = std::max(static_cast<float>(look.message.fontSize) * 1.3f, messageObject.GetComponent<Text>()->PreferredHeight());
    // With the default look and a one-line message at its minimum height: 32 + 42 + 26 + 24 + 60 +
    // 32 = 216.
    float height = Padding + titleHeight + messageHeight + Gap * 1.5f + ButtonHeight + Padding;
    panel.Rect().SetSizeDelta({PanelWidth, height});
    titleObject.Rect().Place({0.5f, 1}, {inner, titleHeight}, {0, -Padding}, {0.5f, 1});
    messageObject.Rect().Place({0.5f, 1}, {inner, messageHeight}, {0, -Padding - titleHeight}, {0.5f, 1});

    SceneObject& row = panel.CreateChild("Buttons");
    row.Rect().Place({0.5f, 0}, {inner, ButtonHeight}, {0, Padding}, {0.5f, 0});
    // The buttons share the inner width of 536 equally after the gaps: two get (536 - 16) / 2 =
    // 260 each, and the second starts at 276.
    float width = (inner - Gap * static_cast<float>(buttons.size() - 1)) / static_cast<float>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        bool last = i + 1 == buttons.size();
        // The label is also passed as the object's name, which TopButton uses in its search path.
        SceneObject& b = WidgetBuilder::Button(row, buttons[i].label, buttons[i].label, last ? look.primary : look.secondary,
            last ? look.primaryText : look.secondaryText, {width, ButtonHeight});
        b.Rect().Place({0, 0.5f}, {width, ButtonHeight}, {(width + Gap) * static_cast<float>(i), 0}, {0, 0.5f});
        b.GetComponent<Button>()->OnClick.Subscribe(Bind(dialog, [i](PopupDialog& d) { d.Choose(i); }));
        // Labels and callbacks grow in step, so index i means the same button in both. The label
        // is moved out only after the builder has used it.
        dialog.info.labels.push_back(std::move(buttons[i].label));
        dialog.callbacks.push_back(std::move(buttons[i].onPress));
    }
    return dialog;
}

} // namespace

void Popups::Show(std::string title, std::string message, std::vector<PopupButton> buttons)
{
    MakePopup(std::move(title), std::move(message), std::move(buttons));
}

void Popups::Show(const Object& owner, std::string title, std::string message, std::vector<PopupButton> buttons)
{
    PopupDialog& dialog = MakePopup(std::move(title), std::move(message), std::move(buttons));
    dialog.owner = owner.AliveToken();
    dialog.hasOwner = true;
}

int Popups::Count() { return static_cast<int>(Open().size()); }

std::optional<PopupInfo> Popups::Top()
{
    auto open = Open();
    if (open.empty())
        return std::nullopt;
    return open.back()->info;
}

SceneObject* Popups::TopButton(std::string_view label)
{
    auto open = Open();
    if (open.empty())
        return nullptr;
    return open.back()->Owner().Find("Panel/Buttons/" + std::string(label));
}

// With duplicate labels the first one is pressed. True means the button was found, even if its
// callback is empty or its owner is gone.
bool Popups::Press(std::string_view label)
{
    auto open = Open();
    if (open.empty())
        return false;
    PopupDialog& top = *open.back();
    auto it = std::find(top.info.labels.begin(), top.info.labels.end(), label);
    if (it == top.info.labels.end())
        return false;
    top.Choose(static_cast<std::size_t>(it - top.info.labels.begin()));
    return true;
}

bool Popups::PressOnlyButton()
{
    auto open = Open();
    if (open.empty() || open.back()->callbacks.size() != 1)
        return false;
    open.back()->Choose(0);
    return true;
}

void Popups::SetLook(PopupLook look) { *g_look = std::move(look); }

const PopupLook& Popups::Look() { return *g_look; }

SceneObject& Popups::Layer() { return TheLayer(); }

void Popups::CloseAll()
{
    // Open() returns its own vector, so closing dialogs does not disturb the loop.
    for (PopupDialog* dialog : Open())
        dialog->Close();
}

} // namespace engine
