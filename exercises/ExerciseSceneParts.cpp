#include "exercises/ExerciseSceneParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/CardFaceRenderer.h"
#include "exercises/ExerciseHost.h"
#include "exercises/FaceLayout.h"
#include "exercises/FillInSceneParts.h"
#include "exercises/MultipleChoiceExercise.h"
#include "exercises/TrueFalseExercise.h"
#include "widgets/SpriteLibrary.h"

using namespace engine;

namespace ExerciseSceneParts {

namespace {

// A card's text: centred, wrapped, shrunk to fit down to the small size.
void FitText(engine::Text& text, const Style& style, Color color, FontStyle fontStyle)
{
    text.fontSize = style.FontSize();
    text.color = color;
    text.fontStyle = fontStyle;
    text.alignment = TextAnchor::MiddleCenter;
    text.wrap = true;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = style.FontSize();
    text.resizeTextMinSize = std::min(style.FontSize(), Style(Theme::SmallSize, style.scale).FontSize());
    text.raycastTarget = false;
}

SceneObject& FaceText(SceneObject& parent, std::string name, const Style& style, Color color, FontStyle fontStyle)
{
    SceneObject& object = UiBuilder::Label(parent, std::move(name), "", style, TextAnchor::MiddleCenter, color);
    FitText(*object.GetComponent<engine::Text>(), style, color, fontStyle);
    return object;
}

SceneObject& FaceImage(SceneObject& parent)
{
    SceneObject& object = UiBuilder::Image(parent, std::string(CardFaceCode::ImageChild), nullptr);
    object.GetComponent<engine::Image>()->raycastTarget = false;
    return object;
}

// A ring in the frame of `button`, `outset` outside its edges, hidden.
SceneObject& Ring(SceneObject& button, std::string name, float outset)
{
    SceneObject& ring = UiBuilder::Image(button, std::move(name), SpriteLibrary::Get("ring", 20), Theme::Primary);
    ring.Rect().Stretch(-outset, -outset, -outset, -outset);
    ring.GetComponent<engine::Image>()->raycastTarget = false;
    ring.SetActive(false);
    return ring;
}

// Hides what a fill shows: every part of a face starts hidden.
void HideParts(SceneObject& face)
{
    for (std::size_t i = 0; i < face.ChildCount(); ++i)
        face.Child(i)->SetActive(false);
}

void Arrangement(SceneObject& face, FaceLayout::Shape shape, float soundRoom)
{
    auto& layout = face.AddComponent<FaceLayout>();
    layout.shape = shape;
    layout.soundRoom = soundRoom;
    HideParts(face);
}

// The single layout: one code large, a sound pair's button beneath it.
void SingleLayout(SceneObject& face, const Style& style)
{
    SceneObject& layout = UiBuilder::Panel(face, "SingleLayout", Color::Clear());
    Area(FaceText(layout, "Text", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold), {0.06f, 0.3f}, {0.94f, 0.92f});
    Area(FaceText(layout, "Text2", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold), {0.06f, 0.3f}, {0.94f, 0.92f});
    Area(FaceImage(layout), {0.12f, 0.3f}, {0.88f, 0.92f});
    SoundButton(layout, 84).Rect().Place({0.5f, 0.16f}, {84, 84});
    Arrangement(layout, FaceLayout::Shape::Single, 0);
}

// The list layout: a picture above the Veyari text and the English beneath, the sound button in the corner.
void ListLayout(SceneObject& face, const Style& style)
{
    SceneObject& layout = UiBuilder::Panel(face, "ListLayout", Color::Clear());
    Area(FaceText(layout, "Text", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold), {0.05f, 0.26f}, {0.95f, 0.46f});
    Area(FaceText(layout, "Text2", style, Theme::MutedInk, FontStyle::Normal), {0.05f, 0.08f}, {0.95f, 0.26f});
    Area(FaceImage(layout), {0.18f, 0.48f}, {0.82f, 0.94f});
    SoundButton(layout, 72).Rect().Place({1, 1}, {72, 72}, {-16, -16}, {1, 1});
    Arrangement(layout, FaceLayout::Shape::Stack, 0.16f);
}

// The grid place of option `index`: two columns, three rows.
void GridPlace(SceneObject& button, int index)
{
    const float column = static_cast<float>(index % 2);
    const float row = static_cast<float>(index / 2);
    Area(button, {column / 2, 1 - (row + 1) / 3}, {(column + 1) / 2, 1 - row / 3}, 10);
}

SceneObject& AnswerButton(SceneObject& panel, const char* name, const char* label, const Style& style)
{
    SceneObject& button = UiBuilder::Button(panel, name, label, {}, ButtonStyle::Primary, {240, Theme::ControlHeight}, style.Font(Theme::TitleSize));
    Ring(button, "Marker", 6).SetSiblingIndex(0);
    return button;
}

} // namespace

void Area(SceneObject& object, Vec2 min, Vec2 max, float inset)
{
    RectTransform& rect = object.Rect();
    rect.SetAnchors(min, max);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    rect.SetAnchoredPosition({});
}

SceneObject& PanelFace(SceneObject& parent, std::string name, const Style& style)
{
    SceneObject& face = UiBuilder::Panel(parent, std::move(name), Theme::Surface);
    SingleLayout(face, style);
    ListLayout(face, style);
    return face;
}

SceneObject& SoundButton(SceneObject& parent, float size)
{
    SceneObject& object = UiBuilder::Image(parent, std::string(CardFaceCode::SoundChild), Theme::Circle(), Theme::Primary, {size, size});
    SceneObject& icon = UiBuilder::Image(object, "Icon", Theme::Icon("sound_off"), Theme::OnPrimary, {size * 0.6f, size * 0.6f});
    auto& button = object.AddComponent<engine::Button>();
    auto* iconImage = icon.GetComponent<engine::Image>();
    iconImage->raycastTarget = false;
    // The icon shows the state: the playing sound's buttons swap its picture.
    button.targetGraphic = iconImage;
    return object;
}

SceneObject& OptionButton(SceneObject& container, int index, bool multiple, const Style& style)
{
    SceneObject& button = UiBuilder::Button(container, std::to_string(index) + "_Btn", "", {}, ButtonStyle::Secondary, {200, 120}, style);
    button.GetComponent<engine::Image>()->color = Theme::Surface;
    SceneObject& text = *button.FindChild(CardFaceCode::TextChild);
    FitText(*text.GetComponent<engine::Text>(), style, Theme::Ink, FontStyle::Bold);
    if (multiple) {
        Area(text, {0.36f, 0.42f}, {0.96f, 0.94f});
        Area(FaceText(button, std::string(CardFaceCode::Text2Child), style.Font(Theme::SmallSize), Theme::MutedInk, FontStyle::Normal),
            {0.36f, 0.08f}, {0.96f, 0.42f});
        Area(FaceImage(button), {0.04f, 0.1f}, {0.34f, 0.9f});
        SoundButton(button, 52).Rect().Place({1, 1}, {52, 52}, {-6, -6}, {1, 1});
        Ring(button, "border", 5);
        Arrangement(button, FaceLayout::Shape::Row, 0.18f);
    } else {
        Area(text, {0.04f, 0.06f}, {0.96f, 0.94f});
        Area(FaceImage(button), {0.1f, 0.08f}, {0.9f, 0.92f});
        SoundButton(button, 72);
        Ring(button, "border", 5);
        HideParts(button);
    }
    return button;
}

SceneObject& MultipleChoicePanel(SceneObject& parent, ScreenLayout layout, float topInset, const Style& style)
{
    SceneObject& panel = UiBuilder::Panel(parent, "MultipleChoicePanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);
    const bool wide = layout == ScreenLayout::Landscape;
    SceneObject& prompt = PanelFace(panel, "PromptPanel", style);
    Area(prompt, {0, wide ? 0.04f : 0.6f}, {wide ? 0.4f : 1, 1}, 8);
    SceneObject& answers = UiBuilder::Panel(panel, "AnswerPanel", Color::Clear());
    Area(answers, {wide ? 0.42f : 0, 0}, {1, wide ? 1 : 0.58f});
    for (const bool multiple : {false, true}) {
        SceneObject& container = UiBuilder::Panel(answers, multiple ? "MultiplePromtPanel" : "SinglePromtPanel", Color::Clear());
        for (int i = 0; i < OptionButtonCount; ++i)
            GridPlace(OptionButton(container, i, multiple, style), i);
    }
    return panel;
}

SceneObject& TrueFalsePanel(SceneObject& parent, ScreenLayout layout, float topInset, const Style& style)
{
    SceneObject& panel = UiBuilder::Panel(parent, "TrueFalsePanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);
    const bool wide = layout == ScreenLayout::Landscape;
    Area(PanelFace(panel, "PromptPanel", style), wide ? Vec2 {0, 0.26f} : Vec2 {0, 0.6f}, wide ? Vec2 {0.49f, 1} : Vec2 {1, 1}, 8);
    Area(PanelFace(panel, "ResponsePanel", style), wide ? Vec2 {0.51f, 0.26f} : Vec2 {0, 0.22f}, wide ? Vec2 {1, 1} : Vec2 {1, 0.58f}, 8);
    Area(AnswerButton(panel, "TrueBtn", "True", style), {0, 0}, {0.5f, wide ? 0.22f : 0.18f}, 14);
    Area(AnswerButton(panel, "FalseBtn", "False", style), {0.5f, 0}, {1, wide ? 0.22f : 0.18f}, 14);
    return panel;
}

void BuildTypePanels(ExerciseHost& host, const Twin& exerciseAreas, float topInset, const Style& style)
{
    for (const ScreenLayout layout : {ScreenLayout::Landscape, ScreenLayout::Portrait}) {
        const bool wide = layout == ScreenLayout::Landscape;
        SceneObject& area = wide ? exerciseAreas.landscape : exerciseAreas.portrait;
        SceneObject& mcq = MultipleChoicePanel(area, layout, topInset, style);
        SceneObject& trueFalse = TrueFalsePanel(area, layout, topInset, style);
        (wide ? host.multipleChoicePanelL : host.multipleChoicePanelP) = &mcq;
        (wide ? host.trueFalsePanelL : host.trueFalsePanelP) = &trueFalse;
        mcq.SetActive(false);
        trueFalse.SetActive(false);
    }
    FillInSceneParts::Build(host, exerciseAreas, topInset, style);
}

void AddComponents(SceneObject& screen)
{
    screen.AddComponent<CardFaceRenderer>();
    screen.AddComponent<MultipleChoiceExercise>();
    screen.AddComponent<TrueFalseExercise>();
    FillInSceneParts::AddComponents(screen);
}

} // namespace ExerciseSceneParts
