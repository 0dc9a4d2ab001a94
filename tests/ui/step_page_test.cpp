// The Step page: what it shows of gStepSet, what it takes from the operator, its guards, its menu.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ProgramPanelsFixture.h"
#include "tests/core/TempWorkFolder.h"
#include "QorxPowerControlSoftIds.h"
#include "StepPanelIds.h"
#include "programs/panel/ProgramMeasureArea.h"
#include "programs/panel/StepPage.h"
#include "ui/StepGraph.h"

namespace {

// Each test starts on the Step page with a zeroed gStepSet and all phases shown; graph refreshes
// that the page asks for reach the Step graph only when the page is PAGE_STEP.
class StepPage : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        std::memset(&gStepSet, 0, sizeof gStepSet);
        gStepSetDisMode = DIS_MODE_ALL;
        gCurrentPage = PAGE_STEP;
        gDisplay.RefreshProgramSetGraph = [](int32_t page, int32_t rebuild, int32_t redrawAll,
                                             int32_t disMode) {
            if (page == PAGE_STEP)
                RefreshStepSetGraph(rebuild, redrawAll, disMode);
        };
    }
    static double Num(int control)
    {
        // −1 is returned when the read leaves the value alone.
        double value = -1;
        GetCtrlVal(gStepPanel, control, &value);
        return value;
    }
    static double Attr(int control, int attribute)
    {
        double value = -1;
        GetCtrlAttribute(gStepPanel, control, attribute, &value);
        return value;
    }
    static int StepMenu(int item, int attribute)
    {
        int value = -1;
        GetMenuBarAttribute(gStepMenu, item, attribute, &value);
        return value;
    }
    // The value is set first and the change callback is called afterwards, as it would be after an
    // operator edit, so the callback reads the new value from the control.
    static void Type(int control, double value)
    {
        SetCtrlVal(gStepPanel, control, value);
        STEP_SETCHANGE_CALLBACK(gStepPanel, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    // 5000 is 50.00 Hz in hundredths, and 100 is a step time of 1.00 s.
    static void SeparateProgram()
    {
        gStepSet.OutMode = OUT_MODE_SEPARATE;
        for (int32_t* f : {&gStepSet.FreqStartU, &gStepSet.FreqStartV, &gStepSet.FreqStartW})
            *f = 5000;
        gStepSet.StepTimeS2PU = gStepSet.StepTimeS2PV = gStepSet.StepTimeS2PW = 100;
    }
};

// YQ allows starts up to 65 Hz and steps within ±20 Hz, while ZJW and ZJH allow 240 Hz and ±195
// Hz; the DC LED and the YQ mode ring appear only for YQ, the ZJW ring only for ZJW, and the mode
// text appears for every model.
TEST_F(StepPage, FrequencyLimitsFollowTheModel)
{
    const struct {
        int32_t model;
        double startMax, stepMax;
    } cases[] = {
        {POWER_MODEL_YQ, 65.0, 20.0}, {POWER_MODEL_ZJW, 240.0, 195.0}, {POWER_MODEL_ZJH, 240.0, 195.0}};
    for (const auto& c : cases) {
        gPowerInfo.LastPowerModel = c.model;
        StepPanelInit();
        for (int control :
             {STEP_PANEL_NUM_FREQ_STEP_U, STEP_PANEL_NUM_FREQ_STEP_V, STEP_PANEL_NUM_FREQ_STEP_W}) {
            EXPECT_DOUBLE_EQ(Attr(control, ATTR_MAX_VALUE), c.stepMax) << c.model;
            EXPECT_DOUBLE_EQ(Attr(control, ATTR_MIN_VALUE), -c.stepMax) << c.model;
        }
        EXPECT_DOUBLE_EQ(Attr(STEP_PANEL_NUM_FREQ_START_W, ATTR_MAX_VALUE), c.startMax);
        EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_LED_DC_OUTPUT), c.model == POWER_MODEL_YQ ? 1 : 0);
        EXPECT_EQ(CtrlVisible(gTabStepSet, TAB_STEP_RING_MODE_YQ), c.model == POWER_MODEL_YQ ? 1 : 0);
        EXPECT_EQ(CtrlVisible(gTabStepESet, TAB_STEP_RING_MODE_ZJW), c.model == POWER_MODEL_ZJW ? 1 : 0);
        EXPECT_EQ(CtrlVisible(gTabStepSet, TAB_STEP_TXT_MODE), 1) << c.model;
        EXPECT_EQ(CtrlVisible(gTabStepESet, TAB_STEP_TXT_MODE), 1) << c.model;
    }
}

