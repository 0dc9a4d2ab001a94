/*
 * Resets the settings records to fixed defaults: the normal groups, the Step, List, Ramp and Cross
 * programs, and the THD groups. Each *One function returns 0 for an index out of range and 1 after
 * resetting. Each *All function calls its *One function for every index, also resets a program
 * header or some of gSystemSet, and returns 1. Values are scaled integers: the Step page shows
 * VolStartU 2200 as 220.0 and FreqStartU 5000 as 50.00.
 */
#include "settings/Defaults.h"

#include <cstring>

#include "common/Records.h"
#include "numeric/NumericHelpers.h"

namespace {

// Its volAdj fields are never applied, because DataQZInitOne keeps each group's own values.
const NormalQZSet kNormalQZDefault = {.Freq = 500,
                                      .Vol = 2200,
                                      .VolLine = 3810,
                                      .VolLevel = 1,
                                      .OutMode = OUT_MODE_COMMON,
                                      .UpUPer = 5,
                                      .DownUPer = 5,
                                      .volAdjRef = 0,
                                      .volAdjHigh = 0,
                                      .volAdjLow = 0};

const NormalZJSet kNormalZJDefault = {.OutMode = OUT_MODE_COMMON,
                                      .OutChannel = OUT_CHANNEL_ALL,
                                      .VolU = 2200,
                                      .VolV = 2200,
                                      .VolW = 2200,
                                      .VolLine = 3810,
                                      .VolLevel = 2,
                                      .FreqU = 5000,
                                      .FreqV = 5000,
                                      .FreqW = 5000,
                                      .RiseTime = 0,
                                      .AngleUV = ANGLE_STANDARD_UV,
                                      .AngleVW = 1200,
                                      .AngleUW = ANGLE_STANDARD_UW,
                                      .WaveU = WAVE_SINE,
                                      .WaveV = WAVE_SINE,
                                      .WaveW = WAVE_SINE};

// The Step record has no index and is reset as a whole by DataZJInitStepAll.
const StepSet kStepDefault = {.OutMode = OUT_MODE_COMMON,
                              .WaveU = WAVE_SINE,
                              .WaveV = WAVE_SINE,
                              .WaveW = WAVE_SINE,
                              .AngleUV = ANGLE_STANDARD_UV,
                              .AngleVW = 1200,
                              .AngleUW = ANGLE_STANDARD_UW,
                              .VolStartU = 2200,
                              .VolStartV = 2200,
                              .VolStartW = 2200,
                              .VolLineStart = 3811,
                              .VolStepU = 0,
                              .VolStepV = 0,
                              .VolStepW = 0,
                              .VolLineStep = 0,
                              .FreqStartU = 5000,
                              .FreqStartV = 5000,
                              .FreqStartW = 5000,
                              .FreqStepU = 0,
                              .FreqStepV = 0,
                              .FreqStepW = 0,
                              .StepCntU = 0,
                              .StepCntV = 0,
                              .StepCntW = 0,
                              .StepTimeHU = 0,
                              .StepTimeHV = 0,
                              .StepTimeHW = 0,
                              .StepTimeMU = 0,
                              .StepTimeMV = 0,
                              .StepTimeMW = 0,
                              .StepTimeS2PU = 1500,
                              .StepTimeS2PV = 1500,
                              .StepTimeS2PW = 1500};

const ListPhase kListPhaseDefault = {.reserved = 0,
                                     .Vol = 2200,
                                     .VolLine = 3810,
                                     .Freq = 5000,
                                     .TimeH = 0,
                                     .TimeM = 0,
                                     .TimeS2P = 1500,
                                     .Wave = WAVE_SINE};
// Every phase of every Ramp step gets this.
const RampPhase kRampPhaseDefault = {.reserved = 0,
                                     .VolStart = 2200,
                                     .VolStop = 2200,
                                     .VolLineStart = 3810,
                                     .VolLineStop = 3810,
                                     .FreqStart = 5000,
                                     .FreqStop = 5000,
                                     .TimeH = 0,
                                     .TimeM = 0,
                                     .TimeS2P = 1500,
                                     .Wave = WAVE_SINE};
// Every Cross step gets this, whatever its index.
const CrossStep kCrossStepDefault = {.reserved = 0,
                                     .OutChannel = OUT_CHANNEL_ALL,
                                     .WaveU = WAVE_SINE,
                                     .WaveV = WAVE_SINE,
                                     .WaveW = WAVE_SINE,
                                     .RatingVol = 2200,
                                     .RatingFreq = 5000,
                                     .RatingTime = 1000,
                                     .CrossAngle = 0,
                                     .DropVol = 220,
                                     .KeepTime = 600,
                                     .RiseTime = 1000,
                                     .ResumeVol = 1980,
                                     .EndTime = 1000};

// List and Ramp headers share their defaults.
void InitProgramHead(ListSet& head)
{
    head.StartNo = 0;
    // The run covers every step, from 0 to LIST_STEPS - 1.
    head.StopNo = LIST_STEPS - 1;
    head.CircleDegree = 1;
    head.OutMode = OUT_MODE_COMMON;
    head.AngleUV = ANGLE_STANDARD_UV;
    head.AngleUW = ANGLE_STANDARD_UW;
    // VW is derived from the standard UV and UW, so the three angles stay consistent.
    head.AngleVW = AngleABAC2AngleBC(head.AngleUV, head.AngleUW);
    head.curNo = 0;
}

bool IsIndex(int32_t i, int32_t count)
{
    return i >= 0 && i < count;
}

}  // namespace

