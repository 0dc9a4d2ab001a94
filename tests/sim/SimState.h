// What the simulated instrument holds: its settings, as the instrument's own memory keeps them,
// and its live state. Tests read and change it through SimInstrument.
#pragma once

#include <cstdint>

#include "common/Records.h"

namespace sim {

// Run state byte of a state reply while the output is off and no alarm stands.
constexpr int32_t SIM_STATE_STOPPED = 0x00;
// Program mode the instrument runs when its output is on: 0 normal, else SEL_MODE_STEP,
// SEL_MODE_LIST, SEL_MODE_RAMP or (YQ) SEL_MODE_CROSS as last written.
constexpr int32_t SIM_MODE_NORMAL = 0;

struct SimSettings {
    SystemSet system;
    // The normal groups of the ZJ settings family (XV, JX, ZJ, YQ) and of the QZ family.
    NormalZJSet normal[ZJ_NORMAL_GROUPS];
    NormalQZSet qzNormal[QZ_NORMAL_GROUPS];
    int32_t currentGroup;
    StepSet step;
    ListSet listHead;
    ListStep list[LIST_STEPS];
    RampSet rampHead;
    RampStep ramp[RAMP_STEPS];
    THDSet thd[THD_GROUPS];
    CrossListSet crossHead;
    CrossStep cross[CROSS_STEPS];
};

struct SimStatus {
    int32_t outputOn;
    // Non-zero while the instrument is in alarm; the state reply reports it.
    int32_t alarmCode;
    int32_t mode;
    int32_t runDetail;
    int32_t runCycle;
    int32_t stepNo[MEASURE_PHASES];
    int32_t stepElapsed[MEASURE_PHASES];
    int32_t stepTime[MEASURE_PHASES];
    // Reported as they stand, output on or off: [item][phase], raw units of the wire.
    int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES];
    // The YQ's DC output: on or off, and its measured value in 0.1 units.
    int32_t dcOutputOn;
    int32_t dcMeasure;
};

struct SimState {
    SimSettings settings;
    SimStatus status;
};

// Plausible start values: every normal group at 220.0 V, 50.00 Hz (QZ: 50.0 Hz), 120/240 degrees.
SimState SimDefaultState();

}  // namespace sim
