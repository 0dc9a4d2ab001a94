// The measurement strip charts R1..R4 of the five measuring panels.
#pragma once

#include <cstdint>

void DataZJFromMeasureToGraph();
void DataQZFromMeasureToGraph();
// One point of zero on the charts that the tick feeds: where a switched-off output stands.
void DataOutputOffToMeasureGraph();
void SetMeasureGraphSpeed(int32_t points);
