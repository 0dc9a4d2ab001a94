// The List and Ramp pages: what they show of their program, what they take from the operator, the
// step chooser, the display menu with its step window, the files, the guards and the requests.
#include <cstring>
#include <filesystem>
#include <tuple>

#include "ListPanelIds.h"
#include "RampPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "link/CommQueue.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/ProgramMeasureArea.h"
#include "programs/panel/RampPage.h"
#include "tests/core/TempWorkFolder.h"

namespace {

// The arguments of one graph refresh of the List or Ramp page, as recorded by the hook installed
// in SetUp.
struct GraphCall {
    int32_t rebuild, redrawAll, disMode;
    bool operator==(const GraphCall&) const = default;
};

// Filled by the display hook and cleared in SetUp, so each test sees only its own refreshes.
std::vector<GraphCall> gGraphCalls;

struct QueuedGroup {
    int32_t group, selector, param;
    bool operator==(const QueuedGroup&) const = default;
};

// Prints the selector in hex so that a failed comparison of queues is readable.
std::ostream& operator<<(std::ostream& out, const QueuedGroup& r)
{
    return out << "(group " << r.group << ", " << std::hex << r.selector << std::dec << ", " << r.param
               << ")";
}

// The queue with the group each entry belongs to, oldest first.
std::vector<QueuedGroup> QueuedWithGroups()
{
    std::vector<QueuedGroup> requests;
    const CommNewCmdQueue& q = gCommNewCmd;
    for (int32_t i = 0; i < q.count; i++) {
        // The queue is a ring: entry i lies at head + i, wrapped by CMD_QUEUE_SLOTS. With head in
        // the last slot and a count of 2, the slots read are the last one and then slot 0.
        const int32_t slot = (q.head + i) % CMD_QUEUE_SLOTS;
        requests.push_back({q.group[slot], q.selector[slot], q.param[slot]});
    }
    return requests;
}

class ListRampPages : public ProgramPanels {
protected:
    // Both headers start equal, since gRampSet is copied from the list header. Their stop of 99
    // puts every step in range. Only refreshes of the List and Ramp pages are recorded, so the
    // tests can compare the exact calls.
    void SetUp() override
    {
        ProgramPanels::SetUp();
        std::memset(gListListSet, 0, sizeof gListListSet);
        std::memset(gRampRampSet, 0, sizeof gRampRampSet);
        gListSet.StopNo = 99;
        gListSet.CircleDegree = 1;
        gRampSet = gListSet;
        gCurrentPage = PAGE_LIST;
        gGraphCalls.clear();
        gDisplay.RefreshProgramSetGraph = [](int32_t page, int32_t rebuild, int32_t redrawAll,
                                             int32_t disMode) {
            if (page == PAGE_LIST || page == PAGE_RAMP)
                gGraphCalls.push_back({rebuild, redrawAll, disMode});
        };
    }
    // Starts at −1, so a read that sets nothing shows up in the check.
    static double Num(int panel, int control)
    {
        double value = -1;
        GetCtrlVal(panel, control, &value);
        return value;
    }
    static int Menu(int menuBar, int item, int attribute)
    {
        int value = -1;
        GetMenuBarAttribute(menuBar, item, attribute, &value);
        return value;
    }
    // Sets the value and then calls the page's callback with EVENT_VAL_CHANGED, as an operator's
    // edit of that step control would.
    static void TypeStep(int control, double value)
    {
        SetCtrlVal(gListPanel, control, value);
        LISTLIST_SETCHANGE_CALLBACK(gListPanel, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    static void TypeRampStep(int control, double value)
    {
        SetCtrlVal(gRampPanel, control, value);
        RAMPRAMP_SETCHANGE_CALLBACK(gRampPanel, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    // Edits a header value on the List's setting tab through the header callback.
    static void TypeHead(int control, int value)
    {
        SetCtrlVal(gTabListSet, control, value);
        LIST_SETCHANGE_CALLBACK(gTabListSet, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    static void ChooseStep(int step)
    {
        SetCtrlVal(gListPanel, LIST_PANEL_NUM_STEP_NO, step);
        LISTNO_NUM_STEP_CHOOSE_CALLBACK(gListPanel, LIST_PANEL_NUM_STEP_NO, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    // Changes the output mode through the ZJW mode ring on the List setting tab.
    static void ChangeMode(int32_t mode)
    {
        SetCtrlVal(gTabListSet, TAB_LIST_RING_MODE_ZJW, mode);
        LIST_SETMODE_CHANGE_CALLBACK(gTabListSet, TAB_LIST_RING_MODE_ZJW, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    // Checks whether the tab page at index 1 of the given tab control is visible. The tests use
    // this page as the angle page.
    static bool AnglePageShown(int panel, int tab)
    {
        int shown = -1;
        GetTabPageAttribute(panel, tab, 1, ATTR_VISIBLE, &shown);
        return shown == 1;
    }
};

// The frequency limit is 65 Hz on YQ and 240 Hz on ZJW and ZJH. The DC controls appear only on YQ
// and the ZJH mode ring only on ZJH. Setting up a page neither draws its graph nor schedules a
// redraw.
TEST_F(ListRampPages, SetUpFollowsTheModel)
{
    const struct {
        int32_t model;
        double freqMax;
    } cases[] = {{POWER_MODEL_YQ, 65.0}, {POWER_MODEL_ZJW, 240.0}, {POWER_MODEL_ZJH, 240.0}};
    for (const auto& c : cases) {
        gPowerInfo.LastPowerModel = c.model;
        const int yq = c.model == POWER_MODEL_YQ ? 1 : 0;
        ListPanelInit();
        RampPanelInit();
        double max = 0;
        GetCtrlAttribute(gListPanel, LIST_PANEL_NUM_FREQ_W, ATTR_MAX_VALUE, &max);
        EXPECT_DOUBLE_EQ(max, c.freqMax);
        for (int control : {RAMP_PANEL_NUM_FREQ_START_V, RAMP_PANEL_NUM_FREQ_STOP_W}) {
            GetCtrlAttribute(gRampPanel, control, ATTR_MAX_VALUE, &max);
            EXPECT_DOUBLE_EQ(max, c.freqMax) << c.model;
        }
        EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_LED_DC_OUTPUT), yq);
        EXPECT_EQ(CtrlVisible(gRampPanel, RAMP_PANEL_NUM_DC_MEASURE), yq);
        EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_TXT_TITLE), 1);
        EXPECT_EQ(CtrlVisible(gTabListESet, TAB_LIST_RING_MODE_YQ), yq);
        EXPECT_EQ(CtrlVisible(gTabRampSet, TAB_RAMP_RING_MODE_ZJH), c.model == POWER_MODEL_ZJH ? 1 : 0);
        EXPECT_FALSE(AnglePageShown(gListPanel, LIST_PANEL_TAB_SET_E));
        EXPECT_EQ(CtrlVisible(gTabRampESet, TAB_RAMP_TXT_MODE), 1) << c.model;
    }
    EXPECT_TRUE(gGraphCalls.empty());
    EXPECT_EQ(gRefreshProWaveDelay, 0);
}

// Once the program has been read from the power (rampDone), setting up draws the graph at once
// with a full rebuild in the stored mode.
TEST_F(ListRampPages, SetUpDrawsTheGraphAtOnceWhenTheProgramWasRead)
{
    gCommInfo.rampDone = 1;
    gRampSetDisMode = DIS_MODE_WINDOW_V;
    RampPanelInit();
    EXPECT_EQ(gGraphCalls, (std::vector<GraphCall>{{1, 1, DIS_MODE_WINDOW_V}}));
}

// A stop of 40 below the start of 50 is raised to 50 both in the header and on the control. A
// delayed graph redraw is then scheduled.
TEST_F(ListRampPages, AStopBeforeTheStartFromOutsideIsShownAndStoredAtTheStart)
{
    gListSet.StartNo = 50;
    gListSet.StopNo = 40;
    DataZJFromListVarToPanel();
    EXPECT_EQ(gListSet.StopNo, 50);
    EXPECT_EQ(CtrlInt(gTabListESet, TAB_LIST_NUM_STOP_NO), 50);
    EXPECT_EQ(gRefreshProWaveDelay, PRO_WAVE_DELAY_TICKS);
}

// Stop 5 below start 10 becomes 10, and nothing is queued while disconnected. When connected,
// start 30 above stop 10 is refused and the control is set back to 10. The head is still queued
// for writing.
TEST_F(ListRampPages, HeaderEditsKeepTheControlNotMovedAndAreQueuedWhileConnected)
{
    gListSet.StartNo = 10;
    gListSet.StopNo = 20;
    DataZJFromListVarToPanel();
    TypeHead(TAB_LIST_NUM_STOP_NO, 5);
    EXPECT_EQ(gListSet.StartNo, 10);
    EXPECT_EQ(gListSet.StopNo, 10);
    EXPECT_TRUE(Queued().empty());

    gPowerInfo.connected = 1;
    TypeHead(TAB_LIST_NUM_START_NO, 30);
    EXPECT_EQ(gListSet.StartNo, 10);
    EXPECT_EQ(gListSet.StopNo, 10);
    EXPECT_EQ(CtrlInt(gTabListSet, TAB_LIST_NUM_START_NO), 10);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_LIST_HEAD, 0}}));
}

// The line voltage of 4000 tenths reads 400.0 V and replaces the phase voltage control. Under the
// default output mode phases V and W are covered and V shows zero. In separate mode V shows its
// own 2309 tenths as 230.9 V.
TEST_F(ListRampPages, LineDisplayShowsLineVoltagesAndCoversPhasesVAndW)
{
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    gListSet.curNo = 3;
    gListListSet[3].phase[0] = ListPhase{.Vol = 2309, .VolLine = 4000, .Freq = 5000};
    gListListSet[3].phase[1] = ListPhase{.Vol = 2309, .Freq = 5000, .TimeM = 4, .Wave = 2};
    DataZJFromListVarToPanel();
    EXPECT_DOUBLE_EQ(Num(gListPanel, LIST_PANEL_NUM_VOL_LINE), 400.0);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_NUM_VOL_LINE), 1);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_NUM_VOL_U), 0);
    EXPECT_DOUBLE_EQ(Num(gListPanel, LIST_PANEL_NUM_VOL_V), 0.0);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_NUM_TIME_M_V), 0);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_COVER_V), 1);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_TXT_PHASE_W), 0);
    EXPECT_EQ(CtrlDimmed(gListPanel, LIST_PANEL_RING_WAVE_V_E), 1);

    gListSet.OutMode = OUT_MODE_SEPARATE;
    DataZJFromListVarToPanel();
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_NUM_VOL_U), 1);
    EXPECT_DOUBLE_EQ(Num(gListPanel, LIST_PANEL_NUM_VOL_V), 230.9);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_NUM_TIME_M_V), 4);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_RING_WAVE_V_E), 2);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_COVER_V), 0);
    EXPECT_EQ(CtrlDimmed(gListPanel, LIST_PANEL_NUM_FREQ_V), 0);
}

