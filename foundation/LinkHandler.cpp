/*
 * Polls the pointer each frame and, on a press over a link of the label, opens its address while
 * the event system is off. A frame without a press, or with the label missing or inactive, changes
 * nothing.
 */
#include "foundation/LinkHandler.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace {

// Where the primary pointer (the first touch, else the mouse) went down this frame.
std::optional<engine::Vec2> PrimaryPointerDown()
{
    using engine::Input;
    // While a finger is down the mouse is not consulted, so a held first touch gives no press,
    // even when a second finger lands.
    if (Input::TouchCount() > 0) {
        engine::Touch touch = Input::GetTouch(0);
        return touch.phase == engine::TouchPhase::Began ? std::optional(touch.position) : std::nullopt;
    }
    return Input::GetMouseButtonDown(0) ? std::optional(Input::MousePosition()) : std::nullopt;
}

} // namespace

void LinkHandler::Awake()
{
    // An object set by the scene wins; with no current event system the handle stays empty and
    // links still open.
    if (!eventSystem)
        if (engine::EventSystem* current = engine::EventSystem::Current())
            eventSystem = &current->Owner();
}

void LinkHandler::Update()
{
    std::optional<engine::Vec2> pointer = PrimaryPointerDown();
    engine::Text* label = text.Get();
    if (!pointer || !label || !label->IsActiveAndEnabled())
        return;
    if (std::optional<std::string> link = label->LinkAt(*pointer)) {
        if (engine::SceneObject* system = eventSystem.Get())
            system->SetActive(false);
        HandleLinkSelection(*link);
    }
    if (engine::SceneObject* system = eventSystem.Get())
        system->SetActive(true);
}

void LinkHandler::HandleLinkSelection(std::string_view url) { (void)engine::Device::OpenUrl(url); }
