#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

// How the app's scripted and screenshot runs find what a learner sees: by
// label, by name (either layout's twin) and by path, and what it shows.
namespace SceneLookup {

// Whether an object found by name must be one a tap at its centre reaches
// (nothing covers it), or only shown.
enum class Reach { Tappable, Shown };

// The text an object shows: its input field's, its label's, or the first
// label's below it; trimmed of blanks, but a label of blanks alone (a space
// key) stays as it is. Nothing when it shows no text.
std::optional<std::string> TextOf(const engine::SceneObject& object);
// The first shown button, of the active scene or of a popup, whose label
// reads `label` and that a tap could reach (not under a popup).
engine::SceneObject* ButtonLabelled(engine::Engine& engine, const std::string& label);
// The first shown object of `root`'s subtree named `name`, or `name` with a
// twin's layout suffix ("MenuBtn" finds the shown one of "MenuBtnL" and "MenuBtnP").
engine::SceneObject* ObjectNamed(engine::SceneObject& root, const std::string& name, Reach reach);
// The same over the active scene's roots (and the popups' layer's, when `popups`).
enum class Layers { Scene, SceneAndPopups };
engine::SceneObject* ObjectNamed(engine::Engine& engine, const std::string& name, Reach reach, Layers layers = Layers::Scene);
// The path of `object` from its scene's root ("Canvas/Panel/SubmitBtn").
std::string PathOf(const engine::SceneObject& object);

} // namespace SceneLookup
