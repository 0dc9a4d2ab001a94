// The harmonic groups changed on the THD page and not yet written to the instrument.
#pragma once

#include <cstdint>

// 1 when any harmonic group is marked pending; the lowest pending index (THD_GROUPS when none).
int32_t CheckTHDNeedToDownload();
int32_t CheckTHDNeedToDownloadFirst();
// How many harmonic groups are marked pending.
int32_t CheckTHDNeedToDownloadCount();

// Leaving the THD page with its changes discarded: the model's settings are saved only once the
// instrument's groups have been read back over the changes, which never reach the auto-save file.
void THDSaveAfterReadBack();
// A read of all ten groups has ended: the save owed since the changes were discarded is made.
void THDReadBackEnded();
// The link closed before that read ended: the groups last saved take the discarded changes' place.
void THDReadBackAbandoned();
