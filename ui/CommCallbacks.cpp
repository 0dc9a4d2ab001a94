#include "ui/CommCallbacks.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/panel/CommSetPanel.h"
#include "platform/ui/UserInterface.h"
#include "storage/SoftSet.h"
#include "ui/Popups.h"

namespace {

// Cancel, Escape and the close box leave the pop-up alike: however the operator leaves it offline, the
// output and alarm indicators set by hand go off.
void LeaveCommSet()
{
    if (gPowerInfo.connected == 0) {
        gPowerInfo.outputOn = 0;
        gPowerInfo.alarmOn = 0;
        DisplayCall(&DisplayOps::RefreshOutputState);
    }
    DisplayPanelCommSet(0);
}

}  // namespace

int BT_COMM_CONNECT_CALLBACK(int, int, int event, void*, int, int)
{
    if (event == EVENT_COMMIT)
        CommConnectDeal(gPowerInfo.connected == 0 ? 1 : 0);
    return 0;
}

// The confirmed settings apply at the next connect; the button is dimmed while a link is open.
int BT_COMMSET_OK_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT)
        return 0;
    DataFromPanelToCommSetVar();
    DisplayPanelCommSet(0);
    FileWriteSoftSet(SOFT_SET_FILE);
    return 0;
}

int BT_COMMSET_CANCEL_CALLBACK(int, int, int event, void*, int, int)
{
    if (event == EVENT_COMMIT)
        LeaveCommSet();
    return 0;
}

int COMM_PANEL_CALLBACK(int, int event, void*, int, int)
{
    if (event == EVENT_CLOSE)
        LeaveCommSet();
    return 0;
}
