#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// On the root of each row of a list of learning paths: the path the row shows,
// for the row's select button.
class LearningPathProperty : public engine::Cloneable<LearningPathProperty> {
public:
    std::int32_t id = 0;
    std::string title;
    std::string description;
};
