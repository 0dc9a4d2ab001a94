#include "link/CommConnect.h"

#include <cstring>

#include "common/Codes.h"
#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/Records.h"
#include "link/CodecReplies.h"
#include "link/CommQueue.h"
#include "link/LinkPort.h"
#include "link/THDPending.h"

namespace {

int32_t gOpening = 0;
int32_t gLinkChanges = 0;
// Whether the open under way began as the start-up connect, which reports nothing.
int32_t gOpeningSilent = 0;

void ShowOpenPortError()
{
    DisplayCall(&DisplayOps::MessagePopup, InLanguage("Error", "出错"),
                InLanguage("Open port error. Please reset.", "通讯端口打开错误，请重新选择端口！"));
}

void CommResetLink()
{
    std::memset(&gCommInfo, 0, sizeof gCommInfo);
    CommClearMemoryBuff();
    CommClearNewCmdAll();
}

void CommOpened()
{
    CommResetLink();
    gLinkChanges += 1;
    gPowerInfo.connected = 1;
    gPowerInfo.riseCountdown = 0;
    CommSetNewCmdGroup(CMD_GROUP_READ_INITIAL);
    DisplayCall(&DisplayOps::MainMenuSetPowerModelDimmed, 1);
}

// The start-up connect stays quiet: the program simply comes up disconnected.
void CommOpenFailed(int32_t silent)
{
    if (!silent)
        ShowOpenPortError();
}

void CommOpenSettle(int32_t state, int32_t silent)
{
    gOpening = state == LINK_OPEN_PENDING ? 1 : 0;
    gOpeningSilent = silent;
    if (state == LINK_OPEN_DONE)
        CommOpened();
    else if (state == LINK_OPEN_FAILED)
        CommOpenFailed(silent);
}

void CommClose()
{
    CommResetLink();
    gLinkChanges += 1;
    THDReadBackAbandoned();
    gPowerInfo.connected = 0;
    CommConnectToPanel(0);
    CodecClearMeasurements();
    // The output flag outlives the link, so the next link must bring a measurement of its own before
    // a record is stored: until then there are only the zeros just put in.
    gMeasureSinceOutputOn = 0;
    DisplayCall(&DisplayOps::DisplayPanelWait, 0);
    LinkPortClose();
    gCommInfo.rxLength = 0;
    // Nothing is sent on disconnect, so an output left on keeps the model choice locked.
    DisplayCall(&DisplayOps::MainMenuSetPowerModelDimmed, gPowerInfo.outputOn == 1 ? 1 : 0);
}

}  // namespace

void CommConnectDeal(int32_t on)
{
    if (gOpening == 1) {
        if (on == 0) {
            LinkPortClose();
            gOpening = 0;
        }
        return;
    }
    if (on == 1 && gPowerInfo.connected == 0)
        CommOpenSettle(LinkPortOpen(), gFirstConnect != 0 ? 1 : 0);
    else if (on == 0 && gPowerInfo.connected == 1)
        CommClose();
}

int32_t CommLinkChanges()
{
    return gLinkChanges;
}

int32_t CommConnectOpening()
{
    return gOpening;
}

void CommConnectPoll()
{
    if (gOpening == 1)
        CommOpenSettle(LinkPortOpenPoll(), gOpeningSilent);
}

void CommConnectToPanel(int32_t on)
{
    DisplayCall(&DisplayOps::SetLinkStateOnPanels, on);
    if (on)
        return;
    gPowerState.dcMeasure = 0;
    DisplayCall(&DisplayOps::RefreshDCOutputStateAndMeasure);
}

void CommClearMemoryBuff()
{
    LinkPortClearInput();
}
