// The QZ-family settings on the main panel, its group pop-up and its system page, and the QZ
// front-panel callbacks with the requests they queue.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ProgramPanelsFixture.h"
#include "QZGroupPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "platform/ui/UiPopups.h"
#include "settings/MeasurePoints.h"
#include "settings/panel/ModelProfiles.h"
#include "settings/panel/QZSettingsPanel.h"
#include "ui/DisplayInstall.h"
#include "ui/OutputStateDisplay.h"
#include "ui/QZCallbacks.h"

namespace {

using Callback = int (*)(int, int, int, void*, int, int);

// The requests the callbacks are expected to queue. The third field is the group index, which
// reads 4 once group 4 is chosen, so these name group 0.
const QueuedRequest kGroupWrite{CMD_WRITE, SEL_NORMAL, 0};
const QueuedRequest kOnlineWrite{CMD_WRITE, SEL_ONLINE, 0};
const QueuedRequest kSystemWrite{CMD_WRITE, SEL_SYSTEM, 0};

// Fires a callback with only the event set; panel, control and the remaining arguments are zero.
void Fire(Callback callback, int event)
{
    callback(0, 0, event, nullptr, 0, 0);
}

// Reads a numeric control as a double, returning -1 if the read leaves the value untouched.
double Val(int panel, int control)
{
    double value = -1.0;
    GetCtrlVal(panel, control, &value);
    return value;
}

// Reads the main panel's upper limit for a control; the knob tests check it against the phase and
// line ranges.
double MaxOf(int control)
{
    double value = -1.0;
    GetCtrlAttribute(gMainPanel, control, ATTR_MAX_VALUE, &value);
    return value;
}

double MinOf(int control)
{
    double value = -1.0;
    GetCtrlAttribute(gMainPanel, control, ATTR_MIN_VALUE, &value);
    return value;
}

class QZPanel : public ProgramPanels {
protected:
    // Puts the fixture in a known state for a model. The model is recorded and its profile
    // applied. The current group is reset to 500 for frequency, 2200 for phase voltage and 3810
    // for line voltage (2200 × 1.732 ≈ 3810), with 5 % steps and no step points. Both the group
    // and the system values are then pushed to the panel.
    void UseModel(int32_t model)
    {
        gPowerInfo.LastPowerModel = model;
        ApplyModelProfile(model);
        Group() = NormalQZSet{.Freq = 500,
                              .Vol = 2200,
                              .VolLine = 3810,
                              .VolLevel = 0,
                              .OutMode = 0,
                              .UpUPer = 5,
                              .DownUPer = 5,
                              .volAdjRef = 0,
                              .volAdjHigh = 0,
                              .volAdjLow = 0};
        DataQZFromNormalVarToPanel();
        DataQZFromSystemVarToPanel();
    }
    // The display ops are installed before UseModel, so the first panel fill runs with them in
    // place; every test starts on the QZK model.
    void SetUp() override
    {
        ProgramPanels::SetUp();
        InstallDisplayOps();
        UseModel(POWER_MODEL_QZK);
    }
    // The group the panel currently edits, returned by reference. It follows gCurrentNormalGroup,
    // so after a group ring change it names the new group.
    static NormalQZSet& Group() { return gNormalQZSet[gCurrentNormalGroup]; }
    static int Lamp(int control) { return CtrlInt(gMainPanel, control); }
    // Records pop-ups for the whole of each test, so callbacks that refuse with a message can be
    // checked.
    PopupRecorder popups;
};

TEST_F(QZPanel, VoltageStepPoints)
{
    struct Case {
        int32_t vol, up, down, ref, high, low;
    };
    // Worked cases: 2200 with 5 % up and down gives 2310 and 2090. 2900 with 30 % up stops at 3000
    // rather than 3770. 12 with 30 % down stays at 10 rather than 8.4. In each case the reference
    // point is the voltage itself.
    for (const Case c : {Case{2200, 5, 5, 2200, 2310, 2090}, Case{2900, 30, 5, 2900, 3000, 2755},
                         Case{12, 5, 30, 12, 12, 10}}) {
        Group().Vol = c.vol;
        Group().UpUPer = c.up;
        Group().DownUPer = c.down;
        CalQZPowerUpDown(1);
        EXPECT_EQ(Group().volAdjRef, c.ref) << c.vol;
        EXPECT_EQ(Group().volAdjHigh, c.high) << c.vol;
        EXPECT_EQ(Group().volAdjLow, c.low) << c.vol;
    }
    // Argument 0 clears the three points back to zero.
    CalQZPowerUpDown(0);
    EXPECT_EQ(Group().volAdjRef + Group().volAdjHigh + Group().volAdjLow, 0);
}

TEST_F(QZPanel, KnobShowsLineVoltageOnlyOnTheQZKInLineDisplayWithAllPhases)
{
    // Line display mode alone is not enough: with one phase (QZ_U) the knob keeps the phase range
    // of 1 to 300 V and shows 2200 as 220.0.
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    Group().OutMode = OUT_MODE_QZ_U;
    DataQZFromNormalVarToPanel();
    EXPECT_DOUBLE_EQ(MaxOf(MAIN_PANEL_NUM_VOL_U), 300.0);
    EXPECT_DOUBLE_EQ(MinOf(MAIN_PANEL_NUM_VOL_U), 1.0);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_VOL_U), 220.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, 230.0);
    // Reading back scales by ten: 230.0 V stores 2300.
    DataQZFromPanelToNormalVar();
    EXPECT_EQ(Group().Vol, 2300);

    // Common output drives all phases, so on QZK the knob switches to line voltage. Its maximum
    // becomes 519.6, which is 300 × 1.732, and it shows VolLine in volts.
    Group().OutMode = OUT_MODE_COMMON;
    DataQZFromNormalVarToPanel();
    EXPECT_DOUBLE_EQ(MaxOf(MAIN_PANEL_NUM_VOL_U), 519.6);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_VOL_U), Group().VolLine / 10.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, 380.0);
    // 380.0 V stores VolLine 3800 and derives the phase value from it: 3800 / 1.732 ≈ 2193.99,
    // kept as 2193.
    DataQZFromPanelToNormalVar();
    EXPECT_EQ(Group().VolLine, 3800);
    EXPECT_EQ(Group().Vol, 2193);

    // On QZY the same line-mode, all-phase group falls back to the 300 V phase range.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    DataQZFromNormalVarToPanel();
    EXPECT_DOUBLE_EQ(MaxOf(MAIN_PANEL_NUM_VOL_U), 300.0);
}

