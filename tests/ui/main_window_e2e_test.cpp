// The main window against the simulated instrument on its fake GPIB device, which answers at once,
// so the 50 ms tick is driven by hand without waiting: the operator's output switch reaches the
// instrument, and the instrument's state comes back on all five measuring panels.
#include <gtest/gtest.h>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "programs/ListRampGraphPoints.h"
#include "support/SimulatedLink.h"
#include "tests/sim/SimInstrument.h"
#include "ui/DisplayInstall.h"
#include "ui/GpibDiagnostic.h"
#include "ui/OutputCallbacks.h"

namespace {

using simulatedlink::LinkIdle;
using simulatedlink::TickUntil;

// Three status poll periods: enough ticks for a state change at the instrument to be polled and
// shown, since the fake device answers at once.
constexpr int kStatePollTicks = 3 * STATUS_POLL_TICKS;

// Indexed by p like MeasuringPanel(p), so this order must match that function's panel order.
const int kOutputLeds[] = {MAIN_PANEL_LED_OUTPUT, STEP_PANEL_LED_OUTPUT, LIST_PANEL_LED_OUTPUT,
                           RAMP_PANEL_LED_OUTPUT, CROSS_PANEL_LED_OUTPUT};
const int kAlarmLeds[] = {MAIN_PANEL_LED_ALARM, STEP_PANEL_LED_ALARM, LIST_PANEL_LED_ALARM,
                          RAMP_PANEL_LED_ALARM, CROSS_PANEL_LED_ALARM};

class MainWindowE2E : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        InstallDisplayOps();
        // SetUp connects to the simulated instrument and waits for its initial read; a failure
        // there stops the test.
        ASSERT_NO_FATAL_FAILURE(simulatedlink::ConnectAndAwaitInitialRead(instrument_));
    }
    void TearDown() override
    {
        // The link is closed before the simulated instrument is stopped.
        CommConnectDeal(0);
        instrument_.Stop();
        ProgramPanels::TearDown();
    }
    // Calls a main-panel callback directly, as a click would, with control 0 and no data.
    int Click(int (*callback)(int, int, int, void*, int, int), int event)
    {
        return callback(gMainPanel, 0, event, nullptr, 0, 0);
    }

    // A ZJW simulation, connected in SetUp and stopped in TearDown.
    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
    PopupRecorder popups;
};

