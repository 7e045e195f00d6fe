#pragma once

#include "widgets/Tier.h"

// The tier of a streak of fire days: ultra 14 or more, high 7 to 13, medium 3
// to 6, low 1 or 2, dead 0 or less.
struct FireDayTiers {
    static Tier For(int fireDays);
};
