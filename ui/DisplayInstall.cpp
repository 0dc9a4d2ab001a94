#include "ui/DisplayInstall.h"

#include "common/Display.h"
#include "link/panel/LinkStatePanels.h"
#include "settings/panel/ModelProfiles.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/Popups.h"

void InstallDisplayOps()
{
    CommInstallDisplay();
    gDisplay.DisplayPanelWait = DisplayPanelWait;
    gDisplay.ApplyModelProfile = ApplyModelProfile;
    gDisplay.UpdataOCPMax = UpdataOCPMax;
    gDisplay.DataZJFromVarToPanel = DataZJFromVarToPanel;
    gDisplay.DataZJFromMeasureToPanel = DataZJFromMeasureToPanel;
    gDisplay.DataZJFromNormalVarToPanel = DataZJFromNormalVarToPanel;
    gDisplay.DataZJFromSystemVarToPanel = DataZJFromSystemVarToPanel;
}
