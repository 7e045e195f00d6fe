/*
 * Builds controls whose colours, sprites and text styles come from the caller as look structs,
 * while insets, bar widths and arrow sizes are fixed here. A builder creates the object tree and
 * hands each part of the look to the private helpers, which copy its fields into Image and Text
 * components. References between the parts are set on the controlling component inside an engine
 * construction scope. Behaviour such as click handling is left to the caller, who gets the
 * outermost object back, except from PopupWithOverlay, which returns the inner panel.
 */
#include "engine/ui/WidgetBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Held while a builder runs: the components it adds wake only once the builder
// has set their fields (Awake and OnEnable then see the whole control).
struct Building {
    // Opened by the default initializer, so declaring a Building is enough, and closed on every
    // way out of the builder, exceptions included.
    Engine::ConstructionScope scope {Engine::Current()};
};

// Reads the look only during the call, so callers can pass a temporary such as {nullptr, colour}.
engine::Image& AddImage(SceneObject& object, const BoxLook& look)
{
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(look.sprite);
    image.color = look.color;
    return image;
}

// An outline with a "Fill" inset by two units: a field's box. Returns the fill.
engine::Image& OutlinedBox(SceneObject& object, const FieldLook& look)
{
    // The outline image lies on the object and the fill on a child over it, so only a border of
    // two units stays visible: a box of 48 by 48 gets a fill of 44 by 44.
    AddImage(object, look.outline);
    SceneObject& fill = object.CreateChild("Fill");
    fill.Rect().Stretch(2, 2, 2, 2);
    auto& image = AddImage(fill, look.fill);
    image.raycastTarget = false;
    return image;
}

// Alignment and font style come from the look as well, which leaves only wrap and raycastTarget
// for the caller to adjust.
Text& AddText(SceneObject& object, std::string text, const TextLook& look)
{
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = look.fontSize;
    label.fontStyle = look.fontStyle;
    label.alignment = look.alignment;
    label.color = look.color;
    return label;
}

} // namespace

SceneObject& WidgetBuilder::Canvas(Scene& scene, std::string name, Vec2 reference, int sortOrder, Color background)
{
    Building building;
    SceneObject& root = scene.CreateRoot(std::move(name));
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = reference;
    canvas.sortOrder = sortOrder;
    AddImage(root, {nullptr, background}).raycastTarget = false;
    return root;
}

SceneObject& WidgetBuilder::Panel(SceneObject& parent, std::string name, const BoxLook& look)
{
    Building building;
    SceneObject& panel = parent.CreateChild(std::move(name));
    panel.Rect().Stretch();
    // Only the colour's alpha decides: a look with a sprite but a clear colour adds no image
    // either.
    if (look.color.a > 0)
        AddImage(panel, look);
    return panel;
}

SceneObject& WidgetBuilder::Image(SceneObject& parent, std::string name, const BoxLook& look, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    // Unlike Panel, this adds the image even when its colour is clear.
    AddImage(object, look);
    return object;
}

SceneObject& WidgetBuilder::Label(SceneObject& parent, std::string name, std::string text, const TextLook& look)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    // The height follows the look's font size: size 20 gives 32 units. The width of 400 is the
    // same for any text.
    object.Rect().SetSizeDelta({400, static_cast<float>(look.fontSize) * 1.6f});
    AddText(object, std::move(text), look);
    return object;
}

SceneObject& WidgetBuilder::Button(SceneObject& parent, std::string name, std::string label, const BoxLook& background, const TextLook& text, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    AddImage(object, background);
    // No click handler is taken here; the caller subscribes to the button's OnClick.
    object.AddComponent<engine::Button>();
    SceneObject& textObject = object.CreateChild("Text");
    // The insets take 24 from the width and 8 from the height, so a button of 200 by 50 leaves 176
    // by 42 for the label.
    textObject.Rect().Stretch(12, 4, 12, 4);
    AddText(textObject, std::move(label), text).raycastTarget = false;
    return object;
}

