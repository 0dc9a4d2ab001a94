/*
 * Shows the link state on six panels from one table of their control ids, and installs the link's
 * display operations into gDisplay. For each panel, SetLinkStateOnPanels shows either the
 * disconnected text and connect button, or the model string, lit LED and disconnect button, then
 * dims or enables the communication pop-up to match. CommInstallDisplay fills three entries of the
 * display seam: the panel update, a message pop-up and a posted message pop-up.
 */
#include "link/panel/LinkStatePanels.h"

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/panel/CommSetPanel.h"
#include "platform/ui/UiPostedPopups.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

namespace {

// Control ids of one panel; the handle is held by address so the value in force at the call is
// used.
struct LinkStateControls {
    const int* panel;
    int disconnectedText;
    int modelText;
    int led;
    int connectButton;
    int disconnectButton;
};

const LinkStateControls kLinkStatePanels[] = {
    {&gMainPanel, MAIN_PANEL_TXT_DISCONNECTED, MAIN_PANEL_TXT_MODEL, MAIN_PANEL_LED_COMM,
     MAIN_PANEL_BT_CONNECT, MAIN_PANEL_BT_DISCONNECT},
    {&gStepPanel, STEP_PANEL_TXT_DISCONNECTED, STEP_PANEL_TXT_MODEL, STEP_PANEL_LED_COMM,
     STEP_PANEL_BT_CONNECT, STEP_PANEL_BT_DISCONNECT},
    {&gListPanel, LIST_PANEL_TXT_DISCONNECTED, LIST_PANEL_TXT_MODEL, LIST_PANEL_LED_COMM,
     LIST_PANEL_BT_CONNECT, LIST_PANEL_BT_DISCONNECT},
    {&gRampPanel, RAMP_PANEL_TXT_DISCONNECTED, RAMP_PANEL_TXT_MODEL, RAMP_PANEL_LED_COMM,
     RAMP_PANEL_BT_CONNECT, RAMP_PANEL_BT_DISCONNECT},
    {&gCrossPanel, CROSS_PANEL_TXT_DISCONNECTED, CROSS_PANEL_TXT_MODEL, CROSS_PANEL_LED_COMM,
     CROSS_PANEL_BT_CONNECT, CROSS_PANEL_BT_DISCONNECT},
    {&gTHDPanel, THD_PANEL_TXT_DISCONNECTED, THD_PANEL_TXT_MODEL, THD_PANEL_LED_COMM, THD_PANEL_BT_CONNECT,
     THD_PANEL_BT_DISCONNECT},
};

void ShowMessage(const char* title, const char* message)
{
    MessagePopup(title, message);
}

}  // namespace

void SetLinkStateOnPanels(int32_t connected)
{
    // Any non-zero value counts as connected; on is then 0 or 1, so 1 - on gives the opposite
    // visibility.
    const int on = connected ? 1 : 0;
    for (const LinkStateControls& p : kLinkStatePanels) {
        SetCtrlAttribute(*p.panel, p.disconnectedText, ATTR_VISIBLE, 1 - on);
        // The model text keeps its content while hidden.
        if (on)
            SetCtrlVal(*p.panel, p.modelText, gPowerInfo.PowerModelStr);
        SetCtrlAttribute(*p.panel, p.modelText, ATTR_VISIBLE, on);
        SetCtrlVal(*p.panel, p.led, on);
        // Exactly one of the two buttons is shown at a time.
        SetCtrlAttribute(*p.panel, p.connectButton, ATTR_VISIBLE, 1 - on);
        SetCtrlAttribute(*p.panel, p.disconnectButton, ATTR_VISIBLE, on);
    }
    // The communication pop-up left open follows a link that opens or drops behind it.
    DimCommSetControls(on);
}

void CommInstallDisplay()
{
    gDisplay.SetLinkStateOnPanels = SetLinkStateOnPanels;
    gDisplay.MessagePopup = ShowMessage;
    // For what the tick has to say: it goes on without waiting for the operator.
    gDisplay.PostMessagePopup = PostMessagePopup;
}