// 3800 tenths shows as 380.0 V; in common mode the phase fields give way to the line fields and
// V's values read 0, while separate mode brings the phase values back (2193 as 219.3).
TEST_F(StepPage, LineDisplayShowsLineVoltagesAndBlanksPhasesVAndW)
{
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    gStepSet = StepSet{.VolStartU = 2193, .VolStartV = 2193, .VolLineStart = 3800, .VolLineStep = -100};
    gStepSet.FreqStepV = 100;
    DataZJFromStepVarToPanel();
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_VOL_LINE_START), 380.0);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_VOL_LINE_STEP), -10.0);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_NUM_VOL_LINE_START), 1);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_NUM_VOL_START_U), 0);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_VOL_START_V), 0.0);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_FREQ_STEP_V), 0.0);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_TXT_PHASE_U), 0);
    // Filling the panel also schedules a delayed redraw of the program waveform.
    EXPECT_EQ(gRefreshProWaveDelay, PRO_WAVE_DELAY_TICKS);

    gStepSet.OutMode = OUT_MODE_SEPARATE;
    DataZJFromStepVarToPanel();
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_NUM_VOL_START_U), 1);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_VOL_START_V), 219.3);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_TXT_PHASE_U), 1);
}

// 380 V is stored as the line value 3800 and as a phase value of 3800 / √3 ≈ 2193.9, kept as 2193;
// a step of −100 / √3 ≈ −57.7 is kept as −57.
TEST_F(StepPage, LineVoltageEditsAreStoredAsPhaseVoltages)
{
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    gStepSet.FreqStartU = 5000;
    DataZJFromStepVarToPanel();
    Type(STEP_PANEL_NUM_VOL_LINE_START, 380.0);
    Type(STEP_PANEL_NUM_VOL_LINE_STEP, -10.0);
    EXPECT_EQ(gStepSet.VolLineStart, 3800);
    EXPECT_EQ(gStepSet.VolStartW, 2193);
    EXPECT_EQ(gStepSet.VolStepU, -57);
}

// 0.01 s is below the 0.02 s grain, so 2 hundredths are stored and the control is rewritten to
// show them.
TEST_F(StepPage, AStepTimeBelowTheGrainIsStoredAsTheShortest)
{
    DataZJFromStepVarToPanel();
    Type(STEP_PANEL_NUM_TIME_S_U, 0.01);
    EXPECT_EQ(gStepSet.StepTimeS2PU, 2);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_TIME_S_U), 0.02);
}

// V sweeps from 50 Hz by 10 × 2 Hz up to 70 Hz, and waveform 4 is not kept over that band: V falls
// back to sine and its ring is dimmed on both wave tabs, while U's ring stays usable.
TEST_F(StepPage, WaveformOutsideTheBandIsDroppedAndItsRingDimmed)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    SeparateProgram();
    gStepSet.WaveV = 4;
    gStepSet.StepCntV = 10;
    DataZJFromStepVarToPanel();
    Type(STEP_PANEL_NUM_FREQ_STEP_V, 2.0);  // up to 70.00 Hz
    EXPECT_EQ(gStepSet.WaveV, WAVE_SINE);
    EXPECT_EQ(CtrlDimmed(gTabStepWaveSet, TAB_STEP_WAVE_RING_WAVE_V), 1);
    EXPECT_EQ(CtrlDimmed(gTabStepWaveESet, TAB_STEP_WAVE_RING_WAVE_V), 1);
    EXPECT_EQ(CtrlDimmed(gTabStepWaveSet, TAB_STEP_WAVE_RING_WAVE_U), 0);
}

