// Handles of the panels, menu bars and tab pages, taken once at start-up and shared by every page.
#pragma once

#include <cstdint>

extern int gMainPanel, gStepPanel, gListPanel, gRampPanel, gCrossPanel, gTHDPanel;
extern int gQZGroupPanel, gZJGroupPanel, gMeasureDisplayPanel;
// Loaded only while shown.
extern int gCommPanel, gWaitPanel, gAboutPanel;

extern int gMainMenu, gStepMenu, gListMenu, gRampMenu, gCrossMenu, gTHDMenu, gMeasureDisplayMenu;

extern int gTabNormalSet, gTabNormalESet, gTabNormalWaveSet, gTabNormalWaveESet;
extern int gTabNormalAngleSet, gTabNormalAngleESet, gTabSystemSet, gTabSystemESet;
extern int gTabQZNormalSet, gTabQZNormalESet, gTabQZSystemSet, gTabQZSystemESet;
extern int gTabSeparateSet, gTabSeparateESet;
extern int gTabStepSet, gTabStepESet, gTabStepWaveSet, gTabStepWaveESet, gTabStepAngleSet, gTabStepAngleESet;
extern int gTabListSet, gTabListESet, gTabListAngleSet, gTabListAngleESet;
extern int gTabRampSet, gTabRampESet, gTabRampAngleSet, gTabRampAngleESet;
extern int gTabCrossSet, gTabCrossESet;

// Where the main window and every page stand.
constexpr int PANEL_POS_TOP = 30;
constexpr int PANEL_POS_LEFT = 5;

// Loads the start-up panels and menu bars in their order; 0 when one fails.
int32_t LoadStartupPanels();

// Takes the handles of all settings tab pages; 0 when one is missing.
int32_t TakeTabPageHandles();

// The program's start-up builds the main panel first, with its menu bar and tab pages; the other panels
// are loaded to be built when first used, and FinishLoadingPages, right after the main window's first
// paint, builds them and takes their menu bars and tab pages. 0 when one fails.
int32_t LoadMainPanelFirst();
// Once; at once when everything is loaded already. The tick asks for it too, so nothing that runs in the
// event loop can find a page's menu bar or tab page missing.
int32_t FinishLoadingPages();

// The five panels that carry the measurement readouts and strip charts: main, Step, List, Ramp, Cross.
constexpr int MEASURING_PANELS = 5;
int MeasuringPanel(int index);
