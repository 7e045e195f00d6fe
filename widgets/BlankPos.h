#pragma once

#include "engine/core/Component.h"

// Marks a blank block of the chips exercise with its number.
class BlankPos : public engine::Cloneable<BlankPos> {
public:
    // The blank's number, counted from 1 in reading order.
    int blank_position = 0;
};
