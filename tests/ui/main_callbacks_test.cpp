/*
 * Tests for the main-panel callbacks of the power control program. Each test fires the callbacks
 * directly with a chosen event, or through real clicks once they are bound by
 * RegisterProgramCallbacks. It then checks three things: what they queue (read back with Queued()
 * and reset by clearing gCommNewCmd), which popups they raise, and how they change the shared
 * records gPowerInfo, gPowerState, gNormalZJSet and gCurrentNormalGroup. The MainCallbacks fixture
 * selects normal group 2 and marks the link connected before every test. The GpibDiagnostic
 * fixture swaps in a scripted GPIB port table, opens it in SetUp, and restores the default tables
 * in TearDown.
 */
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "platform/ui/UiTestAccess.h"
#include "link/LinkPort.h"
#include "link/ModelQuery.h"
#include "ui/CallbackTable.h"
#include "ui/CommCallbacks.h"
#include "ui/GpibDiagnostic.h"
#include "ui/MeasureDisplay.h"
#include "ui/NormalSetCallbacks.h"
#include "ui/OutputCallbacks.h"

namespace {

// Expected queue entries: a write of normal group 2 as a whole, an online write of group 2 while
// the output runs, and the output on and off commands, whose third field is 0.
const QueuedRequest kGroupWrite2{CMD_WRITE, SEL_NORMAL, 2};
const QueuedRequest kOnlineWrite2{CMD_WRITE, SEL_ONLINE, 2};
const QueuedRequest kOutputOn{CMD_OUTPUT, OUTPUT_ON, 0};
const QueuedRequest kOutputOff{CMD_OUTPUT, OUTPUT_OFF, 0};

using Callback = int (*)(int, int, int, void*, int, int);

// Calls a callback the way the panel toolkit would, with the event in third place, a null callback
// data pointer and both event data ints 0; the callback's return value is passed back.
int Fire(Callback callback, int event, int panel = 0, int control = 0)
{
    return callback(panel, control, event, nullptr, 0, 0);
}

// Counts the points of the chart's first trace; a chart with no trace also reads 0, so a cleared
// chart and an empty one look the same.
size_t ChartPoints(int panel, int chart)
{
    const auto traces = GetStripChartTraces(panel, chart);
    return traces.empty() ? 0 : traces[0].size();
}

class MainCallbacks : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        // Group 2 makes every group write carry index 2, as kGroupWrite2 expects; connected is 1
        // so callbacks queue requests instead of changing the local flags.
        gCurrentNormalGroup = 2;
        gPowerInfo.connected = 1;
    }
    // Collects each popup raised during the test; tests clear seen before a check so only that
    // call's popups are counted.
    PopupRecorder popups;
};

// The message a refusal shows, by language.
struct Refusal {
    int32_t language;
    const char* title;
    const char* text;
};

// The main panel file names its callbacks; after registering the program's callbacks, none of the
// listed names may remain unbound.
TEST_F(MainCallbacks, EveryCallbackOfTheMainPanelIsBound)
{
    RegisterProgramCallbacks();
    const int panel = LoadPanel(0, "QorxPowerControlSoft.uir", MAIN_PANEL);
    ASSERT_GT(panel, 0);
    const std::vector<std::string> unbound = UiUnboundCallbackNames();
    // The unbound names are copied out while the panel is loaded, so the panel and the
    // registrations can be dropped before the checks run.
    DiscardPanel(panel);
    UiClearCallbacks();
    for (const char* name :
         {"ZJ_NORMAL_CHANGE_CALLBACK", "ZJ_NORMAL_ONLINE_CHANGE_CALLBACK", "LED_OUTPUT_SEPA_CALLBACK",
          "BT_NORSET_ANGLE_STANDARD_CALLBACK", "ZJ_SYSTEM_SET_CHANGE_CALLBACK", "RING_ZJ_GROUP_CALLBACK",
          "LED_OUTPUT_CALLBACK", "LED_DC_OUTPUT_CALLBACK", "BT_CLEAR_ALARM_CALLBACK",
          "NOR_RING_MEA_R1_CALLBACK", "NOR_RING_MEA_R4_CALLBACK", "SCHART_MEA_R1_CALLBACK",
          "SCHART_MEA_R4_CALLBACK", "BT_111_CALLBACK"})
        EXPECT_EQ(std::count(unbound.begin(), unbound.end(), name), 0) << name;
}

