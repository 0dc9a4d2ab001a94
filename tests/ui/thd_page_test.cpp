// The THD page: what it shows of the harmonic groups, what it takes from the operator, its graph,
// its pending marks and Download button, its guards and its menu.
#include <QAbstractSpinBox>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "THDPanelIds.h"
#include "support/OperatorInput.h"
#include "ProgramPanelsFixture.h"
#include "platform/ui/UiTestAccess.h"
#include "programs/panel/THDPage.h"
#include "settings/Defaults.h"
#include "settings/panel/ModelProfiles.h"
#include "ui/CallbackTable.h"
#include "ui/PageExits.h"
#include "ui/Pages.h"

namespace {

// No link here: the page is marked current directly, and each test opens or fills the panel only
// as far as it needs.
class THDPage : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        RegisterProgramCallbacks();  // the operator's keys and clicks reach the page's callbacks
        DataZJInitTHDAll();
        gTHDCurrentGroup = 0;
        gCurrentPage = PAGE_THD;
    }
    // -1 stays when the control cannot be read.
    static double Num(int control)
    {
        double value = -1;
        GetCtrlVal(gTHDPanel, control, &value);
        return value;
    }
    static int Dimmed(int control) { return CtrlDimmed(gTHDPanel, control); }
    // -1 stays when the attribute cannot be read.
    static int FileItemDimmed(int item)
    {
        int value = -1;
        GetMenuBarAttribute(gTHDMenu, item, ATTR_DIMMED, &value);
        return value;
    }
    // The operator types text into a cell and presses Enter.
    static void Type(int control, const char* text) { ::OperatorTypes(gTHDPanel, control, text); }
    static void Edit(int control, double value)
    {
        SetCtrlVal(gTHDPanel, control, value);
        THD_SETCHANGE_CALLBACK(gTHDPanel, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    static void ChooseGroup(int group)
    {
        SetCtrlVal(gTHDPanel, THD_PANEL_NUM_GROUP, group);
        NUM_THD_GROUP_CALLBACK(gTHDPanel, THD_PANEL_NUM_GROUP, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }
    // A real mouse click through Qt; processing events lets it reach the callbacks registered in
    // SetUp.
    static void Press(int control)
    {
        QTest::mouseClick(UiControlWidget(gTHDPanel, control), Qt::LeftButton);
        UiProcessEvents();
    }
    // Empty unless the graph holds exactly one plot.
    static std::vector<double> GraphPoints()
    {
        const std::vector<UiPlotRecord> plots = GetGraphPlots(gTHDPanel, THD_PANEL_GRAPH_THD);
        return plots.size() == 1 ? plots[0].y : std::vector<double>{};
    }
};

// Values typed with two decimals are stored in tenths with the second decimal cut, not rounded:
// "2.35" gives 23 and shows 2.3, "123.45" gives 1234 and shows 123.4.
TEST_F(THDPage, TypedValuesKeepTheirFirstDecimalTruncated)
{
    DisplayTHDPanel();
    THDPanelInit();
    DataZJFromTHDVarToPanel();
    // field points at the record the cell is expected to write.
    const struct {
        int control;
        const char* typed;
        const int32_t* field;
        int32_t stored;
        double shown;
    } cases[] = {
        {THD_PANEL_NUM_PERCENT_02, "2.35", &gTHDSet[0].Percent[1], 23, 2.3},
        {THD_PANEL_NUM_PERCENT_12, "0.3", &gTHDSet[0].Percent[11], 3, 0.3},
        {THD_PANEL_NUM_ANGLE_40, "123.45", &gTHDSet[0].Angle[39], 1234, 123.4},
    };
    for (const auto& c : cases) {
        Type(c.control, c.typed);
        EXPECT_EQ(*c.field, c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(Num(c.control), c.shown) << c.typed;
    }
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_02_E), 2.3) << "both copies show the stored value";
    // Group 0 is marked pending by the typed edits.
    EXPECT_EQ(gCommInfo.thdNeedDownload[0], 1);
}

// The cells' limits follow the order: orders 2 to 9 up to 12.0 %, 10 to 29 up to 7.0 %, 30 to 40
// up to 3.0 %, angles up to 359.9, all from 0, in either copy.
TEST_F(THDPage, CellsTakeOnlyWhatTheHarmonicCheckKeeps)
{
    const struct {
        int control;
        double max;
    } cases[] = {
        {THD_PANEL_NUM_PERCENT_09, 12.0}, {THD_PANEL_NUM_PERCENT_10_E, 7.0},
        {THD_PANEL_NUM_PERCENT_29, 7.0},  {THD_PANEL_NUM_PERCENT_30_E, 3.0},
        {THD_PANEL_NUM_PERCENT_40, 3.0},  {THD_PANEL_NUM_ANGLE_17_E, 359.9},
    };
    for (const auto& c : cases) {
        double min = -1, max = -1;
        GetCtrlAttribute(gTHDPanel, c.control, ATTR_MIN_VALUE, &min);
        GetCtrlAttribute(gTHDPanel, c.control, ATTR_MAX_VALUE, &max);
        EXPECT_DOUBLE_EQ(min, 0.0);
        EXPECT_DOUBLE_EQ(max, c.max);
    }
}

// Index i of Percent and Angle is order i + 1, and each cell shows its record divided by ten: 120
// shows 12.0, 3599 shows 359.9.
TEST_F(THDPage, EachCellIsItsOrdersFieldInBothCopies)
{
    gTHDCurrentGroup = 6;
    gTHDSet[6].Percent[1] = 120;  // order 2
    gTHDSet[6].Angle[19] = 3599;  // order 20
    gTHDSet[6].Percent[20] = 55;  // order 21
    gTHDSet[6].Angle[39] = 15;    // order 40
    DataZJFromTHDVarToPanel();
    EXPECT_EQ(CtrlInt(gTHDPanel, THD_PANEL_NUM_GROUP), 6);
    for (int control : {THD_PANEL_NUM_PERCENT_02, THD_PANEL_NUM_PERCENT_02_E})
        EXPECT_DOUBLE_EQ(Num(control), 12.0);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_ANGLE_20_E), 359.9);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_21), 5.5);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_ANGLE_40), 1.5);

    // The English copy is read while the interface is English; the Chinese one is left out.
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // A value set on the Chinese cell without its callback; the refresh after the English edit
    // shows the stored 5.5 again.
    SetCtrlVal(gTHDPanel, THD_PANEL_NUM_PERCENT_21, 1.0);
    Edit(THD_PANEL_NUM_PERCENT_40_E, 2.5);
    // 2.5 % is stored as 25.
    EXPECT_EQ(gTHDSet[6].Percent[39], 25);
    EXPECT_EQ(gTHDSet[6].Percent[20], 55);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_21), 5.5);
    EXPECT_EQ(gCommInfo.thdNeedDownload[6], 1);
    // Only the edited group 6 is marked.
    EXPECT_EQ(gCommInfo.thdNeedDownload[0], 0);
}

