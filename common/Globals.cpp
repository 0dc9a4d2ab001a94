/*
 * Defines every shared record declared in common/Records.h and can put them back to zero. Static
 * storage already makes them zero at start, and ResetGlobalRecords restores that same state later
 * in the run. The const table gArrMearsureSolutionDiv is not touched by the reset.
 */
#include "common/Records.h"

#include <cstddef>

PowerInfo gPowerInfo;
PowerState gPowerState;
NormalQZSet gNormalQZSet[QZ_NORMAL_GROUPS];
NormalZJSet gNormalZJSet[ZJ_NORMAL_GROUPS];
SystemSet gSystemSet;
StepSet gStepSet;
ListSet gListSet;
ListStep gListListSet[LIST_STEPS];
RampSet gRampSet;
RampStep gRampRampSet[RAMP_STEPS];
CrossListSet gCrossListSet;
CrossStep gCrossSet[CROSS_STEPS];
THDSet gTHDSet[THD_GROUPS];
THDReport gTHDReported[THD_GROUPS];
CommInfo gCommInfo;
CommNewCmdQueue gCommNewCmd;
int32_t gArrMeasureOutput[MEASURE_ITEM_COUNT][MEASURE_PHASES];
int32_t gMeasureSinceOutputOn;
// One value for each measured quantity, in the order of the MEASURE_ITEM codes, which matches the
// first index of gArrMeasureOutput: for example, index MEASURE_ITEM_FREQ (2) holds 100.
const int32_t gArrMearsureSolutionDiv[MEASURE_ITEM_COUNT] = {10, 10, 100, 1000, 1000, 1000, 1000, 10, 1, 10};
DateTime gDateTimeNow;
DateTime gDateTimeLast;
DatabaseInfo gDatabaseInfo;

int32_t gCurrentNormalGroup;
int32_t gChooseQZGroup;
int32_t gChooseZJGroup;
int32_t gTHDCurrentGroup;
int32_t gCurrentPage;
int32_t gStepSetDisMode;
int32_t gListSetDisMode;
int32_t gRampSetDisMode;
int32_t gCrossSetDisMode;
int32_t gRefreshProWaveDelay;
int32_t gFirstConnect;
int64_t gTimerTick;

namespace {

// Value-initialising each element zeroes every field, nested arrays included (such as THDSet's 360
// wave points), for an array of any length N.
template <typename T, std::size_t N>
void ResetArray(T (&records)[N])
{
    for (T& record : records) {
        record = T{};
    }
}

}  // namespace

void ResetGlobalRecords()
{
    gPowerInfo = {};
    gPowerState = {};
    ResetArray(gNormalQZSet);
    ResetArray(gNormalZJSet);
    gSystemSet = {};
    gStepSet = {};
    gListSet = {};
    ResetArray(gListListSet);
    gRampSet = {};
    ResetArray(gRampRampSet);
    gCrossListSet = {};
    ResetArray(gCrossSet);
    ResetArray(gTHDSet);
    ResetArray(gTHDReported);
    gCommInfo = {};
    gCommNewCmd = {};
    // gArrMeasureOutput has two dimensions and ResetArray takes one, so each of its 10 rows of 3
    // phases is reset in turn.
    for (auto& row : gArrMeasureOutput) {
        ResetArray(row);
    }
    gMeasureSinceOutputOn = 0;
    gDateTimeNow = {};
    gDateTimeLast = {};
    gDatabaseInfo = {};
    gCurrentNormalGroup = 0;
    gChooseQZGroup = 0;
    gChooseZJGroup = 0;
    gTHDCurrentGroup = 0;
    gCurrentPage = 0;
    gStepSetDisMode = 0;
    gListSetDisMode = 0;
    gRampSetDisMode = 0;
    gCrossSetDisMode = 0;
    gRefreshProWaveDelay = 0;
    gFirstConnect = 0;
    gTimerTick = 0;
}
