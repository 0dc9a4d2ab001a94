#include "ui/CallbackTable.h"

#include "platform/ui/UserInterface.h"
#include "ui/LogoAnimation.h"
#include "ui/MainExit.h"
#include "ui/Tick.h"

void RegisterProgramCallbacks()
{
    RegisterCallback("MAIN_PANEL_CALLBACK", MAIN_PANEL_CALLBACK);
    RegisterCallback("TIMER_50MS_CALLBACK", TIMER_50MS_CALLBACK);
    RegisterCallback("PIC_TAVEX_LOGO_CALLBACK", PIC_TAVEX_LOGO_CALLBACK);
}