TEST_F(THDPage, ClearLeavesAPureSineAndOffersTheDownload)
{
    gTHDCurrentGroup = 2;
    gTHDSet[2].Percent[2] = 100;
    gTHDSet[2].Angle[2] = 1800;
    gTHDSet[2].Angle[30] = 900;
    DisplayTHDPanel();
    THDPanelInit();
    DataZJFromTHDVarToPanel();
    // Nothing is pending yet, so Download is dimmed.
    EXPECT_EQ(Dimmed(THD_PANEL_BT_DOWNLOAD), 1);
    const std::vector<double> before = GraphPoints();
    ASSERT_EQ(before.size(), static_cast<size_t>(THD_WAVE_POINTS));
    EXPECT_NEAR(before[90], 4399.0 / 2842.0, 1e-9) << "order 3 at 10 % in antiphase";

    Press(THD_PANEL_BT_CLEAR);
    for (int control : {THD_PANEL_NUM_PERCENT_04, THD_PANEL_NUM_ANGLE_04, THD_PANEL_NUM_ANGLE_31_E})
        EXPECT_DOUBLE_EQ(Num(control), 0.0);
    const std::vector<double> after = GraphPoints();
    ASSERT_EQ(after.size(), static_cast<size_t>(THD_WAVE_POINTS));
    // A cleared group draws only the fundamental, peaking near 1.414.
    EXPECT_NEAR(*std::max_element(after.begin(), after.end()), 3999.0 / 2828.0, 1e-9);
    EXPECT_NEAR(*std::max_element(after.begin(), after.end()), 1.414, 1e-3);
    // 1000 tenths is 100.0 %.
    EXPECT_EQ(gTHDSet[2].Percent[0], 1000) << "the fundamental comes back whole";
    EXPECT_EQ(gCommInfo.thdNeedDownload[2], 1);
    EXPECT_EQ(Dimmed(THD_PANEL_BT_DOWNLOAD), 0);
}

