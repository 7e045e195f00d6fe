#pragma once

#include "foundation/ScreenShape.h"
#include "widgets/UiBuilder.h"

namespace engine {
class SceneObject;
}
class ExerciseHost;

// The scene parts of the fill-in exercises: the typing panel and the chips
// panel of each layout, their templates and lines, and the on-screen
// keyboard along the bottom of the screen's canvas.
namespace FillInSceneParts {

// The typing panel of one layout and the parts of it that the typing
// component holds.
struct TypingParts {
    // "TypingStage", filling the area: the object raised while the keyboard is open.
    engine::SceneObject& stage;
    // "FillInBlankTypingPanel": child 0 the hidden templates, child 1 the
    // prompt face, child 2 the answer panel.
    engine::SceneObject& panel;
    // Child 0 of the answer panel, dimmed while no blank is typed into, beside its "SubmitBtn".
    engine::SceneObject& card;
    // The card's glyph area "FillInBlankAreaL" or "FillInBlankAreaP".
    engine::SceneObject& glyphs;
    // The templates: a letter, a blank input and a line.
    engine::SceneObject& letter;
    engine::SceneObject& blankInput;
    engine::SceneObject& line;
};
TypingParts TypingPanel(engine::SceneObject& area, ScreenLayout layout, float topInset, const Style& style = {});

// The chips panel of one layout and the parts of it that the chips component holds.
struct ChipsParts {
    // "FillInBlankMCQPanel": child 0 the hidden templates, child 1 the prompt
    // face, child 2 the answer panel with the scrolled options area and its "SubmitBtn".
    engine::SceneObject& panel;
    // The sentence's three lines ("FillInBlankPanelL1" ... or "...P1" ...)
    // under the prompt face's "WordArea".
    engine::SceneObject& line1;
    engine::SceneObject& line2;
    engine::SceneObject& line3;
    // The options' scrolled content and the container of the chips in it.
    engine::SceneObject& scrollContent;
    engine::SceneObject& options;
    // The templates: a letter, a blank's block and a chip.
    engine::SceneObject& letter;
    engine::SceneObject& blankBlock;
    engine::SceneObject& chip;
};
ChipsParts ChipsPanel(engine::SceneObject& area, ScreenLayout layout, float topInset, const Style& style = {});

// Both layouts' panels, handed to the host and to the fill-in components on
// its object, and the keyboard (made once, on the canvas above the areas).
void Build(ExerciseHost& host, const Twin& exerciseAreas, float topInset, const Style& style = {});
// The fill-in components on the screen's object (once).
void AddComponents(engine::SceneObject& screen);

} // namespace FillInSceneParts
