// What each model gives the main window: menus, tab pages, controls and knob ranges, and the
// over-current limit from the identified instrument's rating.
#pragma once

#include <cstdint>

#include "settings/ModelCatalogue.h"

// The panel side of a model choice: profile, page set-up, measurement area and settings shown.
void ApplyModelProfile(int32_t model);

void SetPowerModelQZKPanelDisplay();
void SetPowerModelQZYPanelDisplay();
void SetPowerModelXVWPanelDisplay();
void SetPowerModelXVHPanelDisplay();
void SetPowerModelZJWPanelDisplay();
void SetPowerModelZJHPanelDisplay();
void SetPowerModelYQPanelDisplay();
void SetPowerModelJXPanelDisplay();

// The QZ group with its single knobs, or the three-phase group.
void SetPowerModelLEDSetMiddle();
void SetPowerModelLCDSetMiddle();
// The six knobs of the three-phase group set to the model's ranges.
void SetPowerModelXVSetMiddle();
void SetPowerModelZJSetMiddle();
void SetPowerModelYQSetMiddle();
void SetPowerModelJXSetMiddle();

// The maximum of the over-current input on the four system pages, from the rating.
void UpdataOCPMax(int32_t rating, int32_t model);
