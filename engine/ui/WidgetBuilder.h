#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Look.h"

namespace engine {

class Scene;
class SceneObject;
class ScrollRect;

// Which way a scroll view scrolls.
enum class ScrollAxes { Vertical, Horizontal, Both };

// What a scroll view is made of: root (with the ScrollRect and the scroll
// bars "Scrollbar Vertical" / "Scrollbar Horizontal"), "Viewport" (the mask)
// and "Viewport/Content", under which the rows go.
struct ScrollView {
    SceneObject& root;
    SceneObject& content;
    ScrollRect& scroll;
};

// The plain builders of the widgets: each makes the objects and components of
// one control under `parent`, placed at its parent's centre, in the look it is
// given whole. engine/ui has no look of its own: the app's styled builders
// (widgets/UiBuilder) and the engine's own composite widgets (popups, a
// drop-down's list) pass theirs. Callers place the result with
// Rect().Place(...) or Stretch(...).
class WidgetBuilder {
public:
    // A root canvas (screen-space, scaled from `reference`) drawn in `background`.
    static SceneObject& Canvas(Scene& scene, std::string name, Vec2 reference, int sortOrder, Color background);
    // A box filling its parent; a clear look draws nothing and takes no taps.
    static SceneObject& Panel(SceneObject& parent, std::string name, const BoxLook& look);
    static SceneObject& Image(SceneObject& parent, std::string name, const BoxLook& look, Vec2 size);
    static SceneObject& Label(SceneObject& parent, std::string name, std::string text, const TextLook& look);
    // A button with a "Text" child holding its label (inset 12 by 4).
    static SceneObject& Button(SceneObject& parent, std::string name, std::string label, const BoxLook& background, const TextLook& text, Vec2 size);
    // An input field with "Text Area/Placeholder", "Text Area/Text", a caret and a selection.
    static SceneObject& InputField(
        SceneObject& parent, std::string name, std::string placeholder, engine::InputField::ContentType type, const FieldLook& look, Vec2 size);
    // A drop-down with a "Label" caption and an "Arrow"; `list` is how its list looks when open.
    static SceneObject& Dropdown(SceneObject& parent, std::string name, std::vector<std::string> options, const FieldLook& look, const BoxLook& arrow,
        const DropdownListLook& list, Vec2 size);
    // A toggle: a "Background" box with a "Checkmark", and a "Label".
    static SceneObject& Toggle(SceneObject& parent, std::string name, std::string label, bool on, const FieldLook& look, const BoxLook& check, Vec2 size);
    static ScrollView Scroll(SceneObject& parent, std::string name, ScrollAxes axes, const ScrollLook& look, Vec2 size);

    // Rows copied from `rowTemplate` under `content`, row i at local position
    // position(i) and then filled by fill(row, i) (when given).
    static std::vector<SceneObject*> Rows(SceneObject& content, const SceneObject& rowTemplate, int count, const std::function<Vec2(int)>& position,
        const std::function<void(SceneObject&, int)>& fill = {});

    // A hidden in-scene popup: "<name>" is an overlay over its whole parent in
    // `overlay` that blocks taps beneath it, with a centred "Panel" child
    // (returned) of `size`.
    static SceneObject& PopupWithOverlay(SceneObject& parent, std::string name, Color overlay, const BoxLook& panel, Vec2 size);
};

} // namespace engine
