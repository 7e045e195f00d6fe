#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "exercises/ExerciseContent.h"
#include "foundation/ScreenShape.h"
#include "widgets/UiBuilder.h"

class OrientationAdjust;

namespace engine {
class Button;
class Object;
class SceneObject;
} // namespace engine

// The players' in-scene popups, one copy per layout, each a card on a dimming
// overlay: its parent, shown and hidden with it. The children carry the names
// the players fill them by. The builders return the popup (the card), hidden
// with its overlay; the fillers below are shared by the lesson and the review
// screen.
namespace PlayerPopups {

// -- Builders ------------------------------------------------------------------
// The lesson's score: "PointLb", "QuickReviewLb", a "QuickReviewPanel" whose
// children 0, 1 and 2 are the Veyari text, the English text and the sound
// button, and "PreviousBtn" / "NextBtn" beside it.
engine::SceneObject& LessonComplete(engine::SceneObject& layoutPanel, ScreenLayout layout, const Style& style = {});
// Which set popup: the one of a set with cards missed, which reviews them,
// or the perfect set's.
enum class SetOutcome { CardsMissed, Perfect };
// An exercise set's score: the rows "ListeningPointRow", "WritingPointRow",
// "ReadingPointRow", "SpeakingPointRow", "BonusPointRow" (each with a
// "PointText"), "TotalScoreText", and for CardsMissed a "QuickReviewPanel"
// ("VeyariText", "EnglishText", "SoundBtn", "PreviousBtn", "NextBtn") of the
// cards missed.
engine::SceneObject& SetComplete(engine::SceneObject& layoutPanel, std::string name, SetOutcome outcome, ScreenLayout layout, const Style& style = {});
// One answer's popup: "borderImage", "feathersImage", "TitleText",
// "PointText", a "QuickReviewPanel" ("VeyariText", "EnglishText", "SoundBtn",
// "PreviousToPromptCardBtn", "NextToRespondsCardBtn") and "NextFrameButton".
engine::SceneObject& SingleExercisePoint(engine::SceneObject& layoutPanel, ScreenLayout layout, const Style& style = {});
// The unit's score: "UnitNameText", "PointText", "MessageText",
// "StartReviewBtn" (its image the mastery picture) and "BackToUnitsBtn".
engine::SceneObject& UnitComplete(engine::SceneObject& layoutPanel, ScreenLayout layout, const Style& style = {});
// The Next button shown after a multiple-choice or true/false verdict, on a
// bar (its parent) over the foot of `area`, which does not cover the answers.
engine::SceneObject& NextFrameButton(engine::SceneObject& area, std::string name, const Style& style = {});
// The height of the Next button's bar, in canvas units: what lies under it is covered.
inline constexpr float NextFrameBarHeight = 96;

// Moves each layout's `parts` (its popups' areas, with their overlays) onto a
// layer of its own at the end of `canvas`, "TopLayerL" and "TopLayerP",
// which `adjust` switches with the layout: so that a popup is over every
// keyboard the canvas holds after both layouts.
void RaiseOverKeyboards(engine::SceneObject& canvas, OrientationAdjust& adjust, const TwinOf<std::vector<engine::SceneObject*>>& parts);

// -- Showing -----------------------------------------------------------------
// Shows or hides the popup and its parent.
void SetShown(engine::SceneObject* popup, bool shown);
void SetShown(const engine::Handle<engine::SceneObject>& popup, bool shown);
// Whether the popup itself is shown (its own flag: the other layout's copy counts too).
bool IsShowing(const engine::Handle<engine::SceneObject>& popup);

// -- Texts -----------------------------------------------------------------------
// A number in its shortest decimal form: 10, 2.5, 0.1.
std::string ShortestNumber(float value);
// "+" points " XP".
std::string PointsText(float points);
// The praise title of a right answer worth `score` points, by the steps
// 4, 7, 9, 12, 14 and above; a score that is no number gets the last.
std::string_view PraiseTitle(float score);
// One of the two exclamations of a wrong answer, each with an even chance.
std::string_view WrongExclamation();

// -- Fillers ---------------------------------------------------------------------
// Replaces every click handler of the button on `object` (or of `object`
// itself when it is a button) with `onClick`, bound to `owner`.
void OnClick(engine::SceneObject* object, const engine::Object& owner, std::function<void()> onClick);
// The child `name` of `parent` shows `text`.
void SetText(engine::SceneObject* parent, std::string_view name, const std::string& text);
// A review panel shows the card: "VeyariText", "EnglishText", and "SoundBtn"
// playing its sound through `play` (bound to `owner`).
void ShowCard(engine::SceneObject& panel, const CardObj& card, const engine::Object& owner,
    const std::function<void(const std::string& soundPath, engine::Handle<engine::Button> button)>& play);
// The score rows of a set popup and its total ("TOTAL    " n " XP    EARNED").
void ScoreRows(engine::SceneObject& popup, float reading, float writing, float speaking, float listening, float bonus);
// index + step, wrapped: below 0 to the last card, at or past the end to 0.
int Wrap(int index, int step, int count);
// The cards with one card per id, the first of each, in list order.
RecordList<CardObj> OnePerCardId(const RecordList<CardObj>& cards);

} // namespace PlayerPopups
