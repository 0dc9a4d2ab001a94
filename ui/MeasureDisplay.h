// How the live measurements are laid out on the five measuring panels: the graph and text views of
// the main panel, the quantity and decimals of each readout group, and the clearing of its charts.
#pragma once

#include <cstdint>

#include "common/Codes.h"

// Decimals shown for each measured quantity (MEASURE_ITEM_*).
extern const int32_t gArrMeasurePrecision[MEASURE_ITEM_COUNT];

void SetNormalMeasureDisplayGraph();
void SetNormalMeasureDisplayText();
// The QZ models' graph view: fixed captions instead of the rings, phases V and W only on the QZK.
void SetNormalMeasureDisplayGraphQZ();

// Group Rk on all five panels shows the quantity item with its decimals. Neither the group's
// quantity in PowerInfo nor its chart is touched.
void SetMeasureR1TextTypeAndSolution(int32_t item);
void SetMeasureR2TextTypeAndSolution(int32_t item);
void SetMeasureR3TextTypeAndSolution(int32_t item);
void SetMeasureR4TextTypeAndSolution(int32_t item);
// group 0..3 for R1..R4.
void SetMeasureGroupTextTypeAndSolution(int32_t group, int32_t item);

// Empties chart Rk on all five panels.
void ClearMeasureGraphR1();
void ClearMeasureGraphR2();
void ClearMeasureGraphR3();
void ClearMeasureGraphR4();
void ClearMeasureGraphGroup(int32_t group);
void ClearMeasureGraphAll();

// The strip chart of group 0..3 on measuring panel 0..4 (the order of MeasuringPanel).
int MeasureStripChart(int32_t panelIndex, int32_t group);

// The quantity field of PowerInfo that group 0..3 shows.
int32_t* MeasureItemFieldOfGroup(int32_t group);
