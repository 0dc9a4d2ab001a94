#include "storage/panel/MeasureRecordPage.h"

#include "PanelIds.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

void UpdataChooseDataTime(const DateTime* rec)
{
    const struct {
        int control;
        int32_t value;
    } fields[] = {
        {MEASURE_PANEL_NUM_YEAR, rec->year},     {MEASURE_PANEL_NUM_MONTH, rec->month},
        {MEASURE_PANEL_NUM_DAY, rec->day},       {MEASURE_PANEL_NUM_HOUR, rec->hour},
        {MEASURE_PANEL_NUM_MINUTE, rec->minute}, {MEASURE_PANEL_NUM_SECOND, rec->second},
    };
    for (const auto& f : fields)
        SetCtrlVal(gMeasureDisplayPanel, f.control, static_cast<int>(f.value));
}

int32_t GetDataChooseLongSecond()
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    GetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_HOUR, &hours);
    GetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_MINUTE, &minutes);
    GetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND, &seconds);
    const int32_t span = hours * 3600 + minutes * 60 + seconds;
    if (span != 0)
        return span;
    // The records are read one second apart: a span shorter than that shows nothing.
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND, 1);
    return 1;
}
