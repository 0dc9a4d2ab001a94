/*
 * Stateless calendar and span arithmetic for the record page. MeasureRecordSamplePlan fixes the
 * count and readSpan from which MeasureRecordSampleOffset derives each sample's second.
 */
#include "storage/MeasureRecordSpan.h"

int32_t MeasureRecordLastDay(int32_t year, int32_t month)
{
    if (month == 2) {
        const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
        return leap ? 29 : 28;
    }
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

int32_t MeasureRecordClampDay(int32_t year, int32_t month, int32_t day)
{
    const int32_t last = MeasureRecordLastDay(year, month);
    return day > last ? last : day;
}

int32_t MeasureRecordSpanSeconds(int32_t hours, int32_t minutes, int32_t seconds)
{
    return hours * 3600 + minutes * 60 + seconds;
}

MeasureRecordSamples MeasureRecordSamplePlan(int32_t span)
{
    // Example: span 10 gives count 11 and readSpan 11, so offset i is 11 x i / 11 = i, covering
    // seconds 0 to 10.
    if (span < MEASURE_RECORD_POINTS)
        return {.count = span + 1, .readSpan = span + 1, .xStep = 1.0};
    return {.count = MEASURE_RECORD_POINTS,
            .readSpan = span,
            .xStep = static_cast<double>(span) / MEASURE_RECORD_POINTS};
}

int32_t MeasureRecordSampleOffset(const MeasureRecordSamples& plan, int32_t i)
{
    // Widened to 64 bits because readSpan x i can exceed 32 bits. Span 86400 with i 999 gives
    // 86313600 / 1000 = 86313, rounded down.
    return static_cast<int32_t>(static_cast<int64_t>(plan.readSpan) * i / plan.count);
}
