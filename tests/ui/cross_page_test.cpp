// The Cross page: what it shows of the Cross program, what it takes from the operator, the presets,
// its guards, its menu and its place among the pages.
#include <cstring>
#include <filesystem>

#include <QAbstractSpinBox>
#include <QTest>

#include "CrossPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "MenuPagesFixture.h"
#include "support/OperatorInput.h"
#include "programs/CrossGraphPoints.h"
#include "programs/CrossRules.h"
#include "programs/panel/CrossPage.h"
#include "programs/panel/ProgramMeasureArea.h"
#include "settings/Defaults.h"
#include "tests/core/TempWorkFolder.h"

namespace {

// Each test starts on the YQ model with the default Cross program, all three phases displayed and
// an empty graph, so redraws show up as plot counts.
class CrossPage : public BoundMenuPages {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        // The model decides which controls the page shows, and it also names the autosave file
        // written on exit.
        gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
        DataZJInitCrossAll();
        gCrossSetDisMode = DIS_MODE_ALL;
        CrossGraphReset();
        DeleteGraphPlot(gCrossPanel, CROSS_PANEL_GRAPH_CROSS, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    }
    static double Num(int control)
    {
        // The value starts at -1, so a read that fails shows as -1 instead of a plausible value.
        double value = -1;
        GetCtrlVal(gCrossPanel, control, &value);
        return value;
    }
    static int TabInt(int tab, int control)
    {
        int value = -1;
        GetCtrlVal(tab, control, &value);
        return value;
    }
    static int CrossMenu(int item, int attribute)
    {
        int value = -1;
        GetMenuBarAttribute(gCrossMenu, item, attribute, &value);
        return value;
    }
    // Sets the value and then calls the change callback directly, standing in for an operator's
    // edit without going through typing.
    static void Type(int control, double value)
    {
        SetCtrlVal(gCrossPanel, control, value);
        CROSS_SETCHANGE_CALLBACK(gCrossPanel, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    // Header fields live on the language tabs, so the tab panel, not the Cross panel, is passed to
    // the callback.
    static void TypeHeader(int tab, int control, int value)
    {
        SetCtrlVal(tab, control, value);
        CROSS_SETOVERCHANGE_CALLBACK(tab, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    static void ChooseStep(int n)
    {
        SetCtrlVal(gCrossPanel, CROSS_PANEL_NUM_STEP_NO, n);
        CROSSNO_NUM_STEP_CHOOSE_CALLBACK(gCrossPanel, CROSS_PANEL_NUM_STEP_NO, EVENT_VAL_CHANGED, nullptr, 0,
                                         0);
    }
    // The operator types a value into a numeric control and presses Enter.
    static void OperatorTypes(int control, const char* text) { ::OperatorTypes(gCrossPanel, control, text); }
    static size_t GraphPlots() { return GetGraphPlots(gCrossPanel, CROSS_PANEL_GRAPH_CROSS).size(); }
};

TEST_F(CrossPage, SetUpShowsTheDCControlsInTheTitlesPlaceOnlyOnTheYQ)
{
    for (int32_t model : {POWER_MODEL_YQ, POWER_MODEL_ZJW}) {
        gPowerInfo.LastPowerModel = model;
        // The page's set-up must clear any pending redraw delay.
        gRefreshProWaveDelay = 5;
        CrossPanelInit();
        const int yq = model == POWER_MODEL_YQ ? 1 : 0;
        EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_LED_DC_OUTPUT), yq) << model;
        EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_NUM_DC_MEASURE), yq) << model;
        EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_TXT_TITLE), 1) << model;
        EXPECT_EQ(gRefreshProWaveDelay, 0);
    }
    // The graph stays empty until gCommInfo.crossDone is set; after that the three waveforms and
    // the 70 divider plots appear.
    EXPECT_EQ(GraphPlots(), 0u) << "nothing read yet";
    gCommInfo.crossDone = 1;
    CrossPanelInit();
    EXPECT_EQ(GraphPlots(), 3u + 70u);
}

