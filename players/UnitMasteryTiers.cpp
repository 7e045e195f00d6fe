/*
 * Maps a percentage to a tier: 59 gives medium, 0 dead, negatives none.
 */
#include "players/UnitMasteryTiers.h"

std::optional<Tier> UnitMasteryTiers::For(int percentage)
{
    if (percentage < 0)
        return std::nullopt;
    return TierOf(percentage, 90, 60, 20, 1);
}