// A fall of 10 × 2 Hz to 30 Hz keeps 50 Hz as the highest frequency, so the waveform stays; the
// step is stored as −200 hundredths.
TEST_F(StepPage, FallingSweepKeepsTheWaveformItStartsWith)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    SeparateProgram();
    gStepSet.WaveV = 4;
    gStepSet.StepCntV = 10;
    DataZJFromStepVarToPanel();
    Type(STEP_PANEL_NUM_FREQ_STEP_V, -2.0);  // down to 30.00 Hz, highest 50.00 Hz
    EXPECT_EQ(gStepSet.FreqStepV, -200);
    EXPECT_EQ(gStepSet.WaveV, 4);
    EXPECT_EQ(CtrlDimmed(gTabStepWaveSet, TAB_STEP_WAVE_RING_WAVE_V), 0);
    StepPanelInit();
    EXPECT_EQ(gStepSet.WaveV, 4) << "the page's set-up check judges the sweep the same way";
}

// On YQ in free-angle mode, V's frequency follows U's and cannot be edited, but V's voltage can;
// the VW angle of 260 matches UW − UV + 360 = 100 − 200 + 360.
TEST_F(StepPage, FreeAngleShowsPhaseUsSweepDimmedOnVAndW)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    gStepSet = StepSet{.OutMode = OUT_MODE_FREE_ANGLE, .AngleUV = 2000, .AngleUW = 1000, .VolStartV = 1500};
    gStepSet.FreqStartU = gStepSet.FreqStartV = 6000;
    DataZJFromStepVarToPanel();
    EXPECT_EQ(CtrlDimmed(gStepPanel, STEP_PANEL_NUM_FREQ_START_V), 1);
    EXPECT_EQ(CtrlDimmed(gStepPanel, STEP_PANEL_NUM_VOL_START_V), 0);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_FREQ_START_V), 60.0);
    double vw = 0;
    GetCtrlVal(gTabStepAngleESet, TAB_STEP_ANGLE_NUM_VW, &vw);
    EXPECT_DOUBLE_EQ(vw, 260.0);
    int shown = 0;
    GetTabPageAttribute(gStepPanel, STEP_PANEL_TAB_SET, 2, ATTR_VISIBLE, &shown);
    EXPECT_EQ(shown, 1);
}

// While disconnected an edit only changes the value; once connected, each edit queues one step
// write; in alarm the edit is undone on the panel, nothing new is queued, and one popup explains
// why.
TEST_F(StepPage, EditsAreQueuedOnlyWhileConnectedAndRefusedInAlarm)
{
    gStepSet.FreqStartU = 5000;
    DataZJFromStepVarToPanel();
    Type(STEP_PANEL_NUM_VOL_START_U, 100.0);
    EXPECT_TRUE(Queued().empty());
    gPowerInfo.connected = 1;
    Type(STEP_PANEL_NUM_VOL_START_U, 110.0);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_STEP, 0}}));

    gPowerInfo.alarmOn = 1;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    PopupRecorder popups;
    Type(STEP_PANEL_NUM_VOL_START_U, 200.0);
    EXPECT_EQ(gStepSet.VolStartU, 1100);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_VOL_START_U), 110.0);
    EXPECT_EQ(Queued().size(), 1u);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].text, "Power is alarming. Please exit alarm state.");
}

// The standard sets UV and UW, and VW is derived from them as 1200 (120.0°), replacing the 7 that
// was there.
TEST_F(StepPage, AngleStandardDerivesTheThirdAngle)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    gStepSet = StepSet{.OutMode = OUT_MODE_FREE_ANGLE, .AngleUV = 100, .AngleVW = 7, .AngleUW = 200};
    BT_STEPSET_ANGLE_STANDARD_CALLBACK(gTabStepAngleSet, TAB_STEP_ANGLE_BT_STANDARD, EVENT_COMMIT, nullptr, 0,
                                       0);
    EXPECT_EQ(gStepSet.AngleUV, ANGLE_STANDARD_UV);
    EXPECT_EQ(gStepSet.AngleUW, ANGLE_STANDARD_UW);
    EXPECT_EQ(gStepSet.AngleVW, 1200);
}

