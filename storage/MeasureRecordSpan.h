// The arithmetic of the measurement-record page, apart from its controls: the last day of a month,
// a span of hours, minutes and seconds, and the instants at which the graph samples the records.
#pragma once

#include <cstdint>

// The graph shows at most this many samples of each phase.
constexpr int32_t MEASURE_RECORD_POINTS = 1000;

// 28 or 29 for February (Gregorian rule), 30 for April, June, September and November, else 31.
int32_t MeasureRecordLastDay(int32_t year, int32_t month);
// day, or the month's last day when day lies beyond it.
int32_t MeasureRecordClampDay(int32_t year, int32_t month, int32_t day);
// hours x 3600 + minutes x 60 + seconds; 0 when all three are 0 (the caller turns that into 1 s).
int32_t MeasureRecordSpanSeconds(int32_t hours, int32_t minutes, int32_t seconds);

// How a display span is sampled: count samples read over readSpan seconds (sample i at the whole
// second readSpan x i / count after the start) and plotted xStep seconds apart from the start.
struct MeasureRecordSamples {
    int32_t count;
    int32_t readSpan;
    double xStep;
};
// Spans below 1000 s: every second from the start to the end, both included, plotted on the second
// it was read. Longer spans: 1000 samples, each read at the last whole second at or before the
// point it is plotted at (records exist only on whole seconds).
MeasureRecordSamples MeasureRecordSamplePlan(int32_t span);
// Seconds after the start at which sample i is read.
int32_t MeasureRecordSampleOffset(const MeasureRecordSamples& plan, int32_t i);
