/*
 * Item k of an array stands for mode DIS_MODE_ALL + k, both when items are checked and when a
 * choice is decoded; items[2], for instance, means DIS_MODE_ALL + 2.
 */
#include "programs/panel/DisplayModeMenu.h"

#include "common/Codes.h"
#include "platform/ui/UserInterface.h"

void DisplayModeItemsSet(int menuBar, const int (&items)[DISPLAY_MODE_ITEMS], int32_t dim, int32_t mode)
{
    for (int32_t k = 0; k < DISPLAY_MODE_ITEMS; k++) {
        SetMenuBarAttribute(menuBar, items[k], ATTR_DIMMED, static_cast<int>(dim));
        SetMenuBarAttribute(menuBar, items[k], ATTR_CHECKED, mode == DIS_MODE_ALL + k ? 1 : 0);
    }
}

int32_t DisplayModeOfItem(const int (&items)[DISPLAY_MODE_ITEMS], int menuItem)
{
    for (int32_t k = 0; k < DISPLAY_MODE_ITEMS; k++)
        if (menuItem == items[k])
            return DIS_MODE_ALL + k;
    return 0;
}
