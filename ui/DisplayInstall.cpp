#include "ui/DisplayInstall.h"

#include "common/Display.h"
#include "link/panel/LinkStatePanels.h"
#include "ui/Popups.h"

void InstallDisplayOps()
{
    CommInstallDisplay();
    gDisplay.DisplayPanelWait = DisplayPanelWait;
}
