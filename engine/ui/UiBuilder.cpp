/*
 * Builds ready-made object trees in the Theme look. A builder creates a child of the given parent,
 * sizes its rect, and adds images and texts through the private helpers, which return the new
 * component so that the builder can adjust it. InputField, Dropdown and Toggle add their
 * controlling component last, when the parts it refers to exist. Components are added inside an
 * engine construction scope. Most builders return the outermost object they made, but
 * PopupWithOverlay returns the inner panel. No state is kept between calls.
 */
#include "engine/ui/UiBuilder.h"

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
    // As a builder's first local it is destroyed last, so the scope is still open while the return
    // statement runs.
    Engine::ConstructionScope scope {Engine::Current()};
};

// Callers pass a null sprite where no shape is needed, as for backgrounds, the caret and clear tap
// areas. The returned reference lets them turn off raycastTarget afterwards.
engine::Image& AddImage(SceneObject& object, std::shared_ptr<Sprite> sprite, Color color)
{
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.color = color;
    return image;
}

// A rounded box in the line colour with a "Fill" inset by two units: a field's outline.
engine::Image& OutlinedBox(SceneObject& object)
{
    // The line-coloured image sits on the object itself and the fill on a child, so the outline is
    // what the fill leaves uncovered: a 420 by 64 field gets a 416 by 60 fill.
    AddImage(object, Theme::Rounded(), Theme::Line);
    SceneObject& fill = object.CreateChild("Fill");
    fill.Rect().Stretch(2, 2, 2, 2);
    auto& image = AddImage(fill, Theme::Rounded(), Theme::Surface);
    image.raycastTarget = false;
    return image;
}

// Leaves wrap, fontStyle and raycastTarget at their defaults; callers change them through the
// returned reference.
Text& AddText(SceneObject& object, std::string text, int size, TextAnchor alignment, Color color)
{
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    return label;
}

} // namespace

SceneObject& UiBuilder::Canvas(Scene& scene, std::string name, Vec2 reference, int sortOrder)
{
    Building building;
    SceneObject& root = scene.CreateRoot(std::move(name));
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = reference;
    canvas.sortOrder = sortOrder;
    // The background shares the root object and takes no raycasts, so it does not count as a hit
    // behind the controls.
    AddImage(root, nullptr, Theme::Background).raycastTarget = false;
    return root;
}

SceneObject& UiBuilder::Panel(SceneObject& parent, std::string name, Color color)
{
    Building building;
    SceneObject& panel = parent.CreateChild(std::move(name));
    panel.Rect().Stretch();
    // With alpha 0 no image is added at all and the panel only groups its children. Panels relies
    // on this for its two containers.
    if (color.a > 0)
        AddImage(panel, Theme::Rounded(), color);
    return panel;
}

SceneObject& UiBuilder::Image(SceneObject& parent, std::string name, std::shared_ptr<Sprite> sprite, Color color, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    AddImage(object, std::move(sprite), color);
    return object;
}

SceneObject& UiBuilder::Label(SceneObject& parent, std::string name, std::string text, int fontSize, TextAnchor alignment, Color color)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    // The box is 1.6 font sizes high, 41.6 units at size 26, which leaves room around one line of
    // 1.2 sizes.
    object.Rect().SetSizeDelta({400, fontSize * 1.6f});
    AddText(object, std::move(text), fontSize, alignment, color);
    return object;
}

SceneObject& UiBuilder::Button(SceneObject& parent, std::string name, std::string label, std::function<void()> onClick, ButtonStyle style, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    // Plain is the last case in both choices: a clear background with the primary colour as ink.
    Color background = style == ButtonStyle::Primary ? Theme::Primary : style == ButtonStyle::Secondary ? Theme::SurfaceAlt : Color::Clear();
    Color ink = style == ButtonStyle::Primary ? Theme::OnPrimary : style == ButtonStyle::Secondary ? Theme::Ink : Theme::Primary;
    // Added for Plain too, although clear, so that the button can be hit over its whole size; the
    // label below takes no raycasts.
    AddImage(object, Theme::Rounded(), background);
    auto& button = object.AddComponent<engine::Button>();
    // The default handler is an empty std::function, which throws when called, so it is not
    // subscribed.
    if (onClick)
        button.OnClick.Subscribe(std::move(onClick));
    SceneObject& text = object.CreateChild("Text");
    // The insets leave the label 256 by 56 in a default button of 280 by 64.
    text.Rect().Stretch(12, 4, 12, 4);
    auto& t = AddText(text, std::move(label), Theme::BodySize, TextAnchor::MiddleCenter, ink);
    t.fontStyle = FontStyle::Bold;
    t.raycastTarget = false;
    return object;
}

