// The rules the List and Ramp pages apply when they take the operator's values into the program
// records and show them again: the header's start/stop order, the angles by output mode, the step's
// voltages (phase or line), the fields the output mode ties to phase U, the time grain, the
// harmonic-waveform band of models 20 and 21, and the display modes of the program graph.
//
// A List step holds one level per phase, a Ramp step a start and a stop level; both are handled as
// one step of one or two level pairs, so the two pages cannot drift apart.
#pragma once

#include <cstdint>

#include "common/Records.h"

constexpr int32_t LIST_LEVEL_PAIRS = 1;
constexpr int32_t RAMP_LEVEL_PAIRS = 2;
constexpr int32_t PROGRAM_LEVEL_PAIRS_MAX = 2;

// One phase of a step in record units; a List uses the first of each pair, a Ramp start and stop.
struct ProgramPhaseValues {
    int32_t vol[PROGRAM_LEVEL_PAIRS_MAX];
    int32_t volLine[PROGRAM_LEVEL_PAIRS_MAX];
    int32_t freq[PROGRAM_LEVEL_PAIRS_MAX];
    int32_t timeH, timeM, timeS2P, wave;
};

struct ProgramStepValues {
    ProgramPhaseValues phase[MEASURE_PHASES];
};

// The step controls in panel units (volts, hertz, seconds); phase U's line voltages apart.
struct ProgramStepInputs {
    double vol[MEASURE_PHASES][PROGRAM_LEVEL_PAIRS_MAX];
    double volLine[PROGRAM_LEVEL_PAIRS_MAX];
    double freq[MEASURE_PHASES][PROGRAM_LEVEL_PAIRS_MAX];
    int32_t timeH[MEASURE_PHASES], timeM[MEASURE_PHASES];
    double timeS[MEASURE_PHASES];
    int32_t wave[MEASURE_PHASES];
};

// The header page in panel units.
struct ProgramHeadInputs {
    int32_t outMode;
    int32_t startNo, stopNo, circleDegree;
    double angleUV, angleUW;
};

ProgramStepValues ListStepValues(const ListStep& step);
void ListStepFromValues(ListStep& step, const ProgramStepValues& values);
ProgramStepValues RampStepValues(const RampStep& step);
void RampStepFromValues(RampStep& step, const ProgramStepValues& values);

// The step number as an index: an out-of-range curNo (a file or a test may bring one) shows step 0 or 99.
int32_t ProgramStepNo(int32_t curNo);

// Takes the header page into the record; returns 1 when the output mode enters or leaves the
// single-phase mode (the operator must change the output wiring).
int32_t ListRampHeadFromInputs(ListSet& head, const ProgramHeadInputs& in);
// A stop before the start is moved to the start; returns 1 when it was.
int32_t ListRampOrderStartStop(ListSet& head);

// 1 when every level the phase runs at lies within 45.00..65.00 Hz.
int32_t ProgramPhaseInWaveBand(const ProgramPhaseValues& phase, int32_t pairs);
// Takes the step controls into the step (pairs 1 for a List, 2 for a Ramp).
void ProgramStepFromInputs(ProgramStepValues& step, int32_t pairs, const ProgramStepInputs& in,
                           int32_t outMode, int32_t uDisMode, int32_t model);
void ListStepFromInputs(ListStep& step, const ProgramStepInputs& in, int32_t outMode, int32_t uDisMode,
                        int32_t model);
void RampStepFromInputs(RampStep& step, const ProgramStepInputs& in, int32_t outMode, int32_t uDisMode,
                        int32_t model);

// 1 for the step-window modes 5..7.
int32_t ListRampIsWindowMode(int32_t disMode);
// A single-phase program has phase U only: a window mode becomes U's window, any other mode U's view.
int32_t ListRampSinglePhaseDisMode(int32_t disMode);
// 1 when the display menu's item of itemMode is dimmed.
int32_t ListRampDisplayItemDimmed(int32_t itemMode, int32_t singlePhase, int32_t running);
// 1 when a change of output mode must send the whole program (the steps' phases become the phases' own).
int32_t ListRampModeChangeWritesAll(int32_t oldMode, int32_t newMode);