// With the output on, every step and header edit is dimmed. The V step window is dimmed in the
// menu, while the V full view stays selectable.
TEST_F(ListRampPages, TheRunningOutputDimsEveryEditAndTheWindowOfV)
{
    gListSet.OutMode = OUT_MODE_SEPARATE;
    gPowerInfo.outputOn = 1;
    DataZJFromListVarToPanel();
    for (int control :
         {LIST_PANEL_NUM_VOL_U, LIST_PANEL_NUM_FREQ_V, LIST_PANEL_NUM_TIME_S_W, LIST_PANEL_RING_WAVE_U})
        EXPECT_EQ(CtrlDimmed(gListPanel, control), 1) << control;
    EXPECT_EQ(CtrlDimmed(gTabListSet, TAB_LIST_NUM_CIRCLE), 1);
    EXPECT_EQ(CtrlDimmed(gTabListESet, TAB_LIST_RING_MODE_ZJW), 1);
    EXPECT_EQ(Menu(gListMenu, LIST_MENU_DISPLAY_WINDOW_V, ATTR_DIMMED), 1);
    EXPECT_EQ(Menu(gListMenu, LIST_MENU_DISPLAY_V, ATTR_DIMMED), 0);
    // Free angles: V and W run U's timing, their levels are their own.
    gPowerInfo.outputOn = 0;
    gListSet.OutMode = OUT_MODE_FREE_ANGLE;
    DataZJFromListVarToPanel();
    EXPECT_EQ(CtrlDimmed(gListPanel, LIST_PANEL_NUM_FREQ_V), 1);
    EXPECT_EQ(CtrlDimmed(gListPanel, LIST_PANEL_NUM_VOL_V), 0);
    EXPECT_TRUE(AnglePageShown(gListPanel, LIST_PANEL_TAB_SET));
}

