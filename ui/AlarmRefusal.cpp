/*
 * Shows the error pop-up that refuses an edit while the instrument alarms, in the interface
 * language.
 */
#include "ui/AlarmRefusal.h"

#include "common/InLanguage.h"
#include "platform/ui/UserInterface.h"

void ShowAlarmRefusal()
{
    MessagePopup(InLanguage("Error", "错误"),
                 InLanguage("Power is alarming. Please exit alarm state.", "电源报警，请退出报警态再操作！"));
}
