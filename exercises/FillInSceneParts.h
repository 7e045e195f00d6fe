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

// The typing panel "FillInBlankTypingPanel" inside a stage "TypingStage"
// (the object raised while the keyboard is open) filling `area`: child 0 the
// hidden templates, child 1 the prompt face, child 2 the answer panel, whose
// child 0 is the typing card (dimmed while no blank is typed into) holding the
// glyph area "FillInBlankAreaL" or "FillInBlankAreaP", and its "SubmitBtn".
engine::SceneObject& TypingPanel(engine::SceneObject& area, ScreenLayout layout, float topInset, const Style& style = {});
// The chips panel "FillInBlankMCQPanel": child 0 the hidden templates, child 1
// the prompt face whose child 2 holds the sentence's three lines
// ("FillInBlankPanelL1" ... or "...P1" ...), child 2 the answer panel with the
// scrolled options area and its "SubmitBtn".
engine::SceneObject& ChipsPanel(engine::SceneObject& area, ScreenLayout layout, float topInset, const Style& style = {});

// Both layouts' panels, handed to the host and to the fill-in components on
// its object, and the keyboard (made once, on the canvas above the areas).
void Build(ExerciseHost& host, const Twin& exerciseAreas, float topInset, const Style& style = {});
// The fill-in components on the screen's object (once).
void AddComponents(engine::SceneObject& screen);

} // namespace FillInSceneParts