// 230 V is stored as 2300 tenths, with the line value 2300 × √3 ≈ 3983.7 stored as 3983. The typed
// 1.23 s ends up as 122 hundredths and the control shows that stored value back as 1.22. Only step
// 42, the one shown, changes.
TEST_F(ListRampPages, AStepEditIsStoredInTheStepShownAndSentAlone)
{
    gListSet.OutMode = OUT_MODE_SEPARATE;
    gListSet.curNo = 42;
    gPowerInfo.connected = 1;
    DataZJFromListVarToPanel();
    TypeStep(LIST_PANEL_NUM_VOL_U, 230.0);
    TypeStep(LIST_PANEL_NUM_TIME_S_V, 1.23);
    const ListStep& step = gListListSet[42];
    EXPECT_EQ(step.phase[0].Vol, 2300);
    EXPECT_EQ(step.phase[0].VolLine, 3983);
    EXPECT_EQ(step.phase[1].TimeS2P, 122);
    EXPECT_DOUBLE_EQ(Num(gListPanel, LIST_PANEL_NUM_TIME_S_V), 1.22);
    EXPECT_EQ(gListListSet[0].phase[0].Vol, 0);
    // The write still waiting goes out with both edits.
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_LIST_ITEM, 42}}));
}

// At 65 Hz the chosen wave 3 is kept. At 70 Hz it is replaced by a sine both in the step and on
// the ring.
TEST_F(ListRampPages, AWaveformOutsideTheBandIsDroppedOnModel20)
{
    gListSet.OutMode = OUT_MODE_SEPARATE;
    DataZJFromListVarToPanel();
    SetCtrlVal(gListPanel, LIST_PANEL_RING_WAVE_V, 3);
    TypeStep(LIST_PANEL_NUM_FREQ_V, 65.0);
    EXPECT_EQ(gListListSet[0].phase[1].Wave, 3);
    TypeStep(LIST_PANEL_NUM_FREQ_V, 70.0);
    EXPECT_EQ(gListListSet[0].phase[1].Wave, WAVE_SINE);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_RING_WAVE_V), WAVE_SINE);
}

