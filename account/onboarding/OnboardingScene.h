#pragma once

#include <string>
#include <vector>

#include "foundation/LayoutAdjust.h"
#include "widgets/UiBuilder.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
class ScrollRect;
class Scrollbar;
} // namespace engine

// What the onboarding scenes share: on a 1280x720 canvas, a title over a list
// (of cards with a title, a description and a select button each, on the
// learning-path and learning-speed scenes), Next and Start learning, in one
// set of controls that the layout switch moves; a card behind them and a
// header with the logo in landscape, the logo above them in portrait.
namespace OnboardingScene {

inline constexpr engine::Vec2 Reference {1280, 720};
inline constexpr Style Body = Style::ForCanvas(Reference);
inline constexpr Style Small = Body.Font(Theme::SmallSize);
// The common panel's width: controls a scene adds to it stay within it.
inline constexpr float PanelWidth = 680;

// How a row shows its record: the description under the title, or beside it.
enum class RowShape { Stacked, Inline };

struct Texts {
    const char* step;     // "Step 1 of 3"
    const char* title;    // the screen's question
    const char* subtitle; // a line under it
    const char* listName; // the scroll view's name ("PathList")
    const char* rowName;  // the row template's name ("PathRow")
};

// Where the list lies on the panel (its centre, from the panel's), how tall
// it is, and whether it shows its scroll bar (the short lists do not: a drag
// or the wheel still scrolls them).
struct ListPlace {
    float y = 10;
    float height = 300;
    bool scrollbar = false;
};

// The scene around its rows.
struct Frame {
    engine::SceneObject& canvas;
    engine::SceneObject& panel;
    engine::SceneObject& content; // the list's content: the rows go under it
    engine::ScrollRect& scroll;
    engine::Scrollbar* scrollbar; // the list's vertical bar; null when it has none
    engine::Button& next;
    engine::Button& startLearning;
    engine::SceneObject& loading;
    std::vector<engine::SceneObject*> landscapeItems;
    std::vector<engine::SceneObject*> portraitItems;
};

// The parts the path and speed screens' components are given.
struct Parts : Frame {
    engine::SceneObject& rowTemplate; // hidden, outside the list
};

// Builds the canvas and everything on it but a row template (texts.rowName is not used).
Frame BuildFrame(engine::Scene& scene, const Texts& texts, ListPlace list = {});
// The frame and a template of cards; the row template's root has no record
// component yet (the screen adds its own).
Parts Build(engine::Scene& scene, const Texts& texts, RowShape shape, float rowHeight);

// The layout switch of the scene, connected to resizes and turns.
void ConnectLayout(const Frame& parts, LayoutAdjust::sceneName scene);

} // namespace OnboardingScene
