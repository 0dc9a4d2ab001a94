#include "ui/DisplayInstall.h"

#include "common/Display.h"
#include "link/panel/LinkStatePanels.h"
#include "ui/MainMenuDimming.h"
#include "ui/OutputStateDisplay.h"
#include "ui/Popups.h"

void InstallDisplayOps()
{
    CommInstallDisplay();
    gDisplay.DisplayPanelWait = DisplayPanelWait;
    gDisplay.RefreshOutputState = RefreshOutputState;
    gDisplay.RefreshDCOutputStateAndMeasure = [] { RefreshDCOutputStateAndMeasure(); };
    gDisplay.MainMenuSetPowerModelDimmed = MainMenuSetPowerModelDimmed;
}