int32_t DataQZInitOne(int32_t g)
{
    if (!IsIndex(g, QZ_NORMAL_GROUPS))
        return 0;
    NormalQZSet& set = gNormalQZSet[g];
    // The run-time points of the U-up and U-down buttons are not settings.
    const NormalQZSet kept = set;
    set = kNormalQZDefault;
    set.volAdjRef = kept.volAdjRef;
    set.volAdjHigh = kept.volAdjHigh;
    set.volAdjLow = kept.volAdjLow;
    return 1;
}

// Only this reset also sets StartRise to 0.
int32_t DataQZInitAll()
{
    for (int32_t g = 0; g < QZ_NORMAL_GROUPS; g++)
        DataQZInitOne(g);
    gSystemSet.UDisMode = U_DIS_MODE_PHASE;
    gSystemSet.UCompensation = 0;
    gSystemSet.StartRise = 0;
    gSystemSet.IfKeySound = 1;
    return 1;
}

int32_t DataZJInitNormalOne(int32_t g)
{
    if (!IsIndex(g, ZJ_NORMAL_GROUPS))
        return 0;
    gNormalZJSet[g] = kNormalZJDefault;
    return 1;
}

// Resets UCompensation, UDisMode and IfKeySound as DataQZInitAll does, plus OCP_Define, but not
// StartRise.
int32_t DataZJInitNormalAll()
{
    for (int32_t g = 0; g < ZJ_NORMAL_GROUPS; g++)
        DataZJInitNormalOne(g);
    gSystemSet.UCompensation = 0;
    gSystemSet.UDisMode = U_DIS_MODE_PHASE;
    gSystemSet.IfKeySound = 1;
    gSystemSet.OCP_Define = 0;
    return 1;
}

int32_t DataZJInitStepAll()
{
    gStepSet = kStepDefault;
    return 1;
}

// Resets all phases of step n.
int32_t DataZJInitListOne(int32_t n)
{
    if (!IsIndex(n, LIST_STEPS))
        return 0;
    for (ListPhase& phase : gListListSet[n].phase)
        phase = kListPhaseDefault;
    return 1;
}

int32_t DataZJInitListAll()
{
    InitProgramHead(gListSet);
    for (int32_t n = 0; n < LIST_STEPS; n++)
        DataZJInitListOne(n);
    return 1;
}

int32_t DataZJInitRampOne(int32_t n)
{
    if (!IsIndex(n, RAMP_STEPS))
        return 0;
    for (RampPhase& phase : gRampRampSet[n].phase)
        phase = kRampPhaseDefault;
    return 1;
}

// gRampSet is passed as a ListSet, so the Ramp header gets the same defaults as the List header,
// including StopNo of LIST_STEPS - 1.
int32_t DataZJInitRampAll()
{
    InitProgramHead(gRampSet);
    for (int32_t n = 0; n < RAMP_STEPS; n++)
        DataZJInitRampOne(n);
    return 1;
}

int32_t DataZJInitCrossOne(int32_t n)
{
    if (!IsIndex(n, CROSS_STEPS))
        return 0;
    gCrossSet[n] = kCrossStepDefault;
    return 1;
}

int32_t DataZJInitCrossAll()
{
    // Fields not named in the list are value-initialised.
    gCrossListSet = {.StartNo = 0, .StopNo = CROSS_STEPS - 1, .CircleDegree = 1, .curNo = 0};
    for (int32_t n = 0; n < CROSS_STEPS; n++)
        DataZJInitCrossOne(n);
    return 1;
}

int32_t DataZJInitTHDOne(int32_t g)
{
    if (!IsIndex(g, THD_GROUPS))
        return 0;
    // Zeroing the group clears waveValid, so DrawTHDPanelGraph recomputes its wave from the zeroed
    // harmonics.
    std::memset(&gTHDSet[g], 0, sizeof gTHDSet[g]);
    return 1;
}

int32_t DataZJInitTHDAll()
{
    for (int32_t g = 0; g < THD_GROUPS; g++)
        DataZJInitTHDOne(g);
    return 1;
}
