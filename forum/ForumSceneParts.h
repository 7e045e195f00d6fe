#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "widgets/UiBuilder.h"

namespace engine {
class SceneObject;
}
class ForumUI;

// The parts of "ForumScene" that exist once for both layouts, built over the
// two layout panels by ForumScenePanels.cpp for BuildForumScene: the post
// page, the panels of the post actions, the find-friend panel, the profile,
// the keyboard and the sound player. Each sets its fields of the screen and
// binds its buttons to it.
namespace ForumSceneParts {

// A label of what users typed, shown as it stands (never read as markup).
engine::SceneObject& UserText(
    engine::SceneObject& parent, std::string name, const Style& style, engine::Color color, engine::FontStyle weight = engine::FontStyle::Normal);
// A user's round picture: a button "name" whose first child is the picture
// (the user icon until one is set), under a cut-out in `around`'s colour.
engine::SceneObject& RoundPicture(engine::SceneObject& parent, std::string name, float size, engine::Color around);
// Three hidden pictures in a row, fire, social and level badge ("badgePanel", hidden too).
engine::SceneObject& BadgePanel(engine::SceneObject& parent, float size);

void BuildDetailsPanel(engine::SceneObject& canvas, ForumUI& ui);
void BuildPostPanels(engine::SceneObject& canvas, ForumUI& ui);
void BuildFindFriendPanel(engine::SceneObject& canvas, ForumUI& ui);
void BuildProfilePanel(engine::SceneObject& canvas, ForumUI& ui);
void BuildKeyboardAndSound(engine::SceneObject& canvas, ForumUI& ui);

} // namespace ForumSceneParts