// The four parts inside the text area are made first and the InputField last, so that it can be
// pointed at finished components.
SceneObject& WidgetBuilder::InputField(
    SceneObject& parent, std::string name, std::string placeholder, engine::InputField::ContentType type, const FieldLook& look, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    engine::Image& fill = OutlinedBox(object, look);
    SceneObject& area = object.CreateChild("Text Area");
    // padding.x serves both sides and padding.y both top and bottom: 16 and 6 in a field of 420 by
    // 64 leave an area of 388 by 52.
    area.Rect().Stretch(look.padding.x, look.padding.y, look.padding.x, look.padding.y);
    area.AddComponent<Mask>();

    SceneObject& selection = area.CreateChild("Selection");
    // The anchors give 70% of the area's height and no width. With the left pivot, a width set
    // later grows to the right from the selection's position.
    selection.Rect().SetAnchors({0, 0.15f}, {0, 0.85f});
    selection.Rect().SetPivot({0, 0.5f});
    selection.Rect().SetSizeDelta({0, 0});
    auto& selectionImage = AddImage(selection, {nullptr, look.selection});
    selectionImage.raycastTarget = false;

    SceneObject& hint = area.CreateChild("Placeholder");
    hint.Rect().Stretch();
    auto& hintText = AddText(hint, std::move(placeholder), look.placeholder);
    // Set here whatever the look says: the text stays unbroken at spaces and the mask cuts off
    // what does not fit.
    hintText.wrap = false;
    hintText.raycastTarget = false;

    SceneObject& textObject = area.CreateChild("Text");
    textObject.Rect().Stretch();
    auto& text = AddText(textObject, "", look.text);
    text.wrap = false;
    text.raycastTarget = false;

    SceneObject& caret = area.CreateChild("Caret");
    caret.Rect().SetAnchors({0, 0.15f}, {0, 0.85f});
    // The caret is 2 units wide because its anchors share x = 0; the zero adds nothing to the
    // height they give.
    caret.Rect().SetSizeDelta({2, 0});
    auto& caretImage = AddImage(caret, {nullptr, look.caret});
    caretImage.raycastTarget = false;

    auto& field = object.AddComponent<engine::InputField>();
    field.targetGraphic = &fill;
    field.textComponent = &text;
    field.placeholder = &hintText;
    field.caret = &caretImage;
    field.selection = &selectionImage;
    field.contentType = type;
    return object;
}

SceneObject& WidgetBuilder::Dropdown(SceneObject& parent, std::string name, std::vector<std::string> options, const FieldLook& look,
    const BoxLook& arrow, const DropdownListLook& list, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    engine::Image& fill = OutlinedBox(object, look);
    SceneObject& label = object.CreateChild("Label");
    // The arrow reaches 16 + 28 = 44 units in from the right edge, so an inset of 56 leaves 12
    // between it and the caption.
    label.Rect().Stretch(16, 4, 56, 4);
    auto& caption = AddText(label, "", look.text);
    caption.wrap = false;
    caption.raycastTarget = false;
    SceneObject& arrowObject = object.CreateChild("Arrow");
    arrowObject.Rect().Place({1, 0.5f}, {28, 28}, {-16, 0}, {1, 0.5f});
    AddImage(arrowObject, arrow).raycastTarget = false;

    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.targetGraphic = &fill;
    dropdown.captionText = &caption;
    // Handed on for the option list, which is not built here: this method makes just the box,
    // caption and arrow.
    dropdown.listLook = list;
    for (auto& option : options)
        dropdown.options.push_back({std::move(option), nullptr});
    // Needs captionText and the options set first, since the caption was created empty.
    dropdown.RefreshShownValue();
    return object;
}

SceneObject& WidgetBuilder::Toggle(SceneObject& parent, std::string name, std::string label, bool on, const FieldLook& look, const BoxLook& check, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    AddImage(object, {nullptr, Color::Clear()}); // the whole row takes the tap
    SceneObject& box = object.CreateChild("Background");
    // size.y is used for both sides, so the box is a square filling the row's height at the left
    // edge.
    box.Rect().Place({0, 0.5f}, {size.y, size.y}, {0, 0}, {0, 0.5f});
    engine::Image& fill = OutlinedBox(box, look);
    SceneObject& checkObject = box.CreateChild("Checkmark");
    // In a row 48 high this leaves a check mark of 36 by 36.
    checkObject.Rect().Stretch(6, 6, 6, 6);
    auto& checkImage = AddImage(checkObject, check);
    checkImage.raycastTarget = false;
    SceneObject& text = object.CreateChild("Label");
    // Leaves the box's width and 12 more free on the left: 60 units in a row 48 high.
    text.Rect().Stretch(size.y + 12, 0, 0, 0);
    AddText(text, std::move(label), look.text).raycastTarget = false;

    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &fill;
    toggle.graphic = &checkImage;
    // Must follow the line that sets `graphic`, or the check mark would not get its tint for the
    // starting value. Listeners are not told.
    toggle.SetIsOnWithoutNotify(on);
    return object;
}

