#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// On the root of each row of a list of learning speeds: the speed the row
// shows, for the row's select button.
class LearningSpeedProperty : public engine::Cloneable<LearningSpeedProperty> {
public:
    std::int32_t id = 0;
    std::string title;
    std::string description;
    std::int32_t minutes = 0;
};
