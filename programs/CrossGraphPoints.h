// The points of the Cross preview graph: the voltage of each item of the run range against time,
// the borders between the items, and the progress of a running Cross program on it.
#pragma once

#include <cstdint>

#include "common/Records.h"

constexpr int32_t CROSS_GRAPH_POINTS = 800;

// The preview in volts, one value per point, for phases U, V, W.
extern double gCrossGraphU[CROSS_GRAPH_POINTS];
extern double gCrossGraphV[CROSS_GRAPH_POINTS];
extern double gCrossGraphW[CROSS_GRAPH_POINTS];
extern int64_t gCrossGraphLastProgress;
// Entry i: where item i starts on the run's time axis (ms); entry CROSS_STEPS: the run's total time.
// Items outside the run range last 0 ms.
extern int64_t gCrossGraphItemStart[CROSS_STEPS + 1];

// Rebuilds the item table and the three buffers from gCrossListSet and gCrossSet.
void CrossGraphRebuild();

// The overlay length, before the clamp, that gPowerState reports for the running Cross program.
int64_t CrossGraphComputeProgress();

// The abscissas of the dividers at the start of each item of the run range but the first; returns
// their count (none when the run has no duration).
int32_t CrossGraphDividers(double x[CROSS_STEPS]);

// Clears the buffers, the table and the last progress (tests).
void CrossGraphReset();