// The operator's own clicks reach the callbacks: a click on the output LED, a double click on a chart.
TEST_F(MainCallbacks, ClicksOnTheMainWindowReachTheCallbacks)
{
    RegisterProgramCallbacks();
    DisplayPanel(gMainPanel);
    // With no link the click toggles the local output flag at once, so the effect is visible
    // without an instrument reply, and the ramp panel's LED follows.
    gPowerInfo.connected = 0;
    QTest::mouseClick(UiControlWidget(gMainPanel, MAIN_PANEL_LED_OUTPUT), Qt::LeftButton);
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(CtrlInt(gRampPanel, RAMP_PANEL_LED_OUTPUT), 1);

    const double point[MEASURE_PHASES] = {1, 2, 3};
    // A point is plotted on the cross panel's R3 chart; a double click on the main panel's R3
    // chart must leave the cross panel copy empty too.
    PlotStripChart(gCrossPanel, CROSS_PANEL_SCHART_MEA_R3, point, MEASURE_PHASES);
    QWidget* chart = UiControlWidget(gMainPanel, MAIN_PANEL_SCHART_MEA_R3);
    QTest::mouseDClick(chart, Qt::LeftButton, {}, chart->rect().center());
    EXPECT_EQ(ChartPoints(gCrossPanel, CROSS_PANEL_SCHART_MEA_R3), 0u);
    HidePanel(gMainPanel);
    // Bindings are removed so later tests reach the callbacks only through Fire.
    UiClearCallbacks();
}

TEST_F(MainCallbacks, InAlarmEveryEditIsRefusedInTheOperatorsLanguage)
{
    // Each edit is paired with the one event it handles; firing it with any other event would be
    // ignored and raise no popup.
    const Refusal refusals[] = {
        {LANGUAGE_ENGLISH, "Error", "Power is alarming. Please exit alarm state."},
        {LANGUAGE_CHINESE, "错误", "电源报警，请退出报警态再操作！"},
    };
    const std::pair<Callback, int> edits[] = {
        {ZJ_NORMAL_CHANGE_CALLBACK, EVENT_VAL_CHANGED},
        {ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, EVENT_VAL_CHANGED},
        {LED_OUTPUT_SEPA_CALLBACK, EVENT_VAL_CHANGED},
        {BT_NORSET_ANGLE_STANDARD_CALLBACK, EVENT_COMMIT},
        {ZJ_SYSTEM_SET_CHANGE_CALLBACK, EVENT_VAL_CHANGED},
        {RING_ZJ_GROUP_CALLBACK, EVENT_VAL_CHANGED},
        {LED_DC_OUTPUT_CALLBACK, EVENT_LEFT_CLICK},
    };
    gPowerInfo.alarmOn = 1;
    // The ring is moved to 5 so that a group change that slipped past the alarm check would show
    // in gCurrentNormalGroup.
    SetCtrlVal(gTabNormalSet, TAB_NORMAL_RING_GROUP, 5);
    for (const Refusal& r : refusals) {
        gPowerInfo.Language = r.language;
        for (const auto& [callback, event] : edits) {
            // Cleared per callback so the ASSERT sees exactly the popup of this one callback.
            popups.seen.clear();
            Fire(callback, event, gMainPanel);
            ASSERT_EQ(popups.seen.size(), 1u);
            EXPECT_EQ(popups.seen[0].title, r.title);
            EXPECT_EQ(popups.seen[0].text, r.text);
        }
    }
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(gCurrentNormalGroup, 2);
}

TEST_F(MainCallbacks, ARefusedChangeShowsTheStoredValueAgain)
{
    gNormalZJSet[2].VolU = 2200;
    gNormalZJSet[2].VolLine = 3810;
    gNormalZJSet[2].FreqU = 5000;
    gPowerInfo.alarmOn = 1;
    SetCtrlVal(gTabNormalSet, TAB_NORMAL_RING_GROUP, 5);
    // Under alarm the ring moved to 5 is put back to the group in force, 2.
    Fire(RING_ZJ_GROUP_CALLBACK, EVENT_VAL_CHANGED, gTabNormalSet, TAB_NORMAL_RING_GROUP);
    EXPECT_EQ(CtrlInt(gTabNormalSet, TAB_NORMAL_RING_GROUP), 2);

    gPowerInfo.alarmOn = 0;
    gPowerInfo.outputOn = 1;
    // Output on with a countdown of 3 is the soft start, so the typed 230.0 is refused. The field
    // then shows VolU again: 2200 reads as 220.0. The two popups are the alarm refusal and the
    // soft start refusal.
    gPowerInfo.riseCountdown = 3;
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, 230.0);
    Fire(ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, EVENT_VAL_CHANGED, gMainPanel, MAIN_PANEL_NUM_VOL_U);
    double shown = 0;
    GetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, &shown);
    EXPECT_DOUBLE_EQ(shown, 220.0);
    EXPECT_EQ(gNormalZJSet[2].VolU, 2200);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(popups.seen.size(), 2u);
}

