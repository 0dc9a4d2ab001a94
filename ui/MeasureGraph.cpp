#include "ui/MeasureGraph.h"

#include "PanelIds.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/MeasurePoints.h"
#include "ui/PanelHandles.h"

namespace {

// The strip charts R1..R4 of each measuring panel, panels in the order of MeasuringPanel.
const int kStripCharts[MEASURING_PANELS][MEASURE_GROUPS] = {
    {MAIN_PANEL_SCHART_MEA_R1, MAIN_PANEL_SCHART_MEA_R2, MAIN_PANEL_SCHART_MEA_R3, MAIN_PANEL_SCHART_MEA_R4},
    {STEP_PANEL_SCHART_MEA_R1, STEP_PANEL_SCHART_MEA_R2, STEP_PANEL_SCHART_MEA_R3, STEP_PANEL_SCHART_MEA_R4},
    {LIST_PANEL_SCHART_MEA_R1, LIST_PANEL_SCHART_MEA_R2, LIST_PANEL_SCHART_MEA_R3, LIST_PANEL_SCHART_MEA_R4},
    {RAMP_PANEL_SCHART_MEA_R1, RAMP_PANEL_SCHART_MEA_R2, RAMP_PANEL_SCHART_MEA_R3, RAMP_PANEL_SCHART_MEA_R4},
    {CROSS_PANEL_SCHART_MEA_R1, CROSS_PANEL_SCHART_MEA_R2, CROSS_PANEL_SCHART_MEA_R3,
     CROSS_PANEL_SCHART_MEA_R4},
};

int32_t MeasureItemOfGroup(int32_t r)
{
    const int32_t items[MEASURE_GROUPS] = {gPowerInfo.measureItemR1, gPowerInfo.measureItemR2,
                                           gPowerInfo.measureItemR3, gPowerInfo.measureItemR4};
    return items[r];
}

}  // namespace

void DataZJFromMeasureToGraph()
{
    double points[MEASURE_GROUPS][MEASURE_PHASES];
    for (int32_t r = 0; r < MEASURE_GROUPS; r++)
        MeasureZJGroupPoint(MeasureItemOfGroup(r), points[r]);
    for (int32_t p = 0; p < MEASURING_PANELS; p++)
        for (int32_t r = 0; r < MEASURE_GROUPS; r++)
            PlotStripChart(MeasuringPanel(p), kStripCharts[p][r], points[r], MEASURE_PHASES);
}

void DataQZFromMeasureToGraph()
{
    for (int32_t r = 0; r < MEASURE_GROUPS; r++) {
        double point[MEASURE_PHASES];
        MeasureQZChartPoint(r, point);
        PlotStripChart(gMainPanel, kStripCharts[0][r], point, MEASURE_PHASES);
    }
}

void SetMeasureGraphSpeed(int32_t points)
{
    for (int32_t p = 0; p < MEASURING_PANELS; p++)
        for (int32_t r = 0; r < MEASURE_GROUPS; r++)
            SetCtrlAttribute(MeasuringPanel(p), kStripCharts[p][r], ATTR_POINTS_PER_SCREEN, points);
}
