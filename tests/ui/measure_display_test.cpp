/*
 * Checks that the R3 group's quantity ring, phase readouts and strip chart stay in step on all
 * five measuring panels, and that switching between text and graph views shows the right controls.
 * Each test starts on panels shared by the whole test program, with their charts emptied in SetUp.
 * kR3 holds each panel's R3 control ids, so one loop can check every panel. The helper functions
 * read a readout's decimal places, count a chart's points from its first trace, or plot one point
 * on every phase.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "ui/MeasureCallbacks.h"
#include "ui/MeasureDisplay.h"
#include "ui/MeasureGraph.h"

namespace {

// The readouts of group R3 and its chart on each measuring panel.
struct GroupIds {
    // Points at the panel handle variable instead of copying it, so the static table reads the
    // handle's value when a test runs, not when the table is built.
    const int* panel;
    int ring, u, v, w, chart;
};

// Pastes the panel prefix onto each control suffix, e.g. R3(gStepPanel, STEP_PANEL) gives
// STEP_PANEL_RING_MEA_R3 through STEP_PANEL_SCHART_MEA_R3.
#define R3(H, P)                                                                                             \
    GroupIds                                                                                                 \
    {                                                                                                        \
        &H, P##_RING_MEA_R3, P##_NUM_MEA_R3_U, P##_NUM_MEA_R3_V, P##_NUM_MEA_R3_W, P##_SCHART_MEA_R3         \
    }
// The double-click test pairs kR3[p] with MeasuringPanel(p), so it relies on this order matching
// that one.
const GroupIds kR3[] = {R3(gMainPanel, MAIN_PANEL), R3(gStepPanel, STEP_PANEL), R3(gListPanel, LIST_PANEL),
                        R3(gRampPanel, RAMP_PANEL), R3(gCrossPanel, CROSS_PANEL)};
#undef R3

int Precision(int panel, int control)
{
    // Starts at -1 so a failed attribute read shows as -1, never as a real precision.
    int digits = -1;
    GetCtrlAttribute(panel, control, ATTR_PRECISION, &digits);
    return digits;
}

size_t ChartPoints(int panel, int chart)
{
    const auto traces = GetStripChartTraces(panel, chart);
    // An empty trace list counts as 0 points; otherwise every phase is plotted together, so the
    // first trace's length is the point count.
    return traces.empty() ? 0 : traces[0].size();
}

void AddChartPoint(int panel, int chart)
{
    // Only the number of values matters here: one point per phase.
    const double point[MEASURE_PHASES] = {1, 2, 3};
    PlotStripChart(panel, chart, point, MEASURE_PHASES);
}

// The panels live for the whole test program: every test starts with empty charts.
class MeasureDisplay : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        // Runs after the base SetUp so that points left by an earlier test cannot change these
        // counts.
        ClearMeasureGraphAll();
    }
};

TEST_F(MeasureDisplay, EachQuantityShowsItsDecimalsOnAllFivePanels)
{
    // The expected decimal places, indexed by item; for example, the PF item must show 3, as later
    // tests check.
    const int decimals[MEASURE_ITEM_COUNT] = {1, 1, 2, 1, 1, 3, 3, 1, 0, 1};
    for (int32_t item = MEASURE_ITEM_COUNT - 1; item >= 0; item--) {
        SetMeasureR3TextTypeAndSolution(item);
        for (const GroupIds& g : kR3)
            for (const int phase : {g.u, g.v, g.w})
                EXPECT_EQ(Precision(*g.panel, phase), decimals[item])
                    << "item " << item << " panel " << *g.panel;
    }
}

TEST_F(MeasureDisplay, AnUnknownQuantityChangesNothing)
{
    // PF sets a known state with 3 decimals; MEASURE_ITEM_COUNT and -1 lie one past each end of
    // the range and must leave both the precision and the ring as PF set them.
    SetMeasureR3TextTypeAndSolution(MEASURE_ITEM_PF);
    SetMeasureR3TextTypeAndSolution(MEASURE_ITEM_COUNT);
    SetMeasureR3TextTypeAndSolution(-1);
    EXPECT_EQ(Precision(gMainPanel, MAIN_PANEL_NUM_MEA_R3_U), 3);
    EXPECT_EQ(CtrlInt(gMainPanel, MAIN_PANEL_RING_MEA_R3), MEASURE_ITEM_PF);
}

TEST_F(MeasureDisplay, ChangingTheRingSetsTheGroupEverywhereAndEmptiesItsCharts)
{
    for (const GroupIds& g : kR3)
        AddChartPoint(*g.panel, g.chart);
    // A point on the R2 chart, which must survive because a change of R3 clears only R3's charts.
    AddChartPoint(gMainPanel, MAIN_PANEL_SCHART_MEA_R2);
    SetCtrlVal(gMainPanel, MAIN_PANEL_RING_MEA_R3, MEASURE_ITEM_PF);
    // The callback is called directly; the SetCtrlVal before it supplies the new value the way the
    // control would.
    NOR_RING_MEA_R3_CALLBACK(gMainPanel, MAIN_PANEL_RING_MEA_R3, EVENT_VAL_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.measureItemR3, MEASURE_ITEM_PF);
    for (const GroupIds& g : kR3) {
        EXPECT_EQ(CtrlInt(*g.panel, g.ring), MEASURE_ITEM_PF);
        EXPECT_EQ(Precision(*g.panel, g.w), 3);
        EXPECT_EQ(ChartPoints(*g.panel, g.chart), 0u);
    }
    EXPECT_EQ(ChartPoints(gMainPanel, MAIN_PANEL_SCHART_MEA_R2), 1u);
}

TEST_F(MeasureDisplay, DoubleClickOnAChartEmptiesThatChartOnAllFivePanels)
{
    const int r2[] = {MAIN_PANEL_SCHART_MEA_R2, STEP_PANEL_SCHART_MEA_R2, LIST_PANEL_SCHART_MEA_R2,
                      RAMP_PANEL_SCHART_MEA_R2, CROSS_PANEL_SCHART_MEA_R2};
    for (int p = 0; p < MEASURING_PANELS; p++) {
        AddChartPoint(MeasuringPanel(p), r2[p]);
        AddChartPoint(MeasuringPanel(p), kR3[p].chart);
    }
    // A single left click must clear nothing. Only the double-click clears R2, on every panel,
    // while the R3 charts keep their point.
    SCHART_MEA_R2_CALLBACK(gRampPanel, RAMP_PANEL_SCHART_MEA_R2, EVENT_LEFT_CLICK, nullptr, 0, 0);
    EXPECT_EQ(ChartPoints(gMainPanel, MAIN_PANEL_SCHART_MEA_R2), 1u);
    SCHART_MEA_R2_CALLBACK(gRampPanel, RAMP_PANEL_SCHART_MEA_R2, EVENT_LEFT_DOUBLE_CLICK, nullptr, 0, 0);
    for (int p = 0; p < MEASURING_PANELS; p++) {
        EXPECT_EQ(ChartPoints(MeasuringPanel(p), r2[p]), 0u);
        EXPECT_EQ(ChartPoints(MeasuringPanel(p), kR3[p].chart), 1u);
    }
}

TEST_F(MeasureDisplay, TextViewAndBackKeepTheChosenQuantities)
{
    // These quantities are set straight in gPowerInfo, so the checks show that each view switch
    // reapplies them.
    gPowerInfo.measureItemR1 = MEASURE_ITEM_CF;
    gPowerInfo.measureItemR3 = MEASURE_ITEM_IPK;
    SetNormalMeasureDisplayText();
    EXPECT_EQ(gPowerInfo.measureView, MEASURE_VIEW_TEXT);
    EXPECT_EQ(MenuChecked(MAIN_MENU_SET_MEASURE_TEXT), 1);
    EXPECT_EQ(MenuChecked(MAIN_MENU_SET_MEASURE_GRAPH), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_FRAME_TABLE), 1);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_NUM_TABLE_PF_W), 1);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_RING_MEA_R1), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_SCHART_MEA_R4), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_NUM_MEA_R2_V), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_GROUP_MEA_R2), 0);
    // The program pages follow the groups in either view.
    EXPECT_EQ(CtrlInt(gStepPanel, STEP_PANEL_RING_MEA_R1), MEASURE_ITEM_CF);

    SetNormalMeasureDisplayGraph();
    EXPECT_EQ(gPowerInfo.measureView, MEASURE_VIEW_GRAPH);
    EXPECT_EQ(MenuChecked(MAIN_MENU_SET_MEASURE_GRAPH), 1);
    EXPECT_EQ(MenuChecked(MAIN_MENU_SET_MEASURE_TEXT), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_FRAME_TABLE), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_TXT_TABLE_VOL), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_TXT_MEA_R1), 0);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_RING_MEA_R1), 1);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_NUM_MEA_R2_V), 1);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_GROUP_MEA_R2), 1);
    EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_SCHART_MEA_R4), 1);
    EXPECT_EQ(CtrlInt(gMainPanel, MAIN_PANEL_RING_MEA_R1), MEASURE_ITEM_CF);
    // CF on R1 expects 3 decimals and IPK on R3 expects 1, matching the table in the first test.
    EXPECT_EQ(Precision(gMainPanel, MAIN_PANEL_NUM_MEA_R1_U), 3);
    EXPECT_EQ(CtrlInt(gMainPanel, MAIN_PANEL_RING_MEA_R3), MEASURE_ITEM_IPK);
    EXPECT_EQ(Precision(gCrossPanel, CROSS_PANEL_NUM_MEA_R3_V), 1);
}

TEST_F(MeasureDisplay, QZGraphViewShowsPhasesVAndWOnlyOnTheQZK)
{
    struct Case {
        int32_t model;
        int phasesVW;
    };
    // phasesVW is the expected visibility of the V and W readouts: hidden on QZY, shown on QZK.
    for (const Case c : {Case{POWER_MODEL_QZY, 0}, Case{POWER_MODEL_QZK, 1}}) {
        gPowerInfo.LastPowerModel = c.model;
        // Switching to text first makes each case enter the QZ graph view from the same state.
        SetNormalMeasureDisplayText();
        SetNormalMeasureDisplayGraphQZ();
        EXPECT_EQ(gPowerInfo.measureView, MEASURE_VIEW_GRAPH);
        EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_FRAME_TABLE), 0);
        EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_TXT_MEA_R2), 1);
        EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_RING_MEA_R2), 0);
        EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_NUM_MEA_R2_U), 1);
        EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_NUM_MEA_R2_V), c.phasesVW);
        EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_NUM_MEA_R4_W), c.phasesVW);
        EXPECT_EQ(CtrlVisible(gMainPanel, MAIN_PANEL_SCHART_MEA_R3), 1);
        EXPECT_EQ(Precision(gMainPanel, MAIN_PANEL_NUM_MEA_R3_U), 1);
    }
}

TEST_F(MeasureDisplay, AFullChartHoldsTheLastMinute)
{
    // After MEASURE_POINTS_PER_SCREEN + 50 points, the chart keeps only the newest
    // MEASURE_POINTS_PER_SCREEN. Points 0 to 49 are dropped, so the first U value is 50.
    SetMeasureGraphSpeed(MEASURE_POINTS_PER_SCREEN);
    for (int i = 0; i < MEASURE_POINTS_PER_SCREEN + 50; i++) {
        const double point[MEASURE_PHASES] = {double(i), 0, 0};
        PlotStripChart(gListPanel, LIST_PANEL_SCHART_MEA_R1, point, MEASURE_PHASES);
    }
    const auto traces = GetStripChartTraces(gListPanel, LIST_PANEL_SCHART_MEA_R1);
    ASSERT_FALSE(traces.empty());
    ASSERT_EQ(traces[0].size(), size_t(MEASURE_POINTS_PER_SCREEN));
    EXPECT_EQ(traces[0].front(), 50);
    ClearMeasureGraphAll();
    EXPECT_EQ(ChartPoints(gListPanel, LIST_PANEL_SCHART_MEA_R1), 0u);
}

}  // namespace
