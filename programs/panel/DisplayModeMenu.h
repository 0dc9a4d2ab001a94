// The four display-mode items of the Step and Cross page menus: the whole graph, then phases U, V
// and W, for the modes DIS_MODE_ALL onwards.
#pragma once

#include <cstdint>

constexpr int32_t DISPLAY_MODE_ITEMS = 4;

// Dims the items and checks the one of mode.
void DisplayModeItemsSet(int menuBar, const int (&items)[DISPLAY_MODE_ITEMS], int32_t dim, int32_t mode);
// The display mode a menu item chooses, or 0 when it is not one of the items.
int32_t DisplayModeOfItem(const int (&items)[DISPLAY_MODE_ITEMS], int menuItem);
