/*
 * Keeps the four measurement readout groups consistent across the five measuring panels and
 * switches the main panel between its graph and text views. A macro-built table holds each panel's
 * ring, three phase readouts and strip chart per group. Each group's quantity lives in one of four
 * gPowerInfo fields reached through MeasureItemFieldOfGroup. Setting a quantity writes the ring
 * value and the decimals from gArrMeasurePrecision on every panel, and clearing a group empties
 * its chart on every panel. The view switches show or hide main-panel controls and keep both menu
 * check marks matched to gPowerInfo.measureView.
 */
#include "ui/MeasureDisplay.h"

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "MeasureDisplayIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/MeasurePoints.h"
#include "ui/PanelHandles.h"

// Decimals per quantity index, applied as ATTR_PRECISION of the phase readouts: index 2 shows two
// decimals, 5 and 6 show three, and 8 shows none.
const int32_t gArrMeasurePrecision[MEASURE_ITEM_COUNT] = {1, 1, 2, 1, 1, 3, 3, 1, 0, 1};

namespace {

// One group on one panel: its quantity ring, its U, V and W readouts in that order, and its strip
// chart.
struct MeasureGroupControls {
    int ring;
    int phase[MEASURE_PHASES];
    int chart;
};

// MEASURE_GROUP(MAIN_PANEL, R1) pastes into MAIN_PANEL_RING_MEA_R1, MAIN_PANEL_NUM_MEA_R1_U, _V
// and _W, and MAIN_PANEL_SCHART_MEA_R1, so each panel's ids must follow this pattern.
#define MEASURE_GROUP(P, R)                                                                                  \
    {                                                                                                        \
        P##_RING_MEA_##R, {P##_NUM_MEA_##R##_U, P##_NUM_MEA_##R##_V, P##_NUM_MEA_##R##_W},                   \
            P##_SCHART_MEA_##R                                                                               \
    }
// Expands to groups R1 to R4 of one panel, at indexes 0 to 3.
#define MEASURE_PANEL(P)                                                                                     \
    {                                                                                                        \
        MEASURE_GROUP(P, R1), MEASURE_GROUP(P, R2), MEASURE_GROUP(P, R3), MEASURE_GROUP(P, R4)               \
    }

// Panels in the order of MeasuringPanel: main, Step, List, Ramp, Cross.
const MeasureGroupControls kMeasureGroups[MEASURING_PANELS][MEASURE_GROUPS] = {
    MEASURE_PANEL(MAIN_PANEL), MEASURE_PANEL(STEP_PANEL),  MEASURE_PANEL(LIST_PANEL),
    MEASURE_PANEL(RAMP_PANEL), MEASURE_PANEL(CROSS_PANEL),
};

#undef MEASURE_PANEL
#undef MEASURE_GROUP

// Labels that stand in for the rings; only the QZ graph view shows them.
const int kMainFixedLabels[MEASURE_GROUPS] = {MAIN_PANEL_TXT_MEA_R1, MAIN_PANEL_TXT_MEA_R2,
                                              MAIN_PANEL_TXT_MEA_R3, MAIN_PANEL_TXT_MEA_R4};
// The box of each group on the main panel; hidden with its contents so the text table takes the area.
const int kMainGroupBoxes[MEASURE_GROUPS] = {MAIN_PANEL_GROUP_MEA_R1, MAIN_PANEL_GROUP_MEA_R2,
                                             MAIN_PANEL_GROUP_MEA_R3, MAIN_PANEL_GROUP_MEA_R4};

#define TABLE_ROW(Q)                                                                                         \
    MAIN_PANEL_TXT_TABLE_##Q, MAIN_PANEL_NUM_TABLE_##Q##_U, MAIN_PANEL_NUM_TABLE_##Q##_V,                    \
        MAIN_PANEL_NUM_TABLE_##Q##_W

// Everything of the main panel's text table: frame, title, headings, and per quantity its label and
// three values.
const int kMainTextTable[] = {
    MAIN_PANEL_FRAME_TABLE, MAIN_PANEL_TXT_TABLE_TITLE,
    MAIN_PANEL_TXT_TABLE_U, MAIN_PANEL_TXT_TABLE_V,
    MAIN_PANEL_TXT_TABLE_W, TABLE_ROW(VOL),
    TABLE_ROW(CURR),        TABLE_ROW(FREQ),
    TABLE_ROW(POWER),       TABLE_ROW(VA),
    TABLE_ROW(PF),          TABLE_ROW(CF),
    TABLE_ROW(IPK),
};

#undef TABLE_ROW

void ShowMainTextTable(int visible)
{
    for (const int control : kMainTextTable)
        SetCtrlAttribute(gMainPanel, control, ATTR_VISIBLE, visible);
}

// The record and both check marks are set together, so graph or text leaves exactly one of the two
// items checked.
void SetViewCheckMarks(int32_t view)
{
    gPowerInfo.measureView = view;
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_MEASURE_GRAPH, ATTR_CHECKED,
                        view == MEASURE_VIEW_GRAPH ? 1 : 0);
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_MEASURE_TEXT, ATTR_CHECKED,
                        view == MEASURE_VIEW_TEXT ? 1 : 0);
}

