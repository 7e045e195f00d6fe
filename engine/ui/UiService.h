#pragma once

#include "engine/core/EngineService.h"

namespace engine {

class Engine;

// The UI's part of the frame: after input is gathered, every root canvas is
// fitted to the current screen size, so a resized window or a rotated device
// lays out before any component updates, and Escape goes to what it closes.
class UiService final : public EngineService {
public:
    // Adds the Input and UI services to `engine` and an "EventSystem" object to
    // its persistent scene. Call once, before the first scene loads.
    static void Install(Engine& engine);

    void PreUpdate() override;
};

} // namespace engine
