#pragma once

// The five steps of the streak and mastery pictures, from a dead fire to a
// blaze. The fire days (FireDayTiers) and a unit's mastery (UnitMasteryTiers)
// share them and their pictures (TierPictures).
enum class Tier { dead, low, medium, high, ultra };

// The tier of `value` by the least value of each tier from ultra down to low;
// below low's, dead.
constexpr Tier TierOf(int value, int ultra, int high, int medium, int low)
{
    return value >= ultra ? Tier::ultra : value >= high ? Tier::high : value >= medium ? Tier::medium : value >= low ? Tier::low : Tier::dead;
}