TEST_F(MainWindowE2E, OutputSwitchAndAlarmTravelBetweenThePanelsAndTheInstrument)
{
    const int32_t group = gCurrentNormalGroup;
    // Requests already made are skipped, so only those caused by the click are inspected.
    const size_t before = instrument_.Requests().size();
    Click(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1 && LinkIdle(); }, kStatePollTicks));
    EXPECT_EQ(instrument_.State().status.outputOn, 1);
    const auto requests = instrument_.Requests();
    ASSERT_GE(requests.size(), before + 2);
    // Switching on writes the current normal group first, then sends the output-on command.
    EXPECT_EQ(requests[before].kind, CMD_WRITE);
    EXPECT_EQ(requests[before].selector, SEL_NORMAL);
    EXPECT_EQ(requests[before].index, group);
    EXPECT_EQ(requests[before + 1].kind, CMD_OUTPUT);
    EXPECT_EQ(requests[before + 1].selector, OUTPUT_ON);
    for (int p = 0; p < MEASURING_PANELS; p++)
        EXPECT_EQ(CtrlInt(MeasuringPanel(p), kOutputLeds[p]), 1);
    // With the output on, the model, file, record and program items are dimmed.
    EXPECT_EQ(MenuDimmed(MAIN_MENU_MODEL), 1);
    EXPECT_EQ(MenuDimmed(MAIN_MENU_FILE_SAVE_ALL), 1);
    EXPECT_EQ(MenuDimmed(MAIN_MENU_RECORD), 1);
    EXPECT_EQ(MenuDimmed(MAIN_MENU_PROGRAM), 1);

    // The live measurements reach the readouts of all five panels, with the voltage's decimals.
    instrument_.Update([](sim::SimState& s) { s.status.measure[MEASURE_ITEM_VOL][0] = 2201; });
    ASSERT_TRUE(TickUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == 2201; }, kStatePollTicks));
    const int voltsU[] = {MAIN_PANEL_NUM_MEA_R1_U, STEP_PANEL_NUM_MEA_R1_U, LIST_PANEL_NUM_MEA_R1_U,
                          RAMP_PANEL_NUM_MEA_R1_U, CROSS_PANEL_NUM_MEA_R1_U};
    for (int p = 0; p < MEASURING_PANELS; p++) {
        double shown = 0;
        GetCtrlVal(MeasuringPanel(p), voltsU[p], &shown);
        EXPECT_DOUBLE_EQ(shown, 220.1);
    }

    // The instrument drops its output and raises an alarm; each panel then shows its alarm LED and
    // hides its output LED.
    instrument_.Update([](sim::SimState& s) {
        s.status.outputOn = 0;
        s.status.alarmCode = 14;
    });
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.alarmOn == 1; }, kStatePollTicks));
    for (int p = 0; p < MEASURING_PANELS; p++) {
        EXPECT_EQ(CtrlVisible(MeasuringPanel(p), kAlarmLeds[p]), 1);
        EXPECT_EQ(CtrlVisible(MeasuringPanel(p), kOutputLeds[p]), 0);
    }

    // Clearing the alarm reaches the instrument (code 0) and, with the output off on a ZJW, the
    // program item is enabled again.
    Click(BT_CLEAR_ALARM_CALLBACK, EVENT_COMMIT);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.alarmOn == 0 && LinkIdle(); }, kStatePollTicks));
    EXPECT_EQ(instrument_.State().status.alarmCode, 0);
    EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_LED_ALARM), 0);
    EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_LED_OUTPUT), 1);
    EXPECT_EQ(MenuDimmed(MAIN_MENU_PROGRAM), 0);
    EXPECT_TRUE(popups.seen.empty());
}

// A running List program past its last step (the instrument's number, not the program's) is a good
// state reply: the link stays, the output shows on, and the List graph's overlay stays in its table.
TEST_F(MainWindowE2E, ListProgressPastTheStepsKeepsTheLinkAndShowsTheOutput)
{
    // Every step of the List program and each of its phases is filled, and the graph is drawn
    // before the run so its progress overlay exists.
    gListSet =
        ListSet{.StartNo = 0, .StopNo = LIST_STEPS - 1, .CircleDegree = 1, .OutMode = OUT_MODE_SEPARATE};
    for (ListStep& step : gListListSet)
        for (ListPhase& phase : step.phase)
            phase = ListPhase{.Vol = 2200, .Freq = 5000, .TimeS2P = 100};
    gCurrentPage = PAGE_LIST;
    DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_LIST, 1, 1, DIS_MODE_ALL);
    // Step number 150 lies past the List steps the program defines.
    instrument_.Update([](sim::SimState& s) {
        s.status.outputOn = 1;
        s.status.mode = SEL_MODE_LIST;
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            s.status.stepNo[p] = 150;
    });
    ASSERT_TRUE(TickUntil([] { return gPowerState.stepNoW == 150; }, kStatePollTicks));
    const size_t polled = instrument_.Requests().size();
    // Waits for MAX_FAILED_REPLIES + 1 further polls, as many as would drop the link if these
    // replies counted as failures.
    ASSERT_TRUE(TickUntil([&] { return instrument_.Requests().size() >= polled + MAX_FAILED_REPLIES + 1; },
                          kStatePollTicks * (MAX_FAILED_REPLIES + 1)));
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gPowerState.runState, STATE_LIST_RUN);
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    for (int p = 0; p < MEASURING_PANELS; p++)
        EXPECT_EQ(CtrlInt(MeasuringPanel(p), kOutputLeds[p]), 1);
    // Progress past the last step is held at the graph's final point.
    EXPECT_EQ(gListGraphLastProgress, LIST_RAMP_GRAPH_POINTS - 1) << "past the end draws the whole run";
    // The page was set by hand above and is put back to the main page.
    gCurrentPage = PAGE_NORMAL;
}

