#include "ui/GpibDiagnostic.h"

#include "common/Records.h"
#include "link/CommScheduler.h"
#include "link/LinkPort.h"
#include "link/ModelQuery.h"
#include "platform/ui/UserInterface.h"

namespace {

constexpr int32_t DIAGNOSTIC_READ_LEN = 255;

// Only an open GPIB link between two exchanges: a device is never opened here, and a frame in flight
// is never written over or read away from the scheduler.
int32_t GpibLinkIdle()
{
    return gPowerInfo.connected == 1 && gPowerInfo.CommType == COMM_TYPE_GPIB && gCommInfo.presentActive == 0;
}

}  // namespace

int BT_111_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || !GpibLinkIdle())
        return 0;
    if (gPowerInfo.Language == LANGUAGE_CHINESE) {
        gCommInfo.txLength = ModelQueryTx(gCommInfo.txBuff);
        CommSentTxBuff();
    } else {
        LinkPortRead(gCommInfo.rxBuff, DIAGNOSTIC_READ_LEN);
    }
    return 0;
}
