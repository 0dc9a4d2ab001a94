// The curves of the normal-settings preview, computed apart from the graph so that they can be
// checked on their own: a window of 1/45 s in 180 points per phase.
#pragma once

#include <cstdint>

#include "common/Records.h"

constexpr int32_t NORMAL_GRAPH_POINTS = 180;
constexpr double NORMAL_GRAPH_RATE = 45.0;
// The y half-range of a sine at any settable voltage, and the step of a larger one.
constexpr double NORMAL_GRAPH_Y_RANGE = 450.0;
constexpr double NORMAL_GRAPH_Y_STEP = 150.0;

// Instantaneous voltages in V; a phase that a drawing does not compute keeps its old points.
extern double gNormalGraphU[NORMAL_GRAPH_POINTS];
extern double gNormalGraphV[NORMAL_GRAPH_POINTS];
extern double gNormalGraphW[NORMAL_GRAPH_POINTS];

// What one drawing shows: the phases (0 U, 1 V, 2 W) in the order plotted, and the y axis.
struct NormalGraphPlan {
    int32_t draw;  // 0: the graph keeps what it shows
    int32_t count;
    int32_t phases[MEASURE_PHASES];
    int32_t setYRange;  // 0: the y axis keeps its range
    double yHalfRange;
};

// The buffer of a phase (0 U, 1 V, 2 W).
double* NormalGraphBuffer(int32_t phase);

// Computes the curves of the current group of the model in use's family into the buffers and says
// how to draw them; nothing is drawn for a group index outside the family's groups.
NormalGraphPlan NormalGraphComputeCurrent();

// The y half-range in volts for the current ZJ group; gU, gV, gW are the THD groups of the phases.
double FindMaxPeakScaleByNormalCurrentSet(int32_t gU, int32_t gV, int32_t gW);
