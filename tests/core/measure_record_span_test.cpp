// The record page's arithmetic: the day clamp, the span, and where the graph samples fall.
#include <gtest/gtest.h>

#include "storage/MeasureRecordSpan.h"

namespace {

TEST(MeasureRecordSpan, DayIsClampedToTheMonth)
{
    const struct {
        int32_t year, month, day, expected;
    } cases[] = {
        {2024, 4, 31, 30}, {2100, 2, 29, 28}, {2000, 2, 29, 29}, {2024, 2, 29, 29},  {2023, 2, 29, 28},
        {2023, 2, 31, 28}, {2024, 6, 31, 30}, {2024, 9, 31, 30}, {2024, 11, 31, 30}, {2024, 12, 31, 31},
        {2024, 1, 31, 31}, {2024, 4, 30, 30}, {2024, 2, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureRecordClampDay(c.year, c.month, c.day), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(MeasureRecordSpan, SpanCountsHoursMinutesAndSeconds)
{
    EXPECT_EQ(MeasureRecordSpanSeconds(0, 0, 0), 0);
    EXPECT_EQ(MeasureRecordSpanSeconds(1, 2, 3), 3723);
    EXPECT_EQ(MeasureRecordSpanSeconds(99, 59, 59), 359999);
}

TEST(MeasureRecordSpan, SampleCountAndStepFollowTheSpan)
{
    const struct {
        int32_t span, count;
        double xStep;
    } cases[] = {
        {1, 2, 1.0},       {10, 11, 1.0},     {999, 1000, 1.0},
        {1000, 1000, 1.0}, {3600, 1000, 3.6}, {86400, 1000, 86.4},
    };
    for (const auto& c : cases) {
        const MeasureRecordSamples plan = MeasureRecordSamplePlan(c.span);
        EXPECT_EQ(plan.count, c.count) << c.span;
        EXPECT_DOUBLE_EQ(plan.xStep, c.xStep) << c.span;
        EXPECT_LE(plan.count, MEASURE_RECORD_POINTS) << c.span;
    }
}

// Each sample is read on the second it is plotted at, or for long spans on the last whole second
// before it; the first sample is the start and the last lies within the span.
TEST(MeasureRecordSpan, SamplesAreReadWhereTheyArePlotted)
{
    for (int32_t span : {1, 2, 10, 59, 998, 999, 1000, 1001, 3600, 86399, 86400, 359999}) {
        const MeasureRecordSamples plan = MeasureRecordSamplePlan(span);
        EXPECT_EQ(MeasureRecordSampleOffset(plan, 0), 0) << span;
        for (int32_t i = 0; i < plan.count; ++i) {
            const double plotted = i * plan.xStep;
            const int32_t read = MeasureRecordSampleOffset(plan, i);
            if (span < MEASURE_RECORD_POINTS) {
                ASSERT_EQ(read, i) << "span " << span << " sample " << i;
            }
            ASSERT_LE(read, plotted + 1e-6) << "span " << span << " sample " << i;
            ASSERT_GT(read, plotted - 1.0) << "span " << span << " sample " << i;
            ASSERT_LE(read, span) << "span " << span << " sample " << i;
        }
    }
    // A short span reaches its end: 10 s show the eleven seconds from the start to the end.
    const MeasureRecordSamples ten = MeasureRecordSamplePlan(10);
    EXPECT_EQ(MeasureRecordSampleOffset(ten, ten.count - 1), 10);
}

}  // namespace
