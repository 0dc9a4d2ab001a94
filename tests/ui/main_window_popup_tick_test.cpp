// Connected to a simulated ZJW, the operator leaves a pop-up open: the program's own 50 ms tick goes on
// behind it, so the instrument is still polled, its readings reach the readouts and the charts, and
// measurement records are still stored. The callback that raised the pop-up goes on only once it is
// answered, with the records as they are then; the operator's next click waits until then, and no tick
// runs inside another.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "ProgramPanelsFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "platform/ui/UiTestAccess.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "storage/SettingFiles.h"
#include "tests/core/OdbcTestFolder.h"
#include "support/SimulatedLink.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/sim/SimInstrument.h"
#include "link/panel/CommSetPanel.h"
#include "ui/DisplayInstall.h"
#include "ui/MainMenu.h"
#include "ui/OutputCallbacks.h"
#include "ui/Popups.h"
#include "ui/Pages.h"
#include "ui/Tick.h"

namespace {

[[maybe_unused]] const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcTestFolder);

using simulatedlink::LinkIdle;
using simulatedlink::TickUntil;

constexpr int kHandTicks = 1500;
constexpr const char* kRunningRefusal = "Power is running\nPlease exit state after stop!";

std::vector<std::string> gActs;
int gTickDepth = 0;
int gDeepestTick = 0;

int WatchedTick(int panel, int control, int event, void* data, int data1, int data2)
{
    ++gTickDepth;
    gDeepestTick = std::max(gDeepestTick, gTickDepth);
    const int result = TIMER_50MS_CALLBACK(panel, control, event, data, data1, data2);
    --gTickDepth;
    return result;
}

int RecordLogoClick(int, int, int event, void*, int, int)
{
    if (event == EVENT_LEFT_CLICK)
        gActs.push_back("logo click");
    return 0;
}

double Readout(int control)
{
    double value = 0;
    GetCtrlVal(gMainPanel, control, &value);
    return value;
}

class MainWindowPopupTick : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        gPowerInfo.Language = LANGUAGE_ENGLISH;
        InstallDisplayOps();
        instrument_.Update([](sim::SimState& s) { s.status.measure[MEASURE_ITEM_VOL][0] = 2200; });
        ASSERT_NO_FATAL_FAILURE(simulatedlink::ConnectAndAwaitInitialRead(instrument_));
        MeasureLogStart(MEASURE_DB_FILE);
        RegisterCallback("TIMER_50MS_CALLBACK", WatchedTick);
        RegisterCallback("PIC_TAVEX_LOGO_CALLBACK", RecordLogoClick);
        DisplayPanel(gMainPanel);
        gActs.clear();
        gTickDepth = 0;
        gDeepestTick = 0;
    }
    void TearDown() override
    {
        SetCtrlAttribute(gMainPanel, MAIN_PANEL_TIMER, ATTR_ENABLED, 0);
        RegisterCallback("TIMER_50MS_CALLBACK", TIMER_50MS_CALLBACK);
        CommConnectDeal(0);
        instrument_.Stop();
        MeasureLogStop();
        HidePanel(gMainPanel);
        UiProcessEvents();
        ProgramPanels::TearDown();
    }

    TempWorkFolder folder_;
    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
    PopupRecorder popups_;
};

// With the output on, a refusal's message is left open for a few seconds.
TEST_F(MainWindowPopupTick, TheInstrumentStaysWatchedWhileAMessageIsLeftOpen)
{
    LED_OUTPUT_CALLBACK(gMainPanel, MAIN_PANEL_LED_OUTPUT, EVENT_LEFT_CLICK, nullptr, 0, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1 && gMeasureSinceOutputOn == 1 && LinkIdle(); },
                          kHandTicks));
    struct {
        size_t frames = 0;
        int64_t records = 0;
        int replots = 0;
        bool newReadingShown = false;
    } whileOpen;
    popups_.whileOpen = [&](const UiPopupRequest& request) {
        if (request.text != kRunningRefusal)
            return;
        const size_t frames = instrument_.Requests().size();
        const int64_t records = MeasureLogStoredCount();
        const int replots = UiReplotCount(gMainPanel, MAIN_PANEL_SCHART_MEA_R1);
        instrument_.Update([](sim::SimState& s) { s.status.measure[MEASURE_ITEM_VOL][0] = 2345; });
        QTest::mouseClick(UiControlWidget(gMainPanel, MAIN_PANEL_PIC_TAVEX_LOGO), Qt::LeftButton);
        // The state is polled once a second, and records are stored at most once a wall-clock second.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return instrument_.Requests().size() >= frames + 3 &&
                    MeasureLogStoredCount() >= records + 2 && Readout(MAIN_PANEL_NUM_MEA_R1_U) == 234.5;
            },
            10000));
        whileOpen.newReadingShown = Readout(MAIN_PANEL_NUM_MEA_R1_U) == 234.5;
        whileOpen.frames = instrument_.Requests().size() - frames;
        whileOpen.records = MeasureLogStoredCount() - records;
        whileOpen.replots = UiReplotCount(gMainPanel, MAIN_PANEL_SCHART_MEA_R1) - replots;
        gActs.push_back("answered");
    };
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TIMER, ATTR_ENABLED, 1);
    // The operator asks for the Step page while the output runs: refused with a message.
    PostDeferredCall([] {
        gActs.push_back("callback");
        DisplayStepPanel();
        gActs.push_back("callback goes on");
    });
    ASSERT_TRUE(QTest::qWaitFor([] { return gActs.size() >= 4; }, 20000)) << gActs.size();

    ASSERT_EQ(popups_.seen.size(), 1u);
    EXPECT_EQ(popups_.seen[0].text, kRunningRefusal);
    EXPECT_GE(whileOpen.frames, 3u) << "the instrument was not polled behind the message";
    EXPECT_GE(whileOpen.records, 2) << "no measurement was stored behind the message";
    EXPECT_TRUE(whileOpen.newReadingShown) << "the readout froze behind the message";
    EXPECT_GT(whileOpen.replots, 0) << "the strip chart froze behind the message";
    EXPECT_EQ(gActs, (std::vector<std::string>{"callback", "answered", "callback goes on", "logo click"}));
    EXPECT_EQ(gDeepestTick, 1);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(gPowerInfo.connected, 1);
}

