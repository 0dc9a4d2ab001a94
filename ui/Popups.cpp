/*
 * Loads the wait, About and communication-settings pop-ups from the main panel file on demand, and
 * discards them when closed. Each handle is 0 while its pop-up is not loaded. DiscardPopup relies
 * on that to skip the discard, and each load failure resets the handle to 0. The wait pop-up is
 * also tracked by gPowerInfo.waitPopupShown, so a repeated show or hide request does nothing. The
 * communication pop-up gets its three tab pages before it is installed, then its values, its
 * dimming by connection state and the tab of the current port type.
 */
#include "ui/Popups.h"

#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "link/panel/CommSetPanel.h"
#include "platform/ui/UserInterface.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/PanelHandles.h"

namespace {

constexpr const char* MAIN_PANEL_FILE = "QorxPowerControlSoft.uir";

// Discards a pop-up if it is loaded and forgets its handle.
int DiscardPopup(int* handle)
{
    // A handle of 0 or below returns 0 without calling DiscardPanel.
    if (*handle <= 0)
        return 0;
    const int result = DiscardPanel(*handle);
    *handle = 0;
    return result;
}

int TakeCommTabPages()
{
    // Tab index 0, 1, 2 goes to RS232, LAN and GPIB in that order; the first failure stops with
    // -1.
    int* const pages[] = {&gTabCommSetRS232, &gTabCommSetLAN, &gTabCommSetGPIB};
    for (int i = 0; i < 3; i++)
        if (GetPanelHandleFromTabPage(gCommPanel, COMM_PANEL_TAB_COMM, i, pages[i]) < 0)
            return -1;
    return 0;
}

// The operator sees the settings of the port in use first; the tab order follows the port types.
void ShowCommTabOfPortType()
{
    // Example: a CommType of COMM_TYPE_RS232 + 1 selects tab 1. A type outside RS232..GPIB leaves
    // the active tab as loaded.
    const int32_t page = gPowerInfo.CommType - COMM_TYPE_RS232;
    if (page >= 0 && page <= COMM_TYPE_GPIB - COMM_TYPE_RS232)
        SetActiveTabPage(gCommPanel, COMM_PANEL_TAB_COMM, static_cast<int>(page));
}

}  // namespace

void DisplayPanelWait(int32_t show)
{
    if (show == 1) {
        if (gPowerInfo.waitPopupShown != 0)
            return;
        gWaitPanel = LoadPanel(0, MAIN_PANEL_FILE, WAIT_PANEL);
        if (gWaitPanel < 0) {
            gWaitPanel = 0;
            return;
        }
        PanelWaitLanguageSet();
        InstallPopup(gWaitPanel);
        gPowerInfo.waitPopupShown = 1;
        return;
    }
    if (gPowerInfo.waitPopupShown != 1)
        return;
    DiscardPopup(&gWaitPanel);
    gPowerInfo.waitPopupShown = 0;
}

int DisplayPanelAbout(int32_t show)
{
    if (show != 1)
        return DiscardPopup(&gAboutPanel);
    // A copy still up from an earlier showing is replaced rather than leaked.
    DiscardPopup(&gAboutPanel);
    gAboutPanel = LoadPanel(0, MAIN_PANEL_FILE, ABOUT_PANEL);
    if (gAboutPanel < 0) {
        gAboutPanel = 0;
        return -1;
    }
    SetCtrlVal(gAboutPanel, ABOUT_PANEL_NUM_VERSION, SOFTWARE_VERSION);
    PanelAboutLanguageSet();
    return InstallPopup(gAboutPanel);
}

int DisplayPanelCommSet(int32_t show)
{
    if (show != 1)
        return DiscardPopup(&gCommPanel);
    DiscardPopup(&gCommPanel);
    gCommPanel = LoadPanel(0, MAIN_PANEL_FILE, COMM_PANEL);
    if (gCommPanel < 0) {
        gCommPanel = 0;
        return -1;
    }
    // A panel whose tab pages cannot all be taken is discarded again, leaving gCommPanel 0.
    if (TakeCommTabPages() < 0) {
        DiscardPopup(&gCommPanel);
        return -1;
    }
    PanelCommSetLanguageSet();
    const int result = InstallPopup(gCommPanel);
    DataFromCommSetVarToPanel();
    DimCommSetControls(gPowerInfo.connected == 1 ? 1 : 0);
    ShowCommTabOfPortType();
    return result;
}
