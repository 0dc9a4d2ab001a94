// The points of the List and Ramp preview graphs, the progress of a running program on them, and the
// five-step window around the step being edited. The two graphs share all of it; they differ only in
// how one step runs: a List step holds one level, a Ramp step moves straight from its start to its stop.
#pragma once

#include <cstdint>

#include "common/Records.h"

constexpr int32_t LIST_RAMP_GRAPH_POINTS = 1000;
constexpr int32_t LIST_RAMP_WINDOW_SLOTS = 5;

// Per step and phase: its duration (0.01 s, 0 outside the run range); per row and phase: the start time
// of the step on the phase's time axis, row LIST_STEPS being the phase's whole run; the longest run.
extern int64_t gListGraphStepTime[LIST_STEPS][MEASURE_PHASES];
extern int64_t gListGraphStepStart[LIST_STEPS + 1][MEASURE_PHASES];
extern int64_t gListGraphTotalMax;
extern double gListGraphU[LIST_RAMP_GRAPH_POINTS];
extern double gListGraphV[LIST_RAMP_GRAPH_POINTS];
extern double gListGraphW[LIST_RAMP_GRAPH_POINTS];
extern int64_t gListGraphLastProgress;

extern int64_t gRampGraphStepTime[RAMP_STEPS][MEASURE_PHASES];
extern int64_t gRampGraphStepStart[RAMP_STEPS + 1][MEASURE_PHASES];
extern int64_t gRampGraphTotalMax;
extern double gRampGraphU[LIST_RAMP_GRAPH_POINTS];
extern double gRampGraphV[LIST_RAMP_GRAPH_POINTS];
extern double gRampGraphW[LIST_RAMP_GRAPH_POINTS];
extern int64_t gRampGraphLastProgress;

// One phase of one step as the graphs draw it: levels in 0.1 V, duration in 0.01 s.
struct ListRampStepPhase {
    int32_t volStart;
    int32_t volStop;
    int32_t duration;
};

// One of the two graphs: its program and its tables.
struct ListRampGraph {
    const ListSet* header;
    ListRampStepPhase (*step)(int32_t n, int32_t phase);
    int64_t (*stepTime)[MEASURE_PHASES];
    int64_t (*stepStart)[MEASURE_PHASES];
    int64_t* totalMax;
    double* points[MEASURE_PHASES];
    int64_t* lastProgress;
};

extern const ListRampGraph kListGraph;
extern const ListRampGraph kRampGraph;

// A step's phase duration from hours, minutes and 0.01 s, summed in 32 bits.
int32_t ListRampStepDuration(int32_t timeH, int32_t timeM, int32_t timeS2P);

// Rebuilds the tables and the three point buffers from the graph's program.
void ListRampGraphRebuild(const ListRampGraph& graph);

// The overlay length in points that gPowerState reports for the running program (before the clamp).
int64_t ListRampGraphComputeProgress(const ListRampGraph& graph);

// One slot of the step window.
struct ListRampWindowSlot {
    int32_t number;  // c - 2 .. c + 2, shown also where no such step exists
    bool hasStep;
    double startVolts;
    double stopVolts;
    double seconds;
};

// The five slots around the step being edited, for one phase (0 U, 1 V, 2 W).
void ListRampGraphWindow(const ListRampGraph& graph, int32_t phase,
                         ListRampWindowSlot (&slots)[LIST_RAMP_WINDOW_SLOTS]);

// Clears the graph's tables, buffers and last progress (tests).
void ListRampGraphReset(const ListRampGraph& graph);
