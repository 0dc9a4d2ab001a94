// The instrument's output, alarm and DC state on the five measuring panels, and what a change of the
// output or alarm flag refreshes: the open page and the menus that must not be used meanwhile.
#pragma once

#include <cstdint>

// The flags at the last RefreshOutputState; 255 at start so that the first call counts as a change.
extern int32_t gLastOutputOn;
extern int32_t gLastAlarm;

void RefreshOutputState();
// The DC value and the DC output LED of the five panels; the status of the last setting.
int RefreshDCOutputStateAndMeasure();
