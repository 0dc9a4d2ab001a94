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

void ProgramPageQueueWrite(int32_t selector, int32_t param)
{
    if (gPowerInfo.connected == 1)
        CommSetNewCmdSingleGroup(CMD_WRITE, selector, param);
}

void ProgramPageQueueGroup(int32_t group)
{
    if (gPowerInfo.connected == 1)
        CommSetNewCmdGroup(group);
}
