#include "settings/Defaults.h"

#include <cstring>

#include "common/Records.h"
#include "programs/NumericHelpers.h"

namespace {

const NormalQZSet kNormalQZDefault = {500, 2200, 3810, 1, OUT_MODE_COMMON, 5, 5, 0, 0, 0};

const NormalZJSet kNormalZJDefault = {OUT_MODE_COMMON,
                                      OUT_CHANNEL_ALL,
                                      2200,
                                      2200,
                                      2200,
                                      3810,
                                      2,
                                      5000,
                                      5000,
                                      5000,
                                      0,
                                      ANGLE_STANDARD_UV,
                                      1200,
                                      ANGLE_STANDARD_UW,
                                      WAVE_SINE,
                                      WAVE_SINE,
                                      WAVE_SINE};

const StepSet kStepDefault = {OUT_MODE_COMMON,
                              WAVE_SINE,
                              WAVE_SINE,
                              WAVE_SINE,
                              ANGLE_STANDARD_UV,
                              1200,
                              ANGLE_STANDARD_UW,
                              2200,
                              2200,
                              2200,
                              3811,
                              0,
                              0,
                              0,
                              0,
                              5000,
                              5000,
                              5000,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              1500,
                              1500,
                              1500};

const ListPhase kListPhaseDefault = {0, 2200, 3810, 5000, 0, 0, 1500, WAVE_SINE};
const RampPhase kRampPhaseDefault = {0, 2200, 2200, 3810, 3810, 5000, 5000, 0, 0, 1500, WAVE_SINE};
const CrossStep kCrossStepDefault = {
    0, OUT_CHANNEL_ALL, WAVE_SINE, WAVE_SINE, WAVE_SINE, 2200, 5000, 1000, 0, 220, 600, 1000, 1980, 1000};

// List and Ramp headers share their defaults.
void InitProgramHead(ListSet& head)
{
    head.StartNo = 0;
    head.StopNo = LIST_STEPS - 1;
    head.CircleDegree = 1;
    head.OutMode = OUT_MODE_COMMON;
    head.AngleUV = ANGLE_STANDARD_UV;
    head.AngleUW = ANGLE_STANDARD_UW;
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
    gCrossListSet = {0, CROSS_STEPS - 1, 1, 0};
    for (int32_t n = 0; n < CROSS_STEPS; n++)
        DataZJInitCrossOne(n);
    return 1;
}

int32_t DataZJInitTHDOne(int32_t g)
{
    if (!IsIndex(g, THD_GROUPS))
        return 0;
    std::memset(&gTHDSet[g], 0, sizeof gTHDSet[g]);
    return 1;
}

int32_t DataZJInitTHDAll()
{
    for (int32_t g = 0; g < THD_GROUPS; g++)
        DataZJInitTHDOne(g);
    return 1;
}