TEST_F(CrossPage, SetUpResetsAStepOutsideItsRanges)
{
    gCrossSet[4].RatingVol = 99999;
    CrossPanelInit();
    // 2200 is 220.0 V in tenths of a volt, the default level.
    EXPECT_EQ(gCrossSet[4].RatingVol, 2200);
}

TEST_F(CrossPage, ShowsTheHeaderOnBothCopiesAndTheChosenStepScaled)
{
    // Stop 2 lies below start 4, and step 5 is the one shown.
    gCrossListSet = CrossListSet{.StartNo = 4, .StopNo = 2, .CircleDegree = 12, .curNo = 5};
    gCrossSet[5].CrossAngle = -600;
    gCrossSet[5].KeepTime = 625;
    gCrossSet[5].RatingFreq = 6000;
    gCrossSet[5].OutChannel = 3;
    gCrossSet[5].WaveV = 4;
    DataZJFromCrossVarToPanel();
    EXPECT_EQ(gCrossListSet.StopNo, 4) << "a stop below the start is raised to it";
    for (int tab : {gTabCrossSet, gTabCrossESet}) {
        EXPECT_EQ(TabInt(tab, TAB_CROSS_NUM_START_NO), 4);
        EXPECT_EQ(TabInt(tab, TAB_CROSS_NUM_STOP_NO), 4);
        EXPECT_EQ(TabInt(tab, TAB_CROSS_NUM_CIRCLE), 12);
    }
    EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_NUM_STEP_NO), 5);
    EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_RING_OUT_CHANNEL), 3);
    EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_RING_WAVE_V), 4);
    EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_RING_WAVE_V_E), 4);
    // Stored integers are scaled for display: angles in tenths of a degree, times in milliseconds,
    // frequency in hundredths of a hertz and voltage in tenths of a volt.
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_CROSS_ANGLE), -60.0);
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_KEEP_TIME), 0.625);
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_RATING_FREQ), 60.0);
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_RATING_VOL), 220.0);
    // Showing the program schedules the graph redraw after a delay instead of drawing now.
    EXPECT_EQ(gRefreshProWaveDelay, PRO_WAVE_DELAY_TICKS);
}

TEST_F(CrossPage, WhileTheOutputRunsAllEditingButTheStepNumberIsDimmed)
{
    gPowerInfo.outputOn = 1;
    DataZJFromCrossVarToPanel();
    // Both the Chinese and the English tab copies are dimmed.
    for (int tab : {gTabCrossSet, gTabCrossESet})
        for (int control : {TAB_CROSS_NUM_START_NO, TAB_CROSS_NUM_CIRCLE, TAB_CROSS_BT_STANDARD_CHI})
            EXPECT_EQ(CtrlDimmed(tab, control), 1) << control;
    for (int control : {CROSS_PANEL_RING_OUT_CHANNEL, CROSS_PANEL_RING_WAVE_W_E, CROSS_PANEL_NUM_END_TIME})
        EXPECT_EQ(CtrlDimmed(gCrossPanel, control), 1) << control;
    // The step number stays live, so steps can still be browsed while the output runs.
    EXPECT_EQ(CtrlDimmed(gCrossPanel, CROSS_PANEL_NUM_STEP_NO), 0);
    gPowerInfo.outputOn = 0;
    DataZJFromCrossVarToPanel();
    EXPECT_EQ(CtrlDimmed(gTabCrossESet, TAB_CROSS_BT_STANDARD_GER), 0);
    EXPECT_EQ(CtrlDimmed(gCrossPanel, CROSS_PANEL_NUM_RATING_VOL), 0);
}

