/*
 * Registers the input and UI services, then before each frame's updates fits the sorted canvases
 * to the screen and hands Escape to the event system.
 */
#include "engine/ui/UiService.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {

void UiService::Install(Engine& engine)
{
    engine.AddService(std::make_unique<Input>());
    engine.AddService(std::make_unique<UiService>());
    engine.Scenes().PersistentScene().CreateRoot("EventSystem").AddComponent<EventSystem>();
}

void UiService::PreUpdate()
{
    Vec2 screen = Device::ScreenSize();
    for (Canvas* canvas : Canvas::Sorted())
        canvas->Fit(screen);
    // With no current EventSystem the canvases are still fitted, and Escape is not routed.
    if (EventSystem* events = EventSystem::Current())
        events->RouteEscape();
}

} // namespace engine
