#include "ui/DisplayInstall.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/panel/LinkStatePanels.h"
#include "programs/panel/CrossPage.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/ProgramMeasureArea.h"
#include "programs/panel/RampPage.h"
#include "programs/panel/StepPage.h"
#include "programs/panel/THDPage.h"
#include "settings/panel/ModelProfiles.h"
#include "settings/panel/QZSettingsPanel.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/ListRampGraph.h"
#include "ui/CrossGraph.h"
#include "ui/MainMenuDimming.h"
#include "ui/NormalSetGraph.h"
#include "ui/MeasureDisplay.h"
#include "ui/OutputStateDisplay.h"
#include "ui/PageExits.h"
#include "ui/Popups.h"
#include "ui/StepGraph.h"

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
    gDisplay.RefreshOutputState = RefreshOutputState;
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
    gDisplay.ExitStepToNormalPanel = ExitStepToNormalPanel;
    gDisplay.ExitListToNormalPanel = ExitListToNormalPanel;
    gDisplay.ExitRampToNormalPanel = ExitRampToNormalPanel;
    gDisplay.ExitCrossToNormalPanel = ExitCrossToNormalPanel;
    gDisplay.ExitTHDToNormalPanel = ExitTHDToNormalPanel;
    gDisplay.RefreshStepSetGraph = RefreshStepSetGraph;
    gDisplay.RefreshListSetGraph = RefreshListSetGraph;
    gDisplay.RefreshRampSetGraph = RefreshRampSetGraph;
    gDisplay.DataZJFromStepVarToPanel = DataZJFromStepVarToPanel;
    gDisplay.StepPanelInit = StepPanelInit;
    gDisplay.MenuStepSaveLoadDimmed = MenuStepSaveLoadDimmed;
    gDisplay.SetStepMeasureDisplayText = SetStepMeasureDisplayText;
    gDisplay.SetStepMeasureDisplayGraph = SetStepMeasureDisplayGraph;
    gDisplay.THDPanelInit = THDPanelInit;
    // Groups read from the instrument may be the ones the main window's preview draws.
    gDisplay.DataZJFromTHDVarToPanel = [] {
        DataZJFromTHDVarToPanel();
        if (gCurrentPage == PAGE_NORMAL)
            RefreshNormalSetGraph();
    };
    gDisplay.CheckAndSetTHDDownloadButton = CheckAndSetTHDDownloadButton;
    gDisplay.MenuTHDSaveLoadDimmed = MenuTHDSaveLoadDimmed;
    gDisplay.RefreshCrossSetGraph = RefreshCrossSetGraph;
    gDisplay.DataZJFromCrossVarToPanel = DataZJFromCrossVarToPanel;
    gDisplay.CrossPanelInit = CrossPanelInit;
    gDisplay.MenuCrossSaveLoadDimmed = MenuCrossSaveLoadDimmed;
    gDisplay.SetCrossMeasureDisplayText = SetCrossMeasureDisplayText;
    gDisplay.SetCrossMeasureDisplayGraph = SetCrossMeasureDisplayGraph;
    gDisplay.DataZJFromListVarToPanel = DataZJFromListVarToPanel;
    gDisplay.ListPanelInit = ListPanelInit;
    gDisplay.MenuListSaveLoadDimmed = MenuListSaveLoadDimmed;
    gDisplay.MenuListSetWaveMode = MenuListSetWaveMode;
    gDisplay.SetListMeasureDisplayText = SetListMeasureDisplayText;
    gDisplay.SetListMeasureDisplayGraph = SetListMeasureDisplayGraph;
    gDisplay.DataZJFromRampVarToPanel = DataZJFromRampVarToPanel;
    gDisplay.RampPanelInit = RampPanelInit;
    gDisplay.MenuRampSaveLoadDimmed = MenuRampSaveLoadDimmed;
    gDisplay.MenuRampSetWaveMode = MenuRampSetWaveMode;
    gDisplay.SetRampMeasureDisplayText = SetRampMeasureDisplayText;
    gDisplay.SetRampMeasureDisplayGraph = SetRampMeasureDisplayGraph;
}