// The lowest line voltage the knob offers reads as a phase voltage the check keeps: the knob can never
// send the reset value of 220 V while the output runs.
TEST_F(QZPanel, LineKnobMinimumPassesTheCheck)
{
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    DataQZFromNormalVarToPanel();
    EXPECT_DOUBLE_EQ(MinOf(MAIN_PANEL_NUM_VOL_U), 1.8);
    // A value below the minimum is pulled up to 1.8. Its 18 tenths of line voltage give phase 10,
    // since 18 / 1.732 ≈ 10.39.
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, 1.0);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_VOL_U), 1.8);
    DataQZFromPanelToNormalVar();
    EXPECT_EQ(Group().VolLine, 18);
    EXPECT_EQ(Group().Vol, 10);
}

TEST_F(QZPanel, KnobValuesRoundHalfUpAndStepNumericsReadPositive)
{
    // The knob holds volts and Vol holds tenths. 220.04 is 2200.4 and stores 2200; 220.06 is
    // 2200.6 and stores 2201.
    for (const auto& [knob, vol] : {std::pair{220.04, 2200}, std::pair{220.06, 2201}}) {
        SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, knob);
        DataQZFromPanelToNormalVar();
        EXPECT_EQ(Group().Vol, vol) << knob;
    }
    // A negative step percentage entered on the panel is stored as its magnitude.
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_QZ_UDOWN_PER, -10);
    DataQZFromPanelToNormalVar();
    EXPECT_EQ(Group().DownUPer, 10);
}