TEST_F(CrossPage, TheHeaderOfTheLanguageInUseMovesStartAndStopTogether)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    gCrossListSet.StartNo = 2;
    gCrossListSet.StopNo = 5;
    DataZJFromCrossVarToPanel();
    SetCtrlVal(gTabCrossSet, TAB_CROSS_NUM_START_NO, 0);  // the hidden Chinese copy is not read
    // Start 6 lies past stop 5, so the start is held at 5, and the other copy is refreshed from
    // the stored value.
    TypeHeader(gTabCrossESet, TAB_CROSS_NUM_START_NO, 6);
    EXPECT_EQ(gCrossListSet.StartNo, 5);
    EXPECT_EQ(gCrossListSet.StopNo, 5);
    EXPECT_EQ(TabInt(gTabCrossSet, TAB_CROSS_NUM_START_NO), 5);

    gCrossListSet.StartNo = 2;
    gCrossListSet.StopNo = 5;
    DataZJFromCrossVarToPanel();
    // The link is now connected, so the header change is queued as one write of the Cross header.
    gPowerInfo.connected = 1;
    // Stop 1 lies below start 2, so it is raised to the start.
    TypeHeader(gTabCrossESet, TAB_CROSS_NUM_STOP_NO, 1);
    EXPECT_EQ(gCrossListSet.StartNo, 2);
    EXPECT_EQ(gCrossListSet.StopNo, 2);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_CROSS_HEAD, 0}}));
}

TEST_F(CrossPage, AStepEditIsStoredScaledAndSentForThatStep)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // Edits go to the chosen step, 3, and leave the other steps as they were.
    ChooseStep(3);
    Type(CROSS_PANEL_NUM_CROSS_ANGLE, -30.0);
    EXPECT_EQ(gCrossSet[3].CrossAngle, -300);
    EXPECT_TRUE(Queued().empty()) << "the link is closed";
    gPowerInfo.connected = 1;
    // 2.5 s is stored as 2500 ms.
    Type(CROSS_PANEL_NUM_RISE_TIME, 2.5);
    EXPECT_EQ(gCrossSet[3].RiseTime, 2500);
    SetCtrlVal(gCrossPanel, CROSS_PANEL_RING_WAVE_U, 7);  // the Chinese copy, hidden in English
    // The English ring is read, and its value is copied to the hidden Chinese ring.
    Type(CROSS_PANEL_RING_WAVE_U_E, 2);
    EXPECT_EQ(gCrossSet[3].WaveU, 2);
    EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_RING_WAVE_U), 2);
    EXPECT_EQ(gCrossSet[2].WaveU, WAVE_SINE);
    // The write still waiting goes out with both edits.
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_CROSS_ITEM, 3}}));
    // Each edit also defers a graph redraw.
    EXPECT_EQ(gRefreshProWaveDelay, PRO_WAVE_DELAY_TICKS);
}

TEST_F(CrossPage, AnOperatorsEditSendsOneWriteAndInAlarmShowsOneMessage)
{
    Menu(MAIN_MENU_PROGRAM_CROSS);
    ASSERT_EQ(gCurrentPage, PAGE_CROSS);
    gPowerInfo.connected = 1;
    // This goes through the typing path, which must end in exactly one write for step 0.
    OperatorTypes(CROSS_PANEL_NUM_RATING_VOL, "150");
    EXPECT_EQ(gCrossSet[0].RatingVol, 1500);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_CROSS_ITEM, 0}}));
    gPowerInfo.alarmOn = 1;
    // In alarm the typed value is refused: one message is shown, the stored 150 V is kept, the
    // control is put back and no further write is queued.
    OperatorTypes(CROSS_PANEL_NUM_RATING_VOL, "100");
    EXPECT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(gCrossSet[0].RatingVol, 1500);
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_RATING_VOL), 150.0);
    EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(CrossPage, ChoosingAStepShowsItWithoutARedraw)
{
    // DropVol 0 on step 6 tells its value apart from the default shown on the other steps.
    gCrossSet[6].DropVol = 0;
    DataZJFromCrossVarToPanel();
    ChooseStep(6);
    EXPECT_EQ(gCrossListSet.curNo, 6);
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_DROP_VOL), 0.0);
    // Choosing a step only shows it: no redraw is scheduled and the graph stays empty.
    EXPECT_EQ(gRefreshProWaveDelay, 0);
    EXPECT_EQ(GraphPlots(), 0u);
}

