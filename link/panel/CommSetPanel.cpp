/*
 * Moves the ten communication settings between the pop-up's controls and gPowerInfo with one table
 * that pairs each control with a member pointer into PowerInfo, so reading, writing and dimming
 * all follow the same list.
 */
#include "link/panel/CommSetPanel.h"

#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

int gTabCommSetRS232, gTabCommSetLAN, gTabCommSetGPIB;

namespace {

// The panel handle is held by address, so each call uses the handle of the pop-up as it is loaded
// now.
struct CommSetControl {
    const int* panel;
    int control;
    int32_t PowerInfo::*field;
};

const CommSetControl kCommSetControls[] = {
    {&gCommPanel, COMM_PANEL_NUM_ADDRESS, &PowerInfo::SoftwareAddress},
    {&gCommPanel, COMM_PANEL_RING_COMM_TYPE, &PowerInfo::CommType},
    {&gTabCommSetRS232, TAB_COMM_RS232_RING_PORT, &PowerInfo::CommTypeRS232Port},
    {&gTabCommSetRS232, TAB_COMM_RS232_RING_BAUDRATE, &PowerInfo::CommTypeRS232Baudrate},
    {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP1, &PowerInfo::CommTypeLAN_IP1},
    {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP2, &PowerInfo::CommTypeLAN_IP2},
    {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP3, &PowerInfo::CommTypeLAN_IP3},
    {&gTabCommSetLAN, TAB_COMM_LAN_NUM_IP4, &PowerInfo::CommTypeLAN_IP4},
    {&gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT, &PowerInfo::CommTypeLAN_Port},
    {&gTabCommSetGPIB, TAB_COMM_GPIB_NUM_ADDRESS, &PowerInfo::CommTypeGPIBPort},
};

}  // namespace

int32_t DataFromPanelToCommSetVar()
{
    for (const CommSetControl& c : kCommSetControls) {
        int value = 0;
        // A control that cannot be read leaves its setting as it was rather than zeroing it.
        if (GetCtrlVal(*c.panel, c.control, &value) >= 0)
            gPowerInfo.*c.field = value;
    }
    // Always 1, even when some control could not be read.
    return 1;
}

int32_t DataFromCommSetVarToPanel()
{
    // Each setting goes out as an int, the type its control is read into.
    for (const CommSetControl& c : kCommSetControls)
        SetCtrlVal(*c.panel, c.control, static_cast<int>(gPowerInfo.*c.field));
    return 1;
}

int32_t DimCommSetControls(int32_t dim)
{
    // Returns 0 and touches nothing while gCommPanel is 0 or less.
    if (gCommPanel <= 0)
        return 0;
    for (const CommSetControl& c : kCommSetControls)
        SetCtrlAttribute(*c.panel, c.control, ATTR_DIMMED, static_cast<int>(dim));
    // OK carries no setting, so it is dimmed apart from the table.
    SetCtrlAttribute(gCommPanel, COMM_PANEL_BT_OK, ATTR_DIMMED, static_cast<int>(dim));
    return 1;
}