TEST_F(QZPanel, FrequencyLampsAndFixedFrequencyKnob)
{
    struct Case {
        int32_t freq;
        int l50, l60, x2, x4;
    };
    // Freq is in tenths of hertz. 500 and 600 light the 50 or the 60 lamp alone, double those
    // values also light ×2, and four times them also light ×4. 550 matches none and lights no
    // lamp.
    for (const Case c :
         {Case{500, 1, 0, 0, 0}, Case{600, 0, 1, 0, 0}, Case{1000, 1, 0, 1, 0}, Case{1200, 0, 1, 1, 0},
          Case{2000, 1, 0, 0, 1}, Case{2400, 0, 1, 0, 1}, Case{550, 0, 0, 0, 0}}) {
        Group().Freq = c.freq;
        DataQZFromNormalVarToPanel();
        EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_50), c.l50) << c.freq;
        EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_60), c.l60) << c.freq;
        EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_M2), c.x2) << c.freq;
        EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_M4), c.x4) << c.freq;
    }
    // A multiplied frequency dims the frequency knob and widens it to 240, showing 120. A plain
    // 600 undims it with a maximum of 65.
    Group().Freq = 1200;
    DataQZFromNormalVarToPanel();
    EXPECT_EQ(CtrlDimmed(gMainPanel, MAIN_PANEL_NUM_FREQ_U), 1);
    EXPECT_DOUBLE_EQ(MaxOf(MAIN_PANEL_NUM_FREQ_U), 240.0);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_FREQ_U), 120.0);
    Group().Freq = 600;
    DataQZFromNormalVarToPanel();
    EXPECT_EQ(CtrlDimmed(gMainPanel, MAIN_PANEL_NUM_FREQ_U), 0);
    EXPECT_DOUBLE_EQ(MaxOf(MAIN_PANEL_NUM_FREQ_U), 65.0);
}

TEST_F(QZPanel, LampsAndDimmingFollowTheGroupAndTheOutput)
{
    // The lamps follow the stored group: V phase mode, level 1 for the high lamp, and 1200 for the
    // 120 lamp. With a single phase the phase/line button is dimmed, and with the output off so is
    // the voltage-up button.
    Group().OutMode = OUT_MODE_QZ_V;
    Group().VolLevel = 1;
    Group().Vol = 1200;
    DataQZFromNormalVarToPanel();
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_U), 0);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_V), 1);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_AUTO), 0);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_HIGH), 1);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_120), 1);
    EXPECT_EQ(CtrlDimmed(gMainPanel, MAIN_PANEL_BT_QZ_PL), 1);
    EXPECT_EQ(CtrlDimmed(gMainPanel, MAIN_PANEL_BT_QZ_UUP), 1);

    // With the output running, step points computed and the voltage on the high point, only the up
    // lamp is lit. The phase, frequency and step-percentage controls and the group ring on both
    // normal pages are dimmed, while the down button stays live.
    gPowerInfo.outputOn = 1;
    Group().Vol = 2200;
    CalQZPowerUpDown(1);
    Group().Vol = Group().volAdjHigh;
    DataQZFromNormalVarToPanel();
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_UUP), 1);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_UDOWN), 0);
    for (int control : {MAIN_PANEL_BT_QZ_UVW, MAIN_PANEL_BT_QZ_50_60, MAIN_PANEL_NUM_QZ_UUP_PER})
        EXPECT_EQ(CtrlDimmed(gMainPanel, control), 1) << control;
    EXPECT_EQ(CtrlDimmed(gMainPanel, MAIN_PANEL_BT_QZ_UDOWN), 0);
    for (int page : {gTabQZNormalSet, gTabQZNormalESet})
        EXPECT_EQ(CtrlDimmed(page, TAB_QZ_NORMAL_RING_GROUP), 1);
}

