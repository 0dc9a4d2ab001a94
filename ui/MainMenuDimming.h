// The four groups of main-menu items that are dimmed while their action makes no sense: 1 dims,
// 0 enables.
#pragma once

#include <cstdint>

// The four file items of the normal settings.
void MainMenuNormalSaveLoadDimmed(int32_t dim);
// The model menu with its eight items.
void MainMenuSetPowerModelDimmed(int32_t dim);
// The program menu with Step, List and Ramp; Cross is enabled only on the YQ when dim is 0.
void MainMenuSetProgramDimmed(int32_t dim);
// The THD menu with its item.
void MainMenuSetTHDDimmed(int32_t dim);