// Ring, phase readouts and chart of one group of the main panel.
void ShowMainGroup(int32_t group, int visible)
{
    // Row 0 of the table is the main panel.
    const MeasureGroupControls& g = kMeasureGroups[0][group];
    SetCtrlAttribute(gMainPanel, g.ring, ATTR_VISIBLE, visible);
    for (const int phase : g.phase)
        SetCtrlAttribute(gMainPanel, phase, ATTR_VISIBLE, visible);
    SetCtrlAttribute(gMainPanel, g.chart, ATTR_VISIBLE, visible);
    SetCtrlAttribute(gMainPanel, kMainGroupBoxes[group], ATTR_VISIBLE, visible);
}

void ShowAllGroupQuantities()
{
    for (int32_t group = 0; group < MEASURE_GROUPS; group++)
        SetMeasureGroupTextTypeAndSolution(group, *MeasureItemFieldOfGroup(group));
}

}  // namespace

// Indexes unchecked: panelIndex must be 0 to MEASURING_PANELS-1 and group 0 to MEASURE_GROUPS-1.
int MeasureStripChart(int32_t panelIndex, int32_t group)
{
    return kMeasureGroups[panelIndex][group].chart;
}

int32_t* MeasureItemFieldOfGroup(int32_t group)
{
    // Rebuilt on each call and indexed unchecked, so group must be 0 to 3.
    int32_t* const fields[MEASURE_GROUPS] = {&gPowerInfo.measureItemR1, &gPowerInfo.measureItemR2,
                                             &gPowerInfo.measureItemR3, &gPowerInfo.measureItemR4};
    return fields[group];
}

// The table and the fixed labels are hidden and each group shown in full; the rings and decimals
// are then set again from the records.
void SetNormalMeasureDisplayGraph()
{
    SetViewCheckMarks(MEASURE_VIEW_GRAPH);
    ShowMainTextTable(0);
    for (int32_t group = 0; group < MEASURE_GROUPS; group++) {
        SetCtrlAttribute(gMainPanel, kMainFixedLabels[group], ATTR_VISIBLE, 0);
        ShowMainGroup(group, 1);
    }
    ShowAllGroupQuantities();
}

void SetNormalMeasureDisplayText()
{
    SetViewCheckMarks(MEASURE_VIEW_TEXT);
    for (int32_t group = 0; group < MEASURE_GROUPS; group++)
        ShowMainGroup(group, 0);
    ShowMainTextTable(1);
    // The program pages' rings and decimals follow the groups in either view.
    ShowAllGroupQuantities();
}