TEST_F(QZPanel, QZYShowsNoPhaseLampsAndSinglePhaseRows)
{
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    // QZY lights none of the phase and line lamps, even in line display mode. Its group pop-up
    // shows the single-phase row choice, with the down percentage shown negative (-5 for 5 %).
    UseModel(POWER_MODEL_QZY);
    for (int lamp : {MAIN_PANEL_LED_QZ_U, MAIN_PANEL_LED_QZ_V, MAIN_PANEL_LED_QZ_W, MAIN_PANEL_LED_QZ_PHASE,
                     MAIN_PANEL_LED_QZ_LINE})
        EXPECT_EQ(Lamp(lamp), 0) << lamp;
    DataQZFromNormalVarToGroupPanel();
    EXPECT_EQ(CtrlInt(gQZGroupPanel, QZ_G_PANEL_RING_MODE_3), 1);
    EXPECT_EQ(CtrlInt(gQZGroupPanel, QZ_G_PANEL_RING_MODE_3_E), 1);
    EXPECT_EQ(CtrlInt(gQZGroupPanel, QZ_G_PANEL_NUM_UDOWN_0), -5);

    // Back on QZK, line display mode with the fixture's common output lights the line lamp and not
    // the phase lamp.
    UseModel(POWER_MODEL_QZK);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_LINE), 1);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_PHASE), 0);
}

TEST_F(QZPanel, ReadoutsShowOnlyThePhasesOutput)
{
    // Every measurement is set to 2200, so the readouts differ only by which phases are shown and
    // by each row's scale.
    for (int32_t q = 0; q < MEASURE_GROUPS; q++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            gArrMeasureOutput[q][p] = 2200;
    // With only phase W output, U reads 0 and W reads 220.0, while row 4 shows the same raw 2200
    // as 2.2.
    Group().OutMode = OUT_MODE_QZ_W;
    DataQZFromMeasureToPanel();
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_MEA_R1_U), 0.0);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_MEA_R1_W), 220.0);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_MEA_R4_W), 2.2);
    // QZY shows its one phase under U on row 2 and blanks V.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    DataQZFromMeasureToPanel();
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_MEA_R2_U), 220.0);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_MEA_R2_V), 0.0);
}

TEST_F(QZPanel, SystemPageBothWays)
{
    // Values typed on gTabQZSystemESet are read into gSystemSet scaled by ten (12.3 → 123, 2.5 →
    // 25), or by a thousand for compensation (0.012 → 12). They are mirrored onto gTabQZSystemSet
    // and queued as one system write.
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    SetCtrlVal(gTabQZSystemESet, TAB_QZ_SYSTEM_NUM_OCP, 12.3);
    SetCtrlVal(gTabQZSystemESet, TAB_QZ_SYSTEM_NUM_START_RISE, 2.5);
    SetCtrlVal(gTabQZSystemESet, TAB_QZ_SYSTEM_NUM_COMPENSATION, 0.012);
    SetCtrlVal(gTabQZSystemESet, TAB_QZ_SYSTEM_CHK_KEY_SOUND, 1);
    gPowerInfo.connected = 1;
    Fire(QZ_SYSTEM_SET_CHANGE_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(gSystemSet.OCP_Define, 123);
    EXPECT_EQ(gSystemSet.StartRise, 25);
    EXPECT_EQ(gSystemSet.UCompensation, 12);
    EXPECT_EQ(gSystemSet.IfKeySound, 1);
    EXPECT_DOUBLE_EQ(Val(gTabQZSystemSet, TAB_QZ_SYSTEM_NUM_OCP), 12.3);
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{kSystemWrite});

    // While the output runs, a system page change is refused and OCP keeps 123.
    gPowerInfo.outputOn = 1;
    SetCtrlVal(gTabQZSystemESet, TAB_QZ_SYSTEM_NUM_OCP, 5.0);
    Fire(QZ_SYSTEM_SET_CHANGE_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(gSystemSet.OCP_Define, 123);
}

// The step points exist only while the output runs: any way the output flag falls to 0, the state
// refresh clears them, as often as it runs.
TEST_F(QZPanel, OutputOffClearsTheStepPoints)
{
    gPowerInfo.outputOn = 1;
    CalQZPowerUpDown(1);
    RefreshOutputState();
    // The high point 2310 is 2200 + 5 % from the fixture group, and a refresh with the output on
    // keeps it.
    EXPECT_EQ(Group().volAdjHigh, 2310);
    gPowerInfo.outputOn = 0;
    // The second refresh with the output off must leave the cleared points and the unlit up lamp
    // as they are.
    RefreshOutputState();
    RefreshOutputState();
    EXPECT_EQ(Group().volAdjRef + Group().volAdjHigh + Group().volAdjLow, 0);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_UUP), 0);
}

