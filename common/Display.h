// The one seam through which the core reaches the panels. The user interface fills the table at
// start-up; the core calls through it; an entry left empty does nothing, so the core runs and is
// tested without any panel.
//
// QORX_DISPLAY_ENTRIES is the one list of entries, one line each: name and signature. The table, the
// check of what the user interface installed and the test recorder (common/DisplayRecorder.h) are all
// made from it, so a new entry is one new line here.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#define QORX_DISPLAY_ENTRIES(X)                                                                              \
    X(RefreshOutputState, void())                                                                            \
    X(DataZJFromVarToPanel, void(int32_t page))                                                              \
    X(RefreshStepSetGraph, void(int32_t clear, int32_t full, int32_t disMode))                               \
    X(RefreshListSetGraph, void(int32_t clear, int32_t full, int32_t disMode))                               \
    X(RefreshRampSetGraph, void(int32_t clear, int32_t full, int32_t disMode))                               \
    X(RefreshCrossSetGraph, void(int32_t clear, int32_t full, int32_t disMode))                              \
    X(DataZJFromStepVarToPanel, void())                                                                      \
    X(DataZJFromMeasureToPanel, void())                                                                      \
    X(UpdataOCPMax, void(int32_t rating, int32_t model))                                                     \
    X(DisplayPanelWait, void(int32_t show))                                                                  \
    X(MessagePopup, void(const char* title, const char* message))                                            \
    X(SetLinkStateOnPanels, void(int32_t connected))                                                         \
    X(MainMenuSetPowerModelDimmed, void(int32_t dim))                                                        \
    X(ApplyModelProfile, void(int32_t model))                                                                \
    X(CalQZPowerUpDown, void(int32_t on))                                                                    \
    X(DataQZFromMeasureToPanel, void())                                                                      \
    X(RefreshDCOutputStateAndMeasure, void())                                                                \
    X(DataZJFromTHDVarToPanel, void())                                                                       \
    X(CheckAndSetTHDDownloadButton, void())                                                                  \
    X(DataZJFromListVarToPanel, void())                                                                      \
    X(DataZJFromRampVarToPanel, void())                                                                      \
    X(DataZJFromCrossVarToPanel, void())                                                                     \
    X(ExitStepToNormalPanel, void())                                                                         \
    X(ExitListToNormalPanel, void())                                                                         \
    X(ExitRampToNormalPanel, void())                                                                         \
    X(ExitCrossToNormalPanel, void())                                                                        \
    X(ExitTHDToNormalPanel, void())                                                                          \
    X(MainMenuSetProgramDimmed, void(int32_t dim))                                                           \
    X(MainMenuSetTHDDimmed, void(int32_t dim))                                                               \
    X(StepPanelInit, void())                                                                                 \
    X(ListPanelInit, void())                                                                                 \
    X(RampPanelInit, void())                                                                                 \
    X(CrossPanelInit, void())                                                                                \
    X(THDPanelInit, void())                                                                                  \
    X(SetNormalMeasureDisplayGraph, void())                                                                  \
    X(SetNormalMeasureDisplayGraphQZ, void())                                                                \
    X(ClearMeasureGraphAll, void())                                                                          \
    X(DataQZFromNormalVarToPanel, void())                                                                    \
    X(DataQZFromSystemVarToPanel, void())                                                                    \
    X(DataZJFromNormalVarToPanel, void())                                                                    \
    X(DataZJFromSystemVarToPanel, void())                                                                    \
    X(DataQZFromPanelToNormalVar, void())                                                                    \
    X(MenuStepSaveLoadDimmed, void(int32_t dim))                                                             \
    X(MenuListSaveLoadDimmed, void(int32_t dim))                                                             \
    X(MenuRampSaveLoadDimmed, void(int32_t dim))                                                             \
    X(MenuCrossSaveLoadDimmed, void(int32_t dim))                                                            \
    X(MenuTHDSaveLoadDimmed, void(int32_t dim))                                                              \
    X(MenuListSetWaveMode, void(int32_t singlePhase, int32_t running, int32_t disMode))                      \
    X(MenuRampSetWaveMode, void(int32_t singlePhase, int32_t running, int32_t disMode))                      \
    X(SetStepMeasureDisplayText, void())                                                                     \
    X(SetStepMeasureDisplayGraph, void())                                                                    \
    X(SetListMeasureDisplayText, void())                                                                     \
    X(SetListMeasureDisplayGraph, void())                                                                    \
    X(SetRampMeasureDisplayText, void())                                                                     \
    X(SetRampMeasureDisplayGraph, void())                                                                    \
    X(SetCrossMeasureDisplayText, void())                                                                    \
    X(SetCrossMeasureDisplayGraph, void())                                                                   \
    X(DataQZFromNormalVarToGroupPanel, void())

struct DisplayOps {
#define QORX_DISPLAY_MEMBER(name, signature) std::add_pointer_t<signature> name = nullptr;
    QORX_DISPLAY_ENTRIES(QORX_DISPLAY_MEMBER)
#undef QORX_DISPLAY_MEMBER
};

extern DisplayOps gDisplay;

// Calls an entry of gDisplay when the user interface installed one.
template <typename Fn, typename... Args>
void DisplayCall(Fn DisplayOps::*entry, Args... args)
{
    if (gDisplay.*entry)
        (gDisplay.*entry)(args...);
}

// Every entry's name, in list order.
std::vector<std::string> DisplayEntryNames();
// The entries of gDisplay that are filled, and those left empty, in list order.
std::vector<std::string> DisplayInstalledEntries();
std::vector<std::string> DisplayMissingEntries();
