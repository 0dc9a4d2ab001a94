// The THD page connected to a simulated YQ: the Download button and its marks, and leaving the page
// with changed groups, written (Yes) or read back over (No) without the discarded changes ever
// reaching the auto-save file.
#include <filesystem>
#include <functional>

#include "ProgramPanelsFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "THDPanelIds.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "programs/panel/THDPage.h"
#include "settings/Defaults.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"
#include "support/SimulatedLink.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/sim/SimInstrument.h"
#include "ui/DisplayInstall.h"
#include "ui/MainMenu.h"
#include "ui/PageExits.h"
#include "ui/Pages.h"

namespace {

// The simulated YQ is started at this address and the link is pointed at it, in place of the
// helper's default.
constexpr int kGpibAddress = 7;
// Every wait in this file gives up after this many ticks; the ASSERT around it then fails the
// test.
constexpr int kTickLimit = 3000;

using simulatedlink::LinkIdle;

// Waits with this file's tick limit, so the call sites only pass the condition.
bool TickUntil(const std::function<bool()>& done)
{
    return simulatedlink::TickUntil(done, kTickLimit);
}

class THDPageLink : public ProgramPanels {
protected:
    // The instrument is changed before connecting, so the initial read must carry its value into
    // the records before the page is opened through the main menu.
    void SetUp() override
    {
        ProgramPanels::SetUp();
        DataZJInitTHDAll();
        AutoSaveHoldTHD(0);
        gTHDCurrentGroup = 0;
        // Percent[4] is order 5, held in tenths: 40 is 4.0 %.
        instrument_.Update([](sim::SimState& s) { s.settings.thd[3].Percent[4] = 40; });
        InstallDisplayOps();
        gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
        simulatedlink::ConnectOverGpib(instrument_, kGpibAddress);
        // Ends once the harmonic read is done and nothing is on the wire or queued; the next line
        // proves the instrument's 40 reached the records.
        ASSERT_TRUE(TickUntil([] { return gCommInfo.thdDone == 1 && LinkIdle(); }));
        ASSERT_EQ(gTHDSet[3].Percent[4], 40);
        MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_THD_SET, nullptr, gMainPanel);
        ASSERT_EQ(gCurrentPage, PAGE_THD);
    }
    // The link is closed before the instrument stops, and the auto-save hold is released so the
    // next test does not start held.
    void TearDown() override
    {
        CommConnectDeal(0);
        instrument_.Stop();
        AutoSaveHoldTHD(0);
        ProgramPanels::TearDown();
    }
    // Sets the cell, then calls the change callback as the event would; values are in percent or
    // degrees and stored in tenths, so 11.0 becomes 110 and 45.6 becomes 456.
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
    // -1 stays when the control cannot be read.
    static double Num(int control)
    {
        double value = -1;
        GetCtrlVal(gTHDPanel, control, &value);
        return value;
    }
    // The amplitude of order 5 of group 3 as the model's auto-save file holds it; -1 without the file.
    static int32_t SavedOrder5OfGroup3()
    {
        // Reading the file loads it into the records, so group 3 is kept here and put back after
        // the value is taken.
        const THDSet kept = gTHDSet[3];
        if (FileReadTHDAll(AutoSaveFileName(POWER_MODEL_YQ, FILE_EXT_THD_ALL)) != 1)
            return -1;
        const int32_t saved = gTHDSet[3].Percent[4];
        gTHDSet[3] = kept;
        return saved;
    }

    TempWorkFolder folder_;
    sim::SimInstrument instrument_{POWER_MODEL_YQ};
    PopupRecorder popups_;
};

TEST_F(THDPageLink, DownloadWritesThePendingGroupsAndClearsTheirMarks)
{
    ChooseGroup(2);
    Edit(THD_PANEL_NUM_PERCENT_02, 11.0);
    ChooseGroup(7);
    Edit(THD_PANEL_NUM_ANGLE_33, 45.6);
    // The button is live while any group has a pending mark.
    EXPECT_EQ(CtrlDimmed(gTHDPanel, THD_PANEL_BT_DOWNLOAD), 0);
    BT_THD_DOWNLOAD_CALLBACK(gTHDPanel, THD_PANEL_BT_DOWNLOAD, EVENT_COMMIT, nullptr, 0, 0);
    ASSERT_TRUE(TickUntil(LinkIdle));
    const sim::SimState held = instrument_.State();
    EXPECT_EQ(held.settings.thd[2].Percent[1], 110);
    EXPECT_EQ(held.settings.thd[7].Angle[32], 456);
    // Every group's mark is cleared once the write has ended.
    for (int32_t mark : gCommInfo.thdNeedDownload)
        EXPECT_EQ(mark, 0);
    EXPECT_EQ(CtrlDimmed(gTHDPanel, THD_PANEL_BT_DOWNLOAD), 1) << "the write's end updates the button";
}

// The line dropped while the second of two changed groups is written: the wait pop-up goes, and a
// message that does not hold up the tick tells the operator how far the download got.
TEST_F(THDPageLink, ADownloadCutShortSaysHowManyGroupsReachedTheInstrument)
{
    ChooseGroup(2);
    Edit(THD_PANEL_NUM_PERCENT_02, 11.0);
    ChooseGroup(7);
    Edit(THD_PANEL_NUM_ANGLE_33, 45.6);
    // Only after the edits: in English they would be read from the table's English copy.
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // The instrument drops the line at the first half of group 7's write, after group 2 has
    // reached it, so 1 of 2 groups is reported.
    instrument_.SetFaultFrom(SEL_THD_LOW, 7, sim::Fault::Disconnect);
    BT_THD_DOWNLOAD_CALLBACK(gTHDPanel, THD_PANEL_BT_DOWNLOAD, EVENT_COMMIT, nullptr, 0, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 0; }));
    // The wait pop-up must not outlive the dropped link.
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
    EXPECT_EQ(instrument_.State().settings.thd[2].Percent[1], 110);
    ASSERT_EQ(popups_.seen.size(), 1u);
    EXPECT_EQ(popups_.seen[0].title, "Warning");
    EXPECT_EQ(popups_.seen[0].text,
              "The link to the instrument was lost.\nThe download of the harmonic groups did "
              "not complete: 1 of 2 groups reached the instrument.");
}

