#include "widgets/UiBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// An input field's, a drop-down's or a toggle's box and text in the theme.
FieldLook FieldIn(const Style& style)
{
    // Shared by InputField, Dropdown and Toggle, so a change here shows in all three. FontSize()
    // is already scaled: the default 26 on a 1080-high canvas gives 26 * 1.5 = 39.
    FieldLook look;
    look.outline = {Theme::Rounded(), Theme::Line};
    look.fill = {Theme::Rounded(), Theme::Surface};
    look.text = {style.FontSize(), Theme::Ink, FontStyle::Normal, TextAnchor::MiddleLeft};
    look.placeholder = {style.FontSize(), Theme::MutedInk, FontStyle::Italic, TextAnchor::MiddleLeft};
    look.caret = Theme::Ink;
    // The primary colour at 30% opacity, so the selected text stays readable through it.
    look.selection = {Theme::Primary.r, Theme::Primary.g, Theme::Primary.b, 0.3f};
    return look;
}

} // namespace

SceneObject& UiBuilder::Canvas(Scene& scene, std::string name, Vec2 reference, int sortOrder)
{
    return WidgetBuilder::Canvas(scene, std::move(name), reference, sortOrder, Theme::Background);
}

SceneObject& UiBuilder::Panel(SceneObject& parent, std::string name, Color color)
{
    return WidgetBuilder::Panel(parent, std::move(name), {Theme::Rounded(), color});
}

SceneObject& UiBuilder::TopBar(SceneObject& parent, std::string name, float height, Color color)
{
    SceneObject& bar = Panel(parent, std::move(name), color);
    bar.GetComponent<engine::Image>()->sprite = nullptr;
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, height});
    bar.Rect().SetAnchoredPosition({0, 0});
    return bar;
}

SceneObject& UiBuilder::Image(SceneObject& parent, std::string name, std::shared_ptr<Sprite> sprite, Color color, Vec2 size)
{
    return WidgetBuilder::Image(parent, std::move(name), {std::move(sprite), color}, size);
}

SceneObject& UiBuilder::Label(SceneObject& parent, std::string name, std::string text, const Style& style, TextAnchor alignment, Color color)
{
    return WidgetBuilder::Label(parent, std::move(name), std::move(text), {style.FontSize(), color, FontStyle::Normal, alignment});
}

SceneObject& UiBuilder::QuietLabel(SceneObject& parent, std::string name, std::string text, const Style& style, TextAnchor alignment, Color color, FontStyle weight)
{
    SceneObject& label = Label(parent, std::move(name), std::move(text), style, alignment, color);
    // Label builds its text in the normal weight, so the weight is set afterwards.
    label.GetComponent<engine::Text>()->fontStyle = weight;
    NoHits(label);
    return label;
}

void UiBuilder::NoHits(SceneObject& object)
{
    // The type is qualified because inside this class plain Image names the builder method. Either
    // component may be absent; children are not visited.
    if (auto* image = object.GetComponent<engine::Image>())
        image->raycastTarget = false;
    if (auto* text = object.GetComponent<engine::Text>())
        text->raycastTarget = false;
}

SceneObject& UiBuilder::Button(
    SceneObject& parent, std::string name, std::string label, std::function<void()> onClick, ButtonStyle buttonStyle, Vec2 size, const Style& style)
{
    // Outline takes the primary colour here because this image becomes its border; Plain gets a
    // clear background and shows only its text.
    Color background = buttonStyle == ButtonStyle::Primary ? Theme::Primary
        : buttonStyle == ButtonStyle::Secondary            ? Theme::SurfaceAlt
        : buttonStyle == ButtonStyle::Outline              ? Theme::Primary
                                                           : Color::Clear();
    // Outline and Secondary have light fills, so both take the dark ink.
    Color ink = buttonStyle == ButtonStyle::Primary ? Theme::OnPrimary : buttonStyle == ButtonStyle::Plain ? Theme::Primary : Theme::Ink;
    SceneObject& object = WidgetBuilder::Button(parent, std::move(name), std::move(label), {Theme::Rounded(), background},
        {style.FontSize(), ink, FontStyle::Bold, TextAnchor::MiddleCenter}, size);
    if (buttonStyle == ButtonStyle::Outline) {
        // The border is the button's own image; the fill inside it shows the press.
        SceneObject& fill = object.CreateChild("Fill");
        // Moves the fill ahead of the "Text" child, which already exists, so that it does not
        // cover the label.
        fill.SetSiblingIndex(0);
        // The border keeps its proportion on larger canvases: 2 units at 1280x720, 3 at 1920x1080,
        // where the scale is 1.5.
        float border = 2 * style.scale;
        fill.Rect().Stretch(border, border, border, border);
        auto& image = fill.AddComponent<engine::Image>();
        image.SetSprite(Theme::Rounded());
        image.color = Theme::Surface;
        // Taps pass through the fill to the button's own image.
        image.raycastTarget = false;
        // Press feedback has to tint the fill, since the button's own image shows only as the thin
        // edge around it.
        object.GetComponent<engine::Button>()->targetGraphic = &image;
    }
    // An empty function is not subscribed, because calling one throws std::bad_function_call.
    if (onClick)
        object.GetComponent<engine::Button>()->OnClick.Subscribe(std::move(onClick));
    return object;
}