// In English the English copies are the ones read. Their values are copied to the Chinese copies,
// so both copies agree after the language is switched.
TEST_F(ListRampPages, TheEnglishCopiesAreReadInEnglish)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    gListSet.OutMode = OUT_MODE_SEPARATE;
    DataZJFromListVarToPanel();
    SetCtrlVal(gListPanel, LIST_PANEL_RING_WAVE_W_E, 4);
    TypeStep(LIST_PANEL_NUM_FREQ_W, 50.0);
    EXPECT_EQ(gListListSet[0].phase[2].Wave, 4);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_RING_WAVE_W), 4);

    SetCtrlVal(gTabListESet, TAB_LIST_NUM_CIRCLE, 77);
    LIST_SETCHANGE_CALLBACK(gTabListESet, TAB_LIST_NUM_CIRCLE, EVENT_VAL_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(gListSet.CircleDegree, 77);
    EXPECT_EQ(CtrlInt(gTabListSet, TAB_LIST_NUM_CIRCLE), 77);
}

// Leaving free angles resets both angles to the standard values and queues only the head in the
// single group. A change to separate mode queues the head in the write-list group instead.
TEST_F(ListRampPages, ModeChangesSendTheHeadOrTheWholeProgram)
{
    gPowerInfo.connected = 1;
    gListSet.OutMode = OUT_MODE_FREE_ANGLE;
    gListSet.AngleUV = 900;
    DataZJFromListVarToPanel();
    ChangeMode(OUT_MODE_COMMON);
    EXPECT_EQ(gListSet.AngleUV, ANGLE_STANDARD_UV);
    EXPECT_EQ(gListSet.AngleUW, ANGLE_STANDARD_UW);
    EXPECT_EQ(QueuedWithGroups(), (std::vector<QueuedGroup>{{CMD_GROUP_SINGLE, SEL_LIST_HEAD, 0}}));
    EXPECT_FALSE(AnglePageShown(gListPanel, LIST_PANEL_TAB_SET));

    // The queue is emptied so that the second check sees only the request of the second change.
    CommClearNewCmdAll();
    ChangeMode(OUT_MODE_SEPARATE);
    EXPECT_EQ(QueuedWithGroups(), (std::vector<QueuedGroup>{{CMD_GROUP_WRITE_LIST, SEL_LIST_HEAD, 0}}));
}

