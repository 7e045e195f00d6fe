#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Theme.h"

namespace engine {

class Button;
class Dropdown;
class Scene;
class SceneObject;
class ScrollRect;
class Toggle;

// The landscape and portrait copies of one control (or panel).
struct Twin {
    SceneObject& landscape;
    SceneObject& portrait;
};

// What a scroll view is made of: root (with the ScrollRect and the scroll
// bars "Scrollbar Vertical" / "Scrollbar Horizontal"), "Viewport" (the mask)
// and "Viewport/Content", under which the rows go.
struct ScrollView {
    SceneObject& root;
    SceneObject& content;
    ScrollRect& scroll;
};

enum class ButtonStyle { Primary, Secondary, Plain };

// Builders for what every screen repeats, in the app's look (Theme). Each
// creates an object under `parent`, placed at its parent's centre with a
// sensible size; callers place it with Rect().Place(...) or Stretch(...).
class UiBuilder {
public:
    // A root canvas (screen-space, scaled from `reference`) with the screen's background.
    static SceneObject& Canvas(Scene& scene, std::string name = "Canvas", Vec2 reference = {1280, 720}, int sortOrder = 0);
    // A panel filling its parent (or of `size`), drawn in `color` (clear: nothing drawn, no hits).
    static SceneObject& Panel(SceneObject& parent, std::string name, Color color = Theme::Surface);
    static SceneObject& Image(SceneObject& parent, std::string name, std::shared_ptr<Sprite> sprite, Color color = Color::White(), Vec2 size = {100, 100});
    static SceneObject& Label(SceneObject& parent, std::string name, std::string text, int fontSize = Theme::BodySize,
        TextAnchor alignment = TextAnchor::MiddleLeft, Color color = Theme::Ink);
    // A rounded button with a "Text" child holding its label.
    static SceneObject& Button(SceneObject& parent, std::string name, std::string label, std::function<void()> onClick = {},
        ButtonStyle style = ButtonStyle::Primary, Vec2 size = {280, Theme::ControlHeight});
    // An input field with "Text Area/Placeholder", "Text Area/Text", a caret and a selection.
    static SceneObject& InputField(SceneObject& parent, std::string name, std::string placeholder,
        engine::InputField::ContentType type = engine::InputField::ContentType::Standard, Vec2 size = {420, Theme::ControlHeight});
    // A drop-down with a "Label" caption and an "Arrow".
    static SceneObject& Dropdown(SceneObject& parent, std::string name, std::vector<std::string> options, Vec2 size = {320, Theme::ControlHeight});
    // A toggle: a "Background" box with a "Checkmark", and a "Label".
    static SceneObject& Toggle(SceneObject& parent, std::string name, std::string label, bool on = false, Vec2 size = {320, 48});
    static ScrollView Scroll(SceneObject& parent, std::string name, bool vertical = true, bool horizontal = false, Vec2 size = {600, 400});

    // Rows copied from `rowTemplate` under `content`, row i at local position
    // position(i) and then filled by fill(row, i) (when given).
    static std::vector<SceneObject*> Rows(SceneObject& content, const SceneObject& rowTemplate, int count, const std::function<Vec2(int)>& position,
        const std::function<void(SceneObject&, int)>& fill = {});

    // "LandscapePanel" and "PortraitPanel" filling `parent`, the portrait one hidden.
    static Twin Panels(SceneObject& parent);
    // Builds a control in both panels; `build` gets the panel and the name
    // suffix ("L" or "P") and returns the control it made.
    static Twin Twins(const Twin& panels, const std::function<SceneObject&(SceneObject& panel, const char* suffix)>& build);

    // A hidden in-scene popup: "<name>" is a dimming overlay over its whole
    // parent that blocks taps beneath it, with a centred rounded "Panel" child
    // (returned) of `size`.
    static SceneObject& PopupWithOverlay(SceneObject& parent, std::string name, Vec2 size = {640, 400});
};

} // namespace engine
