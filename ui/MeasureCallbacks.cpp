/*
 * Routes the four quantity rings and the four strip charts to shared handlers keyed by readout
 * group 0 to 3. A ring change stores the picked quantity in the group's record field, sets every
 * panel's ring and decimals, and empties the group's charts. A left double click on a chart only
 * empties that group's charts.
 */
#include "ui/MeasureCallbacks.h"

#include <cstdint>

#include "common/Codes.h"
#include "platform/ui/UserInterface.h"
#include "ui/MeasureDisplay.h"

namespace {

int ChartDoubleClicked(int32_t group, int event)
{
    if (event == EVENT_LEFT_DOUBLE_CLICK)
        ClearMeasureGraphGroup(group);
    return 0;
}

}  // namespace

int MeasureRingChanged(int32_t group, int panel, int control, int event)
{
    if (event != EVENT_VAL_CHANGED)
        return 0;
    int item = 0;
    // A failed read, or a value outside 0 to MEASURE_ITEM_COUNT-1, leaves the record, the rings
    // and the charts as they were.
    if (GetCtrlVal(panel, control, &item) < 0 || item < 0 || item >= MEASURE_ITEM_COUNT)
        return 0;
    *MeasureItemFieldOfGroup(group) = item;
    // The record is written first; the rings and decimals of all panels follow, and the charts are
    // cleared last.
    SetMeasureGroupTextTypeAndSolution(group, item);
    ClearMeasureGraphGroup(group);
    return 0;
}

// Each per-group callback only fixes the group index, R1 being 0 through R4 being 3.
int NOR_RING_MEA_R1_CALLBACK(int panel, int control, int event, void*, int, int)
{
    return MeasureRingChanged(0, panel, control, event);
}

int NOR_RING_MEA_R2_CALLBACK(int panel, int control, int event, void*, int, int)
{
    return MeasureRingChanged(1, panel, control, event);
}

int NOR_RING_MEA_R3_CALLBACK(int panel, int control, int event, void*, int, int)
{
    return MeasureRingChanged(2, panel, control, event);
}

int NOR_RING_MEA_R4_CALLBACK(int panel, int control, int event, void*, int, int)
{
    return MeasureRingChanged(3, panel, control, event);
}

int SCHART_MEA_R1_CALLBACK(int, int, int event, void*, int, int)
{
    return ChartDoubleClicked(0, event);
}

int SCHART_MEA_R2_CALLBACK(int, int, int event, void*, int, int)
{
    return ChartDoubleClicked(1, event);
}

int SCHART_MEA_R3_CALLBACK(int, int, int event, void*, int, int)
{
    return ChartDoubleClicked(2, event);
}

int SCHART_MEA_R4_CALLBACK(int, int, int event, void*, int, int)
{
    return ChartDoubleClicked(3, event);
}
