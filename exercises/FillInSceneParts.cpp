/*
 * Builds the object trees of the fill-in exercises in code and hands them to the components that
 * run them. Build first makes sure those components exist, then creates a typing panel and a chips
 * panel per layout, both inactive, with the small helpers at the top. The panel functions return
 * references into the new trees, and Build stores them in the host and the components as landscape
 * and portrait pairs. Templates sit under an inactive object in their panel. The keyboard is made
 * last, once, at the root above the landscape area.
 */
#include "exercises/FillInSceneParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseHost.h"
#include "exercises/ExerciseSceneParts.h"
#include "exercises/FillInBlanksChips.h"
#include "exercises/FillInBlanksExercise.h"
#include "exercises/FillInBlanksTyping.h"
#include "widgets/BlankPos.h"
#include "widgets/CustomTextInputHelper.h"
#include "widgets/InputFieldWithoutKeyboard.h"
#include "widgets/KeyboardController.h"
#include "widgets/Theme.h"
#include "widgets/VeyariKeyboard.h"

using namespace engine;
using ExerciseSceneParts::Area;

namespace FillInSceneParts {

namespace {

// The typed glyphs are laid out at the small sizes of the line rule (13 and
// 16) and drawn this many times larger; the chips' sentence and options alike.
constexpr float TypingScaleL = 3.0f, TypingScaleP = 2.6f;
constexpr float ChipScale = 1.4f;
// In layout units before scaling: a line of 22 is drawn 66 high in landscape (3.0) and 57.2 in
// portrait (2.6).
constexpr float TypingLineHeight = 22;
constexpr float ChipLineHeight = 40;
// A chip is 32 high in a line of 40, which leaves 8 units free; at ChipScale it is drawn 134.4 by
// 44.8.
constexpr Vec2 ChipSize {96, 32};

// Wrapping is off, so a text wider than its rect stays on one line; the templates start narrow,
// such as 10 units for a letter.
engine::Text& Glyph(SceneObject& object, std::string text, int size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter)
{
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.wrap = false;
    return label;
}

// The inactive parent keeps the templates off the screen without switching off the templates
// themselves. Both panel functions call this before adding anything else, which makes it child 0
// and leaves 1 and 2 to the prompt and the answer panel.
SceneObject& Templates(SceneObject& panel)
{
    SceneObject& templates = panel.CreateChild("Templates");
    templates.SetActive(false);
    return templates;
}

// Anchored along the parent's top edge with a width delta of 0, so the line is as wide as its
// parent. The pivot on the top edge lets a caller stack lines with plain negative y offsets.
SceneObject& Line(SceneObject& parent, std::string name, float height)
{
    SceneObject& line = parent.CreateChild(std::move(name));
    line.Rect().SetAnchors({0, 1}, {1, 1});
    line.Rect().SetPivot({0.5f, 1});
    line.Rect().SetSizeDelta({0, height});
    line.AddComponent<RowLayout>().alignment = RowLayout::Alignment::Center;
    return line;
}

SceneObject& SubmitButton(SceneObject& answer, const Style& style)
{
    SceneObject& submit = UiBuilder::Button(answer, "SubmitBtn", "Submit", {}, ButtonStyle::Primary, {240, Theme::ControlHeight}, style);
    submit.Rect().Place({0.5f, 0}, {240, Theme::ControlHeight}, {0, 8}, {0.5f, 0});
    return submit;
}

// A blank input: its own label the dashed line, a field taking the focus,
// and the typed text over the line.
SceneObject& BlankInput(SceneObject& templates)
{
    SceneObject& blank = templates.CreateChild("BlankInput");
    blank.Rect().SetSizeDelta({40, TypingLineHeight});
    Glyph(blank, "__", 13, Theme::MutedInk);
    blank.AddComponent<Button>();
    SceneObject& field = blank.CreateChild("Field");
    field.Rect().Stretch();
    auto& input = field.AddComponent<InputFieldWithoutKeyboard>();
    SceneObject& typed = blank.CreateChild("Typed");
    // The opposite insets cancel out in height: the text keeps the blank's 22 units and is only
    // shifted by 3 against the dashes.
    typed.Rect().Stretch(0, 3, 0, -3);
    auto& typedText = Glyph(typed, "", 13, Theme::Primary);
    typedText.fontStyle = FontStyle::Bold;
    // The typed text covers the whole blank, so it must not catch the taps meant for what lies
    // beneath it.
    typedText.raycastTarget = false;
    auto& helper = blank.AddComponent<CustomTextInputHelper>();
    // The helper is wired to the field and the text of this same blank, so both have to exist
    // before this point.
    helper.typingIF = &input;
    helper.inputText = &typedText;
    return blank;
}

// The visible pill and text are children drawn over a transparent label on the chip itself. Both
// children have raycasts off, so taps fall through to that label and reach the chip's button.
SceneObject& Chip(SceneObject& templates, const Style& style)
{
    SceneObject& chip = templates.CreateChild("Chip");
    chip.Rect().SetSizeDelta(ChipSize);
    Glyph(chip, "", style.FontSize(), Color::Clear()); // the chip's own label: it takes the taps
    SceneObject& background = chip.CreateChild("Background");
    background.Rect().Stretch();
    auto& image = background.AddComponent<Image>();
    image.SetSprite(Theme::Pill());
    image.color = Theme::Primary;
    image.raycastTarget = false;
    SceneObject& text = chip.CreateChild("Text");
    text.Rect().Stretch(4, 0, 4, 0);
    auto& label = Glyph(text, "", Theme::SmallSize, Theme::OnPrimary);
    label.fontStyle = FontStyle::Bold;
    // A long option shrinks to fit the 88 units left between the side insets of 4, and a short one
    // grows no larger than SmallSize.
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = Theme::SmallSize;
    label.raycastTarget = false;
    // The button tints the pill, since its own label is transparent and would show no change.
    chip.AddComponent<Button>().targetGraphic = &image;
    return chip;
}

// Climbs the parents to the root. It starts from the object itself, so the result is never null,
// and an object without a parent is its own root.
SceneObject* CanvasOf(SceneObject& object)
{
    SceneObject* top = &object;
    while (top->Parent())
        top = top->Parent();
    return top;
}

} // namespace

// Landscape puts the prompt on the left 40% and the answer on the right 58%; portrait puts the
// prompt in the top 40% above an answer of 58%. The order in which the children are created
// matters, because the header promises their indexes.
TypingParts TypingPanel(SceneObject& area, ScreenLayout layout, float topInset, const Style& style)
{
    const bool wide = layout == ScreenLayout::Landscape;
    SceneObject& stage = area.CreateChild("TypingStage");
    stage.Rect().Stretch();
    SceneObject& panel = UiBuilder::Panel(stage, "FillInBlankTypingPanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);

    SceneObject& templates = Templates(panel);
    SceneObject& letter = templates.CreateChild("Letter");
    letter.Rect().SetSizeDelta({10, TypingLineHeight});
    Glyph(letter, "", 13, Theme::Ink);
    SceneObject& blankInput = BlankInput(templates);
    SceneObject& line = Line(templates, "Line", TypingLineHeight);

    Area(ExerciseSceneParts::PanelFace(panel, "PromptPanel", style), {0, wide ? 0.04f : 0.6f}, {wide ? 0.4f : 1, 1}, 8);
    SceneObject& answer = UiBuilder::Panel(panel, "AnswerPanel", Color::Clear());
    Area(answer, {wide ? 0.42f : 0, 0}, {1, wide ? 1 : 0.58f});
    const float scale = wide ? TypingScaleL : TypingScaleP;
    SceneObject& card = UiBuilder::Panel(answer, std::string("TypingPanel") + UiBuilder::SuffixOf(layout), Color {1, 1, 1, 50.0f / 255});
    // As wide as the answer panel once scaled: anchored about its middle over
    // the share of its width that the scale leaves.
    const float half = 0.5f / scale;
    // At scale 3.0 half is about 0.167, so the anchors span 0.333 to 0.667: a third of the answer
    // panel, which the scale brings back to full width.
    card.Rect().SetAnchors({0.5f - half, 1}, {0.5f + half, 1});
    card.Rect().SetPivot({0.5f, 1});
    // Starting height for one line: 22 + 40 = 62, of which the glyph area's insets of 10 leave 42.
    // With the pivot at the top, the card grows downwards when it is made taller.
    card.Rect().SetSizeDelta({0, TypingLineHeight + 40});
    // The offset is in the answer panel's units, outside the card's own scale, so the gap is 8 in
    // both layouts.
    card.Rect().SetAnchoredPosition({0, -8});
    card.Rect().SetLocalScale({scale, scale});
    SceneObject& glyphs = card.CreateChild(std::string("FillInBlankArea") + UiBuilder::SuffixOf(layout));
    glyphs.Rect().Stretch(4, 10, 4, 10);
    SubmitButton(answer, style);
    return {stage, panel, card, glyphs, letter, blankInput, line};
}

ChipsParts ChipsPanel(SceneObject& area, ScreenLayout layout, float topInset, const Style& style)
{
    const bool wide = layout == ScreenLayout::Landscape;
    SceneObject& panel = UiBuilder::Panel(area, "FillInBlankMCQPanel", Color::Clear());
    panel.Rect().Stretch(0, 0, 0, topInset);

    SceneObject& templates = Templates(panel);
    SceneObject& letter = templates.CreateChild("Letter");
    letter.Rect().SetSizeDelta({10, ChipLineHeight});
    // Multiplied before dividing: 3 / 4 on its own is 0 in integer arithmetic.
    Glyph(letter, "", style.FontSize() * 3 / 4, Theme::Ink);
    // A gap keeps room for a chip and a margin however short its dashes, so a
    // chip placed in it covers no word beside it.
    SceneObject& block = templates.CreateChild("BlankBlock");
    block.Rect().SetSizeDelta({40, ChipLineHeight});
    Glyph(block, "", style.FontSize() * 3 / 4, Theme::MutedInk);
    // A minimum for the row layout, which the 40 set above does not guarantee: 96 for the chip
    // plus the margin.
    block.AddComponent<LayoutElement>().minWidth = ChipSize.x + FillInBlanksChips::GapMargin;
    block.AddComponent<BlankPos>();
    SceneObject& chip = Chip(templates, style);

    SceneObject& prompt = ExerciseSceneParts::PanelFace(panel, "PromptPanel", style);
    Area(prompt, {0, wide ? 0.04f : 0.44f}, {wide ? 0.62f : 1, 1}, 8);
    // Moves the face's first two children into its upper half, leaving the lower half to the word
    // area centred at a quarter of the height. PanelFace must have made at least two children, as
    // the pointers are used unchecked.
    for (std::size_t i = 0; i < 2; ++i)
        Area(*prompt.Child(i), {0, 0.5f}, {1, 1});
    // The lines are the word area's own children (the face reset hides them, the builder shows those it fills).
    SceneObject& words = prompt.CreateChild("WordArea");
    // Divided by the scale so that the drawn width is 777 or 704: landscape gets 555 units, which
    // times 1.4 is 777 again.
    const float lineWidth = (wide ? 777.0f : 704.0f) / ChipScale;
    words.Rect().Place({0.5f, 0.25f}, {lineWidth, 3 * ChipLineHeight});
    words.Rect().SetLocalScale({ChipScale, ChipScale});
    for (int i = 1; i <= 3; ++i) {
        SceneObject& line = Line(words, std::string("FillInBlankPanel") + UiBuilder::SuffixOf(layout) + std::to_string(i), ChipLineHeight);
        // The lines start at 0, -40 and -80 and exactly fill the area's height of 120.
        line.Rect().SetAnchoredPosition({0, -ChipLineHeight * static_cast<float>(i - 1)});
        line.SetActive(i == 1);
    }

    SceneObject& answer = UiBuilder::Panel(panel, "AnswerPanel", Theme::SurfaceAlt);
    Area(answer, {wide ? 0.64f : 0, 0}, {1, wide ? 1 : 0.42f}, 8);
    const Vec2 viewSize = wide ? Vec2 {440, 520} : Vec2 {700, 280};
    // The view is sized in unscaled units too: portrait's 700 by 280 becomes 500 by 200 here and
    // is drawn at 700 by 280 again.
    ScrollView scroll = UiBuilder::Scroll(answer, "OptionsScroll", ScrollAxes::Vertical, viewSize / ChipScale);
    scroll.root.Rect().Place({0.5f, 1}, viewSize / ChipScale, {0, -8}, {0.5f, 1});
    scroll.root.Rect().SetLocalScale({ChipScale, ChipScale});
    scroll.scroll.hideBarsThatFit = true; // a few chips have nothing to scroll
    SceneObject& options = scroll.content.CreateChild(std::string("Options") + UiBuilder::SuffixOf(layout));
    options.Rect().Stretch();
    SubmitButton(answer, style);
    // The lines are fetched by index, so the word area must hold nothing created ahead of them.
    return {panel, *words.Child(0), *words.Child(1), *words.Child(2), scroll.content, options, letter, block, chip};
}

// A host that is not also a Component has no object to carry the fill-in components, so nothing is
// built for it.
void Build(ExerciseHost& host, const Twin& exerciseAreas, float topInset, const Style& style)
{
    auto* screen = dynamic_cast<Component*>(&host);
    if (!screen)
        return;
    // Must come before the lookups below, which dereference the results of GetComponent without a
    // check.
    AddComponents(screen->Owner());
    auto& typing = *screen->GetComponent<FillInBlanksTyping>();
    auto& chips = *screen->GetComponent<FillInBlanksChips>();
    const bool flat = host.ScreenOptions().typingLayout == TypingLayout::Flat;
    struct Panels {
        TypingParts typed;
        ChipsParts chips;
    };
    const TwinOf<Panels> panels = UiBuilder::Twins(exerciseAreas, [&](SceneObject& area, ScreenLayout layout) {
        const TypingParts typed = TypingPanel(area, layout, topInset, style);
        // Flat typing puts the glyphs straight into this one row. Otherwise the area gets no row
        // layout, as it will hold whole lines that are placed one below another.
        if (flat)
            typed.glyphs.AddComponent<RowLayout>().alignment = RowLayout::Alignment::Center;
        // Hides the panel but leaves the stage around it active, so showing the typing exercise
        // takes just the panel handed to the host.
        typed.panel.SetActive(false);
        const ChipsParts chipParts = ChipsPanel(area, layout, topInset, style);
        chipParts.panel.SetActive(false);
        return Panels {typed, chipParts};
    });

    const TypingParts& tl = panels.landscape.typed;
    const TypingParts& tp = panels.portrait.typed;
    UiBuilder::SetTwin(host.fill_in_blank_Typing_Panel_L, host.fill_in_blank_Typing_Panel_P, tl.panel, tp.panel);
    UiBuilder::SetTwin(typing.typingPanelL, typing.typingPanelP, tl.card, tp.card);
    // The same card fills both pairs, whose names differ only in case: one is dimmed and
    // brightened, the other resized to the lines. A change to either therefore acts on the same
    // object.
    UiBuilder::SetTwin(typing.TypingPanelL, typing.TypingPanelP, tl.card, tp.card);
    UiBuilder::SetTwin(typing.TypingAreaL, typing.TypingAreaP, tl.glyphs, tp.glyphs);
    UiBuilder::SetTwin(typing.TypingContainerL, typing.TypingContainerP, tl.line, tp.line);
    UiBuilder::SetTwin(typing.landscapePanel, typing.portraitPanel, tl.stage, tp.stage);
    // The two layouts' templates are alike: the portrait one's serve both.
    typing.letterPrefab = &tp.letter;
    typing.customTextInputPrefab = &tp.blankInput;

    const ChipsParts& cl = panels.landscape.chips;
    const ChipsParts& cp = panels.portrait.chips;
    UiBuilder::SetTwin(host.fill_in_blank_MCQ_L, host.fill_in_blank_MCQ_P, cl.panel, cp.panel);
    UiBuilder::SetTwin(chips.letterContainerL1, chips.letterContainerP1, cl.line1, cp.line1);
    UiBuilder::SetTwin(chips.letterContainerL2, chips.letterContainerP2, cl.line2, cp.line2);
    UiBuilder::SetTwin(chips.letterContainerL3, chips.letterContainerP3, cl.line3, cp.line3);
    UiBuilder::SetTwin(chips.scrollContainerL, chips.scrollContainerP, cl.scrollContent, cp.scrollContent);
    UiBuilder::SetTwin(chips.optionsContainerL, chips.optionsContainerP, cl.options, cp.options);
    chips.letterPrefab = &cp.letter;
    chips.blankBlockPrefab = &cp.blankBlock;
    chips.dragbtnPrefab = &cp.chip;

    // The landscape area alone decides the root, so both areas are expected to share one; the
    // single keyboard then serves both layouts.
    SceneObject& canvas = *CanvasOf(exerciseAreas.landscape);
    SceneObject& keyboard = VeyariKeyboard::Build(canvas);
    auto& controller = keyboard.AddComponent<KeyboardController>();
    controller.mainCanvas = &canvas;
    VeyariKeyboard::Connect(keyboard, controller);
    typing.keyboardObj = &keyboard;
}

// Each component is looked up before it is added, so a repeated call, including the one Build
// makes, creates no duplicates.
void AddComponents(SceneObject& screen)
{
    if (!screen.GetComponent<FillInBlanksExercise>())
        screen.AddComponent<FillInBlanksExercise>();
    if (!screen.GetComponent<FillInBlanksTyping>())
        screen.AddComponent<FillInBlanksTyping>();
    if (!screen.GetComponent<FillInBlanksChips>())
        screen.AddComponent<FillInBlanksChips>();
}

} // namespace FillInSceneParts