TEST_F(CrossPage, EachPresetButtonWritesItsStandardAndSendsTheWholeProgram)
{
    const struct {
        int (*callback)(int, int, int, void*, int, int);
        double ratingVol, dropVol, keepTime;
    } buttons[] = {
        {BT_CORSS_STANDARD_GER_CALLBACK, 230.0, 0.0, 0.15},
        {BT_CORSS_STANDARD_USA_CALLBACK, 120.0, 18.0, 0.625},
        {BT_CORSS_STANDARD_ENG_CALLBACK, 240.0, 0.0, 0.14},
        {BT_CORSS_STANDARD_CHI_CALLBACK, 220.0, 44.0, 1.0},
    };
    gPowerInfo.connected = 1;
    // With step 1 chosen, the panel shows step 1 of each preset.
    gCrossListSet.curNo = 1;
    for (const auto& b : buttons) {
        // Clearing the command queue makes the queued groups of each press stand alone.
        gCommNewCmd = {};
        // Every preset callback is called with the same tab control, so only the callback decides
        // which standard is written.
        b.callback(gTabCrossSet, TAB_CROSS_BT_STANDARD_GER, EVENT_COMMIT, nullptr, 0, 0);
        EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_RATING_VOL), b.ratingVol);
        EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_DROP_VOL), b.dropVol);
        EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_KEEP_TIME), b.keepTime);
        EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_RING_OUT_CHANNEL), 3);
        EXPECT_EQ(TabInt(gTabCrossESet, TAB_CROSS_NUM_STOP_NO), 6);
        // A preset rewrites the whole program, so it goes out as one group write, not item by
        // item.
        EXPECT_EQ(QueuedGroups(), std::vector<int32_t>{CMD_GROUP_WRITE_CROSS});
    }
}

TEST_F(CrossPage, InAlarmEditsAndPresetsAreRefusedAndTheControlsFallBack)
{
    // In alarm, each of the five actions below (edit, header, step choice, preset and exit) raises
    // one error pop-up, which is checked at the end, and changes nothing.
    gPowerInfo.alarmOn = 1;
    gPowerInfo.connected = 1;
    DataZJFromCrossVarToPanel();
    Type(CROSS_PANEL_NUM_RATING_VOL, 100.0);
    EXPECT_EQ(gCrossSet[0].RatingVol, 2200);
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_RATING_VOL), 220.0);
    TypeHeader(gTabCrossSet, TAB_CROSS_NUM_START_NO, 3);
    // The refused header field falls back to the stored start, 0.
    EXPECT_EQ(TabInt(gTabCrossSet, TAB_CROSS_NUM_START_NO), 0);
    ChooseStep(4);
    EXPECT_EQ(gCrossListSet.curNo, 0);
    EXPECT_EQ(CtrlInt(gCrossPanel, CROSS_PANEL_NUM_STEP_NO), 0);
    BT_CORSS_STANDARD_USA_CALLBACK(gTabCrossSet, TAB_CROSS_BT_STANDARD_USA, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gCrossSet[0].RatingVol, 2200);
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_EXIT, nullptr, gCrossPanel);
    ASSERT_EQ(popups.seen.size(), 5u);
    for (const UiPopupRequest& p : popups.seen) {
        EXPECT_EQ(p.title, "错误");
        EXPECT_EQ(p.text, "电源报警，请退出报警态再操作！");
    }
    EXPECT_TRUE(Queued().empty());
}

