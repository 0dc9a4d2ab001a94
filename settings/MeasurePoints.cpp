/*
 * Turns raw measurement counts into the per-phase values the readouts and charts show, and zeroes
 * the phases that the model, or the normal group in force, does not output. An out-of-range group
 * index counts as group 0 on the QZ side and as three-phase on the ZJ side.
 */
#include "settings/MeasurePoints.h"

#include "common/ModelTable.h"
#include "common/Records.h"

namespace {

bool IsIndex(int32_t i, int32_t count)
{
    return i >= 0 && i < count;
}

// Which phases the QZK outputs in each of its modes; the QZY outputs phase U alone.
bool QZPhaseIsOutput(int32_t phase)
{
    if (ModelRowInUse().singlePhaseOnly)
        return phase == 0;
    const int32_t mode =
        gNormalQZSet[IsIndex(gCurrentNormalGroup, QZ_NORMAL_GROUPS) ? gCurrentNormalGroup : 0].OutMode;
    static const int32_t kPhaseMode[MEASURE_PHASES] = {OUT_MODE_QZ_U, OUT_MODE_QZ_V, OUT_MODE_QZ_W};
    return mode == OUT_MODE_COMMON || mode == kPhaseMode[phase];
}

bool ZJSinglePhase()
{
    return IsIndex(gCurrentNormalGroup, ZJ_NORMAL_GROUPS) &&
        gNormalZJSet[gCurrentNormalGroup].OutMode == OUT_MODE_SINGLE_PHASE;
}

}  // namespace

void MeasureZJGroupPoint(int32_t item, double point[MEASURE_PHASES])
{
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        point[p] = 0.0;
    if (!IsIndex(item, MEASURE_ITEM_COUNT))
        return;
    const int32_t phases = ZJSinglePhase() ? 1 : MEASURE_PHASES;
    for (int32_t p = 0; p < phases; p++)
        point[p] = static_cast<double>(gArrMeasureOutput[item][p]) / gArrMearsureSolutionDiv[item];
}

void MeasureQZPanelPoint(int32_t r, double point[MEASURE_PHASES])
{
    // Voltage, current and frequency are in tenths and power in thousandths, so a raw power of
    // 1500 gives 1.5.
    static const double kDivisor[MEASURE_GROUPS] = {10.0, 10.0, 10.0, 1000.0};
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        point[p] = 0.0;
    if (!IsIndex(r, MEASURE_GROUPS))
        return;
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        if (QZPhaseIsOutput(p))
            point[p] = gArrMeasureOutput[r][p] / kDivisor[r];
}

void MeasureQZChartPoint(int32_t r, double point[MEASURE_PHASES])
{
    MeasureQZPanelPoint(r, point);
    // This copy runs after the panel values are computed, so the QZY's V and W traces follow U
    // instead of staying at 0.
    if (ModelRowInUse().singlePhaseOnly)
        point[1] = point[2] = point[0];
}