class QZCallbacks : public QZPanel {
protected:
    void SetUp() override
    {
        QZPanel::SetUp();
        // Every callback test starts with the power connected, as the system page test set it
        // before expecting its write.
        gPowerInfo.connected = 1;
    }
};

TEST_F(QZCallbacks, FrontPanelButtonsChangeTheGroupAndQueueItsWrite)
{
    struct Case {
        Callback callback;
        int32_t freqBefore, freqAfter;
        bool queued;
    };
    // 50/60 toggles the base frequency and keeps the multiplier (500 → 600, 2400 → 2000), and it
    // sends an off-table 550 to 500. ×2/×4 moves 600 to 1200 and wraps 2000 back to 500, but
    // leaves 550 alone and then queues nothing.
    for (const Case c :
         {Case{BT_QZ_50_60_CALLBACK, 500, 600, true}, Case{BT_QZ_50_60_CALLBACK, 2400, 2000, true},
          Case{BT_QZ_50_60_CALLBACK, 550, 500, true}, Case{BT_QZ_M2_M4_CALLBACK, 600, 1200, true},
          Case{BT_QZ_M2_M4_CALLBACK, 2000, 500, true}, Case{BT_QZ_M2_M4_CALLBACK, 550, 550, false}}) {
        // The command area is zeroed each round so Queued() shows only this round's request.
        std::memset(&gCommNewCmd, 0, sizeof gCommNewCmd);
        Group().Freq = c.freqBefore;
        Fire(c.callback, EVENT_COMMIT);
        EXPECT_EQ(Group().Freq, c.freqAfter) << c.freqBefore;
        EXPECT_EQ(Queued(), c.queued ? std::vector<QueuedRequest>{kGroupWrite} : std::vector<QueuedRequest>{})
            << c.freqBefore;
    }
    // The phase button steps OutMode from the fixture's 0 through 2, 3 and 4, then back to 0.
    std::vector<int32_t> modes;
    for (int i = 0; i < 4; i++) {
        Fire(BT_QZ_UVW_CALLBACK, EVENT_COMMIT);
        modes.push_back(Group().OutMode);
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{2, 3, 4, 0}));
    Fire(BT_QZ_120_220_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(Group().Vol, 1200);
    EXPECT_EQ(Group().VolLine, 2078);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_120), 1);
    Fire(BT_QZ_AUTO_HIGH_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(Group().VolLevel, 1);

    // With the output running, the 50/60 button leaves the frequency unchanged.
    gPowerInfo.outputOn = 1;
    Group().Freq = 500;
    Fire(BT_QZ_50_60_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(Group().Freq, 500);
}

TEST_F(QZCallbacks, AlarmRefusesWithItsMessageAndQueuesNothing)
{
    gPowerInfo.alarmOn = 1;
    Fire(BT_QZ_UVW_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(Group().OutMode, 0);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].text, "电源报警，请退出报警态再操作！");
    EXPECT_TRUE(Queued().empty());
}

