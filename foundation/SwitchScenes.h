#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Buttons that open a scene by its position in the build list, at once
// (the current scene is replaced at the end of the frame).
class SwitchScenes : public engine::Component {
public:
    void SwitchScene(std::int32_t i);
    void Load0() { SwitchScene(0); }
    void Load1() { SwitchScene(1); }
};
