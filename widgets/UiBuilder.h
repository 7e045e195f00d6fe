#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/WidgetBuilder.h"
#include "foundation/ScreenShape.h"
#include "widgets/Theme.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
} // namespace engine

// The landscape and portrait copies of one control (or panel).
struct Twin {
    engine::SceneObject& landscape;
    engine::SceneObject& portrait;
};

// The landscape and portrait copies of anything a builder makes twice: a
// control's component, or the parts of one layout (a struct of references).
template <class T>
struct TwinOf {
    T landscape;
    T portrait;
};

// Primary: filled in the theme's primary colour. Secondary: a quiet fill.
// Outline: a surface fill inside a border of the primary colour, which stands
// out (3:1 or more) on the page and on a card alike. Plain: a text link.
enum class ButtonStyle { Primary, Secondary, Outline, Plain };

// Whether a toggle starts on.
enum class ToggleStart { Off, On };

// What a styled builder varies beyond the control's kind: the text size, in
// the theme's units (the 1280x720 reference), and the scale of the canvas the
// control is on, so that a screen on a larger reference keeps the theme's
// proportions. Colours come from the theme and the control's kind.
//     const Style form = Style::ForCanvas({1920, 1080}); // the account scenes: 1.5
//     UiBuilder::InputField(panel, "EmailInput", "E-mail address", ContentType::Standard, size, form);
//     UiBuilder::Label(panel, "SignInText", "Sign in", form.Font(Theme::TitleSize));
struct Style {
    int fontSize = Theme::BodySize;
    float scale = 1;

    constexpr Style(int fontSizeInThemeUnits = Theme::BodySize, float canvasScale = 1)
        : fontSize(fontSizeInThemeUnits)
        , scale(canvasScale)
    {
    }
    // The style of a canvas with this reference resolution (its height over 720).
    static constexpr Style ForCanvas(engine::Vec2 reference) { return {Theme::BodySize, reference.y / 720.0f}; }
    // The same canvas, another text size.
    constexpr Style Font(int fontSizeInThemeUnits) const { return {fontSizeInThemeUnits, scale}; }
    // The text size on the canvas.
    constexpr int FontSize() const { return static_cast<int>(static_cast<float>(fontSize) * scale); }
};

// Builders for what every screen repeats, in the app's look (Theme), over the
// engine's plain builders (engine::WidgetBuilder). Each creates an object
// under `parent`, placed at its parent's centre with a sensible size; callers
// place it with Rect().Place(...) or Stretch(...).
class UiBuilder {
public:
    // A root canvas (screen-space, scaled from `reference`) with the screen's background.
    static engine::SceneObject& Canvas(engine::Scene& scene, std::string name = "Canvas", engine::Vec2 reference = {1280, 720}, int sortOrder = 0);
    // A panel filling its parent, drawn in `color` (clear: nothing drawn, no hits).
    static engine::SceneObject& Panel(engine::SceneObject& parent, std::string name, engine::Color color = Theme::Surface);
    // A square bar across the top of `parent`, `height` high, in `color`.
    static engine::SceneObject& TopBar(engine::SceneObject& parent, std::string name, float height, engine::Color color = Theme::Primary);
    static engine::SceneObject& Image(engine::SceneObject& parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
        engine::Color color = engine::Color::White(), engine::Vec2 size = {100, 100});
    static engine::SceneObject& Label(engine::SceneObject& parent, std::string name, std::string text, const Style& style = {},
        engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft, engine::Color color = Theme::Ink);
    // A label in `weight` that lets taps through to what lies beneath.
    static engine::SceneObject& QuietLabel(engine::SceneObject& parent, std::string name, std::string text, const Style& style,
        engine::TextAnchor alignment, engine::Color color, engine::FontStyle weight = engine::FontStyle::Normal);
    // The object's image and text take no taps.
    static void NoHits(engine::SceneObject& object);
    // A rounded button with a "Text" child holding its label (bold).
    static engine::SceneObject& Button(engine::SceneObject& parent, std::string name, std::string label, std::function<void()> onClick = {},
        ButtonStyle buttonStyle = ButtonStyle::Primary, engine::Vec2 size = {280, Theme::ControlHeight}, const Style& style = {});
    // A button without a label: its own image (`sprite` in `color`) is what it tints.
    static engine::SceneObject& PictureButton(
        engine::SceneObject& parent, std::string name, std::shared_ptr<engine::Sprite> sprite, engine::Color color, engine::Vec2 size);
    // A round button of `size` in `fill` holding one of the theme's icons ("Icon") in `ink`.
    static engine::SceneObject& IconButton(engine::SceneObject& parent, std::string name, const char* icon, float size, engine::Color fill, engine::Color ink);
    // An input field with "Text Area/Placeholder", "Text Area/Text", a caret and a selection.
    static engine::SceneObject& InputField(engine::SceneObject& parent, std::string name, std::string placeholder,
        engine::InputField::ContentType type = engine::InputField::ContentType::Standard, engine::Vec2 size = {420, Theme::ControlHeight},
        const Style& style = {});
    // A drop-down with a "Label" caption and an "Arrow".
    static engine::SceneObject& Dropdown(engine::SceneObject& parent, std::string name, std::vector<std::string> options,
        engine::Vec2 size = {320, Theme::ControlHeight}, const Style& style = {});
    // A toggle: a "Background" box with a "Checkmark", and a "Label".
    static engine::SceneObject& Toggle(engine::SceneObject& parent, std::string name, std::string label, ToggleStart start = ToggleStart::Off,
        engine::Vec2 size = {320, 48}, const Style& style = {});
    static engine::ScrollView Scroll(
        engine::SceneObject& parent, std::string name, engine::ScrollAxes axes = engine::ScrollAxes::Vertical, engine::Vec2 size = {600, 400});

