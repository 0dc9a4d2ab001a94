// The rules the Step page applies when it takes the operator's values into gStepSet: the scaling of
// each input, the grain of the step time, the harmonic-waveform band of models 20 and 21 and the
// fields that the output mode ties to phase U.
#pragma once

#include <cstdint>

#include "common/Records.h"

constexpr int32_t MIN_TIME_S2P = 2;

// Panel value to record unit, rounding half away from zero (unit 10 for 0.1 V, 100 for 0.01 Hz).
int32_t StepScaleUnsigned(double x, double unit);
int32_t StepScaleSigned(double x, double unit);

// The tab pages of the Step page, in panel units.
struct StepTabValues {
    int32_t outMode;
    int32_t wave[MEASURE_PHASES];
    double angleUV, angleUW;
};

// The inputs of the Step page, in panel units (volts, hertz, seconds), phases U, V, W.
struct StepPanelValues {
    double volStart[MEASURE_PHASES], volStep[MEASURE_PHASES];
    double volLineStart, volLineStep;
    double freqStart[MEASURE_PHASES], freqStep[MEASURE_PHASES];
    int32_t stepCnt[MEASURE_PHASES], timeH[MEASURE_PHASES], timeM[MEASURE_PHASES];
    double timeS[MEASURE_PHASES];
};

// Highest frequency phase p reaches (0.01 Hz): its last step's when the steps rise, else its start.
int64_t StepPhaseHighestFreq(const StepSet& set, int32_t p);
// 1 when phase p may run a harmonic waveform: its highest frequency lies within 45.00..65.00 Hz. A
// falling sweep is judged at its start only.
int32_t StepPhaseInWaveBand(const StepSet& set, int32_t p);

// Models 20 and 21 only: drops harmonic waveforms outside the band (per phase in separate mode, all
// three by phase U otherwise).
void StepApplyWaveRule(StepSet& set, int32_t model);
// Phases V and W take what the output mode ties to phase U.
void StepCopyByOutMode(StepSet& set);

// Takes the tab pages into the record; returns 1 when the change of output mode enters or leaves the
// single-phase mode (the line display has to be reconsidered).
int32_t StepFromTabValues(StepSet& set, const StepTabValues& in, int32_t model);
// Takes the panel inputs into the record.
void StepFromPanelValues(StepSet& set, const StepPanelValues& in, int32_t uDisMode, int32_t model);
