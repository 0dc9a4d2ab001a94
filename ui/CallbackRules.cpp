#include "ui/CallbackRules.h"

#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/CommQueue.h"
#include "platform/ui/UserInterface.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/AlarmRefusal.h"

int32_t IsQZModel()
{
    return ModelRowInUse().family == ModelFamily::QZ;
}

void RefreshNormalOfFamily()
{
    if (IsQZModel())
        DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
    else
        DataZJFromNormalVarToPanel();
}

int32_t AlarmGuard(void (*refresh)())
{
    if (gPowerInfo.alarmOn != 1)
        return 0;
    ShowAlarmRefusal();
    if (refresh)
        refresh();
    return 1;
}

int32_t RiseGuard()
{
    const PowerInfo& p = gPowerInfo;
    if (!(p.riseCountdown > 0 && p.connected == 1 && p.outputOn == 1))
        return 0;
    MessagePopup(InLanguage("Please Wait", "请稍后"),
                 InLanguage("Power is rising. Please wait.", "电源缓升运行中，请缓升结束后再调节！"));
    RefreshNormalOfFamily();
    return 1;
}

namespace {

bool AlreadyWaiting(int32_t kind, int32_t selector, int32_t param)
{
    const CommNewCmdQueue& q = gCommNewCmd;
    for (int32_t i = 0; i < q.count && i < CMD_QUEUE_SLOTS; i++) {
        const int32_t slot = (q.head + i) % CMD_QUEUE_SLOTS;
        if (q.group[slot] == CMD_GROUP_SINGLE && q.kind[slot] == kind && q.selector[slot] == selector &&
            q.param[slot] == param)
            return true;
    }
    return false;
}

}  // namespace

void QueueWhenConnected(int32_t kind, int32_t selector, int32_t param)
{
    // A waiting write is encoded from the records when its turn comes, so it already carries this
    // change; queueing it again would let a run of knob steps fill the queue and lose the last one.
    if (gPowerInfo.connected == 1 && !AlreadyWaiting(kind, selector, param))
        CommSetNewCmdSingleGroup(kind, selector, param);
}