// The mode still changes when leaving single phase, and exactly one popup is shown.
TEST_F(ListRampPages, LeavingSinglePhaseAsksToRewire)
{
    gListSet.OutMode = OUT_MODE_SINGLE_PHASE;
    DataZJFromListVarToPanel();
    PopupRecorder popups;
    ChangeMode(OUT_MODE_COMMON);
    EXPECT_EQ(gListSet.OutMode, OUT_MODE_COMMON);
    EXPECT_EQ(popups.seen.size(), 1u);
}

// Choosing a step always loads and shows it without queuing anything. Only the window modes
// schedule a graph redraw, since only the window depends on the chosen step.
TEST_F(ListRampPages, TheStepChooserRebuildsTheGraphOnlyInAStepWindow)
{
    const struct {
        int32_t disMode, delay;
    } cases[] = {{DIS_MODE_ALL, 0},
                 {DIS_MODE_W, 0},
                 {DIS_MODE_WINDOW_U, PRO_WAVE_DELAY_TICKS},
                 {DIS_MODE_WINDOW_V, PRO_WAVE_DELAY_TICKS}};
    for (const auto& c : cases) {
        gListSetDisMode = c.disMode;
        gListListSet[99].phase[0].Vol = 1234;
        ChooseStep(99);
        EXPECT_EQ(gListSet.curNo, 99);
        EXPECT_DOUBLE_EQ(Num(gListPanel, LIST_PANEL_NUM_VOL_U), 123.4);
        EXPECT_EQ(gRefreshProWaveDelay, c.delay) << c.disMode;
        ChooseStep(0);
        EXPECT_EQ(gListSet.curNo, 0);
        EXPECT_EQ(gRefreshProWaveDelay, c.delay) << c.disMode;
    }
    EXPECT_TRUE(Queued().empty());
}

// The stored 150 is clamped to the last step, 99, and −3 to the first, 0. An edit then goes to
// step 0, 10 V becoming 100 tenths, and queues that step.
TEST_F(ListRampPages, AStepNumberOutsideTheProgramIsBroughtIntoItBeforeUse)
{
    gListSet.curNo = 150;
    gListListSet[99].phase[0].Vol = 999;
    DataZJFromListVarToPanel();
    EXPECT_EQ(gListSet.curNo, 99);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_NUM_STEP_NO), 99);
    gRampSet.curNo = -3;
    gPowerInfo.connected = 1;
    DataZJFromRampVarToPanel();
    TypeRampStep(RAMP_PANEL_NUM_VOL_STOP_U, 10.0);
    EXPECT_EQ(gRampRampSet[0].phase[0].VolStop, 100);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_RAMP_ITEM, 0}}));
}

// Window W shows the window indicators, shrinks the graph to a height of 158 and moves the menu
// check mark. Choosing V twice hides the window and restores a height of 184. Only one refresh is
// recorded for V, so repeating the same mode does not draw again.
TEST_F(ListRampPages, TheDisplayMenuSwitchesBetweenFullViewAndStepWindow)
{
    DataZJFromListVarToPanel();
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_DISPLAY_WINDOW_W, nullptr, gListPanel);
    EXPECT_EQ(gListSetDisMode, DIS_MODE_WINDOW_W);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_NUM_WIN_TIME_5), 1);
    int height = 0;
    GetCtrlAttribute(gListPanel, LIST_PANEL_GRAPH_LIST, ATTR_HEIGHT, &height);
    EXPECT_EQ(height, 158);
    EXPECT_EQ(Menu(gListMenu, LIST_MENU_DISPLAY_WINDOW_W, ATTR_CHECKED), 1);
    EXPECT_EQ(Menu(gListMenu, LIST_MENU_DISPLAY_ALL, ATTR_CHECKED), 0);

    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_DISPLAY_V, nullptr, gListPanel);
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_DISPLAY_V, nullptr, gListPanel);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_NUM_WIN_NO_1), 0);
    GetCtrlAttribute(gListPanel, LIST_PANEL_GRAPH_LIST, ATTR_HEIGHT, &height);
    EXPECT_EQ(height, 184);
    EXPECT_EQ(gGraphCalls, (std::vector<GraphCall>{{0, 0, DIS_MODE_WINDOW_W}, {0, 1, DIS_MODE_V}}));
}

