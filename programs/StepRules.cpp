/*
 * Takes the Step page's tab and panel values into a StepSet and then enforces the page's rules on
 * it. kStepPhases reaches each phase's fields through member pointers, and kStepTies names the
 * fields that the output mode copies from phase U. StepFromTabValues sets the output mode, the
 * waveforms and the angles, and StepFromPanelValues sets the voltages, the sweep and the step
 * time. Both end by applying the waveform band rule and then the copy to phases V and W.
 */
#include "programs/StepRules.h"

#include <cmath>

#include "common/ModelTable.h"
#include "numeric/NumericHelpers.h"

namespace {

struct StepPhaseFields {
    int32_t StepSet::*volStart;
    int32_t StepSet::*volStep;
    int32_t StepSet::*freqStart;
    int32_t StepSet::*freqStep;
    int32_t StepSet::*stepCnt;
    int32_t StepSet::*timeH;
    int32_t StepSet::*timeM;
    int32_t StepSet::*timeS2P;
    int32_t StepSet::*wave;
};

const StepPhaseFields kStepPhases[MEASURE_PHASES] = {
    {&StepSet::VolStartU, &StepSet::VolStepU, &StepSet::FreqStartU, &StepSet::FreqStepU, &StepSet::StepCntU,
     &StepSet::StepTimeHU, &StepSet::StepTimeMU, &StepSet::StepTimeS2PU, &StepSet::WaveU},
    {&StepSet::VolStartV, &StepSet::VolStepV, &StepSet::FreqStartV, &StepSet::FreqStepV, &StepSet::StepCntV,
     &StepSet::StepTimeHV, &StepSet::StepTimeMV, &StepSet::StepTimeS2PV, &StepSet::WaveV},
    {&StepSet::VolStartW, &StepSet::VolStepW, &StepSet::FreqStartW, &StepSet::FreqStepW, &StepSet::StepCntW,
     &StepSet::StepTimeHW, &StepSet::StepTimeMW, &StepSet::StepTimeS2PW, &StepSet::WaveW},
};

// The fields a mode ties to phase U: everything in common and single-phase mode, the sweep and the
// timing with free angles, nothing in separate mode.
struct StepTie {
    // This points to a member of StepPhaseFields that is itself a member pointer into StepSet, so
    // kStepPhases[p].*field yields phase p's field.
    int32_t StepSet::*StepPhaseFields::*field;
    // True for the fields that free-angle mode copies as well.
    bool inFreeAngle;
};

const StepTie kStepTies[] = {
    {&StepPhaseFields::volStart, false}, {&StepPhaseFields::volStep, false},
    {&StepPhaseFields::freqStart, true}, {&StepPhaseFields::freqStep, true},
    {&StepPhaseFields::stepCnt, true},   {&StepPhaseFields::timeH, true},
    {&StepPhaseFields::timeM, true},     {&StepPhaseFields::timeS2P, true},
    {&StepPhaseFields::wave, false},
};

bool WaveBandModel(int32_t model)
{
    return ModelRowOf(model).waveBand;
}

bool TiesVoltsToU(int32_t mode)
{
    return mode == OUT_MODE_COMMON || mode == OUT_MODE_SINGLE_PHASE;
}

// Clearing the lowest bit keeps seconds on a 0.02 s grain, so 1.25 s (125) becomes 124. A time
// that is zero in all three parts becomes MIN_TIME_S2P, 0.02 s.
void ApplyTimeGrain(StepSet& set, int32_t p)
{
    const StepPhaseFields& f = kStepPhases[p];
    set.*f.timeS2P &= ~1;
    if (set.*f.timeH == 0 && set.*f.timeM == 0 && set.*f.timeS2P == 0)
        set.*f.timeS2P = MIN_TIME_S2P;
}

void TakeSweepAndTiming(StepSet& set, const StepPanelValues& in, int32_t p)
{
    const StepPhaseFields& f = kStepPhases[p];
    set.*f.freqStart = StepScaleUnsigned(in.freqStart[p], 100.0);
    set.*f.freqStep = StepScaleSigned(in.freqStep[p], 100.0);
    set.*f.stepCnt = in.stepCnt[p];
    set.*f.timeH = in.timeH[p];
    set.*f.timeM = in.timeM[p];
    set.*f.timeS2P = StepScaleUnsigned(in.timeS[p], 100.0);
}

// In common mode with the line display, the operator types line volts and phase U's values are
// derived from them. Otherwise phase U's values are typed and the line values are derived. Common
// and single-phase modes stop after phase U, and the copy fills V and W.
void TakeVolts(StepSet& set, const StepPanelValues& in, int32_t uDisMode)
{
    if (set.OutMode == OUT_MODE_COMMON && uDisMode == U_DIS_MODE_LINE) {
        set.VolLineStart = StepScaleUnsigned(in.volLineStart, 10.0);
        set.VolStartU = LineToPhase(set.VolLineStart);
        set.VolLineStep = StepScaleSigned(in.volLineStep, 10.0);
        set.VolStepU = LineToPhase(set.VolLineStep);
        return;
    }
    set.VolStartU = StepScaleUnsigned(in.volStart[0], 10.0);
    set.VolLineStart = PhaseToLine(set.VolStartU);
    set.VolStepU = StepScaleSigned(in.volStep[0], 10.0);
    set.VolLineStep = PhaseToLine(set.VolStepU);
    if (TiesVoltsToU(set.OutMode))
        return;
    for (int32_t p = 1; p < MEASURE_PHASES; p++) {
        set.*kStepPhases[p].volStart = StepScaleUnsigned(in.volStart[p], 10.0);
        set.*kStepPhases[p].volStep = StepScaleSigned(in.volStep[p], 10.0);
    }
}

}  // namespace