TEST_F(CrossPage, TheDisplayModeRedrawsOnlyWhenItChanges)
{
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_DISPLAY_ALL, nullptr, gCrossPanel);
    EXPECT_EQ(GraphPlots(), 0u) << "the mode already set";
    CrossGraphRebuild();
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_DISPLAY_V, nullptr, gCrossPanel);
    EXPECT_EQ(gCrossSetDisMode, DIS_MODE_V);
    // Mode V draws one waveform plus the 70 divider plots.
    EXPECT_EQ(GraphPlots(), 1u + 70u);
    EXPECT_EQ(CrossMenu(CROSS_MENU_DISPLAY_V, ATTR_CHECKED), 1);
    EXPECT_EQ(CrossMenu(CROSS_MENU_DISPLAY_ALL, ATTR_CHECKED), 0);
    EXPECT_EQ(CrossMenu(CROSS_MENU_DISPLAY_W, ATTR_DIMMED), 0);
}

// In a folder whose path is longer than the 260 characters of the original dialog.
TEST_F(CrossPage, SaveAndLoadTheProgramAndOneStep)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    const std::string dir = MakeDeepFolder(dir_, 300);
    const std::string all = dir + "/program.CrossAll";
    const std::string one = dir + "/step.CrossOne";
    // The USA preset gives every step values that differ from the defaults, so a load is visible
    // after DataZJInitCrossAll.
    SetCrossStandardStepAll(CROSS_STANDARD_USA);
    gCrossListSet.curNo = 2;
    // Each dialog is answered in advance with the file to use, and popups.seen records each dialog
    // with its filter.
    popups.AnswerFile(all);
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_FILE_SAVE_ALL, nullptr, gCrossPanel);
    popups.AnswerFile(one);
    // Save One writes the chosen step, 2.
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_FILE_SAVE_ONE, nullptr, gCrossPanel);
    ASSERT_TRUE(std::filesystem::exists(all));
    ASSERT_TRUE(std::filesystem::exists(one));
    EXPECT_EQ(popups.seen.at(0).text, "*.CrossAll");
    EXPECT_EQ(popups.seen.at(1).text, "*.CrossOne");
    EXPECT_EQ(popups.seen.at(1).fileTypes, "*.CrossOne");

    DataZJInitCrossAll();
    gPowerInfo.connected = 1;
    gCrossListSet.curNo = 7;
    popups.AnswerFile(one);
    // Load One fills the chosen step, 7, whatever step the file was saved from.
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_FILE_LOAD_ONE, nullptr, gCrossPanel);
    EXPECT_EQ(gCrossSet[7].OutChannel, 5) << "step 2 of the preset, loaded into step 7";
    EXPECT_DOUBLE_EQ(Num(CROSS_PANEL_NUM_RATING_VOL), 120.0);
    popups.AnswerFile(all);
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_FILE_LOAD_ALL, nullptr, gCrossPanel);
    // 180 is 18.0 V, the USA preset's dip level.
    EXPECT_EQ(gCrossSet[4].DropVol, 180);
    EXPECT_EQ(gCrossListSet.StopNo, 6);
    // The single-step load queues an item write for step 7 before the whole-program load queues
    // its group write.
    EXPECT_EQ(Queued()[0], (QueuedRequest{CMD_WRITE, SEL_CROSS_ITEM, 7}));
    EXPECT_EQ(QueuedGroups()[1], CMD_GROUP_WRITE_CROSS);

    popups.AnswerFile("");  // cancelled
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_FILE_LOAD_ALL, nullptr, gCrossPanel);
    // The cancelled dialog queues nothing, so the count stays at the two commands above.
    EXPECT_EQ(gCommNewCmd.count, 2);
}

