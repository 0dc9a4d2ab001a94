/*
 * Checks the communication-settings pop-up and the link-state display on the program's own panels.
 * CommSetPopup loads the settings panel, binds its three tab pages to the globals the tests read
 * through, and resets the records. Its tests copy gPowerInfo to the controls and back, and check
 * the controls' limits. LinkState loads six panels into their global handles and sets a model
 * string. It then switches the link state on and off and checks what four of the panels show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "common/Codes.h"
#include "common/Records.h"
#include "link/panel/CommSetPanel.h"
#include "link/panel/LinkStatePanels.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

namespace {

// UiInit must return exactly 0 here; the arguments are static so they outlive the call.
void StartProgramUi()
{
    static int argc = 1;
    static char name[] = "commset_panel_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(UiInit(argc, argv), 0);
}

class CommSetPopup : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartProgramUi();
        // The tab pages are taken by index: 0 is RS232, 1 is LAN and 2 is GPIB. The tests reach
        // those controls through the three globals filled here.
        gCommPanel = LoadPanel(0, "QorxPowerControlSoft.uir", COMM_PANEL);
        ASSERT_GE(gCommPanel, 0);
        ASSERT_GE(GetPanelHandleFromTabPage(gCommPanel, COMM_PANEL_TAB_COMM, 0, &gTabCommSetRS232), 0);
        ASSERT_GE(GetPanelHandleFromTabPage(gCommPanel, COMM_PANEL_TAB_COMM, 1, &gTabCommSetLAN), 0);
        ASSERT_GE(GetPanelHandleFromTabPage(gCommPanel, COMM_PANEL_TAB_COMM, 2, &gTabCommSetGPIB), 0);
        // The records are reset after the panel is loaded, so each test starts from reset records
        // whatever an earlier test left in them.
        ResetGlobalRecords();
    }
    void TearDown() override { DiscardPanel(gCommPanel); }
};

// Nearly every field gets its own value, so two fields crossed on the way to the pop-up or back
// would show in the comparison.
void SetSample()
{
    gPowerInfo.SoftwareAddress = 17;
    // LAN is picked, so the comm-type ring must move to a value other than whichever one it starts
    // on.
    gPowerInfo.CommType = COMM_TYPE_LAN;
    gPowerInfo.CommTypeRS232Port = 4;
    gPowerInfo.CommTypeRS232Baudrate = 9600;
    gPowerInfo.CommTypeLAN_IP1 = 10;
    gPowerInfo.CommTypeLAN_IP2 = 0;
    gPowerInfo.CommTypeLAN_IP3 = 1;
    gPowerInfo.CommTypeLAN_IP4 = 254;
    gPowerInfo.CommTypeLAN_Port = 5025;
    gPowerInfo.CommTypeGPIBPort = 12;
}

TEST_F(CommSetPopup, TenValuesTravelToThePopupAndBack)
{
    SetSample();
    DataFromCommSetVarToPanel();
    int value = 0;
    GetCtrlVal(gTabCommSetRS232, TAB_COMM_RS232_RING_BAUDRATE, &value);
    EXPECT_EQ(value, 9600);
    GetCtrlVal(gCommPanel, COMM_PANEL_RING_COMM_TYPE, &value);
    EXPECT_EQ(value, COMM_TYPE_LAN);
    GetCtrlVal(gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT, &value);
    EXPECT_EQ(value, 5025);

    // The sample is kept and gPowerInfo is zeroed, so every value compared below must have come
    // back from the controls.
    const PowerInfo sent = gPowerInfo;
    gPowerInfo = {};
    DataFromPanelToCommSetVar();
    EXPECT_EQ(gPowerInfo.SoftwareAddress, sent.SoftwareAddress);
    EXPECT_EQ(gPowerInfo.CommType, sent.CommType);
    EXPECT_EQ(gPowerInfo.CommTypeRS232Port, sent.CommTypeRS232Port);
    EXPECT_EQ(gPowerInfo.CommTypeRS232Baudrate, sent.CommTypeRS232Baudrate);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP1, sent.CommTypeLAN_IP1);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP2, sent.CommTypeLAN_IP2);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP3, sent.CommTypeLAN_IP3);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP4, sent.CommTypeLAN_IP4);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, sent.CommTypeLAN_Port);
    EXPECT_EQ(gPowerInfo.CommTypeGPIBPort, sent.CommTypeGPIBPort);
}

// The OK button takes the values over unchecked, so the controls themselves must keep them in the
// ranges that the settings check accepts.
TEST_F(CommSetPopup, NumericControlsHoldTheCheckedRanges)
{
    struct Range {
        const int* panel;
        int control;
        int low, high;
    };
    // IP1 and IP4 must start at 1 while IP2 and IP3 may be 0. The port spans the whole 16-bit
    // range from 0 to 65535.
    const Range ranges[] = {
        {&gCommPanel, COMM_PANEL_NUM_ADDRESS, 1, 255},   {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP1, 1, 255},
        {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP2, 0, 255}, {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP3, 0, 255},
        {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP4, 1, 255}, {&gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT, 0, 65535},
    };
    for (const Range& r : ranges) {
        int low = -1, high = -1;
        GetCtrlAttribute(*r.panel, r.control, ATTR_MIN_VALUE, &low);
        GetCtrlAttribute(*r.panel, r.control, ATTR_MAX_VALUE, &high);
        // The control id is streamed, so a failing row names its control.
        EXPECT_EQ(low, r.low) << r.control;
        EXPECT_EQ(high, r.high) << r.control;
    }
}

class LinkState : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartProgramUi();
        for (const Loaded& l : panels_) {
            *l.handle = LoadPanel(0, l.file, l.id);
            ASSERT_GE(*l.handle, 0) << l.file;
        }
        // The model string is set after loading, so the connected state has a known text to show
        // in each panel's model control.
        std::strcpy(gPowerInfo.PowerModelStr, "WZZJ100A-01");
    }
    void TearDown() override
    {
        for (const Loaded& l : panels_)
            DiscardPanel(*l.handle);
    }

    // Each entry holds a pointer to the global handle that the program's own code uses, so
    // LoadPanel fills that global directly.
    struct Loaded {
        int* handle;
        const char* file;
        int id;
    };
    const Loaded panels_[6] = {
        {&gMainPanel, "QorxPowerControlSoft.uir", MAIN_PANEL},
        {&gStepPanel, "StepPanel.uir", STEP_PANEL},
        {&gListPanel, "ListPanel.uir", LIST_PANEL},
        {&gRampPanel, "RampPanel.uir", RAMP_PANEL},
        {&gCrossPanel, "CrossPanel.uir", CROSS_PANEL},
        {&gTHDPanel, "THDPanel.uir", THD_PANEL},
    };
};

// Starts at -1, so a failed attribute read is told apart from hidden (0) and visible (1).
int Visible(int panel, int control)
{
    int v = -1;
    GetCtrlAttribute(panel, control, ATTR_VISIBLE, &v);
    return v;
}

TEST_F(LinkState, ConnectedShowsTheModelAndTheDisconnectButtonOnEveryPanel)
{
    struct Controls {
        const int* panel;
        int text, model, led, connect, disconnect;
    };
    const Controls all[] = {
        {&gMainPanel, MAIN_PANEL_TXT_DISCONNECTED, MAIN_PANEL_TXT_MODEL, MAIN_PANEL_LED_COMM,
         MAIN_PANEL_BT_CONNECT, MAIN_PANEL_BT_DISCONNECT},
        {&gStepPanel, STEP_PANEL_TXT_DISCONNECTED, STEP_PANEL_TXT_MODEL, STEP_PANEL_LED_COMM,
         STEP_PANEL_BT_CONNECT, STEP_PANEL_BT_DISCONNECT},
        {&gTHDPanel, THD_PANEL_TXT_DISCONNECTED, THD_PANEL_TXT_MODEL, THD_PANEL_LED_COMM,
         THD_PANEL_BT_CONNECT, THD_PANEL_BT_DISCONNECT},
        {&gCrossPanel, CROSS_PANEL_TXT_DISCONNECTED, CROSS_PANEL_TXT_MODEL, CROSS_PANEL_LED_COMM,
         CROSS_PANEL_BT_CONNECT, CROSS_PANEL_BT_DISCONNECT},
    };
    // Connected means the model and the disconnect button are shown, the disconnected text and the
    // connect button are hidden, and the LED is on.
    SetLinkStateOnPanels(1);
    for (const Controls& c : all) {
        char text[32] = "";
        GetCtrlVal(*c.panel, c.model, text);
        EXPECT_STREQ(text, "WZZJ100A-01");
        EXPECT_EQ(Visible(*c.panel, c.model), 1);
        EXPECT_EQ(Visible(*c.panel, c.text), 0);
        EXPECT_EQ(Visible(*c.panel, c.connect), 0);
        EXPECT_EQ(Visible(*c.panel, c.disconnect), 1);
        int led = -1;
        GetCtrlVal(*c.panel, c.led, &led);
        EXPECT_EQ(led, 1);
    }
    // Disconnected is the exact reverse, except that the model control keeps its text while
    // hidden.
    SetLinkStateOnPanels(0);
    for (const Controls& c : all) {
        char text[32] = "";
        GetCtrlVal(*c.panel, c.model, text);
        EXPECT_STREQ(text, "WZZJ100A-01") << "the hidden model text keeps its content";
        EXPECT_EQ(Visible(*c.panel, c.model), 0);
        EXPECT_EQ(Visible(*c.panel, c.text), 1);
        EXPECT_EQ(Visible(*c.panel, c.connect), 1);
        EXPECT_EQ(Visible(*c.panel, c.disconnect), 0);
        int led = -1;
        GetCtrlVal(*c.panel, c.led, &led);
        EXPECT_EQ(led, 0);
    }
}

}  // namespace
