#include "exercises/ExerciseSceneParts.h"

#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "exercises/AnagramExercise.h"
#include "exercises/CardFaceRenderer.h"
#include "exercises/ExerciseHost.h"
#include "exercises/FaceLayout.h"
#include "exercises/FillInSceneParts.h"
#include "exercises/LetterButton.h"
#include "exercises/MatchPairExercise.h"
#include "exercises/MultipleChoiceExercise.h"
#include "exercises/RecordingExercise.h"
#include "exercises/TrueFalseExercise.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/AudioWaveFormVisualizer.h"
#include "widgets/MicrophoneCapture.h"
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
    // The lower bound must not exceed the upper one: a style already below the small size at its
    // scale uses its own size for both.
    text.resizeTextMinSize = std::min(style.FontSize(), Style(Theme::SmallSize, style.scale).FontSize());
    // Lets a press on the text reach the button beneath it.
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
    // Starts without a sprite; CardFaceRenderer sets it when a card has a picture.
    SceneObject& object = UiBuilder::Image(parent, std::string(CardFaceCode::ImageChild), nullptr);
    object.GetComponent<engine::Image>()->raycastTarget = false;
    return object;
}

// A ring in the frame of `button`, `outset` outside its edges, hidden.
SceneObject& Ring(SceneObject& button, std::string name, float outset)
{
    SceneObject& ring = UiBuilder::Image(button, std::move(name), SpriteLibrary::Get("ring", 20), Theme::Primary);
    // Negative margins push the edges outward: an outset of 6 makes the ring 12 wider and 12
    // higher than its button.
    ring.Rect().Stretch(-outset, -outset, -outset, -outset);
    ring.GetComponent<engine::Image>()->raycastTarget = false;
    ring.SetActive(false);
    return ring;
}

// Hides what a fill shows: every part of a face starts hidden.
void HideParts(SceneObject& face)
{
    // Direct children only, so the icon in a sound button keeps its active flag and comes back
    // with the button.
    for (std::size_t i = 0; i < face.ChildCount(); ++i)
        face.Child(i)->SetActive(false);
}

// Call this after all parts are added: HideParts reaches only the children present at that moment,
// and a part added later would start out shown.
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
    // Shares the area of "Text" because one of the two is used at a time. A sound pair with
    // English text is still a list to the renderer, so its English goes to "Text2" even on this
    // layout.
    Area(FaceText(layout, "Text2", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold), {0.06f, 0.3f}, {0.94f, 0.92f});
    Area(FaceImage(layout), {0.12f, 0.3f}, {0.88f, 0.92f});
    // The text and picture areas begin at 0.3 of the height, which leaves the strip below them to
    // the sound button.
    SoundButton(layout, 84).Rect().Place({0.5f, 0.16f}, {84, 84});
    Arrangement(layout, FaceLayout::Shape::Single, 0);
}

// The list layout: a picture above the Veyari text and the English beneath, the sound button in the corner.
void ListLayout(SceneObject& face, const Style& style)
{
    SceneObject& layout = UiBuilder::Panel(face, "ListLayout", Color::Clear());
    // The bands stack without overlap: the English from 0.08 to 0.26, this text up to 0.46, the
    // picture from 0.48 to 0.94.
    Area(FaceText(layout, "Text", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold), {0.05f, 0.26f}, {0.95f, 0.46f});
    Area(FaceText(layout, "Text2", style, Theme::MutedInk, FontStyle::Normal), {0.05f, 0.08f}, {0.95f, 0.26f});
    Area(FaceImage(layout), {0.18f, 0.48f}, {0.82f, 0.94f});
    // Anchor and pivot are both the top right corner, so the offset keeps the button 16 units
    // inside each of those edges.
    SoundButton(layout, 72).Rect().Place({1, 1}, {72, 72}, {-16, -16}, {1, 1});
    Arrangement(layout, FaceLayout::Shape::Stack, 0.16f);
}

