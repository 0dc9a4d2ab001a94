// The measurement strip charts R1..R4 of the five measuring panels.
#pragma once

#include <cstdint>

void DataZJFromMeasureToGraph();
void DataQZFromMeasureToGraph();
void SetMeasureGraphSpeed(int32_t points);
