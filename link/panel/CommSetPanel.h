// The communication-settings pop-up: its ten values to and from PowerInfo.
#pragma once

#include <cstdint>

// Tab pages of the pop-up, taken each time it is loaded: RS-232 (page 0), LAN (1), GPIB (2).
extern int gTabCommSetRS232, gTabCommSetLAN, gTabCommSetGPIB;

// Takes the pop-up's values over unchecked: its controls' own ranges bound what can be entered.
int32_t DataFromPanelToCommSetVar();
int32_t DataFromCommSetVarToPanel();
// While a link is open the settings can be looked at but not changed: every connection setting
// and the OK button dimmed (1) or enabled (0). Nothing while the pop-up is not loaded.
int32_t DimCommSetControls(int32_t dim);
