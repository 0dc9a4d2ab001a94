#include "programs/panel/ProgramPageGuards.h"

#include "common/InLanguage.h"
#include "common/Records.h"
#include "link/CommQueue.h"
#include "platform/ui/UserInterface.h"

namespace {

void ShowInLanguage(const char* titleEn, const char* textEn, const char* titleCn, const char* textCn)
{
    MessagePopup(InLanguage(titleEn, titleCn), InLanguage(textEn, textCn));
}

}  // namespace

int32_t ProgramPageAlarmRefused()
{
    if (gPowerInfo.alarmOn != 1)
        return 0;
    ShowInLanguage("Error", "Power is alarming. Please exit alarm state.", "错误",
                   "电源报警，请退出报警态再操作！");
    return 1;
}

// A typed text committed by the wheel or a spin arrow reports two changes back to back: the typed
// value, then the step from it. A write is encoded from the record only when it goes out, so the one
// still waiting for the first change already carries the second.
void ProgramPageQueueWrite(int32_t selector, int32_t param)
{
    if (gPowerInfo.connected == 1 && !CommNewCmdLastIsSingle(CMD_WRITE, selector, param))
        CommSetNewCmdSingleGroup(CMD_WRITE, selector, param);
}

void ProgramPageQueueGroup(int32_t group)
{
    if (gPowerInfo.connected == 1)
        CommSetNewCmdGroup(group);
}