// A single-phase program turns each V or W mode into the matching U mode. The ALL item is dimmed
// and phase W is covered.
TEST_F(ListRampPages, ASinglePhaseProgramShowsPhaseUOnly)
{
    gRampSet.OutMode = OUT_MODE_SINGLE_PHASE;
    for (const auto& [mode, shown] : {std::pair{DIS_MODE_WINDOW_W, DIS_MODE_WINDOW_U},
                                      {DIS_MODE_V, DIS_MODE_U},
                                      {DIS_MODE_U, DIS_MODE_U}}) {
        gRampSetDisMode = mode;
        DataZJFromRampVarToPanel();
        EXPECT_EQ(gRampSetDisMode, shown) << mode;
        EXPECT_EQ(Menu(gRampMenu, RAMP_MENU_DISPLAY_ALL, ATTR_DIMMED), 1);
        EXPECT_EQ(Menu(gRampMenu, RAMP_MENU_DISPLAY_U, ATTR_DIMMED), 0);
        EXPECT_EQ(CtrlVisible(gRampPanel, RAMP_PANEL_COVER_W), 1);
    }
}

// With an alarm on, the header edit, the step choice and the angle standard are all refused, and
// one popup is shown per action. The stored values are shown again and nothing is queued.
TEST_F(ListRampPages, EditsAreRefusedInAlarmAndTheRecordShownAgain)
{
    gPowerInfo.connected = 1;
    gPowerInfo.alarmOn = 1;
    gListSet.CircleDegree = 5;
    DataZJFromListVarToPanel();
    PopupRecorder popups;
    TypeHead(TAB_LIST_NUM_CIRCLE, 9);
    ChooseStep(7);
    EXPECT_EQ(gListSet.CircleDegree, 5);
    EXPECT_EQ(CtrlInt(gTabListSet, TAB_LIST_NUM_CIRCLE), 5);
    EXPECT_EQ(gListSet.curNo, 0);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_NUM_STEP_NO), 0);
    BT_LISTSET_ANGLE_STANDARD_CALLBACK(gTabListAngleSet, TAB_LIST_ANGLE_BT_STANDARD, EVENT_COMMIT, nullptr, 0,
                                       0);
    EXPECT_EQ(gListSet.AngleUV, 0);
    EXPECT_TRUE(Queued().empty());
    ASSERT_EQ(popups.seen.size(), 3u);
    EXPECT_EQ(popups.seen[0].title, "错误");
}

// UV and UW are set to the standard values, and VW is recomputed from them instead of keeping 7.
// It reads 1200 tenths, shown as 120.0 on the English angle tab, and the head is queued.
TEST_F(ListRampPages, TheAngleStandardDerivesTheThirdAngle)
{
    gPowerInfo.connected = 1;
    gRampSet =
        RampSet{.StopNo = 99, .OutMode = OUT_MODE_FREE_ANGLE, .AngleUV = 100, .AngleVW = 7, .AngleUW = 200};
    BT_RAMPSET_ANGLE_STANDARD_CALLBACK(gTabRampAngleSet, TAB_RAMP_ANGLE_BT_STANDARD, EVENT_COMMIT, nullptr, 0,
                                       0);
    EXPECT_EQ(gRampSet.AngleUV, ANGLE_STANDARD_UV);
    EXPECT_EQ(gRampSet.AngleUW, ANGLE_STANDARD_UW);
    EXPECT_EQ(gRampSet.AngleVW, 1200);
    EXPECT_DOUBLE_EQ(Num(gTabRampAngleESet, TAB_RAMP_ANGLE_NUM_VW), 120.0);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_RAMP_HEAD, 0}}));
}