SceneObject& UiBuilder::InputField(SceneObject& parent, std::string name, std::string placeholder, engine::InputField::ContentType type, Vec2 size, const Style& style)
{
    return WidgetBuilder::InputField(parent, std::move(name), std::move(placeholder), type, FieldIn(style), size);
}

SceneObject& UiBuilder::Dropdown(SceneObject& parent, std::string name, std::vector<std::string> options, Vec2 size, const Style& style)
{
    return WidgetBuilder::Dropdown(
        parent, std::move(name), std::move(options), FieldIn(style), {Theme::Icon("arrow_down"), Theme::Primary}, Theme::DropdownList(), size);
}

SceneObject& UiBuilder::Toggle(SceneObject& parent, std::string name, std::string label, ToggleStart start, Vec2 size, const Style& style)
{
    return WidgetBuilder::Toggle(
        parent, std::move(name), std::move(label), start == ToggleStart::On, FieldIn(style), {Theme::Icon("check"), Theme::Primary}, size);
}

// Takes no Style, so the scrollbar look is the same on every canvas scale.
ScrollView UiBuilder::Scroll(SceneObject& parent, std::string name, ScrollAxes axes, Vec2 size)
{
    return WidgetBuilder::Scroll(parent, std::move(name), axes, Theme::Scrollbars(), size);
}

std::vector<SceneObject*> UiBuilder::Rows(SceneObject& content, const SceneObject& rowTemplate, int count, const std::function<Vec2(int)>& position,
    const std::function<void(SceneObject&, int)>& fill)
{
    return WidgetBuilder::Rows(content, rowTemplate, count, position, fill);
}

Twin UiBuilder::Panels(SceneObject& parent)
{
    // Both panels are clear, so they group their controls without drawing over the canvas
    // background.
    SceneObject& landscape = Panel(parent, "LandscapePanel", Color::Clear());
    SceneObject& portrait = Panel(parent, "PortraitPanel", Color::Clear());
    // Landscape is the starting layout; showing the portrait one is left to the caller.
    portrait.SetActive(false);
    return {landscape, portrait};
}

// Calls build twice, landscape first, so anything it captures and changes is touched twice. A
// build that appends the suffix to "Title" makes "TitleL" and "TitleP", which keeps the copies
// apart by name. The result holds references only and is valid as long as the scene objects are.
Twin UiBuilder::Twins(const Twin& panels, const std::function<SceneObject&(SceneObject&, const char*)>& build)
{
    SceneObject& landscape = build(panels.landscape, "L");
    SceneObject& portrait = build(panels.portrait, "P");
    return {landscape, portrait};
}

SceneObject& UiBuilder::PictureButton(SceneObject& parent, std::string name, std::shared_ptr<Sprite> sprite, Color color, Vec2 size)
{
    SceneObject& object = Image(parent, std::move(name), std::move(sprite), color, size);
    object.AddComponent<engine::Button>().targetGraphic = object.GetComponent<engine::Image>();
    return object;
}

SceneObject& UiBuilder::IconButton(SceneObject& parent, std::string name, const char* icon, float size, Color fill, Color ink)
{
    SceneObject& button = PictureButton(parent, std::move(name), Theme::Circle(), fill, {size, size});
    NoHits(Image(button, "Icon", Theme::Icon(icon), ink, {size * 0.5f, size * 0.5f}));
    return button;
}

// Returns the inner panel, not the overlay, so content can be added to the result directly, but
// showing or hiding the popup must act on the overlay object called `name`.
SceneObject& UiBuilder::PopupWithOverlay(SceneObject& parent, std::string name, Vec2 size)
{
    return WidgetBuilder::PopupWithOverlay(parent, std::move(name), Theme::Overlay, {Theme::Rounded(), Theme::Surface}, size);
}

SceneObject& UiBuilder::LoadingPanel(SceneObject& parent, std::string name, const Style& style)
{
    // In the theme's units (the 1280x720 reference), scaled with the canvas.
    constexpr Vec2 CardSize {420, 140};
    constexpr Vec2 TextSize {380, 100};
    SceneObject& card = PopupWithOverlay(parent, std::move(name), CardSize * style.scale);
    SceneObject& text = QuietLabel(card, "Text", "Please wait...", style, TextAnchor::MiddleCenter, Theme::Ink);
    text.Rect().Place({0.5f, 0.5f}, TextSize * style.scale);
    return *card.Parent();
}

Text& TextOf(SceneObject& object) { return *object.GetComponent<Text>(); }
Image& ImageOf(SceneObject& object) { return *object.GetComponent<Image>(); }
Button& ButtonOf(SceneObject& object) { return *object.GetComponent<Button>(); }
