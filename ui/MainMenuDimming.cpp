/*
 * Dims or enables fixed lists of main-menu bar items on gMainMenu, each through one loop that
 * turns any nonzero dim into 1. The program menu adds one rule of its own for its Cross item,
 * which also depends on the model row in use.
 */
#include "ui/MainMenuDimming.h"

#include "QorxPowerControlSoftIds.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

namespace {

const int kNormalFileItems[] = {MAIN_MENU_FILE_SAVE_ALL, MAIN_MENU_FILE_LOAD_ALL, MAIN_MENU_FILE_SAVE_ONE,
                                MAIN_MENU_FILE_LOAD_ONE};
// A dimmed menu cannot be opened, so its items are out of reach with it.
const int kModelMenu[] = {MAIN_MENU_MODEL,     MAIN_MENU_MODEL_QZK, MAIN_MENU_MODEL_QZY,
                          MAIN_MENU_MODEL_XVW, MAIN_MENU_MODEL_XVH, MAIN_MENU_MODEL_ZJW,
                          MAIN_MENU_MODEL_ZJH, MAIN_MENU_MODEL_YQ,  MAIN_MENU_MODEL_JX};
const int kProgramMenu[] = {MAIN_MENU_PROGRAM, MAIN_MENU_PROGRAM_STEP, MAIN_MENU_PROGRAM_LIST,
                            MAIN_MENU_PROGRAM_RAMP};
const int kTHDMenu[] = {MAIN_MENU_THD, MAIN_MENU_THD_SET};

// N is taken from the array, so a list can grow without a separate count to keep in step.
template <size_t N>
void DimItems(const int (&items)[N], int32_t dim)
{
    for (const int item : items)
        SetMenuBarAttribute(gMainMenu, item, ATTR_DIMMED, dim != 0 ? 1 : 0);
}

}  // namespace

void MainMenuNormalSaveLoadDimmed(int32_t dim)
{
    DimItems(kNormalFileItems, dim);
}

void MainMenuSetPowerModelDimmed(int32_t dim)
{
    DimItems(kModelMenu, dim);
}

void MainMenuSetProgramDimmed(int32_t dim)
{
    DimItems(kProgramMenu, dim);
    // Cross is enabled only when dim is 0 and the model row has Cross. With dim 0 on a row without
    // Cross it stays dimmed, and any nonzero dim dims it.
    const int32_t crossOffered = dim == 0 && ModelRowInUse().hasCross;
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_PROGRAM_CROSS, ATTR_DIMMED, crossOffered ? 0 : 1);
}

void MainMenuSetTHDDimmed(int32_t dim)
{
    DimItems(kTHDMenu, dim);
}
