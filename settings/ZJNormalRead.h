// How the values on the ZJ-family normal controls become the current group, apart from the panels so
// that every rule can be checked on its own.
#pragma once

#include <cstdint>

#include "common/Records.h"

// What the normal controls hold: the tab-page controls of the current language and the six knobs.
struct ZJNormalPanelValues {
    int32_t mode;          // the output-mode ring of the model in use
    int32_t levelLowHigh;  // range ring of values 1 and 2
    int32_t levelHigh;     // range ring of values 2 and 3
    double riseTime;       // s
    int32_t waveU, waveV, waveW;
    double angleUV, angleUW;     // degrees
    double volU, volV, volW;     // V; the U knob holds the line voltage in line display
    double freqU, freqV, freqW;  // Hz
    int32_t outU, outV, outW;    // the output switches of the separate page
};

// A panel value in the record's unit: trunc(x * factor + 0.5).
int32_t PanelValueToUnits(double x, int32_t factor);

// Reads the values into the group by the rules of the model; uDisMode is the display in force.
// Returns 1 when the output mode went to or from single phase, so the rewiring notice is due.
int32_t ZJNormalFromPanelValues(const ZJNormalPanelValues& in, int32_t model, int32_t uDisMode,
                                NormalZJSet* group);

// The group in force, or nullptr when gCurrentNormalGroup is outside the ten groups.
NormalZJSet* CurrentZJGroup();

// The standard phase angles into the current group, with the angle of W behind V derived.
void DataZJSetAngleStandard();
