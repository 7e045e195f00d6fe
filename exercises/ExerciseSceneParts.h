#pragma once

#include <string>

#include "engine/core/Math.h"
#include "foundation/ScreenShape.h"
#include "widgets/UiBuilder.h"

namespace engine {
class SceneObject;
}
class ExerciseHost;

// The scene parts the exercise components fill, made the same way for the
// lesson screen and the review screen: card faces, option buttons and the
// panels of each exercise type, in both layouts. A type panel fills its
// parent (the screen's exercise area) below `topInset`, where the screen
// shows the exercise's instruction.
namespace ExerciseSceneParts {

// The option buttons of each multiple-choice container ("0_Btn" to "5_Btn").
inline constexpr int OptionButtonCount = 6;

// Places `object` over the part of its parent from `min` to `max` (fractions
// of the parent), `inset` canvas units inside it.
void Area(engine::SceneObject& object, engine::Vec2 min, engine::Vec2 max, float inset = 0);

// A panel face: a card whose child 0 ("SingleLayout") shows one code (or a
// sound pair) large and child 1 ("ListLayout") a list of codes, each with
// "Text", "Text2", "Image" and "SoundBtn".
engine::SceneObject& PanelFace(engine::SceneObject& parent, std::string name, const Style& style = {});
// A round sound button "SoundBtn" of `size`; its child 0 is the icon that
// shows the playing state.
engine::SceneObject& SoundButton(engine::SceneObject& parent, float size);
// An option button "<index>_Btn": the single kind shows one code over the
// whole button, the multiple kind a picture beside the two texts. Both carry
// a "border" that marks the button after a check.
engine::SceneObject& OptionButton(engine::SceneObject& container, int index, bool multiple, const Style& style = {});

// The multiple-choice panel: child 0 the prompt face, child 1 the answer
// area with "SinglePromtPanel" and "MultiplePromtPanel", six option buttons
// each, on the same grid (an option takes its index's place in either).
engine::SceneObject& MultipleChoicePanel(engine::SceneObject& parent, ScreenLayout layout, float topInset, const Style& style = {});
// The true/false panel: child 0 the prompt face, child 1 the response face,
// then "TrueBtn" and "FalseBtn", each with its marker as child 0.
engine::SceneObject& TrueFalsePanel(engine::SceneObject& parent, ScreenLayout layout, float topInset, const Style& style = {});

// Both copies of every type panel, under the screen's two exercise areas, handed to the host.
void BuildTypePanels(ExerciseHost& host, const Twin& exerciseAreas, float topInset, const Style& style = {});
// The card face renderer and one component per exercise type, on the screen's object.
void AddComponents(engine::SceneObject& screen);

} // namespace ExerciseSceneParts
