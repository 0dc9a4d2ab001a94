/*
 * Loads the panels and menu bars listed in kStartupPanels and kStartupMenus, and takes the
 * tab-page handles listed in kTabPages, writing each handle into the global the entry points at.
 * Two start-ups share these tables. LoadStartupPanels loads every panel at once.
 * LoadMainPanelFirst loads only the main panel now and defers the rest through LoadPanelWhenUsed;
 * FinishLoadingPages later builds them and takes their menu bars and tab pages. Menu bars and tab
 * pages are split by whether their owner is the main panel, so the main panel's come first.
 * gPagesLoaded tells whether the other panels already exist, so FinishLoadingPages does its work
 * once.
 */
#include "ui/PanelHandles.h"

#include "PanelIds.h"
#include "platform/ui/UiDeferredPanels.h"
#include "platform/ui/UserInterface.h"

int gMainPanel, gStepPanel, gListPanel, gRampPanel, gCrossPanel, gTHDPanel;
int gQZGroupPanel, gZJGroupPanel, gMeasureDisplayPanel;
int gCommPanel, gWaitPanel, gAboutPanel;

int gMainMenu, gStepMenu, gListMenu, gRampMenu, gCrossMenu, gTHDMenu, gMeasureDisplayMenu;

int gTabNormalSet, gTabNormalESet, gTabNormalWaveSet, gTabNormalWaveESet;
int gTabNormalAngleSet, gTabNormalAngleESet, gTabSystemSet, gTabSystemESet;
int gTabQZNormalSet, gTabQZNormalESet, gTabQZSystemSet, gTabQZSystemESet;
int gTabSeparateSet, gTabSeparateESet;
int gTabStepSet, gTabStepESet, gTabStepWaveSet, gTabStepWaveESet, gTabStepAngleSet, gTabStepAngleESet;
int gTabListSet, gTabListESet, gTabListAngleSet, gTabListAngleESet;
int gTabRampSet, gTabRampESet, gTabRampAngleSet, gTabRampAngleESet;
int gTabCrossSet, gTabCrossESet;

namespace {

// One panel to load: the global that receives its handle, its .uir file and its resource number.
struct PanelLoad {
    int* handle;
    const char* file;
    int resource;
};

// The order of loading is the order of start-up; the communication-settings, wait and About
// pop-ups are loaded only when shown.
const PanelLoad kStartupPanels[] = {
    {&gMainPanel, "QorxPowerControlSoft.uir", MAIN_PANEL},
    {&gStepPanel, "StepPanel.uir", STEP_PANEL},
    {&gListPanel, "ListPanel.uir", LIST_PANEL},
    {&gRampPanel, "RampPanel.uir", RAMP_PANEL},
    {&gCrossPanel, "CrossPanel.uir", CROSS_PANEL},
    {&gTHDPanel, "THDPanel.uir", THD_PANEL},
    {&gQZGroupPanel, "QZGroupPanel.uir", QZ_G_PANEL},
    {&gZJGroupPanel, "ZJGroupPanel.uir", ZJ_G_PANEL},
    {&gMeasureDisplayPanel, "MeasureDisplay.uir", MEASURE_PANEL},
};

// panel points at the owning panel's handle variable and is read when the bar is loaded, so the
// panel must be loaded before its menu bar.
struct MenuLoad {
    int* handle;
    int* panel;
    const char* file;
    int resource;
};

const MenuLoad kStartupMenus[] = {
    {&gMainMenu, &gMainPanel, "QorxPowerControlSoft.uir", MAIN_MENU},
    {&gStepMenu, &gStepPanel, "StepPanel.uir", STEP_MENU},
    {&gListMenu, &gListPanel, "ListPanel.uir", LIST_MENU},
    {&gRampMenu, &gRampPanel, "RampPanel.uir", RAMP_MENU},
    {&gCrossMenu, &gCrossPanel, "CrossPanel.uir", CROSS_MENU},
    {&gTHDMenu, &gTHDPanel, "THDPanel.uir", THD_MENU},
    {&gMeasureDisplayMenu, &gMeasureDisplayPanel, "MeasureDisplay.uir", MEASURE_MENU},
};

// One settings page: the global that receives its handle, the owning panel's handle variable, the
// tab control on that panel and the page index within it.
struct TabPage {
    int* handle;
    int* panel;
    int tabControl;
    int page;
};

// Chinese copy first, then the English one, as the pages are numbered.
const TabPage kTabPages[] = {
    {&gTabNormalSet, &gMainPanel, MAIN_PANEL_TAB_SET, 0},
    {&gTabNormalWaveSet, &gMainPanel, MAIN_PANEL_TAB_SET, 1},
    {&gTabNormalAngleSet, &gMainPanel, MAIN_PANEL_TAB_SET, 2},
    {&gTabSystemSet, &gMainPanel, MAIN_PANEL_TAB_SET, 3},
    {&gTabQZNormalSet, &gMainPanel, MAIN_PANEL_TAB_SET, 4},
    {&gTabQZSystemSet, &gMainPanel, MAIN_PANEL_TAB_SET, 5},
    {&gTabSeparateSet, &gMainPanel, MAIN_PANEL_TAB_SET, 6},
    {&gTabNormalESet, &gMainPanel, MAIN_PANEL_TAB_SET_E, 0},
    {&gTabNormalWaveESet, &gMainPanel, MAIN_PANEL_TAB_SET_E, 1},
    {&gTabNormalAngleESet, &gMainPanel, MAIN_PANEL_TAB_SET_E, 2},
    {&gTabSystemESet, &gMainPanel, MAIN_PANEL_TAB_SET_E, 3},
    {&gTabQZNormalESet, &gMainPanel, MAIN_PANEL_TAB_SET_E, 4},
    {&gTabQZSystemESet, &gMainPanel, MAIN_PANEL_TAB_SET_E, 5},
    {&gTabSeparateESet, &gMainPanel, MAIN_PANEL_TAB_SET_E, 6},
    {&gTabStepSet, &gStepPanel, STEP_PANEL_TAB_SET, 0},
    {&gTabStepWaveSet, &gStepPanel, STEP_PANEL_TAB_SET, 1},
    {&gTabStepAngleSet, &gStepPanel, STEP_PANEL_TAB_SET, 2},
    {&gTabStepESet, &gStepPanel, STEP_PANEL_TAB_SET_E, 0},
    {&gTabStepWaveESet, &gStepPanel, STEP_PANEL_TAB_SET_E, 1},
    {&gTabStepAngleESet, &gStepPanel, STEP_PANEL_TAB_SET_E, 2},
    {&gTabListSet, &gListPanel, LIST_PANEL_TAB_SET, 0},
    {&gTabListAngleSet, &gListPanel, LIST_PANEL_TAB_SET, 1},
    {&gTabListESet, &gListPanel, LIST_PANEL_TAB_SET_E, 0},
    {&gTabListAngleESet, &gListPanel, LIST_PANEL_TAB_SET_E, 1},
    {&gTabRampSet, &gRampPanel, RAMP_PANEL_TAB_SET, 0},
    {&gTabRampAngleSet, &gRampPanel, RAMP_PANEL_TAB_SET, 1},
    {&gTabRampESet, &gRampPanel, RAMP_PANEL_TAB_SET_E, 0},
    {&gTabRampAngleESet, &gRampPanel, RAMP_PANEL_TAB_SET_E, 1},
    {&gTabCrossSet, &gCrossPanel, CROSS_PANEL_TAB_SET, 0},
    {&gTabCrossESet, &gCrossPanel, CROSS_PANEL_TAB_SET_E, 0},
};

}  // namespace

