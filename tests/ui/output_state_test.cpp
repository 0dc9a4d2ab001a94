/*
 * Checks that the output and alarm state shows alike on all five measuring panels and that the
 * same refresh drives the menus, the open page and the strip charts. Each test sets flags in
 * gPowerInfo or gPowerState, calls RefreshOutputState or RefreshDCOutputStateAndMeasure, and reads
 * the controls back through CtrlVisible, CtrlInt, CtrlDimmed and a control attribute.
 * InstallRecorders swaps display operations in gDisplay for lambdas that append names to gCalls,
 * so a test can check which page refreshes ran and in what order. The refresh compares the flags
 * with those of the call before, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/ProgramPageNames.h"
#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "settings/MeasurePoints.h"
#include "ui/DisplayInstall.h"
#include "ui/MeasureDisplay.h"
#include "ui/OutputStateDisplay.h"

namespace {

// The panel is held by address and read only when a test runs, so it sees the handle as it stands
// then, not at static initialisation.
struct StateIds {
    const int* panel;
    int outputLed, offText, onText, alarmLed, alarmText, clearAlarm, dcLed, dcValue;
};

// Pastes the prefix onto each control suffix: IDS(gStepPanel, STEP_PANEL) gives
// STEP_PANEL_LED_OUTPUT through STEP_PANEL_NUM_DC_MEASURE, so every panel listed must have
// controls with these very suffixes.
#define IDS(H, P)                                                                                            \
    StateIds                                                                                                 \
    {                                                                                                        \
        &H, P##_LED_OUTPUT, P##_TXT_OUTPUT_OFF, P##_TXT_OUTPUT_ON, P##_LED_ALARM, P##_TXT_ALARM,             \
            P##_BT_CLEAR_ALARM, P##_LED_DC_OUTPUT, P##_NUM_DC_MEASURE                                        \
    }

// Failure messages print the panel handle, not the index in this array.
const StateIds kPanels[] = {IDS(gMainPanel, MAIN_PANEL), IDS(gStepPanel, STEP_PANEL),
                            IDS(gListPanel, LIST_PANEL), IDS(gRampPanel, RAMP_PANEL),
                            IDS(gCrossPanel, CROSS_PANEL)};

#undef IDS

// The recorder lambdas capture nothing, so they write here; tests clear it between steps to check
// only what one refresh did.
std::vector<std::string> gCalls;

void InstallRecorders()
{
    gCalls.clear();
    // Only the step and list pages are recorded, so the expected lists name no other page; a step
    // refresh reads "StepToPanel".
    gDisplay.DataZJFromProgramVarToPanel = [](int32_t page) {
        if (page == PAGE_STEP || page == PAGE_LIST)
            gCalls.push_back(ProgramPageName(page) + "ToPanel");
    };
    // The flag is recorded as given: "StepMenu(1)" while the save and load items are to be dimmed.
    gDisplay.MenuProgramSaveLoadDimmed = [](int32_t page, int32_t dim) {
        if (page == PAGE_STEP || page == PAGE_LIST)
            gCalls.push_back(ProgramPageName(page) + "Menu(" + std::to_string(dim) + ")");
    };
    // Records the three arguments in order; the list page is the only one whose wave mode is
    // recorded.
    gDisplay.MenuProgramSetWaveMode = [](int32_t page, int32_t single, int32_t running, int32_t mode) {
        if (page == PAGE_LIST)
            gCalls.push_back("ListWaveMode(" + std::to_string(single) + "," + std::to_string(running) + "," +
                             std::to_string(mode) + ")");
    };
    // The QZ operations record on any page.
    gDisplay.DataQZFromNormalVarToPanel = [] { gCalls.push_back("QZToPanel"); };
    gDisplay.DataQZFromSystemVarToPanel = [] { gCalls.push_back("QZSystemToPanel"); };
}

// Starts at -1 so that a read which writes nothing differs from both 0 and 1.
int ActsOverRefusedText(int panel, int control)
{
    int value = -1;
    GetCtrlAttribute(panel, control, ATTR_ACTS_OVER_REFUSED_TEXT, &value);
    return value;
}

// What a state reply leaves on one panel. The output switch acts over a refused typed text only to
// switch off.
struct Shown {
    // The defaulted == compares every field, so one EXPECT_EQ covers the whole panel.
    int outputLedVisible, outputLed, outputLedActs, offText, onText, alarmLed, alarmText, clearAlarmDimmed,
        dcLedDimmed;
    bool operator==(const Shown&) const = default;
};

Shown ShownOn(const StateIds& s)
{
    // The braces fill Shown in field order; this list must keep that order.
    return {CtrlVisible(*s.panel, s.outputLed),
            CtrlInt(*s.panel, s.outputLed),
            ActsOverRefusedText(*s.panel, s.outputLed),
            CtrlVisible(*s.panel, s.offText),
            CtrlVisible(*s.panel, s.onText),
            CtrlVisible(*s.panel, s.alarmLed),
            CtrlVisible(*s.panel, s.alarmText),
            CtrlDimmed(*s.panel, s.clearAlarm),
            CtrlDimmed(*s.panel, s.dcLed)};
}

using OutputState = ProgramPanels;

TEST_F(OutputState, EachStateShowsAlikeOnAllFivePanels)
{
    struct Case {
        int32_t outputOn, alarmOn;
        Shown shown;
    };
    // Columns follow Shown: LED visible, LED lit, LED acts over refused text, off text, on text,
    // alarm LED, alarm text, clear-alarm dimmed, DC LED dimmed. With the output on and no alarm,
    // the LED is lit, acts so a click can switch off, and only the on text shows.
    const Case cases[] = {
        {0, 0, {1, 0, 0, 1, 0, 0, 0, 1, 0}},
        {1, 0, {1, 1, 1, 0, 1, 0, 0, 1, 0}},
        // An alarm hides the output LED and both texts, enables clear-alarm and dims the DC LED.
        {1, 1, {0, 1, 1, 0, 0, 1, 1, 0, 1}},
        {0, 1, {0, 0, 0, 0, 0, 1, 1, 0, 1}},
    };
    // The cases run without reset, so each refresh starts from the flags the case before left;
    // each case is a change from its predecessor.
    for (const Case& c : cases) {
        gPowerInfo.outputOn = c.outputOn;
        gPowerInfo.alarmOn = c.alarmOn;
        RefreshOutputState();
        for (const StateIds& s : kPanels)
            EXPECT_EQ(ShownOn(s), c.shown)
                << "output " << c.outputOn << " alarm " << c.alarmOn << " panel " << *s.panel;
    }
}

TEST_F(OutputState, AlarmTextShowsTheAlarmCode)
{
    // Passes if the code appears anywhere in the text, whatever wording surrounds it.
    gPowerState.alarmCode = 14;
    gPowerInfo.alarmOn = 1;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    RefreshOutputState();
    for (const StateIds& s : kPanels) {
        char text[64] = "";
        GetCtrlVal(*s.panel, s.alarmText, text);
        EXPECT_NE(std::string(text).find("14"), std::string::npos) << text;
    }
}

// Flags left unchanged from the fixture still bring a refresh on this first call.
TEST_F(OutputState, OpenPageIsRefreshedOnTheFirstCallAndOnEachChangeOnly)
{
    InstallRecorders();
    gCurrentPage = PAGE_STEP;
    RefreshOutputState();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"StepToPanel", "StepMenu(0)"}));

    gCalls.clear();
    gPowerInfo.outputOn = 1;
    RefreshOutputState();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"StepToPanel", "StepMenu(1)"}));

    // An alarm reply while the output is on refreshes once; the identical next reply nothing.
    gCalls.clear();
    gPowerInfo.outputOn = 0;
    gPowerInfo.alarmOn = 1;
    RefreshOutputState();
    RefreshOutputState();
    // With the alarm on, the menus stay dimmed though the output is off; the second identical call
    // adds nothing to gCalls.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"StepToPanel", "StepMenu(1)"}));
}

// On a QZY model the QZ settings are pushed in normal then system order, and Load All is dimmed
// only while the output runs.
TEST_F(OutputState, NormalPageOfTheQZModelsRefreshesTheQZSettingsAndTheFileItems)
{
    InstallRecorders();
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    gPowerInfo.outputOn = 1;
    RefreshOutputState();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"QZToPanel", "QZSystemToPanel"}));
    EXPECT_EQ(MenuDimmed(MAIN_MENU_FILE_LOAD_ALL), 1);
    gPowerInfo.outputOn = 0;
    RefreshOutputState();
    EXPECT_EQ(MenuDimmed(MAIN_MENU_FILE_LOAD_ALL), 0);
}

// The window display mode falls back to its phase mode before the list menu is redrawn, so
// ListWaveMode comes last and after gListSetDisMode is already DIS_MODE_V.
TEST_F(OutputState, AListWindowModeFallsBackToItsPhaseBeforeTheMenuIsRedrawn)
{
    InstallRecorders();
    gCurrentPage = PAGE_LIST;
    gListSetDisMode = DIS_MODE_WINDOW_V;
    gListSet.OutMode = OUT_MODE_SINGLE_PHASE;
    gPowerInfo.outputOn = 1;
    RefreshOutputState();
    EXPECT_EQ(gListSetDisMode, DIS_MODE_V);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ListToPanel", "ListMenu(1)", "ListWaveMode(1,1,3)"}));
}

// The model menu is enabled first, so a dimmed result can only come from this refresh.
TEST_F(OutputState, GroupPopupPageRefreshesNoPageButDimsTheModelMenu)
{
    InstallRecorders();
    gCurrentPage = PAGE_QZ_GROUP;
    gPowerInfo.connected = 1;
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_MODEL, ATTR_DIMMED, 0);
    RefreshOutputState();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(MenuDimmed(MAIN_MENU_MODEL), 1);
}

// The first call sets the menu from the flags; after that it is written only on a change, and a
// change to output on keeps it dimmed.
TEST_F(OutputState, ModelMenuFollowsOnlyAChangeOfTheFlags)
{
    RefreshOutputState();
    EXPECT_EQ(MenuDimmed(MAIN_MENU_MODEL), 0);
    // Connecting dims the model menu itself; an unchanged state reply leaves it so.
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_MODEL, ATTR_DIMMED, 1);
    RefreshOutputState();
    EXPECT_EQ(MenuDimmed(MAIN_MENU_MODEL), 1);
    gPowerInfo.outputOn = 1;
    RefreshOutputState();
    EXPECT_EQ(MenuDimmed(MAIN_MENU_MODEL), 1);
}

TEST_F(OutputState, ProgramAndRecordMenusFollowTheOutputOnProgramModelsOnly)
{
    struct Case {
        int32_t model;
        int32_t outputOn;
        int programDimmed, recordDimmed;
    };
    // Model 18 leaves the program and THD menus as its profile set them (here: enabled).
    const Case cases[] = {
        {POWER_MODEL_YQ, 1, 1, 1},
        {POWER_MODEL_YQ, 0, 0, 0},
        {POWER_MODEL_XVW, 1, 0, 1},
        {POWER_MODEL_ZJH, 1, 1, 1},
    };
    // The program and THD menus are enabled before each refresh so a dim left by the previous case
    // cannot pass for this one.
    for (const Case& c : cases) {
        gPowerInfo.LastPowerModel = c.model;
        gPowerInfo.outputOn = c.outputOn;
        SetMenuBarAttribute(gMainMenu, MAIN_MENU_PROGRAM, ATTR_DIMMED, 0);
        SetMenuBarAttribute(gMainMenu, MAIN_MENU_THD, ATTR_DIMMED, 0);
        RefreshOutputState();
        EXPECT_EQ(MenuDimmed(MAIN_MENU_PROGRAM), c.programDimmed) << c.model;
        // THD follows the program menu on every model here.
        EXPECT_EQ(MenuDimmed(MAIN_MENU_THD), c.programDimmed) << c.model;
        EXPECT_EQ(MenuDimmed(MAIN_MENU_RECORD), c.recordDimmed) << c.model;
    }
}

TEST_F(OutputState, DCValueAndSwitchShowOnAllFivePanels)
{
    // The DC reading is in tenths: 2305 shows as 230.5.
    gPowerState.dcMeasure = 2305;
    for (const int32_t on : {1, 0}) {
        gPowerState.dcOutputOn = on;
        RefreshDCOutputStateAndMeasure();
        for (const StateIds& s : kPanels) {
            double value = 0;
            GetCtrlVal(*s.panel, s.dcValue, &value);
            EXPECT_DOUBLE_EQ(value, 230.5);
            EXPECT_EQ(CtrlInt(*s.panel, s.dcLed), on);
            // The DC LED, like the output LED, acts over a refused text only while on, so that a
            // click can switch it off.
            EXPECT_EQ(ActsOverRefusedText(*s.panel, s.dcLed), on)
                << "only switching off acts over a refused text";
        }
    }
}

// The decoders and the model choice reach the state display, the menus and the measurement area
// through the seam.
TEST_F(OutputState, TheUserInterfaceInstallsTheDisplayOperations)
{
    // Once installed, DisplayCall reaches the real DC refresh: 15 reaches the list panel as 1.5.
    InstallDisplayOps();
    EXPECT_NE(gDisplay.RefreshOutputState, nullptr);
    EXPECT_NE(gDisplay.RefreshDCOutputStateAndMeasure, nullptr);
    EXPECT_NE(gDisplay.MainMenuSetPowerModelDimmed, nullptr);
    EXPECT_NE(gDisplay.MainMenuSetProgramDimmed, nullptr);
    EXPECT_NE(gDisplay.MainMenuSetTHDDimmed, nullptr);
    EXPECT_NE(gDisplay.SetNormalMeasureDisplayGraph, nullptr);
    EXPECT_NE(gDisplay.SetNormalMeasureDisplayGraphQZ, nullptr);
    EXPECT_NE(gDisplay.ClearMeasureGraphAll, nullptr);
    gPowerState.dcMeasure = 15;
    DisplayCall(&DisplayOps::RefreshDCOutputStateAndMeasure);
    double value = 0;
    GetCtrlVal(gListPanel, LIST_PANEL_NUM_DC_MEASURE, &value);
    EXPECT_DOUBLE_EQ(value, 1.5);
}

// The tick feeds the charts only while the output runs; the output going off, however it is told,
// ends them at zero as it does the readouts. The QZ models chart on the main panel alone.
TEST_F(OutputState, TheOutputGoingOffEndsTheChartsAtZero)
{
    struct Case {
        int32_t model, wasOn, outputOn, alarmOn;
        size_t mainPoints, pagePoints;
    };
    // Fields: model, gLastOutputOn before, output and alarm now, points per trace on the main
    // panel and on each page. Only a fall from 1 to 0 adds one zero point; QZK adds it on the main
    // panel alone; a previous value of 255 is not taken as on, so it adds nothing.
    const Case cases[] = {
        {POWER_MODEL_ZJW, 1, 0, 0, 1, 1},   {POWER_MODEL_ZJW, 1, 0, 1, 1, 1},
        {POWER_MODEL_QZK, 1, 0, 1, 1, 0},   {POWER_MODEL_ZJW, 0, 1, 0, 0, 0},
        {POWER_MODEL_ZJW, 1, 1, 0, 0, 0},   {POWER_MODEL_ZJW, 0, 0, 1, 0, 0},
        {POWER_MODEL_ZJW, 255, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Clearing first makes each case count only the points its own refresh added.
        ClearMeasureGraphAll();
        gPowerInfo.LastPowerModel = c.model;
        gLastOutputOn = c.wasOn;
        gPowerInfo.outputOn = c.outputOn;
        gPowerInfo.alarmOn = c.alarmOn;
        RefreshOutputState();
        for (int32_t p = 0; p < MEASURING_PANELS; p++)
            for (int32_t r = 0; r < MEASURE_GROUPS; r++)
                for (const auto& trace : GetStripChartTraces(MeasuringPanel(p), MeasureStripChart(p, r))) {
                    // Panel 0 is the main panel; the rest are the program pages.
                    EXPECT_EQ(trace.size(), p == 0 ? c.mainPoints : c.pagePoints)
                        << "model " << c.model << " from " << c.wasOn << " to " << c.outputOn << " panel "
                        << p;
                    for (const double v : trace)
                        EXPECT_EQ(v, 0.0);
                }
    }
}

// The pages are hidden panels: what a control reads back is its own state, not its page's.
TEST_F(OutputState, ControlsOfHiddenPagesReadTheirOwnFlags)
{
    // A handle of no panel reads back -1, so the checks below cannot pass on a failed read.
    ASSERT_EQ(CtrlVisible(0, 0), -1);
    int pageVisible = -1;
    GetPanelAttribute(gRampPanel, ATTR_VISIBLE, &pageVisible);
    ASSERT_EQ(pageVisible, 0);
    EXPECT_EQ(CtrlVisible(gRampPanel, RAMP_PANEL_SCHART_MEA_R1), 1);
    SetCtrlAttribute(gTabSystemSet, TAB_SYSTEM_NUM_OCP, ATTR_DIMMED, 0);
    // Dimming the tab page does not change what its control reads back; the page is enabled again
    // so later tests find it as before.
    SetTabPageAttribute(gMainPanel, MAIN_PANEL_TAB_SET, SET_TAB_SYSTEM, ATTR_DIMMED, 1);
    EXPECT_EQ(CtrlDimmed(gTabSystemSet, TAB_SYSTEM_NUM_OCP), 0);
    SetTabPageAttribute(gMainPanel, MAIN_PANEL_TAB_SET, SET_TAB_SYSTEM, ATTR_DIMMED, 0);
}

}  // namespace
