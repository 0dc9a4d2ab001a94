// The harmonic groups changed on the THD page and not yet written to the instrument.
#pragma once

#include <cstdint>

// 1 when any harmonic group is marked pending; the lowest pending index (THD_GROUPS when none).
int32_t CheckTHDNeedToDownload();
int32_t CheckTHDNeedToDownloadFirst();