// The output comes on at the instrument's own keys while the operator picks a settings file to load:
// once chosen, the load is refused as its menu item, dimmed meanwhile, would have been, and neither the
// records nor the instrument take the file.
TEST_F(MainWindowPopupTick, ALoadChosenWhileTheOutputCameOnIsRefused)
{
    const int32_t volU = gNormalZJSet[0].VolU;
    gNormalZJSet[0].VolU = volU + 100;
    ASSERT_EQ(FileWriteNormalZJAll("Groups.ZJNorAll"), 1);
    gNormalZJSet[0].VolU = volU;
    popups_.AnswerFile(folder_.path() + "/Groups.ZJNorAll");
    size_t framesAtAnswer = 0;
    popups_.whileOpen = [&](const UiPopupRequest& request) {
        if (request.kind != UiPopupKind::FileSelect)
            return;
        instrument_.Update([](sim::SimState& s) { s.status.outputOn = 1; });
        EXPECT_TRUE(QTest::qWaitFor([] { return gPowerInfo.outputOn == 1; }, 5000));
        framesAtAnswer = instrument_.Requests().size();
    };
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TIMER, ATTR_ENABLED, 1);
    PostDeferredCall(
        [] { MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_FILE_LOAD_ALL, nullptr, gMainPanel); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return popups_.seen.size() >= 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return instrument_.Requests().size() >= framesAtAnswer + 2; }, 5000));

    EXPECT_EQ(popups_.seen[1].text, "The output is on: the file was not loaded.");
    EXPECT_EQ(gNormalZJSet[0].VolU, volU);
    const auto requests = instrument_.Requests();
    for (size_t i = framesAtAnswer; i < requests.size(); ++i)
        EXPECT_NE(requests[i].kind, CMD_WRITE) << "a write reached the instrument";
}

// The communication pop-up opened while connected shows the settings only to be looked at; left open,
// it follows the link: the settings can be changed once the link is lost behind it, and no longer once
// a link opens behind it.
TEST_F(MainWindowPopupTick, TheCommunicationPopupFollowsTheLinkBehindIt)
{
    const auto dimmed = [] {
        return std::vector<int>{CtrlDimmed(gCommPanel, COMM_PANEL_BT_OK),
                                CtrlDimmed(gCommPanel, COMM_PANEL_RING_COMM_TYPE),
                                CtrlDimmed(gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT),
                                CtrlDimmed(gTabCommSetGPIB, TAB_COMM_GPIB_NUM_ADDRESS)};
    };
    const std::vector<int> all(4, 1), none(4, 0);
    MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_SET_COMM, nullptr, gMainPanel);
    ASSERT_GT(gCommPanel, 0);
    EXPECT_EQ(dimmed(), all);

    instrument_.SetFault(sim::Fault::Disconnect);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 0; }, kHandTicks));
    ASSERT_GT(gCommPanel, 0);
    EXPECT_EQ(dimmed(), none) << "the settings stayed dimmed after the link was lost";

    instrument_.SetFault(sim::Fault::None);
    simulatedlink::ConnectOverGpib(instrument_);
    // The panels show a link once its initial read has identified the model.
    ASSERT_TRUE(TickUntil([] { return CtrlVisible(gMainPanel, MAIN_PANEL_BT_DISCONNECT) == 1; }, kHandTicks));
    ASSERT_GT(gCommPanel, 0);
    EXPECT_EQ(dimmed(), all) << "the settings could still be changed with a link open";
    DisplayPanelCommSet(0);
}

}  // namespace