TEST_F(THDPageLink, LeavingWithYesWritesTheChangesAndSavesThemAtOnce)
{
    ChooseGroup(3);
    Edit(THD_PANEL_NUM_PERCENT_05, 8.5);
    // The next question is answered Yes.
    popups_.Answer(1);
    THD_PANEL_CALLBACK(gTHDPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    // The file holds 85 before any tick: the save comes at once, not after the write.
    EXPECT_EQ(SavedOrder5OfGroup3(), 85);
    ASSERT_TRUE(TickUntil(LinkIdle));
    EXPECT_EQ(instrument_.State().settings.thd[3].Percent[4], 85);
    EXPECT_EQ(gCommInfo.thdNeedDownload[3], 0);
}

TEST_F(THDPageLink, LeavingWithNoSavesOnlyTheInstrumentsGroupsOnceReadBack)
{
    gNormalZJSet[gCurrentNormalGroup].WaveU = 4;  // the main window's preview draws group 3
    ChooseGroup(3);
    Edit(THD_PANEL_NUM_PERCENT_05, 8.5);
    // The question is answered No.
    popups_.Answer(0);
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_EXIT, nullptr, gTHDPanel);
    // The preview as drawn from the discarded change, compared after the read-back.
    const std::vector<UiPlotRecord> discarded = GetGraphPlots(gMainPanel, MAIN_PANEL_GRAPH_NORMAL);
    ASSERT_EQ(popups_.seen.size(), 1u);
    // The language was not set to English here, so the question comes in Chinese.
    EXPECT_EQ(popups_.seen[0].text, "谐波数据已更改，是否保存？");
    EXPECT_TRUE(folder_.Names().empty()) << "nothing is saved before the read-back ends";

    // Another save meanwhile (a page left, the program closed) leaves the harmonic file alone.
    AutoSaveSetting();
    // -1: the harmonic file is still not written while the read-back is pending, though the other
    // settings are.
    EXPECT_EQ(SavedOrder5OfGroup3(), -1);
    EXPECT_TRUE(std::filesystem::exists("Set.Dat"));

    ASSERT_TRUE(TickUntil(LinkIdle));
    EXPECT_EQ(gTHDSet[3].Percent[4], 40) << "the instrument's group is back";
    EXPECT_EQ(SavedOrder5OfGroup3(), 40);
    EXPECT_EQ(instrument_.State().settings.thd[3].Percent[4], 40);
    // Reading back does not clear the mark; only a write does.
    EXPECT_EQ(gCommInfo.thdNeedDownload[3], 1) << "the mark stays until a write";
    const std::vector<UiPlotRecord> readBack = GetGraphPlots(gMainPanel, MAIN_PANEL_GRAPH_NORMAL);
    // Both drawings must exist and have the same number of plots for the comparison of their
    // points to mean anything.
    ASSERT_FALSE(discarded.empty());
    ASSERT_EQ(readBack.size(), discarded.size());
    EXPECT_NE(readBack[0].y, discarded[0].y) << "the preview follows the groups read back";

    // Shown again, the page holds the instrument's values in table and graph.
    MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_THD_SET, nullptr, gMainPanel);
    // 4.0 % is the instrument's 40 tenths.
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_05), 4.0);
    EXPECT_EQ(gTHDSet[3].waveValid, 1);
}

TEST_F(THDPageLink, TheReadBackRedrawsTheShownGroup)
{
    ChooseGroup(3);
    Edit(THD_PANEL_NUM_PERCENT_05, 8.5);
    const std::vector<UiPlotRecord> edited = GetGraphPlots(gTHDPanel, THD_PANEL_GRAPH_THD);
    // Queues the harmonic read directly, with the page still showing the edited group 3.
    CommSetNewCmdGroup(CMD_GROUP_READ_THD);
    ASSERT_TRUE(TickUntil(LinkIdle));
    const std::vector<UiPlotRecord> read = GetGraphPlots(gTHDPanel, THD_PANEL_GRAPH_THD);
    ASSERT_EQ(edited.size(), 1u);
    ASSERT_EQ(read.size(), 1u);
    // The graph is redrawn from the 40 read back, not left on the edited 85.
    EXPECT_NE(edited[0].y, read[0].y);
    EXPECT_DOUBLE_EQ(Num(THD_PANEL_NUM_PERCENT_05), 4.0);
}

TEST_F(THDPageLink, ALinkLostBeforeTheReadBackBringsBackTheReportedGroups)
{
    ChooseGroup(3);
    Edit(THD_PANEL_NUM_PERCENT_05, 8.5);
    popups_.Answer(0);
    THD_PANEL_CALLBACK(gTHDPanel, EVENT_CLOSE, nullptr, 0, 0);
    // Disconnecting right after No, before any tick, so the read-back never runs.
    CommConnectDeal(0);
    // The records return to the last reported 40 without a read.
    EXPECT_EQ(gTHDSet[3].Percent[4], 40);
    // The hold is released, so the next save writes the harmonic file with the reported groups.
    EXPECT_EQ(AutoSaveTHDHeld(), 0);
    AutoSaveSetting();
    EXPECT_EQ(SavedOrder5OfGroup3(), 40);
}

}  // namespace