ScrollView WidgetBuilder::Scroll(SceneObject& parent, std::string name, ScrollAxes axes, const ScrollLook& look, Vec2 size)
{
    Building building;
    constexpr float BarWidth = 10, Gap = 4;
    // Each axis is on unless the other was asked for alone, so at least one is on and any value
    // besides Vertical and Horizontal turns on both.
    const bool vertical = axes != ScrollAxes::Horizontal;
    const bool horizontal = axes != ScrollAxes::Vertical;
    SceneObject& root = parent.CreateChild(std::move(name));
    root.Rect().SetSizeDelta(size);
    SceneObject& viewport = root.CreateChild("Viewport");
    // Room for a bar and its gap, 14 units, is kept at the bottom for a horizontal bar and at the
    // right for a vertical one.
    viewport.Rect().Stretch(0, horizontal ? BarWidth + Gap : 0, vertical ? BarWidth + Gap : 0, 0);
    viewport.AddComponent<Mask>();
    AddImage(viewport, {nullptr, Color::Clear()}); // drags on empty space reach the scroll view
    SceneObject& content = viewport.CreateChild("Content");
    RectTransform& c = content.Rect();
    if (vertical) {
        // With vertical scrolling alone the content is as wide as the viewport and its size delta
        // in x is 0. With both axes the anchors meet in the top-left corner, so size.x becomes the
        // actual width.
        c.SetAnchors({0, 1}, {horizontal ? 0.0f : 1.0f, 1});
        c.SetPivot({horizontal ? 0.0f : 0.5f, 1});
        c.SetSizeDelta({horizontal ? size.x : 0, size.y});
    } else {
        // Horizontal scrolling alone: the height follows the viewport, and the left pivot keeps
        // the start of the content in place when it gets wider.
        c.SetAnchors({0, 0}, {0, 1});
        c.SetPivot({0, 0.5f});
        c.SetSizeDelta({size.x, 0});
    }
    c.SetAnchoredPosition({0, 0});

    auto& scroll = root.AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.vertical = vertical;
    scroll.horizontal = horizontal;
    // Called at most once per axis, after both flags are known, because each bar's length depends
    // on whether the other exists.
    auto bar = [&](bool isVertical) -> Scrollbar& {
        SceneObject& track = root.CreateChild(isVertical ? "Scrollbar Vertical" : "Scrollbar Horizontal");
        RectTransform& r = track.Rect();
        if (isVertical) {
            r.SetAnchors({1, 0}, {1, 1});
            r.SetPivot({1, 0.5f});
            // When both bars exist, this one is 14 shorter and moves up by 7, which takes the
            // whole cut from its lower end: in a root 300 high it spans 14 to 300.
            r.SetSizeDelta({BarWidth, horizontal ? -(BarWidth + Gap) : 0});
            r.SetAnchoredPosition({0, horizontal ? (BarWidth + Gap) / 2 : 0});
        } else {
            r.SetAnchors({0, 0}, {1, 0});
            r.SetPivot({0.5f, 0});
            r.SetSizeDelta({vertical ? -(BarWidth + Gap) : 0, BarWidth});
            // The same at the right end: in a root 600 wide the bar is 586 long and spans 0 to
            // 586.
            r.SetAnchoredPosition({vertical ? -(BarWidth + Gap) / 2 : 0, 0});
        }
        AddImage(track, look.track);
        SceneObject& area = track.CreateChild("Sliding Area");
        area.Rect().Stretch();
        SceneObject& handle = area.CreateChild("Handle");
        // The handle covers the whole sliding area to begin with.
        handle.Rect().SetAnchors({0, 0}, {1, 1});
        handle.Rect().SetSizeDelta({0, 0});
        auto& handleImage = AddImage(handle, look.handle);
        auto& scrollbar = track.AddComponent<Scrollbar>();
        scrollbar.handleRect = &handle;
        scrollbar.targetGraphic = &handleImage;
        scrollbar.direction = isVertical ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight;
        // The bars start where the content does: 1 is the top of a bottom-to-top bar and 0 the
        // left of the other.
        scrollbar.SetValueWithoutNotify(isVertical ? 1 : 0);
        return scrollbar;
    };
    if (vertical)
        scroll.verticalScrollbar = &bar(true);
    if (horizontal)
        scroll.horizontalScrollbar = &bar(false);
    // These are references to live scene objects, so the result is of use only while they exist.
    return {root, content, scroll};
}

std::vector<SceneObject*> WidgetBuilder::Rows(SceneObject& content, const SceneObject& rowTemplate, int count,
    const std::function<Vec2(int)>& position, const std::function<void(SceneObject&, int)>& fill)
{
    std::vector<SceneObject*> rows;
    // Clamped before the cast: -1 as a size_t would be the largest possible size and reserve would
    // throw.
    rows.reserve(static_cast<std::size_t>(std::max(0, count)));
    // Held until the function returns, so every row is placed and filled before its components
    // wake.
    Engine::ConstructionScope scope(Engine::Current());
    for (int i = 0; i < count; ++i) {
        SceneObject& row = SceneObject::Instantiate(rowTemplate, &content);
        // Copies are switched on explicitly, so the template can stay inactive.
        row.SetActive(true);
        // Runs before `fill`, which may therefore read or change the row's position. `position`
        // itself must not be empty.
        row.Rect().SetLocalPosition(position(i));
        if (fill)
            fill(row, i);
        // The pointers are in row order, so rows[i] is the row that was filled with index i.
        rows.push_back(&row);
    }
    return rows;
}

SceneObject& WidgetBuilder::PopupWithOverlay(SceneObject& parent, std::string name, Color overlay, const BoxLook& panelLook, Vec2 size)
{
    Building building;
    SceneObject& overlayObject = parent.CreateChild(std::move(name));
    overlayObject.Rect().Stretch();
    AddImage(overlayObject, {nullptr, overlay});
    SceneObject& panel = overlayObject.CreateChild("Panel");
    panel.Rect().SetSizeDelta(size);
    AddImage(panel, panelLook);
    // Hiding the overlay hides the panel with it. The caller holds only the panel, so it must
    // activate the panel's parent to show the popup.
    overlayObject.SetActive(false);
    return panel;
}

} // namespace engine
