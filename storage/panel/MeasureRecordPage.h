// The controls of the measurement-record page that choose what the graph shows: the start date and
// time and the display span.
#pragma once

#include <cstdint>

#include "common/Records.h"

// Writes the record's year, month, day, hour, minute and second into the six start controls.
void UpdataChooseDataTime(const DateTime* rec);
// The display span in seconds; a span of 0 becomes 1 s, on the seconds control too.
int32_t GetDataChooseLongSecond();
