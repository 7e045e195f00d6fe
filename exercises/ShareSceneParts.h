#pragma once

#include "widgets/UiBuilder.h"

namespace engine {
class SceneObject;
}
class RecordingShare;

// The scene parts of a recording's share, over the whole canvas of the
// lesson or the review screen (one layout serves both shapes: the panels
// are popups on a dimming overlay, kept clear of the keyboard at the
// bottom), with `share`'s fields set and the buttons bound to it.
namespace ShareSceneParts {

// The lesson screen: "shareOptionPanel" ("FacebookBtn", "EmailBtn",
// "ForumBtn", "CloseBtn"), "emailSharePanel" (the field "EmailIF",
// "SubmitBtn", "CancelBtn"), "forumSharePanel" ("CustomIFForPostTitle" and
// "CustomIFForPostDetails", each with its "Placeholder" and the "Text" the
// keyboard writes, "SubmitBtn", "CancelBtn") and the forum keyboard
// "ForumShareKeyboard" (a VeyariKeyboard with a ForumKeyboardController),
// built last so it shows over the forum panel. All hidden.
void BuildLesson(engine::SceneObject& canvas, RecordingShare& share, const Style& style = {});
// The review screen: the e-mail panel as on the lesson screen, the forum
// panel with the fields "ForumTitleIF" and "ForumDetailsIF". Its choice is a
// popup and needs no part.
void BuildReview(engine::SceneObject& canvas, RecordingShare& share, const Style& style = {});

} // namespace ShareSceneParts
