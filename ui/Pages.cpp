#include "ui/Pages.h"

#include "MeasureDisplayIds.h"
#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/OutputStateDisplay.h"
#include "ui/PanelHandles.h"

namespace {

using MeasureView = void (*DisplayOps::*)();

struct ProgramPage {
    int32_t page;
    int* panel;
    MeasureView measureText;  // nullptr: the page has no measurement area
    MeasureView measureGraph;
};

const ProgramPage kStepPage{PAGE_STEP, &gStepPanel, &DisplayOps::SetStepMeasureDisplayText,
                            &DisplayOps::SetStepMeasureDisplayGraph};
const ProgramPage kListPage{PAGE_LIST, &gListPanel, &DisplayOps::SetListMeasureDisplayText,
                            &DisplayOps::SetListMeasureDisplayGraph};
const ProgramPage kRampPage{PAGE_RAMP, &gRampPanel, &DisplayOps::SetRampMeasureDisplayText,
                            &DisplayOps::SetRampMeasureDisplayGraph};
const ProgramPage kCrossPage{PAGE_CROSS, &gCrossPanel, &DisplayOps::SetCrossMeasureDisplayText,
                             &DisplayOps::SetCrossMeasureDisplayGraph};
const ProgramPage kTHDPage{PAGE_THD, &gTHDPanel, nullptr, nullptr};

int32_t OpenProgramPage(const ProgramPage& p)
{
    if (gPowerInfo.outputOn != 0) {
        ShowRunningRefusal();
        return 0;
    }
    gCurrentPage = p.page;
    if (p.measureText)
        DisplayCall(gPowerInfo.measureView == MEASURE_VIEW_TEXT ? p.measureText : p.measureGraph);
    ShowPageOverHiddenMain(*p.panel);
    return 1;
}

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
    return OpenProgramPage(kStepPage);
}

int32_t DisplayListPanel()
{
    return OpenProgramPage(kListPage);
}

int32_t DisplayRampPanel()
{
    return OpenProgramPage(kRampPage);
}

int32_t DisplayCrossPanel()
{
    return OpenProgramPage(kCrossPage);
}

int32_t DisplayTHDPanel()
{
    return OpenProgramPage(kTHDPage);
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
    RefreshOutputState();
}
