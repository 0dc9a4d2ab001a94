/*
 * Fills the core's gDisplay table with this program's panel functions, which other code reaches
 * through DisplayCall with a DisplayOps member. The communication and program-page installers fill
 * their own entries first, and the lines below assign the rest.
 */
#include "ui/DisplayInstall.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/panel/LinkStatePanels.h"
#include "programs/panel/THDPage.h"
#include "settings/panel/ModelProfiles.h"
#include "settings/panel/QZSettingsPanel.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/MainMenuDimming.h"
#include "ui/NormalSetGraph.h"
#include "ui/MeasureDisplay.h"
#include "ui/OutputStateDisplay.h"
#include "ui/Popups.h"
#include "ui/ProgramPageTable.h"

void InstallDisplayOps()
{
    // These two run first, so an entry they set that is also assigned below would be overwritten
    // by the later line.
    CommInstallDisplay();
    InstallProgramPageDisplay();
    gDisplay.DisplayPanelWait = DisplayPanelWait;
    gDisplay.ApplyModelProfile = ApplyModelProfile;
    gDisplay.UpdataOCPMax = UpdataOCPMax;
    gDisplay.DataZJFromVarToPanel = DataZJFromVarToPanel;
    gDisplay.DataZJFromMeasureToPanel = DataZJFromMeasureToPanel;
    gDisplay.DataZJFromNormalVarToPanel = DataZJFromNormalVarToPanel;
    gDisplay.DataZJFromSystemVarToPanel = DataZJFromSystemVarToPanel;
    gDisplay.RefreshOutputState = RefreshOutputState;
    // A captureless lambda fills the slot in place of the function itself; it calls the function
    // with no arguments and drops any result it returns.
    gDisplay.RefreshDCOutputStateAndMeasure = [] { RefreshDCOutputStateAndMeasure(); };
    gDisplay.MainMenuSetPowerModelDimmed = MainMenuSetPowerModelDimmed;
    gDisplay.MainMenuSetProgramDimmed = MainMenuSetProgramDimmed;
    gDisplay.MainMenuSetTHDDimmed = MainMenuSetTHDDimmed;
    gDisplay.SetNormalMeasureDisplayGraph = SetNormalMeasureDisplayGraph;
    gDisplay.SetNormalMeasureDisplayGraphQZ = SetNormalMeasureDisplayGraphQZ;
    gDisplay.ClearMeasureGraphAll = ClearMeasureGraphAll;
    gDisplay.DataQZFromNormalVarToPanel = DataQZFromNormalVarToPanel;
    gDisplay.DataQZFromSystemVarToPanel = DataQZFromSystemVarToPanel;
    gDisplay.DataQZFromNormalVarToGroupPanel = DataQZFromNormalVarToGroupPanel;
    gDisplay.DataQZFromPanelToNormalVar = [] { DataQZFromPanelToNormalVar(); };
    gDisplay.DataQZFromMeasureToPanel = DataQZFromMeasureToPanel;
    gDisplay.CalQZPowerUpDown = CalQZPowerUpDown;
    // Groups read from the instrument may be the ones the main window's preview draws.
    gDisplay.DataZJFromTHDVarToPanel = [] {
        DataZJFromTHDVarToPanel();
        // The preview is redrawn only on PAGE_NORMAL; on other pages only the THD panel data are
        // refreshed.
        if (gCurrentPage == PAGE_NORMAL)
            RefreshNormalSetGraph();
    };
    gDisplay.CheckAndSetTHDDownloadButton = CheckAndSetTHDDownloadButton;
}
