#include "ui/MainExit.h"

#include "common/Records.h"
#include "link/CommConnect.h"
#include "platform/SingleInstance.h"
#include "platform/ui/ScreenMode.h"
#include "platform/ui/UserInterface.h"
#include "storage/AutoSave.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "storage/MeasureRecordRead.h"

int gSingleInstanceHandle = -1;

int MAIN_PANEL_CALLBACK(int, int event, void*, int, int)
{
    if (event == EVENT_CLOSE)
        ExitMainPanel();
    return 0;
}

void ExitMainPanel()
{
    MeasureRecordReadStop();
    MeasureLogStop();
    DatabaseClose(&gDatabaseInfo);
    AutoSaveSetting();
    // No output-off command: an output that is on stays on at the instrument. A connect still
    // under way is abandoned.
    CommConnectDeal(0);
    SingleInstanceRelease(gSingleInstanceHandle);
    gSingleInstanceHandle = -1;
    ScreenModeRestore();
    QuitUserInterface(0);
}
