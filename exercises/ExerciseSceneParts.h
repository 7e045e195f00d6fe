#pragma once

#include <string>

#include "engine/core/Math.h"
#include "foundation/ScreenShape.h"
#include "widgets/UiBuilder.h"

namespace engine {
class AudioSource;
class Button;
class SceneObject;
class Text;
} // namespace engine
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
// The two kinds of option and pair button, one per container: the single
// kind shows one code over the whole button, the multiple kind a picture
// beside the two texts.
enum class ButtonKind { Single, Multiple };

// An option button "<index>_Btn" of `kind`. Both kinds carry a "border" that
// marks the button after a check.
engine::SceneObject& OptionButton(engine::SceneObject& container, int index, ButtonKind kind, const Style& style = {});

// The multiple-choice panel: child 0 the prompt face, child 1 the answer
// area with "SinglePromtPanel" and "MultiplePromtPanel", six option buttons
// each, on the same grid (an option takes its index's place in either).
engine::SceneObject& MultipleChoicePanel(engine::SceneObject& parent, ScreenLayout layout, float topInset, const Style& style = {});
// The true/false panel: child 0 the prompt face, child 1 the response face,
// then "TrueBtn" and "FalseBtn", each with its marker as child 0.
engine::SceneObject& TrueFalsePanel(engine::SceneObject& parent, ScreenLayout layout, float topInset, const Style& style = {});

// The item buttons of each match-the-pair container ("0_Btn" to "5_Btn").
inline constexpr int PairButtonCount = 6;
// A match-the-pair item button "<index>_Btn" of `kind` with "Text", "Text2",
// "Image" and "SoundBtn". Its image is its background, which takes the focus
// colours.
engine::SceneObject& PairButton(engine::SceneObject& container, int index, ButtonKind kind, const Style& style = {});
// The match-the-pair panel: child 0 the prompt column, child 1 the response
// column, side by side; each with child 0 the single container and child 1
// the multiple one, six item buttons each, on the same rows.
engine::SceneObject& MatchPairPanel(engine::SceneObject& parent, ScreenLayout layout, float topInset, const Style& style = {});

// The anagram panel of one layout and the parts of it that the host holds.
struct AnagramParts {
    engine::SceneObject& panel;
    // The letter grid's scrolling content: anchored along the top of its
    // view, its pivot at the top centre, where the letters' positions start.
    engine::SceneObject& letterContent;
    engine::Text& typeText;
    engine::Button& backspace;
    // Child 0 of the panel, hidden: where the panel keeps its templates.
    engine::SceneObject& templates;
};
// The anagram panel: child 0 "Templates" (hidden), child 1 the prompt face,
// child 2 the answer panel with the spelled answer and its take-back button,
// the letter grid and "SubmitBtn".
AnagramParts AnagramPanel(engine::SceneObject& parent, ScreenLayout layout, float topInset, const Style& style = {});
// The letter button template: a tile with a "Text" child and a LetterButton, hidden.
engine::SceneObject& LetterButtonTemplate(engine::SceneObject& parent, const Style& style = {});
// The recording panel: child 0 a backdrop the setup leaves hidden, child 1
// the prompt face, child 2 the answer card with the reference block ("PlayBtn"
// and "AudioBitPanel", whose child 0 "Waveform" carries the image, the
// preview player and its waveform visualizer), "RecordingPanel" (the round
// "VoiceRecordBtn", "TryAgainBtn"), "SubmitBtn" and "ShareBtn". The record
// buttons of both copies become a recorder pair with RecordingPair.
engine::SceneObject& RecordingPanel(engine::SceneObject& parent, ScreenLayout layout, float topInset, const Style& style = {});
// Puts a recorder on the "VoiceRecordBtn" of both recording panels, a tap
// recording or playing and "TryAgainBtn" starting over.
void RecordingPair(engine::SceneObject& landscapePanel, engine::SceneObject& portraitPanel);

// Both copies of every type panel, under the screen's two exercise areas, handed to the host.
void BuildTypePanels(ExerciseHost& host, const Twin& exerciseAreas, float topInset, const Style& style = {});
// The card face renderer and one component per exercise type, on the screen's object.
void AddComponents(engine::SceneObject& screen);
// The one player of the screen's sounds, "AudioPlayer" under `canvas`
// (always active), with the icons of the sound buttons it plays for: the
// host's objAudioPlay.
engine::AudioSource& AudioPlayer(engine::SceneObject& canvas);

} // namespace ExerciseSceneParts
