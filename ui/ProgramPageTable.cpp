/*
 * Binds the display seam's page-taking entries in gDisplay to the program pages' functions through
 * kProgramPageRows. Each lambda calls OnPage. OnPage finds the page's row and calls the chosen
 * member function pointer only when the row exists and that pointer is set, so an unknown page or
 * a nullptr entry does nothing. The harmonic row leaves through CloseTHDPageLacking, so the seam's
 * leave closes that page without the offer to write.
 */
#include "ui/ProgramPageTable.h"

#include "common/Codes.h"
#include "common/Display.h"
#include "programs/panel/CrossPage.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/ProgramMeasureArea.h"
#include "programs/panel/RampPage.h"
#include "programs/panel/StepPage.h"
#include "programs/panel/THDPage.h"
#include "ui/CrossGraph.h"
#include "ui/ListRampGraph.h"
#include "ui/PageExits.h"
#include "ui/StepGraph.h"

namespace {

// Lookup is a linear search by page, so row order does not matter, and for a repeated page the
// first row would win.
const ProgramPageRow kProgramPageRows[] = {
    {PAGE_STEP, StepPanelInit, DataZJFromStepVarToPanel, ExitStepToNormalPanel, MenuStepSaveLoadDimmed,
     RefreshStepSetGraph, nullptr},
    {PAGE_LIST, ListPanelInit, DataZJFromListVarToPanel, ExitListToNormalPanel, MenuListSaveLoadDimmed,
     RefreshListSetGraph, MenuListSetWaveMode},
    {PAGE_RAMP, RampPanelInit, DataZJFromRampVarToPanel, ExitRampToNormalPanel, MenuRampSaveLoadDimmed,
     RefreshRampSetGraph, MenuRampSetWaveMode},
    {PAGE_CROSS, CrossPanelInit, DataZJFromCrossVarToPanel, ExitCrossToNormalPanel, MenuCrossSaveLoadDimmed,
     RefreshCrossSetGraph, nullptr},
    {PAGE_THD, THDPanelInit, DataZJFromTHDVarToPanel, CloseTHDPageLacking, MenuTHDSaveLoadDimmed, nullptr,
     nullptr},
};

// Runs one operation of the page's row; a page without the operation, or no program page, does nothing.
template <typename Fn, typename... Args>
void OnPage(int32_t page, Fn ProgramPageRow::*op, Args... args)
{
    const ProgramPageRow* row = ProgramPageRowOf(page);
    // row->*op reads the member pointer. Its nullptr entries stop the call: Step and Cross have no
    // wave mode, and THD has no graph or wave mode.
    if (row && row->*op)
        (row->*op)(args...);
}

}  // namespace

const ProgramPageRow* ProgramPageRowOf(int32_t page)
{
    for (const ProgramPageRow& row : kProgramPageRows)
        if (row.page == page)
            return &row;
    return nullptr;
}

void InstallProgramPageDisplay()
{
    gDisplay.ProgramPanelInit = [](int32_t page) { OnPage(page, &ProgramPageRow::init); };
    gDisplay.DataZJFromProgramVarToPanel = [](int32_t page) { OnPage(page, &ProgramPageRow::toPanel); };
    gDisplay.ExitProgramToNormalPanel = [](int32_t page) { OnPage(page, &ProgramPageRow::leave); };
    gDisplay.MenuProgramSaveLoadDimmed = [](int32_t page, int32_t dim) {
        OnPage(page, &ProgramPageRow::saveLoadDimmed, dim);
    };
    gDisplay.RefreshProgramSetGraph = [](int32_t page, int32_t rebuild, int32_t redrawAll, int32_t disMode) {
        OnPage(page, &ProgramPageRow::graph, rebuild, redrawAll, disMode);
    };
    gDisplay.MenuProgramSetWaveMode = [](int32_t page, int32_t singlePhase, int32_t running,
                                         int32_t disMode) {
        OnPage(page, &ProgramPageRow::setWaveMode, singlePhase, running, disMode);
    };
    // The only entry not routed through the rows: it takes the page argument straight to
    // SetProgramMeasureDisplay.
    gDisplay.SetProgramMeasureDisplay = SetProgramMeasureDisplay;
}
