/*
 * Reads and writes one integer preference; Store discards the write's result, so callers learn
 * nothing of a failure.
 */
#include "foundation/DailyTimeAllowance.h"

#include "engine/store/PreferenceStore.h"
#include "foundation/WendroConstants.h"

void DailyTimeAllowance::Store(int minutes) { (void)engine::PreferenceStore::Shared().SetInt(WendroConstants::USER_TIME_REMAINING_KEY, minutes); }

int DailyTimeAllowance::Minutes() { return engine::PreferenceStore::Shared().GetInt(WendroConstants::USER_TIME_REMAINING_KEY); }