TEST_F(MainCallbacks, StandardAnglesSetAllThreeAngles)
{
    // Free-angle mode with unrelated angles; one press must replace all three and queue a single
    // group write.
    gNormalZJSet[2].OutMode = OUT_MODE_FREE_ANGLE;
    gNormalZJSet[2].AngleUV = 3000;
    gNormalZJSet[2].AngleUW = 600;
    gNormalZJSet[2].AngleVW = 999;
    Fire(BT_NORSET_ANGLE_STANDARD_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(gNormalZJSet[2].AngleUV, ANGLE_STANDARD_UV);
    EXPECT_EQ(gNormalZJSet[2].AngleUW, ANGLE_STANDARD_UW);
    EXPECT_EQ(gNormalZJSet[2].AngleVW, 1200);
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{kGroupWrite2});
}

TEST_F(MainCallbacks, EventsOtherThanTheirOwnAreIgnored)
{
    // With the alarm on, any handled event would raise the alarm popup, so no popups and no queue
    // show each event was ignored. Clear alarm answers only to EVENT_COMMIT, and the output LED
    // answers only to a single left click.
    gPowerInfo.alarmOn = 1;
    Fire(ZJ_NORMAL_CHANGE_CALLBACK, EVENT_COMMIT);
    Fire(BT_NORSET_ANGLE_STANDARD_CALLBACK, EVENT_VAL_CHANGED);
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_DOUBLE_CLICK);
    Fire(BT_CLEAR_ALARM_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_TRUE(popups.seen.empty());
    EXPECT_TRUE(Queued().empty());
}

TEST_F(MainCallbacks, SoftStartRefusesOnlineChangesUntilItEnds)
{
    const Refusal refusals[] = {
        {LANGUAGE_ENGLISH, "Please Wait", "Power is rising. Please wait."},
        {LANGUAGE_CHINESE, "请稍后", "电源缓升运行中，请缓升结束后再调节！"},
    };
    // Output on with a nonzero riseCountdown refuses the online-change callbacks. Once the
    // countdown reaches 0, the same change queues an online write.
    gPowerInfo.outputOn = 1;
    gPowerInfo.riseCountdown = 3;
    for (const Refusal& r : refusals) {
        gPowerInfo.Language = r.language;
        for (Callback callback : {ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, LED_OUTPUT_SEPA_CALLBACK}) {
            popups.seen.clear();
            Fire(callback, EVENT_VAL_CHANGED);
            ASSERT_EQ(popups.seen.size(), 1u);
            EXPECT_EQ(popups.seen[0].title, r.title);
            EXPECT_EQ(popups.seen[0].text, r.text);
        }
    }
    EXPECT_TRUE(Queued().empty());
    gPowerInfo.riseCountdown = 0;
    Fire(ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{kOnlineWrite2});
}