namespace {

// 1 once the panels other than the main one are loaded or built; LoadMainPanelFirst sets it to 0
// while they are deferred.
int32_t gPagesLoaded = 0;

// The menu bars (or the tab pages) of the main panel, or of every other panel.
int32_t LoadMenuBars(bool mainPanel)
{
    for (const MenuLoad& m : kStartupMenus) {
        // The split is by pointer identity with &gMainPanel, not by handle value.
        if ((m.panel == &gMainPanel) != mainPanel)
            continue;
        *m.handle = LoadMenuBar(*m.panel, m.file, m.resource);
        // Stops at the first failed menu bar, and the later entries in the table are not loaded.
        if (*m.handle < 0)
            return 0;
    }
    return 1;
}

int32_t TakeTabPages(bool mainPanel)
{
    for (const TabPage& t : kTabPages) {
        if ((t.panel == &gMainPanel) != mainPanel)
            continue;
        // The handle is written through t.handle; a negative return stops the walk at this entry.
        if (GetPanelHandleFromTabPage(*t.panel, t.tabControl, t.page, t.handle) < 0)
            return 0;
    }
    return 1;
}

}  // namespace

int32_t LoadStartupPanels()
{
    for (const PanelLoad& p : kStartupPanels) {
        *p.handle = LoadPanel(0, p.file, p.resource);
        // A failure returns 0 with gPagesLoaded unchanged; the panels loaded before it keep their
        // handles.
        if (*p.handle < 0)
            return 0;
    }
    // Set before the menu bars are loaded, so a later FinishLoadingPages returns 1 at once after
    // this start-up.
    gPagesLoaded = 1;
    // && short-circuits: the other panels' menu bars are loaded only when all of the main panel's
    // succeed.
    return LoadMenuBars(true) && LoadMenuBars(false);
}

int32_t TakeTabPageHandles()
{
    return TakeTabPages(true) && TakeTabPages(false);
}

int32_t LoadMainPanelFirst()
{
    // Cleared so that the first FinishLoadingPages call does the deferred work.
    gPagesLoaded = 0;
    for (const PanelLoad& p : kStartupPanels) {
        *p.handle = p.handle == &gMainPanel ? LoadPanel(0, p.file, p.resource)
                                            : LoadPanelWhenUsed(p.file, p.resource);
        if (*p.handle < 0)
            return 0;
    }
    return LoadMenuBars(true) && TakeTabPages(true);
}

int32_t FinishLoadingPages()
{
    // An early return does not check the menu bars or tab pages again.
    if (gPagesLoaded == 1)
        return 1;
    // Set before the work, so a second call returns 1 even when this one fails.
    gPagesLoaded = 1;
    BuildWaitingPanels();
    return LoadMenuBars(false) && TakeTabPages(false);
}

int MeasuringPanel(int index)
{
    // The array is built from the globals on each call, so it reflects handles taken after
    // start-up. index must lie in 0..4; for example, 2 gives gListPanel.
    const int panels[MEASURING_PANELS] = {gMainPanel, gStepPanel, gListPanel, gRampPanel, gCrossPanel};
    return panels[index];
}