// Line values are stored in tenths, so 380 V becomes 3800. They also set phase W's levels: 3800 /
// √3 ≈ 2193.9 gives 2193, and 4000 / √3 ≈ 2309.4 gives 2309. Wave 2 is dropped to a sine while the
// stop frequency is 70 Hz. At 65 Hz it is kept on both U and V.
TEST_F(ListRampPages, ARampStepTakesStartAndStopLevels)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJH;
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    gRampSet.curNo = 7;
    DataZJFromRampVarToPanel();
    EXPECT_EQ(CtrlVisible(gRampPanel, RAMP_PANEL_NUM_VOL_LINE_STOP), 1);
    EXPECT_EQ(CtrlVisible(gRampPanel, RAMP_PANEL_NUM_VOL_STOP_U), 0);
    TypeRampStep(RAMP_PANEL_NUM_VOL_LINE_START, 380.0);
    TypeRampStep(RAMP_PANEL_NUM_VOL_LINE_STOP, 400.0);
    SetCtrlVal(gRampPanel, RAMP_PANEL_RING_WAVE_U, 2);
    TypeRampStep(RAMP_PANEL_NUM_FREQ_START_U, 50.0);
    TypeRampStep(RAMP_PANEL_NUM_FREQ_STOP_U, 70.0);
    const RampStep& step = gRampRampSet[7];
    EXPECT_EQ(step.phase[0].VolLineStart, 3800);
    EXPECT_EQ(step.phase[0].VolLineStop, 4000);
    EXPECT_EQ(step.phase[2].VolStart, 2193);
    EXPECT_EQ(step.phase[2].VolStop, 2309);
    EXPECT_EQ(step.phase[0].Wave, WAVE_SINE);
    SetCtrlVal(gRampPanel, RAMP_PANEL_RING_WAVE_U, 2);
    TypeRampStep(RAMP_PANEL_NUM_FREQ_STOP_U, 65.0);
    EXPECT_EQ(step.phase[0].Wave, 2);
    EXPECT_EQ(step.phase[1].Wave, 2);
}

// A change to free angles on the YQ ring queues the head in the write-ramp group.
TEST_F(ListRampPages, ARampModeChangeToFreeAnglesSendsTheWholeRamp)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    gPowerInfo.connected = 1;
    DataZJFromRampVarToPanel();
    SetCtrlVal(gTabRampSet, TAB_RAMP_RING_MODE_YQ, OUT_MODE_FREE_ANGLE);
    RAMP_SETMODE_CHANGE_CALLBACK(gTabRampSet, TAB_RAMP_RING_MODE_YQ, EVENT_VAL_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(gRampSet.OutMode, OUT_MODE_FREE_ANGLE);
    EXPECT_EQ(QueuedWithGroups(), (std::vector<QueuedGroup>{{CMD_GROUP_WRITE_RAMP, SEL_RAMP_HEAD, 0}}));
}

// In a folder whose path is longer than the 260 characters of the original dialog.
TEST_F(ListRampPages, WholeAndOneStepFilesAreSavedLoadedAndSent)
{
    // Steps 5 and 9 hold different levels, so each load can be told apart by which level step 9
    // ends up with.
    TempWorkFolder folder;
    const std::string dir = MakeDeepFolder(folder.path(), 300);
    const std::string all = dir + "/p.ListAll";
    const std::string one = dir + "/p.ListOne";
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    gPowerInfo.connected = 1;
    gListSet.curNo = 5;
    for (ListPhase& phase : gListListSet[5].phase)
        phase = ListPhase{.Vol = 1500, .Freq = 5000, .TimeS2P = 100};
    for (ListPhase& phase : gListListSet[9].phase)
        phase = ListPhase{.Vol = 1700, .Freq = 5000, .TimeS2P = 100};
    PopupRecorder popups;
    popups.AnswerFile(all);
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_FILE_SAVE_ALL, nullptr, gListPanel);
    popups.AnswerFile(one);
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_FILE_SAVE_ONE, nullptr, gListPanel);
    // Both the dialog text and the file-type filter follow the extension of the kind of file.
    EXPECT_EQ(popups.seen.at(0).text, "*.ListAll");
    EXPECT_EQ(popups.seen.at(1).text, "*.ListOne");
    EXPECT_EQ(popups.seen.at(0).fileTypes, "*.ListAll");
    EXPECT_EQ(popups.seen.at(1).fileTypes, "*.ListOne");

    // After the saves both levels are zeroed and step 9 is chosen. The one-step load must then put
    // the saved step 5 into step 9, and the whole load must restore 1700.
    gListListSet[5].phase[0].Vol = 0;
    gListListSet[9].phase[0].Vol = 0;
    gListSet.curNo = 9;
    popups.AnswerFile(one);
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_FILE_LOAD_ONE, nullptr, gListPanel);
    EXPECT_EQ(gListListSet[9].phase[0].Vol, 1500);
    EXPECT_DOUBLE_EQ(Num(gListPanel, LIST_PANEL_NUM_VOL_U), 150.0);
    popups.AnswerFile(all);
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_FILE_LOAD_ALL, nullptr, gListPanel);
    EXPECT_EQ(gListListSet[9].phase[0].Vol, 1700);
    // The one-step load queues step 9 in the single group, and the whole load queues the head in
    // the write-list group.
    EXPECT_EQ(QueuedWithGroups(),
              (std::vector<QueuedGroup>{{CMD_GROUP_SINGLE, SEL_LIST_ITEM, 9},
                                        {CMD_GROUP_WRITE_LIST, SEL_LIST_HEAD, 0}}));
    // No answer is queued this time, so the fifth dialog is cancelled and nothing more is saved or
    // queued.
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_FILE_SAVE_ALL, nullptr, gListPanel);  // cancelled
    EXPECT_EQ(popups.seen.size(), 5u);
}