// Makes the outlined box, then a masked text area with selection, placeholder, text and caret as
// its children, and last the InputField that ties them together.
SceneObject& UiBuilder::InputField(SceneObject& parent, std::string name, std::string placeholder, engine::InputField::ContentType type, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    engine::Image& fill = OutlinedBox(object);
    SceneObject& area = object.CreateChild("Text Area");
    area.Rect().Stretch(16, 6, 16, 6);
    // Neither text wraps, so a long value can be wider than the area; the mask keeps it inside.
    area.AddComponent<Mask>();

    SceneObject& selection = area.CreateChild("Selection");
    // Covers the middle 70% of the area's height: 36.4 of the 52 units a default field leaves. The
    // width starts at zero, and the left pivot makes any width set later extend to the right.
    selection.Rect().SetAnchors({0, 0.15f}, {0, 0.85f});
    selection.Rect().SetPivot({0, 0.5f});
    selection.Rect().SetSizeDelta({0, 0});
    auto& selectionImage = AddImage(selection, nullptr, Color {Theme::Primary.r, Theme::Primary.g, Theme::Primary.b, 0.3f});
    selectionImage.raycastTarget = false;

    SceneObject& hint = area.CreateChild("Placeholder");
    hint.Rect().Stretch();
    auto& hintText = AddText(hint, std::move(placeholder), Theme::BodySize, TextAnchor::MiddleLeft, Theme::MutedInk);
    hintText.fontStyle = FontStyle::Italic;
    hintText.wrap = false;
    hintText.raycastTarget = false;

    SceneObject& textObject = area.CreateChild("Text");
    textObject.Rect().Stretch();
    auto& text = AddText(textObject, "", Theme::BodySize, TextAnchor::MiddleLeft, Theme::Ink);
    text.wrap = false;
    text.raycastTarget = false;

    SceneObject& caret = area.CreateChild("Caret");
    caret.Rect().SetAnchors({0, 0.15f}, {0, 0.85f});
    // Both anchors lie at x = 0, so 2 is the full width, while the height comes from the anchors
    // alone.
    caret.Rect().SetSizeDelta({2, 0});
    auto& caretImage = AddImage(caret, nullptr, Theme::Ink);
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

SceneObject& UiBuilder::Dropdown(SceneObject& parent, std::string name, std::vector<std::string> options, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    engine::Image& fill = OutlinedBox(object);
    SceneObject& label = object.CreateChild("Label");
    // The right inset of 56 keeps the caption clear of the arrow, which takes 28 units plus its 16
    // from the edge, 44 in all, and leaves a gap of 12.
    label.Rect().Stretch(16, 4, 56, 4);
    auto& caption = AddText(label, "", Theme::BodySize, TextAnchor::MiddleLeft, Theme::Ink);
    caption.wrap = false;
    caption.raycastTarget = false;
    SceneObject& arrow = object.CreateChild("Arrow");
    // Anchor and pivot are both the middle of the right edge, so -16 is the distance from the
    // arrow's right side to the edge of the box.
    arrow.Rect().Place({1, 0.5f}, {28, 28}, {-16, 0}, {1, 0.5f});
    AddImage(arrow, Theme::Icon("arrow_down"), Theme::Primary).raycastTarget = false;

    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.targetGraphic = &fill;
    dropdown.captionText = &caption;
    for (auto& option : options)
        dropdown.options.push_back({std::move(option), nullptr});
    // The caption was created empty, so this comes after captionText and the options are in place.
    dropdown.RefreshShownValue();
    return object;
}

SceneObject& UiBuilder::Toggle(SceneObject& parent, std::string name, std::string label, bool on, Vec2 size)
{
    Building building;
    SceneObject& object = parent.CreateChild(std::move(name));
    object.Rect().SetSizeDelta(size);
    AddImage(object, nullptr, Color::Clear()); // the whole row takes the tap
    SceneObject& box = object.CreateChild("Background");
    // A square as high as the row, at its left edge: 48 by 48 for the default size.
    box.Rect().Place({0, 0.5f}, {size.y, size.y}, {0, 0}, {0, 0.5f});
    engine::Image& fill = OutlinedBox(box);
    SceneObject& check = box.CreateChild("Checkmark");
    check.Rect().Stretch(6, 6, 6, 6);
    auto& checkImage = AddImage(check, Theme::Icon("check"), Theme::Primary);
    checkImage.raycastTarget = false;
    SceneObject& text = object.CreateChild("Label");
    // The label starts 12 units after the box, at 48 + 12 = 60 in a default row, and runs to the
    // right edge.
    text.Rect().Stretch(size.y + 12, 0, 0, 0);
    AddText(text, std::move(label), Theme::BodySize, TextAnchor::MiddleLeft, Theme::Ink).raycastTarget = false;

    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &fill;
    toggle.graphic = &checkImage;
    // Comes after `graphic` is set, because it tints the check mark at once. The starting value is
    // not a change, so no listener is told.
    toggle.SetIsOnWithoutNotify(on);
    return object;
}

ScrollView UiBuilder::Scroll(SceneObject& parent, std::string name, bool vertical, bool horizontal, Vec2 size)
{
    Building building;
    constexpr float BarWidth = 10, Gap = 4;
    SceneObject& root = parent.CreateChild(std::move(name));
    root.Rect().SetSizeDelta(size);
    SceneObject& viewport = root.CreateChild("Viewport");
    // The viewport gives up 14 units (bar plus gap) at the bottom or right only where a bar will
    // stand: a default vertical view of 600 by 400 shows 586 by 400.
    viewport.Rect().Stretch(0, horizontal ? BarWidth + Gap : 0, vertical ? BarWidth + Gap : 0, 0);
    viewport.AddComponent<Mask>();
    AddImage(viewport, nullptr, Color::Clear()); // drags on empty space reach the scroll view
    SceneObject& content = viewport.CreateChild("Content");
    RectTransform& c = content.Rect();
    // Content that scrolls vertically hangs from the top edge. Without horizontal scrolling its
    // anchors span the viewport, so its width follows along; with both axes it is pinned to the
    // top-left corner and gets a width of its own, size.x.
    if (vertical) {
        c.SetAnchors({0, 1}, {horizontal ? 0.0f : 1.0f, 1});
        c.SetPivot({horizontal ? 0.0f : 0.5f, 1});
        c.SetSizeDelta({horizontal ? size.x : 0, size.y});
    } else {
        // Pinned to the left edge, as high as the viewport and size.x wide at first. This branch
        // also runs when both axes are off.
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
    // Builds track, sliding area and handle for one axis. It captures this function's locals by
    // reference, so it must not be kept beyond the call.
    auto bar = [&](bool isVertical) -> Scrollbar& {
        SceneObject& track = root.CreateChild(isVertical ? "Scrollbar Vertical" : "Scrollbar Horizontal");
        RectTransform& r = track.Rect();
        if (isVertical) {
            r.SetAnchors({1, 0}, {1, 1});
            r.SetPivot({1, 0.5f});
            // With two bars each is 14 shorter to leave the corner free. The centre pivot would
            // split that between both ends, so the bar also moves by half: in a root 400 high the
            // track is 386 high and, shifted up by 7, spans 14 to 400.
            r.SetSizeDelta({BarWidth, horizontal ? -(BarWidth + Gap) : 0});
            r.SetAnchoredPosition({0, horizontal ? (BarWidth + Gap) / 2 : 0});
        } else {
            r.SetAnchors({0, 0}, {1, 0});
            r.SetPivot({0.5f, 0});
            r.SetSizeDelta({vertical ? -(BarWidth + Gap) : 0, BarWidth});
            // Shifted left by 7, so that the free 14 units are at the right end, under the
            // vertical bar.
            r.SetAnchoredPosition({vertical ? -(BarWidth + Gap) / 2 : 0, 0});
        }
        AddImage(track, Theme::Pill(), Color {Theme::Line.r, Theme::Line.g, Theme::Line.b, 0.6f});
        SceneObject& area = track.CreateChild("Sliding Area");
        area.Rect().Stretch();
        SceneObject& handle = area.CreateChild("Handle");
        handle.Rect().SetAnchors({0, 0}, {1, 1});
        handle.Rect().SetSizeDelta({0, 0});
        auto& handleImage = AddImage(handle, Theme::Pill(), Theme::MutedInk);
        auto& scrollbar = track.AddComponent<Scrollbar>();
        scrollbar.handleRect = &handle;
        scrollbar.targetGraphic = &handleImage;
        scrollbar.direction = isVertical ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight;
        // Values run from bottom to top, so 1 is the top end, where the content starts; a
        // horizontal bar starts at 0, the left.
        scrollbar.SetValueWithoutNotify(isVertical ? 1 : 0);
        return scrollbar;
    };
    if (vertical)
        scroll.verticalScrollbar = &bar(true);
    if (horizontal)
        scroll.horizontalScrollbar = &bar(false);
    // The result holds references, so it must not be used after the root object is gone.
    return {root, content, scroll};
}

std::vector<SceneObject*> UiBuilder::Rows(SceneObject& content, const SceneObject& rowTemplate, int count, const std::function<Vec2(int)>& position,
    const std::function<void(SceneObject&, int)>& fill)
{
    std::vector<SceneObject*> rows;
    // A negative count is raised to 0 before the cast, as it would otherwise turn into a huge
    // size; the loop then makes no rows.
    rows.reserve(static_cast<std::size_t>(std::max(0, count)));
    // One scope spans the whole loop, so `fill` works on rows whose components have not yet woken.
    Engine::ConstructionScope scope(Engine::Current());
    for (int i = 0; i < count; ++i) {
        SceneObject& row = SceneObject::Instantiate(rowTemplate, &content);
        // Lets the template itself stay inactive while its copies show.
        row.SetActive(true);
        // `position` is called without a check, so unlike `fill` it must be given.
        row.Rect().SetLocalPosition(position(i));
        if (fill)
            fill(row, i);
        rows.push_back(&row);
    }
    return rows;
}

Twin UiBuilder::Panels(SceneObject& parent)
{
    SceneObject& landscape = Panel(parent, "LandscapePanel", Color::Clear());
    SceneObject& portrait = Panel(parent, "PortraitPanel", Color::Clear());
    // Both panels fill the same parent, so only one starts active.
    portrait.SetActive(false);
    return {landscape, portrait};
}

Twin UiBuilder::Twins(const Twin& panels, const std::function<SceneObject&(SceneObject&, const char*)>& build)
{
    // The landscape copy is built first, so a callback that gathers its controls sees "L" before
    // "P".
    SceneObject& landscape = build(panels.landscape, "L");
    SceneObject& portrait = build(panels.portrait, "P");
    return {landscape, portrait};
}

SceneObject& UiBuilder::PopupWithOverlay(SceneObject& parent, std::string name, Vec2 size)
{
    Building building;
    SceneObject& overlay = parent.CreateChild(std::move(name));
    overlay.Rect().Stretch();
    AddImage(overlay, nullptr, Theme::Overlay);
    SceneObject& panel = overlay.CreateChild("Panel");
    panel.Rect().SetSizeDelta(size);
    AddImage(panel, Theme::Rounded(), Theme::Surface);
    // The overlay is hidden, not the returned panel, so a caller shows the popup by activating the
    // panel's parent.
    overlay.SetActive(false);
    return panel;
}

} // namespace engine
