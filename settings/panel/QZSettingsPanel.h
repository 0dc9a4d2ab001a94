// The QZ-family settings (models 16 and 17) on the panels: the current normal group between the
// records and the QZ group of the main panel with both language copies of the QZ tab pages, the
// group pop-up's rows, the QZ system settings, the measurements as numbers, and the voltage-step
// points of the U-up and U-down buttons.
#pragma once

#include <cstdint>

#include "common/Records.h"

// The current QZ group, or nullptr when gCurrentNormalGroup is out of range.
NormalQZSet* CurrentQZGroup();

// Reads the knobs and step numerics into the current group; the result of the group check.
int32_t DataQZFromPanelToNormalVar();
// Shows the current group: ring, knob window, numerics, dimming and lamps, then the preview graph.
void DataQZFromNormalVarToPanel();
// Fills the QZ group pop-up with all seven groups.
void DataQZFromNormalVarToGroupPanel();
void DataQZFromPanelToSystemVar();
// Shows the system values on both copies with their dimming, then the phase and line lamps.
void DataQZFromSystemVarToPanel();
// The last measurements on the main panel's readouts.
void DataQZFromMeasureToPanel();
// on != 0: the step points from the group's Vol and step percentages; on == 0: all cleared.
void CalQZPowerUpDown(int32_t on);
