// The values the measurement readouts and strip charts show, computed apart from the panels so that
// what is plotted can be checked on its own.
#pragma once

#include <cstdint>

#include "common/Codes.h"

constexpr int32_t MEASURE_GROUPS = 4;

// The U, V, W values of a quantity on the ZJ-family panels: the measurement divided by its
// divisor; V and W are 0 while the normal group in force runs a single phase.
void MeasureZJGroupPoint(int32_t item, double point[MEASURE_PHASES]);

// The values of QZ readout group r (0..3: voltage, current, frequency, power) for U, V, W: a phase
// that is not output shows 0 (on the QZY, V and W).
void MeasureQZPanelPoint(int32_t r, double point[MEASURE_PHASES]);
// The point of QZ strip chart r (0..3: voltage, current, frequency, power), as the QZ readouts
// show it: a phase that is not output gives 0; on the QZY the V and W traces repeat phase U.
void MeasureQZChartPoint(int32_t r, double point[MEASURE_PHASES]);