// Shows fixed labels instead of the rings, and always shows the U readout. V and W appear only for
// a three-phase QZ row, and every readout gets one decimal.
void SetNormalMeasureDisplayGraphQZ()
{
    SetViewCheckMarks(MEASURE_VIEW_GRAPH);
    ShowMainTextTable(0);
    const ModelRow& row = ModelRowInUse();
    // 1 only for a QZ row that is not single-phase only; any other row shows just the U readout.
    const int threePhases = row.family == ModelFamily::QZ && !row.singlePhaseOnly ? 1 : 0;
    for (int32_t group = 0; group < MEASURE_GROUPS; group++) {
        const MeasureGroupControls& g = kMeasureGroups[0][group];
        SetCtrlAttribute(gMainPanel, kMainFixedLabels[group], ATTR_VISIBLE, 1);
        SetCtrlAttribute(gMainPanel, g.ring, ATTR_VISIBLE, 0);
        SetCtrlAttribute(gMainPanel, g.phase[0], ATTR_VISIBLE, 1);
        SetCtrlAttribute(gMainPanel, g.phase[1], ATTR_VISIBLE, threePhases);
        SetCtrlAttribute(gMainPanel, g.phase[2], ATTR_VISIBLE, threePhases);
        SetCtrlAttribute(gMainPanel, g.chart, ATTR_VISIBLE, 1);
        SetCtrlAttribute(gMainPanel, kMainGroupBoxes[group], ATTR_VISIBLE, 1);
        // Precision is forced to 1 and ShowAllGroupQuantities is not called, so the stored
        // quantity sets no decimals in this view.
        for (const int phase : g.phase)
            SetCtrlAttribute(gMainPanel, phase, ATTR_PRECISION, 1);
    }
}

void SetMeasureGroupTextTypeAndSolution(int32_t group, int32_t item)
{
    // The rings offer only the known quantities; anything else would index past the decimals.
    if (group < 0 || group >= MEASURE_GROUPS || item < 0 || item >= MEASURE_ITEM_COUNT)
        return;
    // Every measuring panel gets the same ring value and decimals; for example, item 5 gives three
    // decimals on the group's U, V and W readouts of all five panels.
    for (int32_t p = 0; p < MEASURING_PANELS; p++) {
        const MeasureGroupControls& g = kMeasureGroups[p][group];
        SetCtrlVal(MeasuringPanel(p), g.ring, static_cast<int>(item));
        for (const int phase : g.phase)
            SetCtrlAttribute(MeasuringPanel(p), phase, ATTR_PRECISION, gArrMeasurePrecision[item]);
    }
}

void SetMeasureR1TextTypeAndSolution(int32_t item)
{
    SetMeasureGroupTextTypeAndSolution(0, item);
}

void SetMeasureR2TextTypeAndSolution(int32_t item)
{
    SetMeasureGroupTextTypeAndSolution(1, item);
}

void SetMeasureR3TextTypeAndSolution(int32_t item)
{
    SetMeasureGroupTextTypeAndSolution(2, item);
}

void SetMeasureR4TextTypeAndSolution(int32_t item)
{
    SetMeasureGroupTextTypeAndSolution(3, item);
}

// A group outside 0 to 3 is ignored; otherwise its chart is cleared on each measuring panel.
void ClearMeasureGraphGroup(int32_t group)
{
    if (group < 0 || group >= MEASURE_GROUPS)
        return;
    for (int32_t p = 0; p < MEASURING_PANELS; p++)
        ClearStripChart(MeasuringPanel(p), kMeasureGroups[p][group].chart);
}

void ClearMeasureGraphR1()
{
    ClearMeasureGraphGroup(0);
}

void ClearMeasureGraphR2()
{
    ClearMeasureGraphGroup(1);
}

void ClearMeasureGraphR3()
{
    ClearMeasureGraphGroup(2);
}

void ClearMeasureGraphR4()
{
    ClearMeasureGraphGroup(3);
}

// Clears the four groups in order, R1 to R4.
void ClearMeasureGraphAll()
{
    ClearMeasureGraphR1();
    ClearMeasureGraphR2();
    ClearMeasureGraphR3();
    ClearMeasureGraphR4();
}