TEST_F(MainCallbacks, ChangesAreWrittenOnlineWhileRunningAndAsTheGroupOtherwise)
{
    struct Case {
        Callback callback;
        int event;
        int32_t outputOn;
        std::vector<QueuedRequest> queued;
    };
    // While the output runs, edits go out as online writes. Otherwise they go out as the whole
    // group. System settings write with index 0 and are refused while running.
    const Case cases[] = {
        {ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, EVENT_VAL_CHANGED, 1, {kOnlineWrite2}},
        {ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, EVENT_VAL_CHANGED, 0, {kGroupWrite2}},
        {LED_OUTPUT_SEPA_CALLBACK, EVENT_VAL_CHANGED, 1, {kOnlineWrite2}},
        {LED_OUTPUT_SEPA_CALLBACK, EVENT_VAL_CHANGED, 0, {kGroupWrite2}},
        {ZJ_NORMAL_CHANGE_CALLBACK, EVENT_VAL_CHANGED, 0, {kGroupWrite2}},
        {BT_NORSET_ANGLE_STANDARD_CALLBACK, EVENT_COMMIT, 0, {kGroupWrite2}},
        {ZJ_SYSTEM_SET_CHANGE_CALLBACK, EVENT_VAL_CHANGED, 0, {{CMD_WRITE, SEL_SYSTEM, 0}}},
        // The system settings are locked while the output runs.
        {ZJ_SYSTEM_SET_CHANGE_CALLBACK, EVENT_VAL_CHANGED, 1, {}},
    };
    for (const Case& c : cases) {
        // Emptying the queue lets Queued() show only this case's request.
        gCommNewCmd = {};
        gPowerInfo.outputOn = c.outputOn;
        gPowerInfo.connected = 1;
        Fire(c.callback, c.event);
        EXPECT_EQ(Queued(), c.queued);
        // Without a link the record changes and nothing is queued; the soft start holds nothing back.
        gCommNewCmd = {};
        // Second pass with the link down and a running countdown: nothing is queued and, as the
        // final popup check shows, no refusal appears.
        gPowerInfo.connected = 0;
        gPowerInfo.riseCountdown = 3;
        Fire(c.callback, c.event);
        // Reset so the countdown does not reach the connected pass of the next case.
        gPowerInfo.riseCountdown = 0;
        EXPECT_TRUE(Queued().empty());
    }
    EXPECT_TRUE(popups.seen.empty());
}

// Each waiting write sends the record as it is when its turn comes, so a run of knob steps leaves
// room in the queue and the last value always reaches the instrument.
TEST_F(MainCallbacks, ARunOfKnobStepsQueuesOneWrite)
{
    gPowerInfo.outputOn = 1;
    // Twice as many steps as the queue has slots would overflow it if each step added an entry.
    // Only one online write may wait.
    for (int step = 0; step < 2 * CMD_QUEUE_SLOTS; step++)
        Fire(ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, EVENT_VAL_CHANGED);
    // The locked system change adds nothing and the LED click queues output off. The
    // separate-output change finds an identical online write already waiting and adds nothing
    // either.
    Fire(ZJ_SYSTEM_SET_CHANGE_CALLBACK, EVENT_VAL_CHANGED);
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    Fire(LED_OUTPUT_SEPA_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{kOnlineWrite2, kOutputOff}));
}

