#pragma once

#include <optional>

#include "widgets/Tier.h"

// The tier of a unit's mastery, its all-skill percentage: ultra 90 or more,
// high 60 to 89, medium 20 to 59, low 1 to 19, dead exactly 0. A negative
// percentage has none: the picture it would set stays as it was.
struct UnitMasteryTiers {
    static std::optional<Tier> For(int percentage);
};
