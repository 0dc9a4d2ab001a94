// Communication settings of PowerInfo: their defaults and their range check when "Set.Dat" is read.
#pragma once

#include <cstdint>

// Resets every communication setting outside its range to its default; 1 when any was reset.
int32_t DataCheckCommSet();
// Sets every communication setting to its default. A setting "Set.Dat" does not hold keeps it: the
// second octet of the address may be 0, so the check alone cannot tell a missing one from a 0.
void DataInitCommSet();