TEST_F(MainCallbacks, GroupRingTakesTheCopyOfTheOperatorsLanguage)
{
    // The two tabs each carry a copy of the group ring, and the callback takes the value from the
    // panel it was fired for. A press on gTabNormalSet gives 4 and a press on gTabNormalESet gives
    // 7, and each queues a group write with its new index.
    SetCtrlVal(gTabNormalSet, TAB_NORMAL_RING_GROUP, 4);
    SetCtrlVal(gTabNormalESet, TAB_NORMAL_RING_GROUP, 6);
    Fire(RING_ZJ_GROUP_CALLBACK, EVENT_VAL_CHANGED, gTabNormalSet, TAB_NORMAL_RING_GROUP);
    EXPECT_EQ(gCurrentNormalGroup, 4);
    // The refresh shows the group in force on both copies.
    EXPECT_EQ(CtrlInt(gTabNormalESet, TAB_NORMAL_RING_GROUP), 4);
    SetCtrlVal(gTabNormalSet, TAB_NORMAL_RING_GROUP, 1);
    SetCtrlVal(gTabNormalESet, TAB_NORMAL_RING_GROUP, 7);
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    Fire(RING_ZJ_GROUP_CALLBACK, EVENT_VAL_CHANGED, gTabNormalESet, TAB_NORMAL_RING_GROUP);
    EXPECT_EQ(gCurrentNormalGroup, 7);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_NORMAL, 4}, {CMD_WRITE, SEL_NORMAL, 7}}));

    // While the output runs the ring does nothing at all.
    gCommNewCmd = {};
    // With the output running, the ring neither changes the group nor queues anything.
    gPowerInfo.outputOn = 1;
    SetCtrlVal(gTabNormalESet, TAB_NORMAL_RING_GROUP, 1);
    Fire(RING_ZJ_GROUP_CALLBACK, EVENT_VAL_CHANGED, gTabNormalESet, TAB_NORMAL_RING_GROUP);
    EXPECT_EQ(gCurrentNormalGroup, 7);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(MainCallbacks, OutputSwitchWritesTheOpenPagesSettingsThenSwitchesOn)
{
    struct Case {
        int32_t page;
        QueuedRequest settings;
    };
    // Each page's switch writes that page's settings first: group 2 on the normal page, and the
    // head record with index 0 on the step, list, ramp and cross pages.
    const Case cases[] = {
        {PAGE_NORMAL, kGroupWrite2},
        {PAGE_STEP, {CMD_WRITE, SEL_STEP, 0}},
        {PAGE_LIST, {CMD_WRITE, SEL_LIST_HEAD, 0}},
        {PAGE_RAMP, {CMD_WRITE, SEL_RAMP_HEAD, 0}},
        {PAGE_CROSS, {CMD_WRITE, SEL_CROSS_HEAD, 0}},
    };
    for (const Case& c : cases) {
        gCommNewCmd = {};
        gCurrentPage = c.page;
        const double point[MEASURE_PHASES] = {1, 2, 3};
        // Re-plotted each round so clearing of the step chart is checked for every page.
        PlotStripChart(gStepPanel, STEP_PANEL_SCHART_MEA_R4, point, MEASURE_PHASES);
        gArrMeasureOutput[MEASURE_ITEM_VOL][0] = 2200;
        // Fired for the page's own measuring panel, as a click on that page would be.
        Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK, MeasuringPanel(c.page));
        EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{c.settings, kOutputOn})) << c.page;
        // The flags wait for the instrument's acknowledgement.
        EXPECT_EQ(gPowerInfo.outputOn, 0);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][0], 0);
        EXPECT_EQ(ChartPoints(gStepPanel, STEP_PANEL_SCHART_MEA_R4), 0u);
    }
    gCommNewCmd = {};
    // Switching off queues only the off command and leaves the measurements alone.
    gPowerInfo.outputOn = 1;
    gArrMeasureOutput[MEASURE_ITEM_VOL][0] = 2200;
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{kOutputOff});
    // The output runs until the instrument says it is off: what was measured stays till then.
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][0], 2200);
    // Pages without an output switch do nothing.
    gCommNewCmd = {};
    // The THD page has no output switch, so the click queues nothing.
    gCurrentPage = PAGE_THD;
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(MainCallbacks, SeparateOutputWithNoPhaseOnIsRefusedOnTheNormalPageOnly)
{
    // ZJH model in separate mode with OutChannel 0: the normal page's switch is refused in both
    // languages, while the list page switches on regardless.
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJH;
    gNormalZJSet[2].OutMode = OUT_MODE_SEPARATE;
    gNormalZJSet[2].OutChannel = 0;
    for (const Refusal& r : {Refusal{LANGUAGE_ENGLISH, "Warning", "Please set at least one channel is on!"},
                             Refusal{LANGUAGE_CHINESE, "警告", "请至少设置一路输出为开!"}}) {
        popups.seen.clear();
        gPowerInfo.Language = r.language;
        Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
        ASSERT_EQ(popups.seen.size(), 1u);
        EXPECT_EQ(popups.seen[0].title, r.title);
        EXPECT_EQ(popups.seen[0].text, r.text);
    }
    EXPECT_TRUE(Queued().empty());
    gCurrentPage = PAGE_LIST;
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK, gListPanel);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_LIST_HEAD, 0}, kOutputOn}));
}

TEST_F(MainCallbacks, QZOutputSwitchAlsoSetsTheVoltageSteps)
{
    // Static so the captureless lambda can reach it without capturing.
    static std::vector<int32_t> steps;
    steps.clear();
    gDisplay.CalQZPowerUpDown = [](int32_t on) { steps.push_back(on); };
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    // For the QZK model, switching on calls the voltage-step hook with 1 and switching off calls
    // it with 0, alongside the usual queue entries.
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    gPowerInfo.outputOn = 1;
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{kGroupWrite2, kOutputOn, kOutputOff}));
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 0}));
}

