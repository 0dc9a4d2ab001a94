// The date and time record: calendar fields and TimeVar, the seconds since 2000-01-01 00:00:00.
#pragma once

#include <cstdint>

#include "common/Records.h"

extern const int32_t gYear4DayCnt[4];
extern const int32_t gMonDayCnt[13];

void DateTimeGetNow(DateTime* rec);
void CalDateTimeFromTimeToVar(DateTime* rec);
void CalDateTimeFromVarToTime(DateTime* rec);
void DateTimeAddSecond(int32_t seconds, DateTime* rec);
void DateTimeCopy(const DateTime* source, DateTime* destination);
