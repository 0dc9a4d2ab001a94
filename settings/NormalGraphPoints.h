// The curves of the normal-settings preview, computed apart from the graph so that they can be
// checked on their own: one period window of 1/45 s in 180 points per phase.
#pragma once

#include <cstdint>

constexpr int32_t NORMAL_GRAPH_POINTS = 180;

extern double gNormalGraphU[NORMAL_GRAPH_POINTS];
extern double gNormalGraphV[NORMAL_GRAPH_POINTS];
extern double gNormalGraphW[NORMAL_GRAPH_POINTS];

// The y half-range in volts for the current ZJ group; gU, gV, gW are the THD groups of the phases.
double FindMaxPeakScaleByNormalCurrentSet(int32_t gU, int32_t gV, int32_t gW);
