/*
 * Streak lengths become tiers by descending lower bounds: 7 days is high, 6 medium.
 */
#include "widgets/FireDayTiers.h"

Tier FireDayTiers::For(int fireDays) { return TierOf(fireDays, 14, 7, 3, 1); }
