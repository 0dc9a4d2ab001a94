// The points of the Step preview graph and the progress of a running Step program on it.
#pragma once

#include <cstdint>

#include "common/Records.h"

constexpr int32_t STEP_GRAPH_POINTS = 400;

// The preview in volts, one value per point, for phases U, V, W.
extern double gStepGraphU[STEP_GRAPH_POINTS];
extern double gStepGraphV[STEP_GRAPH_POINTS];
extern double gStepGraphW[STEP_GRAPH_POINTS];
extern int64_t gStepGraphLastProgress;
// Separate mode: one step's duration and the whole program's per phase, and the time axis (0.01 s).
extern int64_t gStepGraphStepTime[MEASURE_PHASES];
extern int64_t gStepGraphTotal[MEASURE_PHASES];
extern int64_t gStepGraphTotalMax;

// Rebuilds the three buffers from gStepSet.
void StepGraphRebuild();

struct StepGraphProgress {
    int64_t points;  // before the clamp
    bool overlay;    // false when there is no time axis to lay a progress on
};
// The overlay length that gPowerState reports for the running program of gStepSet.
StepGraphProgress StepGraphComputeProgress();

// Clears the buffers and statics (tests).
void StepGraphReset();