    // Rows copied from `rowTemplate` under `content`, row i at local position
    // position(i) and then filled by fill(row, i) (when given).
    static std::vector<engine::SceneObject*> Rows(engine::SceneObject& content, const engine::SceneObject& rowTemplate, int count,
        const std::function<engine::Vec2(int)>& position, const std::function<void(engine::SceneObject&, int)>& fill = {});

    // The twin panels of a two-layout screen: "LandscapePanel" and
    // "PortraitPanel" filling `parent`, the portrait one hidden.
    static Twin Panels(engine::SceneObject& parent);
    // Builds a control in both panels; `build` gets the panel and the name
    // suffix ("L" or "P") and returns the control it made.
    static Twin Twins(const Twin& panels, const std::function<engine::SceneObject&(engine::SceneObject& panel, const char* suffix)>& build);
    // The same for what is more than one object, up to a layout's whole
    // tree: `build(panel, layout)` runs on the landscape panel, then on the
    // portrait one, and returns what it made (SuffixOf(layout) names it):
    //     const TwinOf<Header> headers = UiBuilder::Twins(panels, BuildHeader);
    //     UiBuilder::SetTwin(screen.titleTextL, screen.titleTextP, headers.landscape.title, headers.portrait.title);
    template <class Build>
    static auto Twins(const Twin& panels, Build&& build) -> TwinOf<std::invoke_result_t<Build&, engine::SceneObject&, ScreenLayout>>
    {
        auto&& landscape = build(panels.landscape, ScreenLayout::Landscape);
        return {std::forward<decltype(landscape)>(landscape), build(panels.portrait, ScreenLayout::Portrait)};
    }
    // The name suffix of a layout's copies: "L" or "P".
    static constexpr const char* SuffixOf(ScreenLayout layout) { return layout == ScreenLayout::Landscape ? "L" : "P"; }

    // Sets a screen's pair of handles (its landscape and portrait fields of
    // one control) to the two copies.
    template <class T, class Copy>
    static void SetTwin(engine::Handle<T>& landscape, engine::Handle<T>& portrait, Copy& landscapeCopy, Copy& portraitCopy)
    {
        landscape = &landscapeCopy;
        portrait = &portraitCopy;
    }
    template <class T, class Copy>
    static void SetTwin(engine::Handle<T>& landscape, engine::Handle<T>& portrait, const TwinOf<Copy&>& copies)
    {
        SetTwin(landscape, portrait, copies.landscape, copies.portrait);
    }

    // A hidden in-scene popup: "<name>" is a dimming overlay over its whole
    // parent that blocks taps beneath it, with a centred rounded "Panel" child
    // (returned) of `size`.
    static engine::SceneObject& PopupWithOverlay(engine::SceneObject& parent, std::string name, engine::Vec2 size = {640, 400});

    // The loading panel every screen shows while its requests run, in the
    // app's one look: a hidden PopupWithOverlay over `parent` whose card says
    // "Please wait...", sized for the canvas of `style`. Returns the overlay,
    // which the model's loadingPanel shows and hides.
    static engine::SceneObject& LoadingPanel(engine::SceneObject& parent, std::string name = "LoadingPanel", const Style& style = {});
};

// The component a builder above made on `object`, which has one: a label's
// text, an image's (or a panel's) image, a button's button.
//     TextOf(UiBuilder::Label(panel, "TitleText", "", Title)).wrap = false;
engine::Text& TextOf(engine::SceneObject& object);
engine::Image& ImageOf(engine::SceneObject& object);
engine::Button& ButtonOf(engine::SceneObject& object);
