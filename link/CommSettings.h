// Communication settings of PowerInfo: their range check after "Set.Dat" is read.
#pragma once

#include <cstdint>

// Resets every communication setting outside its range to its default; 1 when any was reset.
int32_t DataCheckCommSet();