// In single-phase mode, choosing U checks it, unchecks All and dims W, and the graph shows only
// U's yellow preview; going back to common undims W but keeps U chosen.
TEST_F(StepPage, SinglePhaseDimsTheDisplayModesOnlyWhileItLasts)
{
    gStepSet.OutMode = OUT_MODE_SINGLE_PHASE;
    DataZJFromStepVarToPanel();
    STEP_MENU_ITEM_CALLBACK(gStepMenu, STEP_MENU_DISPLAY_U, nullptr, gStepPanel);
    EXPECT_EQ(gStepSetDisMode, DIS_MODE_U);
    EXPECT_EQ(StepMenu(STEP_MENU_DISPLAY_U, ATTR_CHECKED), 1);
    EXPECT_EQ(StepMenu(STEP_MENU_DISPLAY_ALL, ATTR_CHECKED), 0);
    EXPECT_EQ(StepMenu(STEP_MENU_DISPLAY_W, ATTR_DIMMED), 1);
    const std::vector<UiPlotRecord> plots = GetGraphPlots(gStepPanel, STEP_PANEL_GRAPH_STEP);
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].color, 0xFFFF00);

    gStepSet.OutMode = OUT_MODE_COMMON;
    DataZJFromStepVarToPanel();
    EXPECT_EQ(StepMenu(STEP_MENU_DISPLAY_W, ATTR_DIMMED), 0);
    EXPECT_EQ(StepMenu(STEP_MENU_DISPLAY_U, ATTR_CHECKED), 1);
}

// In a folder whose path is longer than the 260 characters of the original dialog.
TEST_F(StepPage, SaveAndLoadGoThroughAStepFile)
{
    TempWorkFolder folder;
    // 300 is passed for the depth so that the file's path exceeds 260 characters.
    const std::filesystem::path file = MakeDeepFolder(folder.path(), 300) + "/step_page_test.StepAll";
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    gStepSet = StepSet{.VolStartU = 1500, .FreqStartU = 5000, .StepCntU = 3, .StepTimeS2PU = 100};
    PopupRecorder popups;
    popups.AnswerFile(file.string());
    STEP_MENU_ITEM_CALLBACK(gStepMenu, STEP_MENU_FILE_SAVE, nullptr, gStepPanel);
    ASSERT_TRUE(std::filesystem::exists(file));
    // The save dialog is given "*.StepAll" both as its default name and as its file filter.
    EXPECT_EQ(popups.seen.at(0).text, "*.StepAll");
    EXPECT_EQ(popups.seen.at(0).fileTypes, "*.StepAll");

    gStepSet.VolStartU = 0;
    gPowerInfo.connected = 1;
    popups.AnswerFile(file.string());
    // Loading while connected fills the panel from the file and queues one step write.
    STEP_MENU_ITEM_CALLBACK(gStepMenu, STEP_MENU_FILE_LOAD, nullptr, gStepPanel);
    EXPECT_EQ(gStepSet.VolStartU, 1500);
    EXPECT_DOUBLE_EQ(Num(STEP_PANEL_NUM_VOL_START_U), 150.0);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_STEP, 0}}));
    std::filesystem::remove(file);
}

TEST_F(StepPage, MeasurementAreaShowsTableOrReadouts)
{
    // 1 shows the table and hides the readout charts; 0 hides the table frame and shows the
    // readout rings.
    SetProgramMeasureDisplay(PAGE_STEP, 1);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_NUM_TABLE_IPK_W), 1);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_SCHART_MEA_R4), 0);
    SetProgramMeasureDisplay(PAGE_STEP, 0);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_FRAME_TABLE), 0);
    EXPECT_EQ(CtrlVisible(gStepPanel, STEP_PANEL_RING_MEA_R1), 1);
}

TEST_F(StepPage, AReadoutRingSetsItsGroupsQuantity)
{
    // Changing a readout ring stores the chosen quantity in gPowerInfo and copies it to the main
    // panel's matching ring.
    SetCtrlVal(gStepPanel, STEP_PANEL_RING_MEA_R2, MEASURE_ITEM_FREQ);
    STEP_RING_MEA_R2_CALLBACK(gStepPanel, STEP_PANEL_RING_MEA_R2, EVENT_VAL_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.measureItemR2, MEASURE_ITEM_FREQ);
    EXPECT_EQ(CtrlInt(gMainPanel, MAIN_PANEL_RING_MEA_R2), MEASURE_ITEM_FREQ);
}

}  // namespace
