/*
 * Builds a measurement record from the shared globals and hands it to the logging worker when the
 * wall-clock second differs from the one last posted. gDateTimeLast is updated only after a post,
 * so a tick that posts nothing leaves it as it was.
 */
#include "storage/MeasureRecordTick.h"

#include <cstring>

#include "common/Codes.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "storage/DateTime.h"
#include "storage/MeasureRecordLog.h"

namespace {

// Single-phase-only models always log single phase. Otherwise the record takes the out mode of the
// current normal group of the model's family, and OUT_MODE_COMMON when the group index lies
// outside that family's range.
int32_t OutModeInForce()
{
    const int32_t group = gCurrentNormalGroup;
    const ModelRow& row = ModelRowInUse();
    if (row.singlePhaseOnly)
        return OUT_MODE_SINGLE_PHASE;
    if (row.family == ModelFamily::QZ)
        return group >= 0 && group < QZ_NORMAL_GROUPS ? gNormalQZSet[group].OutMode : OUT_MODE_COMMON;
    return group >= 0 && group < ZJ_NORMAL_GROUPS ? gNormalZJSet[group].OutMode : OUT_MODE_COMMON;
}

}  // namespace

void SaveMeasureRecordOncePerSecond()
{
    if (gPowerInfo.connected != 1 || gPowerInfo.outputOn != 1 || gMeasureSinceOutputOn != 1)
        return;
    DateTimeGetNow(&gDateTimeNow);
    // Only the seconds field is compared. With a 500 ms tick, this lets at most one record through
    // per second.
    if (gDateTimeNow.second == gDateTimeLast.second)
        return;
    MeasureLogRecord record{.modelStr = {},
                            .modelCode = gPowerInfo.LastPowerModel,
                            .outMode = OutModeInForce(),
                            .time = gDateTimeNow,
                            .measure = {}};
    std::memcpy(record.modelStr, gPowerInfo.PowerModelStr, sizeof record.modelStr);
    // The last byte is forced to zero, so the model text ends inside the record whatever the
    // source held.
    record.modelStr[sizeof record.modelStr - 1] = '\0';
    std::memcpy(record.measure, gArrMeasureOutput, sizeof record.measure);
    MeasureLogPost(record);
    DateTimeCopy(&gDateTimeNow, &gDateTimeLast);
}
