#include "programs/panel/ProgramPageGuards.h"

#include "common/Records.h"
#include "link/CommQueue.h"
#include "ui/AlarmRefusal.h"
#include "ui/CallbackRules.h"

int32_t ProgramPageAlarmRefused()
{
    if (gPowerInfo.alarmOn != 1)
        return 0;
    ShowAlarmRefusal();
    return 1;
}

// A typed text committed by the wheel or a spin arrow reports two changes back to back: the typed
// value, then the step from it. A write is encoded from the record only when it goes out, so the one
// still waiting for the first change already carries the second.
void ProgramPageQueueWrite(int32_t selector, int32_t param)
{
    QueueWhenConnected(CMD_WRITE, selector, param);
}

void ProgramPageQueueGroup(int32_t group)
{
    if (gPowerInfo.connected == 1)
        CommSetNewCmdGroup(group);
}
