/*
 * Converts between the calendar fields and TimeVar, the seconds since 2000-01-01, using two tables
 * of days before a point: one for each year of a four-year cycle that starts with a leap year, one
 * for each month of a common year. CalDateTimeFromTimeToVar derives TimeVar from the fields, and
 * CalDateTimeFromVarToTime splits it back into them. DateTimeAddSecond and DateTimeGetNow change
 * one side and then recompute the other. Every TimeVar is clamped to 0..INT32_MAX.
 */
#include "storage/DateTime.h"

#include <algorithm>
#include <ctime>
#include <limits>

// Year 0 of the cycle has 366 days, so year 1 starts at day 366, year 2 at 731 and year 3 at 1096,
// and a full cycle is 1461 days.
const int32_t gYear4DayCnt[4] = {0, 366, 731, 1096};
const int32_t gMonDayCnt[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

namespace {

constexpr int64_t kTimeVarMax = std::numeric_limits<int32_t>::max();

// A clock outside 2000..2068 would overflow the record or index the tables with a negative
// remainder; it is held at the nearest end of the span instead.
int32_t ClampTimeVar(int64_t t)
{
    return static_cast<int32_t>(std::clamp<int64_t>(t, 0, kTimeVarMax));
}

// r is the zero-based day of a common year; r = 59 stops at m = 3, because gMonDayCnt[2] = 59 is
// not above it.
int32_t CommonYearMonth(int32_t r)
{
    int32_t m = 12;
    while (m > 1 && r < gMonDayCnt[m - 1])
        m--;
    return m;
}

void SetDayOfYear(DateTime* rec, int32_t k, int32_t r)
{
    if (k != 0) {
        rec->month = CommonYearMonth(r);
        rec->day = r - gMonDayCnt[rec->month - 1] + 1;
        return;
    }
    // Leap year: from March onward each month starts one day later; r = 60 gives March 1 (60 -
    // 59).
    for (int32_t m = 12; m >= 3; m--) {
        if (r >= gMonDayCnt[m - 1] + 1) {
            rec->month = m;
            rec->day = r - gMonDayCnt[m - 1];
            return;
        }
    }
    // r = 59 gives February 29 (59 - 30); r = 30 gives January 31.
    rec->month = r >= 31 ? 2 : 1;
    rec->day = r >= 31 ? r - 30 : r + 1;
}

}  // namespace

void CalDateTimeFromTimeToVar(DateTime* rec)
{
    const int64_t y = static_cast<int64_t>(rec->year) - 2000;
    const int32_t month = std::clamp(rec->month, 1, 12);
    // The double remainder keeps the cycle index between 0 and 3 for years before 2000.
    const int64_t cycleYear = ((y % 4) + 4) % 4;
    // 2001-03-01 gives 0 + 366 + 59 + 0 = 425; the day of the month is not range-checked.
    int64_t days = (y / 4) * 1461 + gYear4DayCnt[cycleYear] + gMonDayCnt[month - 1] + rec->day - 1;
    // 2004-03-01 gives 1461 + 59 + 1 = 1521.
    if (month > 2 && cycleYear == 0)
        days += 1;
    rec->TimeVar = ClampTimeVar(((days * 24 + rec->hour) * 60 + rec->minute) * 60 + rec->second);
}

void CalDateTimeFromVarToTime(DateTime* rec)
{
    const int32_t t = ClampTimeVar(rec->TimeVar);
    rec->second = t % 60;
    rec->minute = (t % 3600) / 60;
    rec->hour = (t % 86400) / 3600;
    const int32_t days = t / 86400;
    const int32_t d = days % 1461;
    int32_t k = 3;
    // k becomes the last cycle year whose start is not after d.
    while (k > 0 && gYear4DayCnt[k] > d)
        k--;
    rec->year = 2000 + 4 * (days / 1461) + k;
    SetDayOfYear(rec, k, d - gYear4DayCnt[k]);
}

void DateTimeAddSecond(int32_t seconds, DateTime* rec)
{
    rec->TimeVar = ClampTimeVar(static_cast<int64_t>(rec->TimeVar) + seconds);
    CalDateTimeFromVarToTime(rec);
}

void DateTimeCopy(const DateTime* source, DateTime* destination)
{
    if (source != destination)
        *destination = *source;
}

void DateTimeGetNow(DateTime* rec)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    rec->hour = local.tm_hour;
    rec->minute = local.tm_min;
    // A leap second (tm_sec 60) is held at 59.
    rec->second = std::min(local.tm_sec, 59);
    rec->month = local.tm_mon + 1;
    rec->day = local.tm_mday;
    rec->year = local.tm_year + 1900;
    CalDateTimeFromTimeToVar(rec);
}
