/*
 * Tests how the program pages (step, list, ramp, cross, THD, group and record) take the main
 * window's place and how they are left. Each test runs on the MenuPages fixture. SetUp swaps
 * gDisplay.SetProgramMeasureDisplay for a recorder that logs only step and cross page calls into
 * one shared list, so a test can compare the order of views shown. The tests open and leave pages
 * through their Display/Exit functions and panel callbacks. They then check gCurrentPage, the
 * installed pop-up, the pop-ups seen and the requests queued for the instrument.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <ctime>
#include <string>
#include <vector>

#include "tests/core/ProgramPageNames.h"
#include "MeasureDisplayIds.h"
#include "QorxPowerControlSoftIds.h"
#include "MenuPagesFixture.h"
#include "settings/panel/GroupPopups.h"
#include "storage/DateTime.h"
#include "storage/panel/MeasureRecordPage.h"
#include "ui/PageExits.h"
#include "ui/Pages.h"
#include "ui/ProgramPageTable.h"

namespace {

// A function-local static gives one list shared by every test and by the recorder lambda, which
// has no captures; SetUp empties it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Starts at -1, so an attribute that GetPanelAttribute never writes reads back as -1.
int PanelAttr(int panel, int attribute)
{
    int value = -1;
    GetPanelAttribute(panel, attribute, &value);
    return value;
}

class Pages : public MenuPages {
protected:
    // The log is emptied after the base setup, so each test's expectations see only the calls the
    // test itself causes.
    void SetUp() override
    {
        MenuPages::SetUp();
        Calls().clear();
        // Logs the page name plus "Text" for a non-zero textView and "Graph" for zero; pages other
        // than step and cross are ignored.
        gDisplay.SetProgramMeasureDisplay = [](int32_t page, int32_t textView) {
            if (page == PAGE_STEP || page == PAGE_CROSS)
                Calls().push_back(ProgramPageName(page) + (textView ? "Text" : "Graph"));
        };
    }
};

TEST_F(Pages, APageStandsModalInTheMainWindowsPlace)
{
    // The step panel is first put somewhere else (200,300), so the checks below prove it takes the
    // main window's position rather than keeping its own.
    SetPanelPos(gMainPanel, PANEL_POS_TOP, PANEL_POS_LEFT);
    SetPanelPos(gStepPanel, 200, 300);
    ASSERT_EQ(DisplayStepPanel(), 1);
    EXPECT_EQ(gCurrentPage, PAGE_STEP);
    EXPECT_EQ(UiInstalledPopup(), gStepPanel);
    EXPECT_EQ(PanelAttr(gStepPanel, ATTR_TOP), PANEL_POS_TOP);
    EXPECT_EQ(PanelAttr(gStepPanel, ATTR_LEFT), PANEL_POS_LEFT);
    EXPECT_FALSE(PanelShown(gMainPanel));
    EXPECT_TRUE(PanelShown(gStepPanel));

    // Leaving reverses the swap: no pop-up installed, and the main window shown again at the same
    // top-left position.
    ExitStepToNormalPanel();
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(UiInstalledPopup(), 0);
    EXPECT_FALSE(PanelShown(gStepPanel));
    EXPECT_TRUE(PanelShown(gMainPanel));
    EXPECT_EQ(PanelAttr(gMainPanel, ATTR_TOP), PANEL_POS_TOP);
    EXPECT_EQ(PanelAttr(gMainPanel, ATTR_LEFT), PANEL_POS_LEFT);
}

TEST_F(Pages, MeasurementAreaFollowsTheView)
{
    gPowerInfo.measureView = MEASURE_VIEW_TEXT;
    DisplayStepPanel();
    BackToMainWindow();
    gPowerInfo.measureView = MEASURE_VIEW_GRAPH;
    DisplayStepPanel();
    BackToMainWindow();
    // A view value that is neither text nor graph still gives a graph: the third entry expected is
    // "CrossGraph".
    gPowerInfo.measureView = 7;
    DisplayCrossPanel();
    BackToMainWindow();
    // THD and group pages are opened without going back in between, and neither adds to the log.
    DisplayTHDPanel();
    DisplayZJGroupPanel();  // neither has a measurement area
    EXPECT_EQ(Calls(), (std::vector<std::string>{"StepText", "StepGraph", "CrossGraph"}));
}

TEST_F(Pages, ProgramPagesAreRefusedWhileRunningGroupPagesAreNot)
{
    // With the output on, each of the five program pages returns 0 and shows one warning, so five
    // pop-ups are seen and the page stays normal.
    gPowerInfo.outputOn = 1;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    for (int32_t (*open)() :
         {DisplayStepPanel, DisplayListPanel, DisplayRampPanel, DisplayCrossPanel, DisplayTHDPanel})
        EXPECT_EQ(open(), 0);
    ASSERT_EQ(popups.seen.size(), 5u);
    EXPECT_EQ(popups.seen[0].title, "Warning");
    EXPECT_EQ(popups.seen[0].text, "Power is running\nPlease exit state after stop!");
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(UiInstalledPopup(), 0);
    EXPECT_TRUE(Calls().empty());

    // The group page opens even with the output on, and the warning count stays at five.
    EXPECT_EQ(DisplayQZGroupPanel(), 1);
    EXPECT_EQ(gCurrentPage, PAGE_QZ_GROUP);
    EXPECT_EQ(popups.seen.size(), 5u);
}

TEST_F(Pages, CloseBoxLeavesAProgramPageOnlyWithTheOutputOff)
{
    gPowerInfo.connected = 1;
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJH;
    ASSERT_EQ(DisplayRampPanel(), 1);
    gPowerInfo.outputOn = 1;  // the program runs
    // A close with the output on keeps the ramp page installed, shows one warning and queues
    // nothing, yet the ZJH auto-save file is still written.
    RAMP_PANEL_CALLBACK(gRampPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_RAMP);
    EXPECT_EQ(UiInstalledPopup(), gRampPanel);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].title, "警告");
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(std::filesystem::exists("AutoSaveZJH.RampAll")) << "a refused exit still saves";

    gPowerInfo.outputOn = 0;
    // A left click never leaves. A close with the output off returns to normal and queues exactly
    // one CMD_WRITE of SEL_CURRENT_GROUP with argument 0.
    RAMP_PANEL_CALLBACK(gRampPanel, EVENT_LEFT_CLICK, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_RAMP) << "only the close box leaves";
    RAMP_PANEL_CALLBACK(gRampPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_CURRENT_GROUP, 0}}));
}

// The operator's close box: the window stays until the page's own callback lets it go.
TEST_F(Pages, CloseBoxGoesToThePagesCallback)
{
    // Routes the real Qt close through the registered page callbacks; UiClearCallbacks at the end
    // unregisters them.
    RegisterProgramCallbacks();
    ASSERT_EQ(DisplayListPanel(), 1);
    gPowerInfo.outputOn = 1;
    // close() only posts the event; UiProcessEvents delivers it to the list page's callback, which
    // refuses while the output is on.
    UiPanelWidget(gListPanel)->close();
    UiProcessEvents();
    EXPECT_EQ(popups.seen.size(), 1u);
    EXPECT_TRUE(PanelShown(gListPanel));
    EXPECT_EQ(gCurrentPage, PAGE_LIST);
    gPowerInfo.outputOn = 0;
    UiPanelWidget(gListPanel)->close();
    UiProcessEvents();
    EXPECT_FALSE(PanelShown(gListPanel));
    EXPECT_TRUE(PanelShown(gMainPanel));
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    UiClearCallbacks();
}

TEST_F(Pages, LeavingAPageTellsTheInstrumentOnlyOnModelsWithThatPage)
{
    // One row per model and page: how to open it, how to leave it, and whether leaving queues
    // exactly one request.
    struct Case {
        int32_t model;
        int32_t (*open)();
        void (*exit)();
        bool queues;
    };
    const Case cases[] = {
        {POWER_MODEL_ZJW, DisplayListPanel, ExitListToNormalPanel, true},
        {POWER_MODEL_YQ, DisplayCrossPanel, ExitCrossToNormalPanel, true},
        {POWER_MODEL_ZJW, DisplayCrossPanel, ExitCrossToNormalPanel, false},
        {POWER_MODEL_XVW, DisplayStepPanel, ExitStepToNormalPanel, false},
        {POWER_MODEL_ZJH, DisplayTHDPanel, ExitTHDToNormalPanel, true},
    };
    // The group is set to 4 and checked after every exit: leaving a page never changes the
    // selected normal group.
    gPowerInfo.connected = 1;
    gCurrentNormalGroup = 4;
    for (const Case& c : cases) {
        // The queue is emptied per row so Queued() counts only this row's request, e.g. ZJW
        // leaving cross queues none while YQ leaving cross queues one.
        gCommNewCmd = {};
        gPowerInfo.LastPowerModel = c.model;
        c.open();
        c.exit();
        EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
        EXPECT_EQ(Queued().size(), c.queues ? 1u : 0u) << c.model;
        EXPECT_EQ(gCurrentNormalGroup, 4);
    }
}

TEST_F(Pages, LeavingTHDWithChangedGroupsAsksToWriteThem)
{
    gPowerInfo.connected = 1;
    gPowerInfo.LastPowerModel = POWER_MODEL_XVW;  // no group switch to muddle the queue
    // Marks group 3's harmonic data as changed, which makes the exit ask whether to save.
    gCommInfo.thdNeedDownload[3] = 1;
    DisplayTHDPanel();
    // The answer is set before the question comes: yes queues CMD_GROUP_WRITE_THD_PENDING.
    popups.Answer(1);
    THD_PANEL_CALLBACK(gTHDPanel, EVENT_CLOSE, nullptr, 0, 0);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].kind, UiPopupKind::Confirm);
    EXPECT_EQ(popups.seen[0].text, "谐波数据已更改，是否保存？");
    EXPECT_EQ(QueuedGroups(), std::vector<int32_t>{CMD_GROUP_WRITE_THD_PENDING});

    gCommNewCmd = {};
    DisplayTHDPanel();
    // Answering no queues CMD_GROUP_READ_THD in place of the write.
    popups.Answer(0);
    ExitTHDToNormalPanel();
    EXPECT_EQ(QueuedGroups(), std::vector<int32_t>{CMD_GROUP_READ_THD});
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);

    // Offline the exit asks nothing, so the count stays at the two questions asked while
    // connected.
    gPowerInfo.connected = 0;
    DisplayTHDPanel();
    ExitTHDToNormalPanel();
    EXPECT_EQ(popups.seen.size(), 2u) << "offline nothing is asked";
}

// A newly identified instrument without the harmonic page closes it from the tick: nothing is asked,
// since it could take neither the write nor the read, and a tick never waits on the operator.
TEST_F(Pages, THDPageClosedForAModelWithoutItAsksNothing)
{
    // Installs the real display operations so DisplayCall reaches ExitProgramToNormalPanel, as the
    // tick does.
    InstallProgramPageDisplay();
    gPowerInfo.connected = 1;
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJH;
    gCommInfo.thdNeedDownload[3] = 1;
    DisplayTHDPanel();
    // The model changes after the page is open, to one without the harmonic page, so the exit runs
    // for an instrument that has no such page.
    gPowerInfo.LastPowerModel = POWER_MODEL_XVW;
    DisplayCall(&DisplayOps::ExitProgramToNormalPanel, PAGE_THD);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_TRUE(popups.seen.empty());
    EXPECT_TRUE(Queued().empty());
}

// An alarm arriving while a page is open: the main window comes back with its settings locked.
TEST_F(Pages, MainWindowShownAgainReflectsWhatChangedMeanwhile)
{
    // With no alarm, the ring group control and the load-all menu item start undimmed.
    RefreshOutputState();
    EXPECT_EQ(CtrlDimmed(gTabNormalSet, TAB_NORMAL_RING_GROUP), 0);
    EXPECT_EQ(MenuDimmed(MAIN_MENU_FILE_LOAD_ALL), 0);
    DisplayZJGroupPanel();
    gPowerInfo.alarmOn = 1;
    RefreshOutputState();  // the state reply: on the group page, nothing of the main page
    EXPECT_EQ(MenuDimmed(MAIN_MENU_FILE_LOAD_ALL), 0);
    // Leaving the group page applies the alarm state the refresh skipped: both become dimmed.
    ExitZJGroupToNormalPanel();
    EXPECT_EQ(MenuDimmed(MAIN_MENU_FILE_LOAD_ALL), 1);
    EXPECT_EQ(CtrlDimmed(gTabNormalSet, TAB_NORMAL_RING_GROUP), 1);
}

TEST_F(Pages, RecordPageStartsNowWithAnEmptyGraph)
{
    // A span of 0 h 2 min 5 s is 125 s, so the x axis is expected to run from the start time to
    // start + 125.
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_HOUR, 0);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_MINUTE, 2);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND, 5);
    const double y[] = {1.0, 2.0};
    // A plot is drawn beforehand, so the empty-graph check proves that opening the page clears it.
    PlotY(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, y, 2, VAL_YELLOW, VAL_THIN_LINE);
    // Readings before and after the menu call bracket the start time the page shows.
    DateTime before{};
    DateTimeGetNow(&before);
    Menu(MAIN_MENU_RECORD_DISPLAY);
    DateTime after{};
    DateTimeGetNow(&after);
    EXPECT_EQ(gCurrentPage, PAGE_MEASURE_DISPLAY);
    EXPECT_EQ(UiInstalledPopup(), gMeasureDisplayPanel);

    DateTime shown{};
    shown.year = CtrlInt(gMeasureDisplayPanel, MEASURE_PANEL_NUM_YEAR);
    shown.month = CtrlInt(gMeasureDisplayPanel, MEASURE_PANEL_NUM_MONTH);
    shown.day = CtrlInt(gMeasureDisplayPanel, MEASURE_PANEL_NUM_DAY);
    shown.hour = CtrlInt(gMeasureDisplayPanel, MEASURE_PANEL_NUM_HOUR);
    shown.minute = CtrlInt(gMeasureDisplayPanel, MEASURE_PANEL_NUM_MINUTE);
    shown.second = CtrlInt(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SECOND);
    // Fills TimeVar from the shown fields so it can be compared with the bracketing readings.
    CalDateTimeFromTimeToVar(&shown);
    EXPECT_GE(shown.TimeVar, before.TimeVar);
    EXPECT_LE(shown.TimeVar, after.TimeVar);

    int mode = -1;
    double min = 0;
    double max = 0;
    GetAxisScalingMode(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, VAL_XAXIS, &mode, &min, &max);
    double t = 0;
    // MakeDateTime takes hour, minute, second, month, day and year in that order and gives the
    // axis value of the shown start.
    MakeDateTime(shown.hour, shown.minute, shown.second, shown.month, shown.day, shown.year, &t);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_DOUBLE_EQ(min, t);
    EXPECT_DOUBLE_EQ(max, t + 125);
    EXPECT_TRUE(GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD).empty());

    // Closing the record page returns to the main window.
    MEA_PANEL_CALLBACK(gMeasureDisplayPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_TRUE(PanelShown(gMainPanel));
}

TEST_F(Pages, ZeroDisplaySpanBecomesOneSecond)
{
    // Seconds are hours*3600 + minutes*60 + seconds, e.g. 1:2:3 gives 3600+120+3 = 3723; an
    // all-zero span gives 1.
    const struct {
        int hours, minutes, seconds;
        int32_t span;
    } cases[] = {{0, 0, 0, 1}, {0, 0, 59, 59}, {1, 2, 3, 3723}, {99, 59, 59, 359999}};
    for (const auto& c : cases) {
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_HOUR, c.hours);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_MINUTE, c.minutes);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND, c.seconds);
        EXPECT_EQ(GetDataChooseLongSecond(), c.span);
    }
    // Besides returning 1, a zero span writes 1 back into the seconds control.
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_HOUR, 0);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_MINUTE, 0);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND, 0);
    GetDataChooseLongSecond();
    EXPECT_EQ(CtrlInt(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND), 1);
}

}  // namespace