TEST_F(THDPage, ChoosingAGroupShowsAndDrawsIt)
{
    gTHDSet[4].Percent[2] = 100;
    ChooseGroup(4);
    // Choosing sets the current group as well as the shown values.
    EXPECT_EQ(gTHDCurrentGroup, 4);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_03), 10.0);
    const std::vector<double> points = GraphPoints();
    ASSERT_EQ(points.size(), static_cast<size_t>(THD_WAVE_POINTS));
    EXPECT_NEAR(points[90], 3599.0 / 2842.0, 1e-9);
}

TEST_F(THDPage, AlarmRefusesEveryEditAndShowsTheStoredValuesAgain)
{
    gTHDSet[0].Percent[1] = 50;
    DataZJFromTHDVarToPanel();
    gPowerInfo.alarmOn = 1;
    gPowerInfo.connected = 1;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // A pending mark, so Download has something it must refuse.
    gCommInfo.thdNeedDownload[5] = 1;
    PopupRecorder popups;
    Edit(THD_PANEL_NUM_PERCENT_02_E, 1.0);
    ChooseGroup(3);
    BT_THD_CLEAR_CALLBACK(gTHDPanel, THD_PANEL_BT_CLEAR, EVENT_COMMIT, nullptr, 0, 0);
    BT_THD_DOWNLOAD_CALLBACK(gTHDPanel, THD_PANEL_BT_DOWNLOAD, EVENT_COMMIT, nullptr, 0, 0);
    // Each of the four actions (edit, group choice, Clear, Download) raises its own alarm message.
    ASSERT_EQ(popups.seen.size(), 4u);
    for (const UiPopupRequest& p : popups.seen)
        EXPECT_EQ(p.text, "Power is alarming. Please exit alarm state.");
    EXPECT_EQ(gTHDSet[0].Percent[1], 50);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_02_E), 5.0);
    // The group choice is refused too: the record and the group cell both stay at 0.
    EXPECT_EQ(gTHDCurrentGroup, 0);
    EXPECT_EQ(CtrlInt(gTHDPanel, THD_PANEL_NUM_GROUP), 0);
    EXPECT_EQ(gCommInfo.thdNeedDownload[0], 0);
    // Download queues nothing while alarming, despite group 5's mark.
    EXPECT_TRUE(Queued().empty());
}

TEST_F(THDPage, DownloadQueuesThePendingWriteOnlyWhileConnected)
{
    Edit(THD_PANEL_NUM_PERCENT_05, 1.0);
    EXPECT_EQ(Dimmed(THD_PANEL_BT_DOWNLOAD), 0) << "an offline edit is pending too";
    // Offline, Download queues nothing, though the mark stays.
    BT_THD_DOWNLOAD_CALLBACK(gTHDPanel, THD_PANEL_BT_DOWNLOAD, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gCommNewCmd.count, 0);
    gPowerInfo.connected = 1;
    BT_THD_DOWNLOAD_CALLBACK(gTHDPanel, THD_PANEL_BT_DOWNLOAD, EVENT_COMMIT, nullptr, 0, 0);
    ASSERT_EQ(gCommNewCmd.count, 1);
    // Once connected, one pending-write group is queued at the head.
    EXPECT_EQ(gCommNewCmd.group[gCommNewCmd.head], CMD_GROUP_WRITE_THD_PENDING);
}

TEST_F(THDPage, SetUpResetsWhatTheCheckRefusesAndRedrawsIt)
{
    // 80 tenths is over order 10's 70, so set-up resets it to 0 and drops its drawing.
    gTHDSet[1].Percent[9] = 80;  // order 10: at most 7.0 %
    gTHDSet[1].waveValid = 1;
    // 120 is exactly order 9's limit, so it and its drawing are kept.
    gTHDSet[3].Percent[8] = 120;  // order 9: 12.0 % is allowed
    gTHDSet[3].waveValid = 1;
    THDPanelInit();
    EXPECT_EQ(gTHDSet[1].Percent[9], 0);
    EXPECT_EQ(gTHDSet[1].waveValid, 0);
    EXPECT_EQ(gTHDSet[3].Percent[8], 120);
    EXPECT_EQ(gTHDSet[3].waveValid, 1);
    EXPECT_EQ(gTHDSet[0].waveValid, 1) << "the shown group is drawn";
}

