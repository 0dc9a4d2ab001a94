// The rules of the Cross program of model 22: the four preset dip tests after national standards,
// the header's start and stop as the operator moves them, and the scaling of a step's inputs.
#pragma once

#include <cstdint>

#include "common/Records.h"

constexpr int32_t CROSS_STANDARD_GER = 0;
constexpr int32_t CROSS_STANDARD_USA = 1;
constexpr int32_t CROSS_STANDARD_ENG = 2;
constexpr int32_t CROSS_STANDARD_CHI = 3;
constexpr int32_t CROSS_STANDARDS = 4;
// A preset writes steps 0..CROSS_PRESET_STEPS - 1 and leaves the last step as it is.
constexpr int32_t CROSS_PRESET_STEPS = 7;

// One standard's dip test: rated level, dip depth in % of it, how long the dip is held and how long
// dip and rise take together (ms).
struct CrossStandardPreset {
    int32_t RatingVol;
    int32_t RatingFreq;
    int32_t DipPercent;
    int32_t KeepTime;
    int32_t DipAndRiseTime;
};

extern const CrossStandardPreset CrossStandardPresets[CROSS_STANDARDS];
// The phases each preset step dips, the same for all four standards.
extern const int32_t CrossPresetChannels[CROSS_PRESET_STEPS];

// Writes preset `standard` into the header and steps 0..6; returns 0 and changes nothing for any
// other value.
int32_t SetCrossStandardStepAll(int32_t standard);

// The header as the operator set it: start s and stop e in the current language's copy. A start
// raised above the stop takes the stop along, a stop lowered below the start takes the start.
void CrossHeaderFromValues(CrossListSet& head, int32_t start, int32_t stop, int32_t circle);

constexpr int32_t CROSS_STEP_VALUES = 9;
// The nine numeric values of a step, in panel order, with their scale from panel unit to record unit.
struct CrossStepValueField {
    int32_t CrossStep::*field;
    double scale;
};
extern const CrossStepValueField CrossStepValueFields[CROSS_STEP_VALUES];

// A step's inputs in panel units (volts, hertz, degrees, seconds) into the record.
struct CrossStepValues {
    int32_t outChannel;
    int32_t wave[MEASURE_PHASES];
    double value[CROSS_STEP_VALUES];  // in the order of CrossStepValueFields
};
void CrossStepFromValues(CrossStep& step, const CrossStepValues& in);