// The grid place of option `index`: two columns, three rows.
void GridPlace(SceneObject& button, int index)
{
    // Index 3 gives column 1 and row 1: the right half across, and from 1/3 to 2/3 of the height.
    // Rows count from the top while anchors count from the bottom, hence the subtraction from 1.
    const float column = static_cast<float>(index % 2);
    const float row = static_cast<float>(index / 2);
    Area(button, {column / 2, 1 - (row + 1) / 3}, {(column + 1) / 2, 1 - row / 3}, 10);
}

SceneObject& AnswerButton(SceneObject& panel, const char* name, const char* label, const Style& style)
{
    SceneObject& button = UiBuilder::Button(panel, name, label, {}, ButtonStyle::Primary, {240, Theme::ControlHeight}, style.Font(Theme::TitleSize));
    // Moved in front of the label in child order, so the marker is child 0 of the button.
    Ring(button, "Marker", 6).SetSiblingIndex(0);
    return button;
}

// A match-the-pair column: the single and the multiple container, each
// with the six item buttons on the same rows.
SceneObject& PairColumn(SceneObject& panel, const char* name, const Style& style)
{
    SceneObject& column = UiBuilder::Panel(panel, name, Color::Clear());
    for (const ButtonKind kind : {ButtonKind::Single, ButtonKind::Multiple}) {
        SceneObject& container = UiBuilder::Panel(column, kind == ButtonKind::Multiple ? "MultipleContainer" : "SingleContainer", Color::Clear());
        for (int i = 0; i < PairButtonCount; ++i) {
            const float top = 1 - static_cast<float>(i) / PairButtonCount;
            Area(PairButton(container, i, kind, style), {0, top - 1.0f / PairButtonCount}, {1, top}, 6);
        }
    }
    return column;
}

// The letter grid's view: five letters to a row and four rows in sight (the
// positions of the letters are the grid's own units, unscaled: a scaled
// subtree is drawn slowly).
constexpr Vec2 LetterGridSize {300, 210};
// A round button of `size` in `color` whose child 0 "Icon" shows `icon` (the
// target graphic, so the icon is what the recorder and the player swap).
SceneObject& RoundIconButton(SceneObject& parent, std::string name, float size, Color color, const char* icon)
{
    SceneObject& object = UiBuilder::Image(parent, std::move(name), Theme::Circle(), color, {size, size});
    // Half the button's size: a button of 132 gets an icon of 66.
    SceneObject& iconObject = UiBuilder::Image(object, "Icon", Theme::Icon(icon), Theme::OnPrimary, {size * 0.5f, size * 0.5f});
    auto& button = object.AddComponent<engine::Button>();
    auto* iconImage = iconObject.GetComponent<engine::Image>();
    // Presses go through the icon to the circle behind it, which is the object that carries the
    // button.
    iconImage->raycastTarget = false;
    button.targetGraphic = iconImage;
    return object;
}

// The reference block: the play button beside the waveform's track.
void ReferenceBlock(SceneObject& answer)
{
    SceneObject& block = UiBuilder::Panel(answer, "ReferencePanel", Color::Clear());
    // The answer panel is divided by height: this block from 0.73 to 0.95, the recorder from 0.25
    // to 0.7, Share and Submit from 0.04 to 0.2.
    Area(block, {0.05f, 0.73f}, {0.95f, 0.95f});
    RoundIconButton(block, std::string(RecordingExercise::PlayButtonName), 72, Theme::Primary, "play").Rect().Place({0, 0.5f}, {72, 72}, {36, 0});
    SceneObject& bits = UiBuilder::Panel(block, std::string(RecordingExercise::AudioBitPanelName), Theme::SurfaceAlt);
    bits.Rect().SetAnchors({0, 0.12f}, {1, 0.88f});
    // The track starts 92 units from the left edge, which keeps it clear of the 72 unit play
    // button.
    bits.Rect().SetOffsetMin({92, 0});
    bits.Rect().SetOffsetMax({0, 0});
    bits.GetComponent<engine::Image>()->raycastTarget = false;
    SceneObject& shown = UiBuilder::Image(bits, "Waveform", nullptr);
    shown.Rect().Stretch(12, 6, 12, 6);
    auto* image = shown.GetComponent<engine::Image>();
    // A horizontal fill makes it possible to draw just a part of the waveform's width.
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->raycastTarget = false;
    // The waveform has an audio source of its own on the same object, apart from the host's
    // objAudioPlay that card sounds use.
    auto& player = shown.AddComponent<engine::AudioSource>();
    auto& visualizer = shown.AddComponent<AudioWaveFormVisualizer>();
    visualizer.audioSouce = &player;
    visualizer.waveColor = RecordingExercise::WaveColor;
}

