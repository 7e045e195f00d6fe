#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/InputField.h"
#include "widgets/UiBuilder.h"

namespace engine {
class SceneObject;
}

// What the login and sign-up scenes share: a 1920x1080 canvas, on which the
// theme's sizes are scaled by 1.5, and the parts both draw alike.
namespace AccountScene {

inline constexpr engine::Vec2 Reference {1920, 1080};
inline constexpr Style Body = Style::ForCanvas(Reference);
inline constexpr Style Title = Body.Font(Theme::TitleSize);
inline constexpr Style Small = Body.Font(Theme::SmallSize);
inline constexpr float ControlHeight = Theme::ControlHeight * Body.scale;

// Places `object` centred in its parent, `y` above and `x` right of the centre.
engine::SceneObject& At(engine::SceneObject& object, float y, engine::Vec2 size, float x = 0);
// An input field of a form, `width` wide.
engine::SceneObject& Field(engine::SceneObject& parent, std::string name, std::string placeholder, engine::InputField::ContentType type, float width);
// A button of a form; a plain one (a link) in the small text.
engine::SceneObject& FormButton(engine::SceneObject& parent, std::string name, std::string label, ButtonStyle style, engine::Vec2 size);
// The logo (a 3:1 picture `width` wide, "<prefix><suffix>") with the line under
// it ("Tagline<suffix>"), both children of `canvas`; returns the logo.
engine::SceneObject& Logo(
    engine::SceneObject& canvas, const std::string& prefix, const std::string& suffix, engine::Vec2 anchor, engine::Vec2 position, float width);
// The hidden "LoadingPanel": "Please wait..." over the whole screen.
engine::SceneObject& LoadingPanel(engine::SceneObject& canvas);

} // namespace AccountScene
