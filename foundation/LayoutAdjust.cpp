/*
 * Turns the layout chosen by ScreenShape into changes on screen. OrientationChange decides and
 * Setup applies, so when no layout is chosen everything stays as it was. Setup looks up the
 * panel's position and the label's colour for the current scene, then switches the two item lists.
 * The veto flags are shared between calls and set here only after a choice made by shape.
 */
#include "foundation/LayoutAdjust.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

// Where the common panel goes in one layout, and the login label's colour there.
struct Placement {
    engine::Vec2 position;
    // Empty leaves the label's colour as it is; only the login scene gives one.
    std::optional<engine::Color> signInColor;
};

std::optional<Placement> PlacementFor(LayoutAdjust::sceneName scene, ScreenLayout layout)
{
    using S = LayoutAdjust::sceneName;
    bool landscape = layout == ScreenLayout::Landscape;
    switch (scene) {
    case S::LearningPathScene:
    case S::LearningSpeedScene:
    case S::FindFriendsScene: return Placement {landscape ? engine::Vec2 {0, -50} : engine::Vec2 {0, -20}, std::nullopt};
    case S::SignUpScene: return Placement {landscape ? engine::Vec2 {226, 24} : engine::Vec2 {226, 60}, std::nullopt};
    case S::LoginScene: return landscape ? Placement {{40, 0}, engine::Color::White()} : Placement {{226, 50}, engine::Color::Black()};
    }
    // Reached only by a value outside the enum; Setup then skips the panel and the label but still
    // switches the items.
    return std::nullopt;
}

void SetActiveAll(const std::vector<engine::Handle<engine::SceneObject>>& items, bool active)
{
    for (const auto& item : items)
        if (engine::SceneObject* object = item.Get())
            object->SetActive(active);
}

} // namespace

void LayoutAdjust::OrientationChange()
{
    std::optional<ScreenShape::Choice> choice = ScreenShape::Choose(isLandscape, isPortrait);
    if (!choice)
        return;
    // The flags are never cleared: by shape, each layout is picked once per scene.
    if (choice->byShape)
        (choice->layout == ScreenLayout::Landscape ? isLandscape : isPortrait) = true;
    Setup(choice->layout);
}

void LayoutAdjust::Setup(ScreenLayout layout)
{
    if (auto placement = PlacementFor(currentScene, layout)) {
        if (engine::SceneObject* panel = commonPanel.Get())
            panel->Rect().SetLocalPosition(placement->position);
        if (engine::Text* label = signInText.Get(); label && placement->signInColor)
            label->color = *placement->signInColor;
    }
    bool landscape = layout == ScreenLayout::Landscape;
    // Hiding comes first, so an object listed for both layouts ends up active.
    SetActiveAll(landscape ? portraitItem : landscapeItem, false);
    SetActiveAll(landscape ? landscapeItem : portraitItem, true);
}