// The recorder: the round record button, "Try again" beneath it.
void RecorderBlock(SceneObject& answer, const Style& style)
{
    // The names of this block and its buttons come from RecordingExercise. RecordingPair builds
    // its search paths from the same constants, so the block must also stay directly under
    // "AnswerPanel".
    SceneObject& block = UiBuilder::Panel(answer, std::string(RecordingExercise::RecordingPanelName), Color::Clear());
    Area(block, {0.05f, 0.25f}, {0.95f, 0.7f});
    RoundIconButton(block, std::string(RecordingExercise::VoiceRecordButtonName), 132, Theme::Danger, "mic").Rect().Place({0.5f, 0.62f}, {132, 132});
    UiBuilder::Button(block, std::string(RecordingExercise::TryAgainButtonName), "Try again", {}, ButtonStyle::Plain, {220, 48}, style).Rect().Place({0.5f, 0.1f}, {220, 48});
}

} // namespace

// Places `object` between two fractions of its parent, less `inset` units on every side. In a
// parent 800 wide, 0.5 to 1 with an inset of 10 gives 400 - 20 = 380 units.
void Area(SceneObject& object, Vec2 min, Vec2 max, float inset)
{
    RectTransform& rect = object.Rect();
    rect.SetAnchors(min, max);
    // With a centred pivot and no offset, the size taken off is split evenly between opposite
    // sides.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    rect.SetAnchoredPosition({});
}

SceneObject& PanelFace(SceneObject& parent, std::string name, const Style& style)
{
    SceneObject& face = UiBuilder::Panel(parent, std::move(name), Theme::Surface);
    // The order matters: ChooseLayout takes child 0 as the single layout and child 1 as the list
    // layout.
    SingleLayout(face, style);
    ListLayout(face, style);
    return face;
}

SceneObject& SoundButton(SceneObject& parent, float size)
{
    // The renderer finds this button by name and shows its child 0, so the icon must stay the
    // first child. The click handler is not set here; CardFaceRenderer::Fill subscribes it for
    // each card.
    SceneObject& object = UiBuilder::Image(parent, std::string(CardFaceCode::SoundChild), Theme::Circle(), Theme::Primary, {size, size});
    SceneObject& icon = UiBuilder::Image(object, "Icon", Theme::Icon("sound_off"), Theme::OnPrimary, {size * 0.6f, size * 0.6f});
    auto& button = object.AddComponent<engine::Button>();
    auto* iconImage = icon.GetComponent<engine::Image>();
    iconImage->raycastTarget = false;
    // The icon shows the state: the playing sound's buttons swap its picture.
    button.targetGraphic = iconImage;
    return object;
}

