#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "link/panel/CommSetPanel.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "ui/CommCallbacks.h"
#include "ui/PanelHandles.h"
#include "ui/Popups.h"

namespace fs = std::filesystem;

namespace {

class Popups : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "popups_test";
        static char* argv[] = {name, nullptr};
        ASSERT_GE(UiInit(argc, argv), 0);
    }
    void SetUp() override
    {
        char pattern[] = "/tmp/qorx-popups-XXXXXX";
        dir_ = mkdtemp(pattern);
        old_ = fs::current_path();
        fs::current_path(dir_);
        ResetGlobalRecords();
        gPowerInfo.SoftwareAddress = 1;
        gPowerInfo.CommType = COMM_TYPE_LAN;
        gPowerInfo.CommTypeRS232Port = 1;
        gPowerInfo.CommTypeRS232Baudrate = 38400;
        gPowerInfo.CommTypeLAN_IP1 = 192;
        gPowerInfo.CommTypeLAN_IP2 = 168;
        gPowerInfo.CommTypeLAN_IP3 = 1;
        gPowerInfo.CommTypeLAN_IP4 = 20;
        gPowerInfo.CommTypeLAN_Port = 5025;
    }
    void TearDown() override
    {
        DisplayPanelWait(0);
        DisplayPanelCommSet(0);
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    std::string dir_;
    fs::path old_;
};

int Dimmed(int panel, int control)
{
    int dimmed = -1;
    GetCtrlAttribute(panel, control, ATTR_DIMMED, &dimmed);
    return dimmed;
}

}  // namespace

TEST_F(Popups, WaitShownTwiceAndClosedOnceIsClosed)
{
    DisplayPanelWait(1);
    const int first = gWaitPanel;
    EXPECT_GT(first, 0);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 1);
    DisplayPanelWait(1);
    EXPECT_EQ(gWaitPanel, first) << "a second showing must not load another copy";
    DisplayPanelWait(0);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
    EXPECT_EQ(UiInstalledPopup(), 0);
    DisplayPanelWait(0);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
}

TEST_F(Popups, CommSettingsWhileConnectedCanOnlyBeLookedAt)
{
    gPowerInfo.connected = 1;
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    int ip4 = 0;
    GetCtrlVal(gTabCommSetLAN, TAB_COMM_LAN_NUM_IP4, &ip4);
    EXPECT_EQ(ip4, 20);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_OK), 1);
    EXPECT_EQ(Dimmed(gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT), 1);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_RING_COMM_TYPE), 1);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_CANCEL), 0);
    BT_COMMSET_CANCEL_CALLBACK(gCommPanel, COMM_PANEL_BT_CANCEL, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gCommPanel, 0);
    EXPECT_EQ(UiInstalledPopup(), 0);
}

TEST_F(Popups, EachShowingStartsFromAFreshCopy)
{
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_OK), 0);
    SetCtrlAttribute(gCommPanel, COMM_PANEL_BT_OK, ATTR_DIMMED, 1);
    COMM_PANEL_CALLBACK(gCommPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCommPanel, 0);
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_OK), 0);
}

TEST_F(Popups, OkTakesTheSettingsAndWritesSetDat)
{
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    SetCtrlVal(gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT, 6000);
    BT_COMMSET_OK_CALLBACK(gCommPanel, COMM_PANEL_BT_OK, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, 6000);
    EXPECT_EQ(gCommPanel, 0);
    std::ifstream file("Set.Dat");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("6000"), std::string::npos) << text.str();
}

TEST_F(Popups, CommSettingsOpenOnTheTabOfThePortInUse)
{
    const struct {
        int32_t commType;
        int page;
    } cases[] = {{COMM_TYPE_RS232, 0}, {COMM_TYPE_LAN, 1}, {COMM_TYPE_GPIB, 2}};
    for (const auto& c : cases) {
        gPowerInfo.CommType = c.commType;
        ASSERT_GE(DisplayPanelCommSet(1), 0);
        int page = -1;
        GetActiveTabPage(gCommPanel, COMM_PANEL_TAB_COMM, &page);
        EXPECT_EQ(page, c.page) << c.commType;
        DisplayPanelCommSet(0);
    }
}

TEST_F(Popups, CancelWhileDisconnectedClearsTheHandSetFlags)
{
    gPowerInfo.outputOn = 1;
    gPowerInfo.alarmOn = 1;
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    BT_COMMSET_CANCEL_CALLBACK(gCommPanel, COMM_PANEL_BT_CANCEL, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
}

TEST_F(Popups, AboutShowsTheVersion)
{
    ASSERT_GE(DisplayPanelAbout(1), 0);
    double version = 0;
    GetCtrlVal(gAboutPanel, ABOUT_PANEL_NUM_VERSION, &version);
    EXPECT_DOUBLE_EQ(version, 1.6);
    DisplayPanelAbout(0);
    EXPECT_EQ(gAboutPanel, 0);
}

TEST_F(Popups, EachPopupOpensCentredOverTheMainWindow)
{
    gMainPanel = LoadPanel(0, "QorxPowerControlSoft.uir", MAIN_PANEL);
    ASSERT_GT(gMainPanel, 0);
    SetPanelPos(gMainPanel, 30, 5);
    DisplayPanel(gMainPanel);
    const QPoint mainCentre = UiPanelWidget(gMainPanel)->geometry().center();
    const struct {
        const char* name;
        int (*show)(int32_t);
        const int* handle;
    } popups[] = {
        {"wait", [](int32_t on) { return (DisplayPanelWait(on), 0); }, &gWaitPanel},
        {"About", DisplayPanelAbout, &gAboutPanel},
        {"communication settings", DisplayPanelCommSet, &gCommPanel},
    };
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.name);
        ASSERT_GE(popup.show(1), 0);
        const QPoint offset = UiPanelWidget(*popup.handle)->geometry().center() - mainCentre;
        EXPECT_LE(offset.manhattanLength(), 2);
        popup.show(0);
    }
    DiscardPanel(gMainPanel);
    gMainPanel = 0;
}