TEST_F(ListRampPages, TheFileItemsAreDimmedTogether)
{
    // Each of the four file items follows the one flag.
    MenuRampSaveLoadDimmed(1);
    for (int item :
         {RAMP_MENU_FILE_SAVE_ALL, RAMP_MENU_FILE_LOAD_ALL, RAMP_MENU_FILE_SAVE_ONE, RAMP_MENU_FILE_LOAD_ONE})
        EXPECT_EQ(Menu(gRampMenu, item, ATTR_DIMMED), 1);
    MenuRampSaveLoadDimmed(0);
    EXPECT_EQ(Menu(gRampMenu, RAMP_MENU_FILE_LOAD_ONE, ATTR_DIMMED), 0);
}

TEST_F(ListRampPages, TheExitIsRefusedWhileRunningAfterSavingAndSelectsGroupZeroOtherwise)
{
    TempWorkFolder folder;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    gPowerInfo.connected = 1;
    gPowerInfo.outputOn = 1;
    gCurrentNormalGroup = 4;
    PopupRecorder popups;
    // While the output is on, exiting first writes the autosave file and then refuses with a
    // popup. The page stays on the List.
    LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_EXIT, nullptr, gListPanel);
    EXPECT_TRUE(folder.Names().count("AutoSaveZJW.ListAll") == 1);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].text, "Power is running\nPlease exit state after stop!");
    EXPECT_EQ(gCurrentPage, PAGE_LIST);

    // With the output off, the Ramp exit goes to the normal page and queues a write selecting
    // group 0. gCurrentNormalGroup stays at 4.
    gPowerInfo.outputOn = 0;
    RAMP_MENU_ITEM_CALLBACK(gRampMenu, RAMP_MENU_EXIT, nullptr, gRampPanel);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_CURRENT_GROUP, 0}}));
    EXPECT_EQ(gCurrentNormalGroup, 4);
}

TEST_F(ListRampPages, MeasurementAreaAndReadoutRings)
{
    // A value of 1 shows the measurement table and hides the strip chart. A value of 0 hides the
    // table frame and shows the readout rings instead.
    SetProgramMeasureDisplay(PAGE_RAMP, 1);
    EXPECT_EQ(CtrlVisible(gRampPanel, RAMP_PANEL_NUM_TABLE_IPK_W), 1);
    EXPECT_EQ(CtrlVisible(gRampPanel, RAMP_PANEL_SCHART_MEA_R4), 0);
    SetProgramMeasureDisplay(PAGE_LIST, 0);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_FRAME_TABLE), 0);
    EXPECT_EQ(CtrlVisible(gListPanel, LIST_PANEL_RING_MEA_R1), 1);
    SetCtrlVal(gRampPanel, RAMP_PANEL_RING_MEA_R3, MEASURE_ITEM_VOL);
    // The ring choice made on the Ramp is stored in gPowerInfo and shown on the List's ring as
    // well.
    RAMP_RING_MEA_R3_CALLBACK(gRampPanel, RAMP_PANEL_RING_MEA_R3, EVENT_VAL_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.measureItemR3, MEASURE_ITEM_VOL);
    EXPECT_EQ(CtrlInt(gListPanel, LIST_PANEL_RING_MEA_R3), MEASURE_ITEM_VOL);
}

}  // namespace