SceneObject& OptionButton(SceneObject& container, int index, ButtonKind kind, const Style& style)
{
    SceneObject& button = UiBuilder::Button(container, std::to_string(index) + "_Btn", "", {}, ButtonStyle::Secondary, {200, 120}, style);
    button.GetComponent<engine::Image>()->color = Theme::Surface;
    SceneObject& text = *button.FindChild(CardFaceCode::TextChild);
    FitText(*text.GetComponent<engine::Text>(), style, Theme::Ink, FontStyle::Bold);
    if (kind == ButtonKind::Multiple) {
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
    for (const ButtonKind kind : {ButtonKind::Single, ButtonKind::Multiple}) {
        SceneObject& container = UiBuilder::Panel(answers, kind == ButtonKind::Multiple ? "MultiplePromtPanel" : "SinglePromtPanel", Color::Clear());
        for (int i = 0; i < OptionButtonCount; ++i)
            GridPlace(OptionButton(container, i, kind, style), i);
    }
    return panel;
}

SceneObject& TrueFalsePanel(SceneObject& parent, ScreenLayout layout, float topInset, const Style& style)
{
    SceneObject& panel = UiBuilder::Panel(parent, "TrueFalsePanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);
    const bool wide = layout == ScreenLayout::Landscape;
    // The two faces stand side by side in landscape and one above the other in portrait. Both end
    // above the answer buttons, whose tops are at 0.22 and 0.18 of the height.
    Area(PanelFace(panel, "PromptPanel", style), wide ? Vec2 {0, 0.26f} : Vec2 {0, 0.6f}, wide ? Vec2 {0.49f, 1} : Vec2 {1, 1}, 8);
    Area(PanelFace(panel, "ResponsePanel", style), wide ? Vec2 {0.51f, 0.26f} : Vec2 {0, 0.22f}, wide ? Vec2 {1, 1} : Vec2 {1, 0.58f}, 8);
    Area(AnswerButton(panel, "TrueBtn", "True", style), {0, 0}, {0.5f, wide ? 0.22f : 0.18f}, 14);
    Area(AnswerButton(panel, "FalseBtn", "False", style), {0.5f, 0}, {1, wide ? 0.22f : 0.18f}, 14);
    return panel;
}

SceneObject& PairButton(SceneObject& container, int index, ButtonKind kind, const Style& style)
{
    SceneObject& button = UiBuilder::Button(container, std::to_string(index) + "_Btn", "", {}, ButtonStyle::Secondary, {200, 80}, style);
    // A closed item fades into its column.
    button.GetComponent<engine::Button>()->colors.disabledColor = Color {1, 1, 1, 0.2f};
    SceneObject& text = *button.FindChild(CardFaceCode::TextChild);
    FitText(*text.GetComponent<engine::Text>(), style, Theme::Ink, FontStyle::Bold);
    // Ink on the focus colour too: the English line stays readable on either.
    SceneObject& text2 = FaceText(button, std::string(CardFaceCode::Text2Child), style.Font(Theme::SmallSize), Theme::Ink, FontStyle::Normal);
    if (kind == ButtonKind::Multiple) {
        Area(text, {0.3f, 0.45f}, {0.84f, 0.94f});
        Area(text2, {0.3f, 0.06f}, {0.84f, 0.45f});
        Area(FaceImage(button), {0.03f, 0.08f}, {0.27f, 0.92f});
        SoundButton(button, 48).Rect().Place({1, 0.5f}, {48, 48}, {-10, 0}, {1, 0.5f});
        Arrangement(button, FaceLayout::Shape::Row, 0.14f);
    } else {
        Area(text, {0.04f, 0.06f}, {0.96f, 0.94f});
        Area(text2, {0.04f, 0.06f}, {0.96f, 0.94f});
        Area(FaceImage(button), {0.2f, 0.08f}, {0.8f, 0.92f});
        SoundButton(button, 56);
        // A review face may show two codes here: its texts then share the button.
        Arrangement(button, FaceLayout::Shape::Row, 0.04f);
    }
    return button;
}

SceneObject& MatchPairPanel(SceneObject& parent, ScreenLayout layout, float topInset, const Style& style)
{
    SceneObject& panel = UiBuilder::Panel(parent, "MatchPairPanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);
    const bool wide = layout == ScreenLayout::Landscape;
    // Prompts on the left, responses on the right, a gap between them.
    const float gap = wide ? 0.04f : 0.02f;
    // Half the gap is taken from each column: in landscape the prompts end at 0.48 and the
    // responses begin at 0.52.
    Area(PairColumn(panel, "PromptColumn", style), {0, 0}, {0.5f - gap / 2, 1}, 4);
    Area(PairColumn(panel, "ResponseColumn", style), {0.5f + gap / 2, 0}, {1, 1}, 4);
    return panel;
}

// Besides the panel, returns the inner parts that BuildTypePanels stores in the host: the letters'
// content, the spelled text, the take-back button and the parent for templates.
AnagramParts AnagramPanel(SceneObject& parent, ScreenLayout layout, float topInset, const Style& style)
{
    SceneObject& panel = UiBuilder::Panel(parent, "AnagramPanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);
    const bool wide = layout == ScreenLayout::Landscape;
    SceneObject& templates = UiBuilder::Panel(panel, "Templates", Color::Clear());
    // Hidden as a whole, so a template placed inside stays out of sight whatever its own flag
    // says.
    templates.SetActive(false);
    Area(PanelFace(panel, "PromptPanel", style), {0, wide ? 0.04f : 0.6f}, {wide ? 0.42f : 1, 1}, 8);
    SceneObject& answer = UiBuilder::Panel(panel, "AnswerPanel", Color::Clear());
    Area(answer, {wide ? 0.44f : 0, 0}, {1, wide ? 1 : 0.58f}, 8);

    // The answer spelled so far, its take-back button at its end.
    SceneObject& box = UiBuilder::Panel(answer, "AnswerBox", Theme::Surface);
    box.Rect().Place({0.5f, 1}, {wide ? 560.0f : 600.0f, 84}, {0, 0}, {0.5f, 1});
    SceneObject& typed = UiBuilder::Label(box, "TypeText", "", style.Font(Theme::TitleSize), TextAnchor::MiddleCenter, Theme::Ink);
    auto& typeText = *typed.GetComponent<engine::Text>();
    typeText.fontStyle = FontStyle::Bold;
    typeText.raycastTarget = false;
    // The right margin of 110 keeps the word clear of the take-back button, which takes up 84
    // units plus 12 to the edge, 96 in all.
    typed.Rect().Stretch(24, 0, 110, 0);
    SceneObject& backspace = UiBuilder::Button(box, "BackspaceBtn", "⌫", {}, ButtonStyle::Secondary, {84, 60}, style.Font(Theme::TitleSize));
    backspace.Rect().Place({1, 0.5f}, {84, 60}, {-12, 0}, {1, 0.5f});

    // Five letters to a row, scrolling when the word needs more rows than fit.
    ScrollView grid = UiBuilder::Scroll(answer, "LetterGrid", ScrollAxes::Vertical, LetterGridSize);
    // Kept at its fixed size and centred near the middle of the answer area, between the answer
    // box at the top and the "Check" button at the bottom.
    grid.root.Rect().Place({0.5f, wide ? 0.5f : 0.52f}, LetterGridSize, {0, 0}, {0.5f, 0.5f});
    // Four rows are in sight; the bar shows only for a longer word.
    grid.scroll.hideBarsThatFit = true;

    SceneObject& submit = UiBuilder::Button(answer, "SubmitBtn", "Check", {}, ButtonStyle::Primary, {320, Theme::ControlHeight}, style.Font(Theme::TitleSize));
    submit.Rect().Place({0.5f, 0}, {320, Theme::ControlHeight}, {0, 4}, {0.5f, 0});
    return {panel, grid.content, typeText, *backspace.GetComponent<engine::Button>(), templates};
}

SceneObject& LetterButtonTemplate(SceneObject& parent, const Style& style)
{
    // Sized for the grid's view of 300 by 210: five tiles take 230 of the width and four rows 176
    // of the height, and the rest is left for gaps.
    SceneObject& tile = UiBuilder::Button(parent, "LetterBtn", "", {}, ButtonStyle::Primary, {46, 44}, style);
    // Anchored at the top centre of the grid's content, its pivot: a letter's
    // position stays where it was put as the content grows by a row.
    tile.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    // A picked letter stays in its place, faded.
    tile.GetComponent<engine::Button>()->colors.disabledColor = Color {1, 1, 1, 0.3f};
    tile.AddComponent<LetterButton>();
    // The template itself stays hidden; ExerciseComponent::CopyOf shows each copy it makes.
    tile.SetActive(false);
    return tile;
}

SceneObject& RecordingPanel(SceneObject& parent, ScreenLayout layout, float topInset, const Style& style)
{
    SceneObject& panel = UiBuilder::Panel(parent, "RecordingExercisePanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);
    const bool wide = layout == ScreenLayout::Landscape;
    // Hidden, but added first, so "PromptPanel" is child 1 here, just as it is behind "Templates"
    // in the anagram panel.
    UiBuilder::Panel(panel, "Backdrop", Color::Clear()).SetActive(false);
    Area(PanelFace(panel, "PromptPanel", style), {0, wide ? 0.04f : 0.57f}, {wide ? 0.44f : 1, 1}, 8);
    SceneObject& answer = UiBuilder::Panel(panel, "AnswerPanel", Theme::Surface);
    // The split follows the prompt: beside it from 0.46 of the width in landscape, below it up to
    // 0.55 of the height in portrait.
    Area(answer, {wide ? 0.46f : 0, wide ? 0.04f : 0}, {1, wide ? 1 : 0.55f}, 8);
    ReferenceBlock(answer);
    RecorderBlock(answer, style);
    const Style buttons = style.Font(Theme::TitleSize);
    Area(UiBuilder::Button(answer, std::string(RecordingExercise::ShareButtonName), "Share", {}, ButtonStyle::Outline, {200, Theme::ControlHeight}, buttons),
        {0.05f, 0.04f}, {0.48f, 0.2f}, 4);
    Area(UiBuilder::Button(answer, std::string(RecordingExercise::SubmitButtonName), "Submit", {}, ButtonStyle::Primary, {200, Theme::ControlHeight}, buttons),
        {0.52f, 0.04f}, {0.95f, 0.2f}, 4);
    return panel;
}

// Connects the record and "Try again" buttons of both copies to their recorders. Both panels must
// be complete, since the buttons are looked up by path.
void RecordingPair(SceneObject& landscapePanel, SceneObject& portraitPanel)
{
    const std::string path = std::string("AnswerPanel/") + std::string(RecordingExercise::RecordingPanelName) + "/";
    SceneObject* record[2] = {landscapePanel.Find(path + std::string(RecordingExercise::VoiceRecordButtonName)),
        portraitPanel.Find(path + std::string(RecordingExercise::VoiceRecordButtonName))};
    // A pair needs both buttons: if one is missing, the one that was found is left without a
    // recorder as well.
    if (!record[0] || !record[1])
        return;
    // Must run before the loop, which takes a MicrophoneCapture from each record button without
    // checking for null.
    MicrophoneCapture::AddToPair(*record[0]->GetComponent<engine::Button>(), *record[1]->GetComponent<engine::Button>());
    for (int i = 0; i < 2; ++i) {
        auto& recorder = *record[i]->GetComponent<MicrophoneCapture>();
        record[i]->GetComponent<engine::Button>()->OnClick.Subscribe(recorder, &MicrophoneCapture::RecordOrPlay);
        SceneObject& panel = i == 0 ? landscapePanel : portraitPanel;
        // "Try again" may be missing in a copy; its record button works all the same. Each copy's
        // button acts on that copy's own recorder.
        if (SceneObject* tryAgain = panel.Find(path + std::string(RecordingExercise::TryAgainButtonName)))
            tryAgain->GetComponent<engine::Button>()->OnClick.Subscribe(recorder, &MicrophoneCapture::TryAgainBtn);
    }
}

void BuildTypePanels(ExerciseHost& host, const Twin& exerciseAreas, float topInset, const Style& style)
{
    struct TypePanels {
        SceneObject& mcq;
        SceneObject& trueFalse;
        SceneObject& pairs;
        AnagramParts anagram;
        SceneObject& recording;
    };
    const TwinOf<TypePanels> panels = UiBuilder::Twins(exerciseAreas, [&](SceneObject& area, ScreenLayout layout) {
        SceneObject& mcq = MultipleChoicePanel(area, layout, topInset, style);
        SceneObject& trueFalse = TrueFalsePanel(area, layout, topInset, style);
        SceneObject& pairs = MatchPairPanel(area, layout, topInset, style);
        const AnagramParts anagram = AnagramPanel(area, layout, topInset, style);
        if (layout == ScreenLayout::Landscape)
            host.letterBtnPrefab = &LetterButtonTemplate(anagram.templates, style);
        SceneObject& recording = RecordingPanel(area, layout, topInset, style);
        for (SceneObject* panel : {&mcq, &trueFalse, &pairs, &anagram.panel, &recording})
            panel->SetActive(false);
        return TypePanels {mcq, trueFalse, pairs, anagram, recording};
    });
    const TypePanels& l = panels.landscape;
    const TypePanels& p = panels.portrait;
    UiBuilder::SetTwin(host.multipleChoicePanelL, host.multipleChoicePanelP, l.mcq, p.mcq);
    UiBuilder::SetTwin(host.trueFalsePanelL, host.trueFalsePanelP, l.trueFalse, p.trueFalse);
    UiBuilder::SetTwin(host.matchPairPanelL, host.matchPairPanelP, l.pairs, p.pairs);
    UiBuilder::SetTwin(host.anagramPanelL, host.anagramPanelP, l.anagram.panel, p.anagram.panel);
    UiBuilder::SetTwin(host.letterBtnScrollViewContentL, host.letterBtnScrollViewContentP, l.anagram.letterContent, p.anagram.letterContent);
    UiBuilder::SetTwin(host.typeTextL, host.typeTextP, l.anagram.typeText, p.anagram.typeText);
    UiBuilder::SetTwin(host.letterBackspaceBtnL, host.letterBackspaceBtnP, l.anagram.backspace, p.anagram.backspace);
    UiBuilder::SetTwin(host.recordingPanelL, host.recordingPanelP, l.recording, p.recording);
    // The focused prompt stands out; every other item keeps a quiet fill on
    // the white of the players' exercise areas.
    host.enableColor = Theme::Accent;
    host.disableColor = Theme::SurfaceAlt;
    FillInSceneParts::Build(host, exerciseAreas, topInset, style);
    RecordingPair(*host.recordingPanelL, *host.recordingPanelP);
}

// `screen` must be the object that also carries the ExerciseHost, because the renderer and the
// exercise components look for the host, and for each other, on their own object.
void AddComponents(SceneObject& screen)
{
    screen.AddComponent<CardFaceRenderer>();
    screen.AddComponent<MultipleChoiceExercise>();
    screen.AddComponent<TrueFalseExercise>();
    screen.AddComponent<MatchPairExercise>();
    screen.AddComponent<AnagramExercise>();
    FillInSceneParts::AddComponents(screen);
    auto& recording = screen.AddComponent<RecordingExercise>();
    // The recording component gets its two icon sprites here, right after it is added; the other
    // components added in this function need no such setup.
    recording.playIconSpt = SpriteLibrary::Get("icon_play");
    recording.stopIconSpt = SpriteLibrary::Get("icon_stop");
}

AudioSource& AudioPlayer(SceneObject& canvas)
{
    SceneObject& audio = canvas.CreateChild("AudioPlayer");
    auto& player = audio.AddComponent<AudioSource>();
    auto& icons = audio.AddComponent<ActiveSoundObj>();
    icons.audio_play_on_spt = SpriteLibrary::Get("icon_sound_on");
    icons.audio_play_off_spt = SpriteLibrary::Get("icon_sound_off");
    return player;
}

} // namespace ExerciseSceneParts
