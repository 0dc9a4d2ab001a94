/*
 * Feeds the R1..R4 strip charts of the measuring panels. The ZJ path works out one point per group
 * from the quantity that group shows and plots it on all five panels. The QZ path plots only the
 * main panel's charts. The off path plots zeros. SetMeasureGraphSpeed sets the points per screen
 * of all twenty charts.
 */
#include "ui/MeasureGraph.h"

#include "common/ModelTable.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/MeasurePoints.h"
#include "ui/MeasureDisplay.h"
#include "ui/PanelHandles.h"

void DataZJFromMeasureToGraph()
{
    // Each group's point is worked out once, before the panel loop, so all five panels plot the
    // same values for a group.
    double points[MEASURE_GROUPS][MEASURE_PHASES];
    for (int32_t r = 0; r < MEASURE_GROUPS; r++)
        MeasureZJGroupPoint(*MeasureItemFieldOfGroup(r), points[r]);
    for (int32_t p = 0; p < MEASURING_PANELS; p++)
        for (int32_t r = 0; r < MEASURE_GROUPS; r++)
            PlotStripChart(MeasuringPanel(p), MeasureStripChart(p, r), points[r], MEASURE_PHASES);
}

void DataQZFromMeasureToGraph()
{
    for (int32_t r = 0; r < MEASURE_GROUPS; r++) {
        double point[MEASURE_PHASES];
        MeasureQZChartPoint(r, point);
        // Panel index 0 is the main panel's chart, the same one that DataOutputOffToMeasureGraph
        // alone zeroes on QZ models.
        PlotStripChart(gMainPanel, MeasureStripChart(0, r), point, MEASURE_PHASES);
    }
}

void SetMeasureGraphSpeed(int32_t points)
{
    for (int32_t p = 0; p < MEASURING_PANELS; p++)
        for (int32_t r = 0; r < MEASURE_GROUPS; r++)
            SetCtrlAttribute(MeasuringPanel(p), MeasureStripChart(p, r), ATTR_POINTS_PER_SCREEN, points);
}

void DataOutputOffToMeasureGraph()
{
    // Empty braces zero every phase, so each chart gets a point of 0 for each phase.
    const double zero[MEASURE_PHASES] = {};
    // The QZ models have no program pages: their charts are the main panel's alone.
    const int32_t panels = ModelRowInUse().family == ModelFamily::QZ ? 1 : MEASURING_PANELS;
    for (int32_t p = 0; p < panels; p++)
        for (int32_t r = 0; r < MEASURE_GROUPS; r++)
            PlotStripChart(MeasuringPanel(p), MeasureStripChart(p, r), zero, MEASURE_PHASES);
}