TEST_F(MainCallbacks, WithoutALinkTheSwitchesChangeTheLocalFlags)
{
    // With no link, the output switch toggles locally and also clears the alarm flag.
    gPowerInfo.connected = 0;
    gPowerInfo.alarmOn = 1;
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    for (int p = 0; p < MEASURING_PANELS; p++) {
        // The output LED of each measuring panel, in the order MeasuringPanel(p) is expected to
        // return the panels.
        const int leds[] = {MAIN_PANEL_LED_OUTPUT, STEP_PANEL_LED_OUTPUT, LIST_PANEL_LED_OUTPUT,
                            RAMP_PANEL_LED_OUTPUT, CROSS_PANEL_LED_OUTPUT};
        EXPECT_EQ(CtrlInt(MeasuringPanel(p), leds[p]), 1);
    }
    Fire(LED_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_LED_OUTPUT), 0);

    // The DC switch sets dcOutputOn locally and zeroes the stale DC measurement.
    gPowerState.dcMeasure = 1234;
    Fire(LED_DC_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_EQ(gPowerState.dcOutputOn, 1);
    EXPECT_EQ(gPowerState.dcMeasure, 0);
    EXPECT_EQ(CtrlInt(gRampPanel, RAMP_PANEL_LED_DC_OUTPUT), 1);

    gPowerInfo.alarmOn = 1;
    // Clearing the alarm without a link drops the flag and hides the alarm LED, here checked on
    // the list panel.
    Fire(BT_CLEAR_ALARM_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_LED_ALARM), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(popups.seen.empty());
}

TEST_F(MainCallbacks, CancelInTheCommunicationSettingsTurnsOutputAndAlarmOffWithoutALink)
{
    // The real refresh is installed so the cancel callback's refresh reaches the panels. Calling
    // it first shows output and alarm as on before the cancel.
    gDisplay.RefreshOutputState = RefreshOutputState;
    gPowerInfo.connected = 0;
    gPowerInfo.outputOn = 1;
    gPowerInfo.alarmOn = 1;
    RefreshOutputState();
    BT_COMMSET_CANCEL_CALLBACK(0, 0, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_LED_ALARM), 0);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_LED_OUTPUT), 1);
    EXPECT_EQ(CtrlInt(gStepPanel, STEP_PANEL_LED_OUTPUT), 0);
}

// The QZ knobs cannot set 100, 120, 200 or 240 Hz; such a frequency stays while the output runs.
TEST_F(MainCallbacks, QZOnlineChangeKeepsAFixedFrequencyWhileRunning)
{
    // Stands in for reading the panel: the current group takes frequency 500 and voltage 1100.
    gDisplay.DataQZFromPanelToNormalVar = [] {
        gNormalQZSet[gCurrentNormalGroup].Freq = 500;
        gNormalQZSet[gCurrentNormalGroup].Vol = 1100;
    };
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    struct Case {
        int32_t outputOn, freqBefore, freqAfter;
        QueuedRequest queued;
    };
    // Running at 1000 keeps 1000, stopped takes 500, and running at 600 takes 500. The voltage is
    // updated in every case.
    const Case cases[] = {
        {1, 1000, 1000, kOnlineWrite2},
        {0, 1000, 500, kGroupWrite2},
        {1, 600, 500, kOnlineWrite2},
    };
    for (const Case& c : cases) {
        gCommNewCmd = {};
        gPowerInfo.outputOn = c.outputOn;
        gNormalQZSet[2].Freq = c.freqBefore;
        Fire(ZJ_NORMAL_ONLINE_CHANGE_CALLBACK, EVENT_VAL_CHANGED);
        EXPECT_EQ(gNormalQZSet[2].Freq, c.freqAfter);
        EXPECT_EQ(gNormalQZSet[2].Vol, 1100);
        EXPECT_EQ(Queued(), std::vector<QueuedRequest>{c.queued});
    }
}