TEST_F(QZCallbacks, VoltageStepsWalkThePointsAndWriteOnline)
{
    // From 2200 with 5 % points, up reaches 2310 and stops there, and down goes back to 2200, then
    // 2090, and stops. The five presses leave one online write queued, not five.
    gPowerInfo.outputOn = 1;
    CalQZPowerUpDown(1);
    std::vector<int32_t> vols;
    for (Callback c : {BT_QZ_UUP_CALLBACK, BT_QZ_UUP_CALLBACK, BT_QZ_UDOWN_CALLBACK, BT_QZ_UDOWN_CALLBACK,
                       BT_QZ_UDOWN_CALLBACK}) {
        Fire(c, EVENT_COMMIT);
        vols.push_back(Group().Vol);
    }
    EXPECT_EQ(vols, (std::vector<int32_t>{2310, 2310, 2200, 2090, 2090}));
    // Line voltage follows the phase value: 2090 × 1.732 ≈ 3619.9, kept as 3619.
    EXPECT_EQ(Group().VolLine, 3619);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_UDOWN), 1);
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{kOnlineWrite});

    std::memset(&gCommNewCmd, 0, sizeof gCommNewCmd);
    // With a rise countdown pending, the up button changes nothing and queues nothing.
    gPowerInfo.riseCountdown = 3;
    Fire(BT_QZ_UUP_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(Group().Vol, 2090);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(QZCallbacks, PhaseLineButtonTogglesOnlyWithAllPhasesButAlwaysWritesTheSystem)
{
    // From common output, the phase/line button switches the display to line, lights the line lamp
    // and widens the knob to 519.6. With one phase, a second press leaves line mode set, yet a
    // system write is still queued.
    Fire(BT_QZ_PL_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(gSystemSet.UDisMode, U_DIS_MODE_LINE);
    EXPECT_EQ(Lamp(MAIN_PANEL_LED_QZ_LINE), 1);
    EXPECT_DOUBLE_EQ(MaxOf(MAIN_PANEL_NUM_VOL_U), 519.6);
    Group().OutMode = OUT_MODE_QZ_U;
    Fire(BT_QZ_PL_CALLBACK, EVENT_COMMIT);
    EXPECT_EQ(gSystemSet.UDisMode, U_DIS_MODE_LINE);
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{kSystemWrite});
}

TEST_F(QZCallbacks, GroupRingAndStepNumericsQueueTheGroupWrite)
{
    // Group 4 is given 1500 so that the knob's 150.0 shows it was loaded; the queued write names
    // group 4.
    gNormalQZSet[4].Vol = 1500;
    SetCtrlVal(gTabQZNormalSet, TAB_QZ_NORMAL_RING_GROUP, 4);
    Fire(RING_GROUP_QZ_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(gCurrentNormalGroup, 4);
    EXPECT_DOUBLE_EQ(Val(gMainPanel, MAIN_PANEL_NUM_VOL_U), 150.0);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_NORMAL, 4}}));

    // A step-percentage change writes into group 4, now the current group, and queues that group's
    // write.
    std::memset(&gCommNewCmd, 0, sizeof gCommNewCmd);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_QZ_UUP_PER, 20);
    Fire(QZ_NORMAL_SET_CHANGE_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(gNormalQZSet[4].UpUPer, 20);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_NORMAL, 4}}));
}

TEST_F(QZCallbacks, KnobCallbacksReadWithoutQueueingAndLeaveAFixedFrequency)
{
    // The voltage knob callback stores 110.0 V as 1100 without queueing anything.
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, 110.0);
    Fire(NUM_KNOB_VOL_U_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(Group().Vol, 1100);
    // Reading the frequency knob while a ×4 frequency is shown leaves Freq at 650 and the knob
    // back at its maximum of 65.
    Group().Freq = 2400;
    DataQZFromNormalVarToPanel();
    Fire(NUM_KNOB_FREQ_U_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(Group().Freq, 650);
    EXPECT_DOUBLE_EQ(MaxOf(MAIN_PANEL_NUM_FREQ_U), 65.0);
    EXPECT_TRUE(Queued().empty());

    // On ZJW the QZ voltage knob callback stores nothing, so Vol keeps 1100.
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, 120.0);
    Fire(NUM_KNOB_VOL_U_CALLBACK, EVENT_VAL_CHANGED);
    EXPECT_EQ(Group().Vol, 1100);
}

}  // namespace