TEST_F(THDPage, AModelChoiceSetsTheOpenPageUpAgainOrLeavesIt)
{
    // The display hooks are pointed at the page's own set-up and exit so a model choice reaches
    // them.
    gDisplay.ProgramPanelInit = [](int32_t page) {
        if (page == PAGE_THD)
            THDPanelInit();
    };
    gDisplay.ExitProgramToNormalPanel = [](int32_t page) {
        if (page == PAGE_THD)
            ExitTHDToNormalPanel();
    };
    DisplayTHDPanel();
    gTHDSet[5].Percent[35] = 31;  // order 36: at most 3.0 %
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    // With the page still open, the YQ profile sets it up again, resetting order 36's 31 tenths,
    // over 3.0 %.
    ApplyModelProfile(POWER_MODEL_YQ);
    EXPECT_EQ(gTHDSet[5].Percent[35], 0);
    EXPECT_EQ(gCurrentPage, PAGE_THD);

    gPowerInfo.LastPowerModel = POWER_MODEL_XVW;
    // The XVW profile leaves the page for the normal one.
    ApplyModelProfile(POWER_MODEL_XVW);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
}

TEST_F(THDPage, FileItemsAreDimmedWhileBusy)
{
    MenuTHDSaveLoadDimmed(1);
    for (int item :
         {THD_MENU_FILE_SAVE_ALL, THD_MENU_FILE_LOAD_ALL, THD_MENU_FILE_SAVE_ONE, THD_MENU_FILE_LOAD_ONE})
        EXPECT_EQ(FileItemDimmed(item), 1);
    gCurrentPage = PAGE_THD;
    // Output was on at the last refresh and is now off, so the refresh undims the file items
    // through the hook.
    gPowerInfo.outputOn = 0;
    gLastOutputOn = 1;
    gDisplay.MenuProgramSaveLoadDimmed = [](int32_t page, int32_t dim) {
        if (page == PAGE_THD)
            MenuTHDSaveLoadDimmed(dim);
    };
    RefreshOutputState();
    EXPECT_EQ(FileItemDimmed(THD_MENU_FILE_LOAD_ONE), 0);
}

TEST_F(THDPage, LoadingMarksTheGroupsPendingAndSavingKeepsThem)
{
    const std::filesystem::path all = std::filesystem::temp_directory_path() / "thd_page_test.THDAll";
    const std::filesystem::path one = std::filesystem::temp_directory_path() / "thd_page_test.THDOne";
    std::filesystem::remove(all);
    std::filesystem::remove(one);
    gTHDSet[7].Percent[4] = 35;
    gTHDCurrentGroup = 7;
    PopupRecorder popups;
    popups.AnswerFile(all.string());
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_FILE_SAVE_ALL, nullptr, gTHDPanel);
    popups.AnswerFile(one.string());
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_FILE_SAVE_ONE, nullptr, gTHDPanel);
    ASSERT_EQ(popups.seen.size(), 2u);
    // Each file pop-up carries its filter: all groups and one group use different extensions.
    EXPECT_EQ(popups.seen[0].text, "*.THDAll");
    EXPECT_EQ(popups.seen[1].text, "*.THDOne");
    // Saving leaves no group marked pending.
    EXPECT_EQ(std::count(std::begin(gCommInfo.thdNeedDownload), std::end(gCommInfo.thdNeedDownload), 1), 0);

    // Records reset to defaults, so only the loads can bring back 35.
    DataZJInitTHDAll();
    popups.AnswerFile(one.string());
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_FILE_LOAD_ONE, nullptr, gTHDPanel);
    EXPECT_EQ(gTHDSet[7].Percent[4], 35);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_05), 3.5);
    // Loading one group marks that group alone.
    EXPECT_EQ(std::count(std::begin(gCommInfo.thdNeedDownload), std::end(gCommInfo.thdNeedDownload), 1), 1);

    popups.AnswerFile(all.string());
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_FILE_LOAD_ALL, nullptr, gTHDPanel);
    EXPECT_EQ(std::count(std::begin(gCommInfo.thdNeedDownload), std::end(gCommInfo.thdNeedDownload), 1),
              THD_GROUPS);
    for (const THDSet& g : gTHDSet)
        EXPECT_EQ(g.waveValid, &g == &gTHDSet[7] ? 1 : 0) << "only the shown group is drawn at once";
    EXPECT_EQ(Dimmed(THD_PANEL_BT_DOWNLOAD), 0);
    // The marks and button only offer the write; nothing is queued.
    EXPECT_TRUE(Queued().empty()) << "a load sends nothing by itself";

    popups.Answer(0);  // cancel
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_FILE_LOAD_ALL, nullptr, gTHDPanel);
    std::filesystem::remove(all);
    std::filesystem::remove(one);
}

}  // namespace
