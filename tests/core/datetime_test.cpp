/*
 * Checks the two-way conversion between calendar fields and TimeVar, a signed count of seconds
 * from 2000-01-01 00:00:00, together with adding seconds, copying and reading the clock. FromVar
 * fills the fields from a TimeVar, and Date computes a TimeVar from the fields. The span ends
 * where TimeVar reaches 2147483647, at 2068-01-19 03:14:07. Dates past that end, and seconds taken
 * away before its start, are held at the limits.
 */
#include <gtest/gtest.h>

#include "storage/DateTime.h"

namespace {

DateTime FromVar(int32_t t)
{
    DateTime rec{};
    rec.TimeVar = t;
    CalDateTimeFromVarToTime(&rec);
    return rec;
}

DateTime Date(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0)
{
    DateTime rec{.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s, .TimeVar = 0};
    CalDateTimeFromTimeToVar(&rec);
    return rec;
}

void ExpectFields(const DateTime& r, int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, int32_t s)
{
    EXPECT_EQ(r.year, y);
    EXPECT_EQ(r.month, mo);
    EXPECT_EQ(r.day, d);
    EXPECT_EQ(r.hour, h);
    EXPECT_EQ(r.minute, mi);
    EXPECT_EQ(r.second, s);
}

}  // namespace

TEST(DateTime, KnownMoments)
{
    EXPECT_EQ(Date(2000, 1, 1).TimeVar, 0);
    EXPECT_EQ(Date(2000, 1, 2).TimeVar, 86400);
    // 2000 is a leap year: 31 January days plus 28 more come before 29 February, giving day 59.
    EXPECT_EQ(Date(2000, 2, 29).TimeVar, 59 * 86400);
    EXPECT_EQ(Date(2000, 3, 1).TimeVar, 60 * 86400);
    EXPECT_EQ(Date(2001, 1, 1).TimeVar, 366 * 86400);
    ExpectFields(FromVar(366 * 86400), 2001, 1, 1, 0, 0, 0);
    ExpectFields(FromVar(366 * 86400 - 1), 2000, 12, 31, 23, 59, 59);
    ExpectFields(FromVar(0), 2000, 1, 1, 0, 0, 0);
    EXPECT_EQ(Date(2024, 3, 1).TimeVar - Date(2024, 2, 29).TimeVar, 86400);
}

TEST(DateTime, FirstSecondOfEveryYearIsFirstOfJanuary)
{
    for (int32_t y = 2000; y <= 2067; y++)
        ExpectFields(FromVar(Date(y, 1, 1).TimeVar), y, 1, 1, 0, 0, 0);
}

TEST(DateTime, EveryDayRoundTrips)
{
    // lastDay counts whole days up to the end of the span. Each day is tried at 45296 s past
    // midnight, which is 12:34:56.
    const int32_t lastDay = Date(2068, 1, 19).TimeVar / 86400;
    for (int32_t day = 0; day < lastDay; day++) {
        const DateTime r = FromVar(day * 86400 + 45296);
        const DateTime back = Date(r.year, r.month, r.day, r.hour, r.minute, r.second);
        ASSERT_EQ(back.TimeVar, day * 86400 + 45296) << r.year << "-" << r.month << "-" << r.day;
    }
}

TEST(DateTime, AddSecondCrossesTheYear)
{
    DateTime r = Date(2023, 12, 31, 23, 59, 59);
    DateTimeAddSecond(1, &r);
    ExpectFields(r, 2024, 1, 1, 0, 0, 0);
}

TEST(DateTime, ClockOutsideTheSpanStaysInside)
{
    DateTime r = Date(2000, 1, 1);
    // Taking 5 seconds from the first moment of the span leaves the time at that moment.
    DateTimeAddSecond(-5, &r);
    ExpectFields(r, 2000, 1, 1, 0, 0, 0);
    // 2100 lies beyond the span, so its TimeVar is held at the int32 maximum, which reads back as
    // the span's last second.
    r = Date(2100, 1, 1);
    EXPECT_EQ(r.TimeVar, 2147483647);
    ExpectFields(FromVar(r.TimeVar), 2068, 1, 19, 3, 14, 7);
}

TEST(DateTime, CopyToItselfChangesNothing)
{
    DateTime r = Date(2026, 12, 16, 12, 0, 0);
    const DateTime before = r;
    // Source and destination are the same record here, and the call must leave it as it was.
    DateTimeCopy(&r, &r);
    EXPECT_EQ(r.TimeVar, before.TimeVar);
    DateTime other{};
    DateTimeCopy(&r, &other);
    ExpectFields(other, 2026, 12, 16, 12, 0, 0);
}

TEST(DateTime, NowIsAfter2026)
{
    DateTime r{};
    // This test reads the system clock, so it only checks that the year is plausible and that the
    // fields agree with TimeVar.
    DateTimeGetNow(&r);
    EXPECT_GE(r.year, 2026);
    EXPECT_EQ(Date(r.year, r.month, r.day, r.hour, r.minute, r.second).TimeVar, r.TimeVar);
}