TEST_F(MainWindowE2E, AnAlarmThatTripsTheOutputLeavesNoLiveValueOnTheReadouts)
{
    Click(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1 && LinkIdle(); }, kStatePollTicks));
    instrument_.Update([](sim::SimState& s) {
        s.status.measure[MEASURE_ITEM_VOL][0] = 2200;
        s.status.measure[MEASURE_ITEM_CURR][0] = 100;
        s.status.measure[MEASURE_ITEM_POWER][0] = 2100;
    });
    // The readouts must first show nonzero live values, so the zeros after the trip show they were
    // cleared.
    ASSERT_TRUE(TickUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == 2200; }, kStatePollTicks));
    // R1 to R4 show voltage, current, frequency and power: phase U of each, and the text table.
    const int liveReadouts[][2] = {
        {gMainPanel, MAIN_PANEL_NUM_MEA_R1_U},     {gMainPanel, MAIN_PANEL_NUM_MEA_R2_U},
        {gMainPanel, MAIN_PANEL_NUM_MEA_R4_U},     {gStepPanel, STEP_PANEL_NUM_MEA_R1_U},
        {gListPanel, LIST_PANEL_NUM_MEA_R2_U},     {gRampPanel, RAMP_PANEL_NUM_MEA_R4_U},
        {gCrossPanel, CROSS_PANEL_NUM_MEA_R1_U},   {gMainPanel, MAIN_PANEL_NUM_TABLE_VOL_U},
        {gMainPanel, MAIN_PANEL_NUM_TABLE_CURR_U},
    };
    const auto shown = [](const int* readout) {
        double value = 0;
        GetCtrlVal(readout[0], readout[1], &value);
        return value;
    };
    for (const auto& readout : liveReadouts)
        ASSERT_NE(shown(readout), 0.0);

    instrument_.Update([](sim::SimState& s) {
        s.status.outputOn = 0;
        s.status.alarmCode = 14;
    });
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.alarmOn == 1; }, kStatePollTicks));
    for (const auto& readout : liveReadouts)
        EXPECT_EQ(shown(readout), 0.0);
    // The stored measurement is cleared as well as the readouts.
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][0], 0);
    // The polls that follow the trip put no value back.
    simulatedlink::Ticks(kStatePollTicks);
    for (const auto& readout : liveReadouts)
        EXPECT_EQ(shown(readout), 0.0);
}

TEST_F(MainWindowE2E, DiagnosticButtonQueriesTheModelBetweenExchangesAndTheLinkGoesOn)
{
    const size_t before = instrument_.Requests().size();
    // The query is sent at once in the click, adding exactly one request whatever the language.
    gPowerInfo.Language = LANGUAGE_CHINESE;
    Click(BT_111_CALLBACK, EVENT_COMMIT);
    ASSERT_EQ(instrument_.Requests().size(), before + 1);
    EXPECT_EQ(instrument_.Requests().back().kind, CMD_QUERY);
    EXPECT_EQ(instrument_.Requests().back().selector, QUERY_MODEL);
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    Click(BT_111_CALLBACK, EVENT_COMMIT);
    // The reply was read away: the state polls that follow are answered and the link stays up.
    const size_t polled = instrument_.Requests().size();
    // Two further polls answered with the link idle show the query's reply did not stay in the way
    // of the exchanges.
    ASSERT_TRUE(TickUntil([&] { return instrument_.Requests().size() >= polled + 2 && LinkIdle(); },
                          kStatePollTicks * 2));
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gCommInfo.failCount, 0);
}

}  // namespace
