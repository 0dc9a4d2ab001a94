// The one seam through which the core reaches the panels. The user interface fills the table at
// start-up; the core calls through it; an entry left empty does nothing, so the core runs and is
// tested without any panel, and a test can install recorders to see what was refreshed.
#pragma once

#include <cstdint>

struct DisplayOps {
    void (*RefreshOutputState)() = nullptr;
    void (*DataZJFromVarToPanel)(int32_t page) = nullptr;
    void (*RefreshStepSetGraph)(int32_t clear, int32_t full, int32_t disMode) = nullptr;
    void (*RefreshListSetGraph)(int32_t clear, int32_t full, int32_t disMode) = nullptr;
    void (*RefreshRampSetGraph)(int32_t clear, int32_t full, int32_t disMode) = nullptr;
    void (*RefreshCrossSetGraph)(int32_t clear, int32_t full, int32_t disMode) = nullptr;
    void (*DataZJFromStepVarToPanel)() = nullptr;
    void (*DataZJFromMeasureToPanel)() = nullptr;
    void (*UpdataOCPMax)(int32_t rating, int32_t model) = nullptr;
    // The link: wait pop-up, port error message, link state, and what the ends of the
    // scheduler's command groups refresh.
    void (*DisplayPanelWait)(int32_t show) = nullptr;
    void (*MessagePopup)(const char* title, const char* message) = nullptr;
    void (*SetLinkStateOnPanels)(int32_t connected) = nullptr;
    void (*MainMenuSetPowerModelDimmed)(int32_t dim) = nullptr;
    // The panel side of a model choice: the profile, the page set-up and the settings shown.
    void (*ApplyModelProfile)(int32_t model) = nullptr;
    void (*CalQZPowerUpDown)(int32_t on) = nullptr;
    void (*DataQZFromMeasureToPanel)() = nullptr;
    void (*RefreshDCOutputStateAndMeasure)() = nullptr;
    void (*DataZJFromTHDVarToPanel)() = nullptr;
    void (*CheckAndSetTHDDownloadButton)() = nullptr;
    void (*DataZJFromListVarToPanel)() = nullptr;
    void (*DataZJFromRampVarToPanel)() = nullptr;
    void (*DataZJFromCrossVarToPanel)() = nullptr;
    void (*ExitStepToNormalPanel)() = nullptr;
    void (*ExitListToNormalPanel)() = nullptr;
    void (*ExitRampToNormalPanel)() = nullptr;
    void (*ExitCrossToNormalPanel)() = nullptr;
    void (*ExitTHDToNormalPanel)() = nullptr;
    // What the panel side of a model choice calls in the menus, the pages and the measurement area.
    void (*MainMenuSetProgramDimmed)(int32_t dim) = nullptr;
    void (*MainMenuSetTHDDimmed)(int32_t dim) = nullptr;
    void (*StepPanelInit)() = nullptr;
    void (*ListPanelInit)() = nullptr;
    void (*RampPanelInit)() = nullptr;
    void (*CrossPanelInit)() = nullptr;
    void (*THDPanelInit)() = nullptr;
    void (*SetNormalMeasureDisplayGraph)() = nullptr;
    void (*SetNormalMeasureDisplayGraphQZ)() = nullptr;
    void (*ClearMeasureGraphAll)() = nullptr;
    // The QZ family's transfers and the program pages' menus, which the output-state display and the
    // main-panel callbacks reach before their own pages exist.
    void (*DataQZFromNormalVarToPanel)() = nullptr;
    void (*DataQZFromSystemVarToPanel)() = nullptr;
    void (*DataQZFromPanelToNormalVar)() = nullptr;
    void (*MenuStepSaveLoadDimmed)(int32_t dim) = nullptr;
    void (*MenuListSaveLoadDimmed)(int32_t dim) = nullptr;
    void (*MenuRampSaveLoadDimmed)(int32_t dim) = nullptr;
    void (*MenuCrossSaveLoadDimmed)(int32_t dim) = nullptr;
    void (*MenuTHDSaveLoadDimmed)(int32_t dim) = nullptr;
    void (*MenuListSetWaveMode)(int32_t singlePhase, int32_t running, int32_t disMode) = nullptr;
    void (*MenuRampSetWaveMode)(int32_t singlePhase, int32_t running, int32_t disMode) = nullptr;
    // What opening a page or the QZ group pop-up fills before their own panels are built: the
    // measurement area of each program page in text or graph form, and the QZ pop-up's rows.
    void (*SetStepMeasureDisplayText)() = nullptr;
    void (*SetStepMeasureDisplayGraph)() = nullptr;
    void (*SetListMeasureDisplayText)() = nullptr;
    void (*SetListMeasureDisplayGraph)() = nullptr;
    void (*SetRampMeasureDisplayText)() = nullptr;
    void (*SetRampMeasureDisplayGraph)() = nullptr;
    void (*SetCrossMeasureDisplayText)() = nullptr;
    void (*SetCrossMeasureDisplayGraph)() = nullptr;
    void (*DataQZFromNormalVarToGroupPanel)() = nullptr;
};

extern DisplayOps gDisplay;

// Calls an entry of gDisplay when the user interface installed one.
template <typename Fn, typename... Args>
void DisplayCall(Fn DisplayOps::*entry, Args... args)
{
    if (gDisplay.*entry)
        (gDisplay.*entry)(args...);
}
