/*
 * Writes the four standard dip presets into gCrossSet and gCrossListSet, keeps the header's start
 * and stop in order as the operator edits them, and converts a step's panel values into its
 * record. CrossStepFromValues walks CrossStepValueFields, so CrossStepValues::value must keep that
 * table's order.
 */
#include "programs/CrossRules.h"

#include "programs/StepRules.h"

// Indexed by the CROSS_STANDARD_* constants. The scales in CrossStepValueFields give the units:
// RatingVol 2300 is 230.0 V and RatingFreq 5000 is 50.00 Hz.
const CrossStandardPreset CrossStandardPresets[CROSS_STANDARDS] = {
    {.RatingVol = 2300, .RatingFreq = 5000, .DipPercent = 0, .KeepTime = 150, .DipAndRiseTime = 1500},
    {.RatingVol = 1200, .RatingFreq = 6000, .DipPercent = 15, .KeepTime = 625, .DipAndRiseTime = 3000},
    {.RatingVol = 2400, .RatingFreq = 5000, .DipPercent = 0, .KeepTime = 140, .DipAndRiseTime = 1200},
    {.RatingVol = 2200, .RatingFreq = 5000, .DipPercent = 20, .KeepTime = 1000, .DipAndRiseTime = 3000},
};

const int32_t CrossPresetChannels[CROSS_PRESET_STEPS] = {
    OUT_CHANNEL_U | OUT_CHANNEL_V | OUT_CHANNEL_W,
    OUT_CHANNEL_U | OUT_CHANNEL_V,
    OUT_CHANNEL_U | OUT_CHANNEL_W,
    OUT_CHANNEL_V | OUT_CHANNEL_W,
    OUT_CHANNEL_U,
    OUT_CHANNEL_V,
    OUT_CHANNEL_W,
};

const CrossStepValueField CrossStepValueFields[CROSS_STEP_VALUES] = {
    {&CrossStep::RatingVol, 10.0},   {&CrossStep::DropVol, 10.0},    {&CrossStep::ResumeVol, 10.0},
    {&CrossStep::RatingFreq, 100.0}, {&CrossStep::CrossAngle, 10.0}, {&CrossStep::RatingTime, 1000.0},
    {&CrossStep::KeepTime, 1000.0},  {&CrossStep::RiseTime, 1000.0}, {&CrossStep::EndTime, 1000.0},
};

namespace {

constexpr int32_t PRESET_HOLD_TIME = 1000;  // ms at the rated level before the dip and after the rise
constexpr int32_t PRESET_RESUME_PERCENT = 90;

}  // namespace

int32_t SetCrossStandardStepAll(int32_t standard)
{
    if (standard < 0 || standard >= CROSS_STANDARDS)
        return 0;
    const CrossStandardPreset& p = CrossStandardPresets[standard];
    for (int32_t n = 0; n < CROSS_PRESET_STEPS; n++) {
        CrossStep& s = gCrossSet[n];
        s.OutChannel = CrossPresetChannels[n];
        s.WaveU = s.WaveV = s.WaveW = WAVE_SINE;
        s.RatingVol = p.RatingVol;
        s.RatingFreq = p.RatingFreq;
        s.CrossAngle = 0;
        s.RatingTime = PRESET_HOLD_TIME;
        s.EndTime = PRESET_HOLD_TIME;
        // Integer division truncates. For the second preset, 15 * 1200 / 100 = 180 (18.0 V), and
        // the resume level is 90 * 1200 / 100 = 1080.
        s.DropVol = p.DipPercent * p.RatingVol / 100;
        s.ResumeVol = PRESET_RESUME_PERCENT * p.RatingVol / 100;
        s.KeepTime = p.KeepTime;
        // The rise gets what the hold leaves of the combined time. For the second preset that is
        // 3000 - 625 = 2375 ms; for the first it is 1500 - 150 = 1350 ms.
        s.RiseTime = p.DipAndRiseTime - p.KeepTime;
    }
    gCrossListSet.StartNo = 0;
    gCrossListSet.StopNo = CROSS_PRESET_STEPS - 1;
    return 1;
}

// When start > stop, the value that still equals the stored start decides. With a stored 2..5,
// input 7..5 changes the start, so both become 5. Input 2..1 leaves the start unchanged, so both
// become 2.
void CrossHeaderFromValues(CrossListSet& head, int32_t start, int32_t stop, int32_t circle)
{
    if (start <= stop) {
        head.StartNo = start;
        head.StopNo = stop;
    } else if (start != head.StartNo) {
        head.StartNo = head.StopNo = stop;
    } else {
        head.StartNo = head.StopNo = start;
    }
    head.CircleDegree = circle;
}

void CrossStepFromValues(CrossStep& step, const CrossStepValues& in)
{
    step.OutChannel = in.outChannel;
    step.WaveU = in.wave[0];
    step.WaveV = in.wave[1];
    step.WaveW = in.wave[2];
    // Each pass writes one record member through its member pointer. StepScaleSigned turns the
    // panel value into the record unit using the field's scale.
    for (int32_t k = 0; k < CROSS_STEP_VALUES; k++)
        step.*CrossStepValueFields[k].field = StepScaleSigned(in.value[k], CrossStepValueFields[k].scale);
}
