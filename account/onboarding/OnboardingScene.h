#pragma once

#include <string>
#include <vector>

#include "foundation/LayoutAdjust.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
} // namespace engine

// What the learning-path and learning-speed scenes share: on a 1280x720
// canvas, a title over a list of cards (a title, a description and a select
// button each), Next and Start learning, in one set of controls that the
// layout switch moves; a card behind them and a header with the logo in
// landscape, the logo above them in portrait.
namespace OnboardingScene {

// How a row shows its record: the description under the title, or beside it.
enum class RowShape { Stacked, Inline };

struct Texts {
    const char* step;     // "Step 1 of 3"
    const char* title;    // the screen's question
    const char* subtitle; // a line under it
    const char* listName; // the scroll view's name ("PathList")
    const char* rowName;  // the row template's name ("PathRow")
};

// The parts the screen's components are given.
struct Parts {
    engine::SceneObject& canvas;
    engine::SceneObject& panel;
    engine::SceneObject& rowTemplate; // hidden, outside the list
    engine::SceneObject& content;     // the list's content: the rows go under it
    engine::Button& next;
    engine::Button& startLearning;
    engine::SceneObject& loading;
    std::vector<engine::SceneObject*> landscapeItems;
    std::vector<engine::SceneObject*> portraitItems;
};

// Builds the canvas and everything on it; the row template's root has no
// record component yet (the screen adds its own).
Parts Build(engine::Scene& scene, const Texts& texts, RowShape shape, float rowHeight);

// The layout switch of the scene, connected to resizes and turns.
void ConnectLayout(const Parts& parts, LayoutAdjust::sceneName scene);

} // namespace OnboardingScene
