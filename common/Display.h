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
    X(RefreshProgramSetGraph, void(int32_t page, int32_t clear, int32_t full, int32_t disMode))              \
    X(DataZJFromProgramVarToPanel, void(int32_t page))                                                       \
    X(DataZJFromMeasureToPanel, void())                                                                      \
    X(UpdataOCPMax, void(int32_t rating, int32_t model))                                                     \
    X(DisplayPanelWait, void(int32_t show))                                                                  \
    X(MessagePopup, void(const char* title, const char* message))                                            \
    X(PostMessagePopup, void(const char* title, const char* message))                                        \
    X(SetLinkStateOnPanels, void(int32_t connected))                                                         \
    X(MainMenuSetPowerModelDimmed, void(int32_t dim))                                                        \
    X(ApplyModelProfile, void(int32_t model))                                                                \
    X(CalQZPowerUpDown, void(int32_t on))                                                                    \
    X(DataQZFromMeasureToPanel, void())                                                                      \
    X(RefreshDCOutputStateAndMeasure, void())                                                                \
    X(DataZJFromTHDVarToPanel, void())                                                                       \
    X(CheckAndSetTHDDownloadButton, void())                                                                  \
    X(ExitProgramToNormalPanel, void(int32_t page))                                                          \
    X(MainMenuSetProgramDimmed, void(int32_t dim))                                                           \
    X(MainMenuSetTHDDimmed, void(int32_t dim))                                                               \
    X(ProgramPanelInit, void(int32_t page))                                                                  \
    X(SetNormalMeasureDisplayGraph, void())                                                                  \
    X(SetNormalMeasureDisplayGraphQZ, void())                                                                \
    X(ClearMeasureGraphAll, void())                                                                          \
    X(DataQZFromNormalVarToPanel, void())                                                                    \
    X(DataQZFromSystemVarToPanel, void())                                                                    \
    X(DataZJFromNormalVarToPanel, void())                                                                    \
    X(DataZJFromSystemVarToPanel, void())                                                                    \
    X(DataQZFromPanelToNormalVar, void())                                                                    \
    X(MenuProgramSaveLoadDimmed, void(int32_t page, int32_t dim))                                            \
    X(MenuProgramSetWaveMode, void(int32_t page, int32_t singlePhase, int32_t running, int32_t disMode))     \
    X(SetProgramMeasureDisplay, void(int32_t page, int32_t textView))                                        \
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