TEST_F(MainCallbacks, DCSwitchQueuesTheOppositeOfTheReportedState)
{
    // The request is the opposite of the reported dcOutputOn: 0 queues DC on and 1 queues DC off.
    // The queue is not reset between the two presses, so both appear in order.
    Fire(LED_DC_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    gPowerState.dcOutputOn = 1;
    Fire(LED_DC_OUTPUT_CALLBACK, EVENT_LEFT_CLICK);
    EXPECT_EQ(Queued(),
              (std::vector<QueuedRequest>{{CMD_OUTPUT, OUTPUT_DC_ON, 0}, {CMD_OUTPUT, OUTPUT_DC_OFF, 0}}));
}

TEST_F(MainCallbacks, ClearAlarmLeavesEmergencyStopAndInputFaultToTheInstrument)
{
    struct Case {
        int32_t code;
        const char* warning;
        bool queued;
    };
    // Emergency stop and input fault raise a warning and queue nothing. Any other code, 0
    // included, queues the clear-alarm request without a popup.
    const Case cases[] = {
        {ALARM_EMERGENCY_STOP, "Power is in emergency state, please manually cancel!", false},
        {ALARM_INPUT_FAULT, "Power input is error,please power off and check.", false},
        {14, nullptr, true},
        {0, nullptr, true},
    };
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    for (const Case& c : cases) {
        gCommNewCmd = {};
        popups.seen.clear();
        gPowerState.alarmCode = c.code;
        Fire(BT_CLEAR_ALARM_CALLBACK, EVENT_COMMIT);
        if (c.warning) {
            ASSERT_EQ(popups.seen.size(), 1u);
            EXPECT_EQ(popups.seen[0].title, "Warning");
            EXPECT_EQ(popups.seen[0].text, c.warning);
        }
        const std::vector<QueuedRequest> clear{{CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0}};
        EXPECT_EQ(Queued(), c.queued ? clear : std::vector<QueuedRequest>{}) << c.code;
    }
    // The emergency stop warning is also checked in Chinese.
    gPowerInfo.Language = LANGUAGE_CHINESE;
    gPowerState.alarmCode = ALARM_EMERGENCY_STOP;
    popups.seen.clear();
    Fire(BT_CLEAR_ALARM_CALLBACK, EVENT_COMMIT);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].text, "电源处于急停状态，请手动解除！");
}

// A scripted link that records what the diagnostic button writes and reads.
std::vector<int32_t> gWrites;
std::vector<int32_t> gReads;

// Runs the diagnostic button over a scripted GPIB port whose writes and reads only record their
// byte counts.
class GpibDiagnostic : public MainCallbacks {
protected:
    void SetUp() override
    {
        MainCallbacks::SetUp();
        gWrites.clear();
        gReads.clear();
        // The tables are indexed from COMM_TYPE_RS232 up. The scripted open finishes at once, so
        // no poll is needed. write reports every byte as sent, and read returns no bytes.
        gLinkPortTables[COMM_TYPE_GPIB - COMM_TYPE_RS232] = LinkPortOps{
            .open = [] { return LINK_OPEN_DONE; },
            .openPoll = nullptr,
            .close = [] {},
            .clearInput = [] {},
            .write =
                [](const uint8_t*, int32_t count) {
                    gWrites.push_back(count);
                    return count;
                },
            .read =
                [](uint8_t*, int32_t expected) {
                    gReads.push_back(expected);
                    return 0;
                },
        };
        gPowerInfo.CommType = COMM_TYPE_GPIB;
        // CommType is set first so the open uses the scripted GPIB table.
        LinkPortOpen();
    }
    void TearDown() override
    {
        // The port is closed and the default tables restored so later tests do not reach the
        // scripted port.
        LinkPortClose();
        LinkPortUseDefaultTables();
        MainCallbacks::TearDown();
    }
};

TEST_F(GpibDiagnostic, WritesTheModelQueryAndReadsOnlyOnAnIdleGpibLink)
{
    // The first press writes the model query of MODEL_QUERY_LEN bytes and reads nothing.
    Fire(BT_111_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(gWrites, std::vector<int32_t>{MODEL_QUERY_LEN});
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // The next press reads up to 255 bytes without writing again.
    Fire(BT_111_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(gReads, std::vector<int32_t>{255});

    struct Refused {
        int32_t connected, commType, presentActive;
    };
    // With no link, a LAN link, or a transfer already active, a press in either language neither
    // writes nor reads, and gpibDevice stays 0.
    for (const Refused r :
         {Refused{0, COMM_TYPE_GPIB, 0}, Refused{1, COMM_TYPE_LAN, 0}, Refused{1, COMM_TYPE_GPIB, 1}}) {
        gPowerInfo.connected = r.connected;
        gPowerInfo.CommType = r.commType;
        gCommInfo.presentActive = r.presentActive;
        for (const int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
            gPowerInfo.Language = language;
            Fire(BT_111_CALLBACK, EVENT_COMMIT);
        }
    }
    EXPECT_EQ(gWrites.size(), 1u);
    EXPECT_EQ(gReads.size(), 1u);
    EXPECT_EQ(gPowerInfo.gpibDevice, 0);
}

}  // namespace
