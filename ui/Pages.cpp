/*
 * Opens the program, harmonic and group pages in the main window's place, and brings the main
 * window back. The program and harmonic pages go through OpenProgramPage. It refuses while
 * gPowerInfo.outputOn is set. Otherwise it records the page in gCurrentPage, sets the measurement
 * readout of every page but the harmonic one, installs the page's pop-up and hides the main panel.
 * The group pages skip both the check and the readout. ReturnToMainPanel undoes this and makes the
 * next output-state refresh treat the state as changed.
 */
#include "ui/Pages.h"

#include "MeasureDisplayIds.h"
#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/OutputStateDisplay.h"
#include "ui/PanelHandles.h"

namespace {

// The harmonic page has no measurement area.
int32_t OpenProgramPage(int32_t page, int panel)
{
    if (gPowerInfo.outputOn != 0) {
        ShowRunningRefusal();
        return 0;
    }
    gCurrentPage = page;
    // The argument is 1 when measureView is MEASURE_VIEW_TEXT and 0 for any other view.
    if (page != PAGE_THD)
        DisplayCall(&DisplayOps::SetProgramMeasureDisplay, page,
                    gPowerInfo.measureView == MEASURE_VIEW_TEXT ? 1 : 0);
    ShowPageOverHiddenMain(panel);
    return 1;
}

// Never refused: a group page opens while the output runs too.
int32_t OpenGroupPage(int32_t page, int panel)
{
    gCurrentPage = page;
    ShowPageOverHiddenMain(panel);
    return 1;
}

}  // namespace

void ShowPageOverHiddenMain(int panel)
{
    InstallPopup(panel);
    HidePanel(gMainPanel);
}

void ShowRunningRefusal()
{
    MessagePopup(InLanguage("Warning", "警告"),
                 InLanguage("Power is running\nPlease exit state after stop!",
                            "电源处于运行态无法切换状态\n请停止输出后再退出!"));
}

int32_t DisplayStepPanel()
{
    return OpenProgramPage(PAGE_STEP, gStepPanel);
}

int32_t DisplayListPanel()
{
    return OpenProgramPage(PAGE_LIST, gListPanel);
}

int32_t DisplayRampPanel()
{
    return OpenProgramPage(PAGE_RAMP, gRampPanel);
}

int32_t DisplayCrossPanel()
{
    return OpenProgramPage(PAGE_CROSS, gCrossPanel);
}

int32_t DisplayTHDPanel()
{
    return OpenProgramPage(PAGE_THD, gTHDPanel);
}

int32_t DisplayQZGroupPanel()
{
    return OpenGroupPage(PAGE_QZ_GROUP, gQZGroupPanel);
}

int32_t DisplayZJGroupPanel()
{
    return OpenGroupPage(PAGE_ZJ_GROUP, gZJGroupPanel);
}

void ReturnToMainPanel(int pagePanel)
{
    HidePanel(pagePanel);
    SetPanelPos(gMainPanel, PANEL_POS_TOP, PANEL_POS_LEFT);
    DisplayPanel(gMainPanel);
    gCurrentPage = PAGE_NORMAL;
    gLastOutputOn = 255;  // counts as a change: the normal page and every menu rule are applied
    // gLastOutputOn is set just before this call, so the refresh sees a change whatever the output
    // state is.
    RefreshOutputState();
}