TEST_F(CrossPage, TheFileItemsAreDimmedWhileTheOutputRunsOrTheAlarmIsSet)
{
    gCurrentPage = PAGE_CROSS;
    gPowerInfo.outputOn = 1;
    // Dimming follows the output state on the current page.
    RefreshOutputState();
    for (int item : {CROSS_MENU_FILE_SAVE_ALL, CROSS_MENU_FILE_LOAD_ALL, CROSS_MENU_FILE_SAVE_ONE,
                     CROSS_MENU_FILE_LOAD_ONE})
        EXPECT_EQ(CrossMenu(item, ATTR_DIMMED), 1) << item;
    EXPECT_EQ(CtrlDimmed(gCrossPanel, CROSS_PANEL_NUM_RATING_VOL), 1);
    gPowerInfo.outputOn = 0;
    RefreshOutputState();
    EXPECT_EQ(CrossMenu(CROSS_MENU_FILE_LOAD_ONE, ATTR_DIMMED), 0);
    EXPECT_EQ(CtrlDimmed(gCrossPanel, CROSS_PANEL_NUM_RATING_VOL), 0);
}

TEST_F(CrossPage, OpeningReadsTheProgramOnceAndPutsTheInstrumentInCrossMode)
{
    gPowerInfo.connected = 1;
    Menu(MAIN_MENU_PROGRAM_CROSS);
    EXPECT_EQ(gCurrentPage, PAGE_CROSS);
    // The program is read first, and the last request switches the instrument into Cross mode.
    EXPECT_EQ(QueuedGroups(), (std::vector<int32_t>{CMD_GROUP_READ_CROSS, CMD_GROUP_SINGLE}));
    EXPECT_EQ(Queued().back(), (QueuedRequest{CMD_WRITE, SEL_MODE_CROSS, 0}));
}

TEST_F(CrossPage, ExitSavesAndLeavesUnlessTheOutputRuns)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    Menu(MAIN_MENU_PROGRAM_CROSS);
    ASSERT_EQ(gCurrentPage, PAGE_CROSS);
    gPowerInfo.outputOn = 1;
    // While the output runs, exit only shows an English warning and stays on the page.
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_EXIT, nullptr, gCrossPanel);
    EXPECT_EQ(gCurrentPage, PAGE_CROSS);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].title, "Warning");
    EXPECT_EQ(popups.seen[0].text, "Power is running\nPlease exit state after stop!");

    gPowerInfo.outputOn = 0;
    gPowerInfo.connected = 1;
    gCrossSet[3].KeepTime = 777;
    // Exit saves the program to the autosave file, returns to the main panel and writes the
    // current group.
    CROSS_MENU_ITEM_CALLBACK(gCrossMenu, CROSS_MENU_EXIT, nullptr, gCrossPanel);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_TRUE(PanelShown(gMainPanel));
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/AutoSaveYQ.CrossAll"));
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_CURRENT_GROUP, 0}}));
}

TEST_F(CrossPage, MeasurementAreaAndReadoutRings)
{
    // 1 shows the measurement table and hides the readout rings; 0 does the reverse.
    SetProgramMeasureDisplay(PAGE_CROSS, 1);
    EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_NUM_TABLE_IPK_W), 1);
    EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_SCHART_MEA_R4), 0);
    SetProgramMeasureDisplay(PAGE_CROSS, 0);
    EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_FRAME_TABLE), 0);
    EXPECT_EQ(CtrlVisible(gCrossPanel, CROSS_PANEL_RING_MEA_R1), 1);
    SetCtrlVal(gCrossPanel, CROSS_PANEL_RING_MEA_R4, MEASURE_ITEM_PF);
    // The ring's callback stores the item and mirrors it onto the main panel's ring.
    CROSS_RING_MEA_R4_CALLBACK(gCrossPanel, CROSS_PANEL_RING_MEA_R4, EVENT_VAL_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.measureItemR4, MEASURE_ITEM_PF);
    EXPECT_EQ(CtrlInt(gMainPanel, MAIN_PANEL_RING_MEA_R4), MEASURE_ITEM_PF);
}

}  // namespace