int32_t StepScaleUnsigned(double x, double unit)
{
    // Meant for non-negative input: adding 0.5 and truncating rounds half up, so 0.25 at unit 10
    // gives 3.
    return static_cast<int32_t>(std::trunc(x * unit + 0.5));
}

int32_t StepScaleSigned(double x, double unit)
{
    // Rounds half away from zero on both sides: -0.25 at unit 10 gives -2.5 - 0.5 = -3.
    return static_cast<int32_t>(std::trunc(x >= 0 ? x * unit + 0.5 : x * unit - 0.5));
}

int64_t StepPhaseHighestFreq(const StepSet& set, int32_t p)
{
    const StepPhaseFields& f = kStepPhases[p];
    const int64_t start = set.*f.freqStart;
    if (set.*f.freqStep <= 0)
        return start;
    // Widened before the product: start 5000, step 100 and 10 steps give 6000, which is 60.00 Hz.
    return start + static_cast<int64_t>(set.*f.freqStep) * (set.*f.stepCnt);
}

int32_t StepPhaseInWaveBand(const StepSet& set, int32_t p)
{
    const int64_t highest = StepPhaseHighestFreq(set, p);
    return highest >= WAVE_FREQ_MIN && highest <= WAVE_FREQ_MAX ? 1 : 0;
}

void StepApplyWaveRule(StepSet& set, int32_t model)
{
    if (!WaveBandModel(model))
        return;
    if (set.OutMode == OUT_MODE_SEPARATE) {
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            if (!StepPhaseInWaveBand(set, p))
                set.*kStepPhases[p].wave = WAVE_SINE;
        return;
    }
    if (!StepPhaseInWaveBand(set, 0))
        for (const StepPhaseFields& f : kStepPhases)
            set.*f.wave = WAVE_SINE;
}

void StepCopyByOutMode(StepSet& set)
{
    if (set.OutMode == OUT_MODE_SEPARATE)
        return;
    // Common and single-phase modes copy every tie, free-angle mode copies only those marked
    // inFreeAngle, and any other mode copies none.
    const bool all = TiesVoltsToU(set.OutMode);
    for (const StepTie& tie : kStepTies) {
        if (!all && !(tie.inFreeAngle && set.OutMode == OUT_MODE_FREE_ANGLE))
            continue;
        for (int32_t p = 1; p < MEASURE_PHASES; p++)
            set.*(kStepPhases[p].*tie.field) = set.*(kStepPhases[0].*tie.field);
    }
}

int32_t StepFromTabValues(StepSet& set, const StepTabValues& in, int32_t model)
{
    // The old mode is kept only for the return value: going from single-phase to common gives 1,
    // and from common to separate gives 0.
    const int32_t oldMode = set.OutMode;
    set.OutMode = in.outMode;
    set.WaveU = in.wave[0];
    // Only separate and free-angle modes keep the panel's V and W waveforms; the other modes take
    // phase U's.
    const bool ownWaves = set.OutMode == OUT_MODE_SEPARATE || set.OutMode == OUT_MODE_FREE_ANGLE;
    set.WaveV = ownWaves ? in.wave[1] : set.WaveU;
    set.WaveW = ownWaves ? in.wave[2] : set.WaveU;
    // Free angles come from the panel in 0.1°, common mode takes the standard pair, and every
    // other mode sets both to 0.
    if (set.OutMode == OUT_MODE_FREE_ANGLE) {
        set.AngleUV = StepScaleUnsigned(in.angleUV, 10.0);
        set.AngleUW = StepScaleUnsigned(in.angleUW, 10.0);
    } else if (set.OutMode == OUT_MODE_COMMON) {
        set.AngleUV = ANGLE_STANDARD_UV;
        set.AngleUW = ANGLE_STANDARD_UW;
    } else {
        set.AngleUV = 0;
        set.AngleUW = 0;
    }
    // The third angle travels to the instrument in the Step block, so it follows the other two.
    set.AngleVW = AngleABAC2AngleBC(set.AngleUV, set.AngleUW);
    StepApplyWaveRule(set, model);
    StepCopyByOutMode(set);
    return oldMode != set.OutMode &&
            (oldMode == OUT_MODE_SINGLE_PHASE || set.OutMode == OUT_MODE_SINGLE_PHASE)
        ? 1
        : 0;
}

void StepFromPanelValues(StepSet& set, const StepPanelValues& in, int32_t uDisMode, int32_t model)
{
    TakeVolts(set, in, uDisMode);
    // Outside separate mode, phase U's sweep and timing are read three times over, and V and W get
    // theirs only through the copy.
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        TakeSweepAndTiming(set, in, set.OutMode == OUT_MODE_SEPARATE ? p : 0);
    // The grain is applied to all three phases; where the mode ties the timing, the copy then
    // overwrites V and W with U's grained times.
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        ApplyTimeGrain(set, p);
    StepApplyWaveRule(set, model);
    StepCopyByOutMode(set);
}
