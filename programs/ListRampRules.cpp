/*
 * Turns the List and Ramp pages' panel values into program header and step records, and answers
 * the pages' display-mode questions. A step is read from its record into a ProgramStepValues of
 * one (List) or two (Ramp) level pairs. ProgramStepFromInputs writes the panel inputs over it, and
 * the result is written back, so fields the inputs never set keep their record values. Within a
 * step, voltages come first, then frequencies and times, then waveforms, because the band test
 * reads the frequencies just written.
 */
#include "programs/ListRampRules.h"

#include <algorithm>

#include "common/ModelTable.h"
#include "numeric/NumericHelpers.h"
#include "programs/StepRules.h"

namespace {

// True when the model's table row sets waveBand, the flag under which TakeWaves forces out-of-band
// non-sine waveforms to sine.
bool WaveBandModel(int32_t model)
{
    return ModelRowOf(model).waveBand;
}

// In these two modes phases V and W take phase U's voltage levels instead of their own controls.
bool TiesVoltsToU(int32_t outMode)
{
    return outMode == OUT_MODE_COMMON || outMode == OUT_MODE_SINGLE_PHASE;
}

// Separate and free-angle modes keep each phase's own waveform; every other mode copies phase U's.
bool OwnWaves(int32_t outMode)
{
    return outMode == OUT_MODE_SEPARATE || outMode == OUT_MODE_FREE_ANGLE;
}

// Only phase U gets both a phase and a line voltage. In common mode with the line display, the
// line control is the source and the phase value is derived from it; otherwise the phase control
// is the source and the line value is derived. Phases V and W get only a phase voltage, so their
// line voltages stay as read from the record.
void TakeVolts(ProgramStepValues& step, int32_t pairs, const ProgramStepInputs& in, int32_t outMode,
               int32_t uDisMode)
{
    ProgramPhaseValues& u = step.phase[0];
    const bool line = outMode == OUT_MODE_COMMON && uDisMode == U_DIS_MODE_LINE;
    for (int32_t k = 0; k < pairs; k++) {
        if (line) {
            u.volLine[k] = StepScaleUnsigned(in.volLine[k], 10.0);
            u.vol[k] = LineToPhase(u.volLine[k]);
        } else {
            u.vol[k] = StepScaleUnsigned(in.vol[0][k], 10.0);
            u.volLine[k] = PhaseToLine(u.vol[k]);
        }
        for (int32_t p = 1; p < MEASURE_PHASES; p++)
            step.phase[p].vol[k] = TiesVoltsToU(outMode) ? u.vol[k] : StepScaleUnsigned(in.vol[p][k], 10.0);
    }
}

// Frequencies and the step time: each phase's own in separate mode, phase U's otherwise.
void TakeTiming(ProgramStepValues& step, int32_t pairs, const ProgramStepInputs& in, int32_t outMode)
{
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        // Free-angle mode also reads phase U's controls here, so only separate mode gives a phase
        // its own frequency and time.
        const int32_t from = outMode == OUT_MODE_SEPARATE ? p : 0;
        ProgramPhaseValues& phase = step.phase[p];
        for (int32_t k = 0; k < pairs; k++)
            phase.freq[k] = StepScaleUnsigned(in.freq[from][k], 100.0);
        phase.timeH = in.timeH[from];
        phase.timeM = in.timeM[from];
        phase.timeS2P = StepScaleUnsigned(in.timeS[from], 100.0);
        // Clearing the low bit keeps the count even: a scaled count of 123 is stored as 122.
        phase.timeS2P &= ~1;
        // An all-zero time would be a step of no length, so it becomes MIN_TIME_S2P.
        if (phase.timeH == 0 && phase.timeM == 0 && phase.timeS2P == 0)
            phase.timeS2P = MIN_TIME_S2P;
    }
}

void TakeWaves(ProgramStepValues& step, int32_t pairs, const ProgramStepInputs& in, int32_t outMode,
               int32_t model)
{
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        ProgramPhaseValues& phase = step.phase[p];
        phase.wave = OwnWaves(outMode) ? in.wave[p] : in.wave[0];
        // The band is tested at the frequencies the phase runs at, as the program checks do.
        if (WaveBandModel(model) && phase.wave != WAVE_SINE && !ProgramPhaseInWaveBand(phase, pairs))
            phase.wave = WAVE_SINE;
    }
}

}  // namespace

ProgramStepValues ListStepValues(const ListStep& step)
{
    ProgramStepValues v{};
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        const ListPhase& s = step.phase[p];
        // A List phase fills pair 0 of each level; pair 1 stays zero from the value-initialisation
        // above.
        v.phase[p] = ProgramPhaseValues{.vol = {s.Vol},
                                        .volLine = {s.VolLine},
                                        .freq = {s.Freq},
                                        .timeH = s.TimeH,
                                        .timeM = s.TimeM,
                                        .timeS2P = s.TimeS2P,
                                        .wave = s.Wave};
    }
    return v;
}

void ListStepFromValues(ListStep& step, const ProgramStepValues& values)
{
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        ListPhase& s = step.phase[p];
        const ProgramPhaseValues& v = values.phase[p];
        // Only pair 0 goes back, so anything written to pair 1 is dropped.
        s.Vol = v.vol[0];
        s.VolLine = v.volLine[0];
        s.Freq = v.freq[0];
        s.TimeH = v.timeH;
        s.TimeM = v.timeM;
        s.TimeS2P = v.timeS2P;
        s.Wave = v.wave;
    }
}

ProgramStepValues RampStepValues(const RampStep& step)
{
    ProgramStepValues v{};
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        const RampPhase& s = step.phase[p];
        // Pair 0 holds the Ramp phase's start levels and pair 1 its stop levels.
        v.phase[p] = ProgramPhaseValues{.vol = {s.VolStart, s.VolStop},
                                        .volLine = {s.VolLineStart, s.VolLineStop},
                                        .freq = {s.FreqStart, s.FreqStop},
                                        .timeH = s.TimeH,
                                        .timeM = s.TimeM,
                                        .timeS2P = s.TimeS2P,
                                        .wave = s.Wave};
    }
    return v;
}

void RampStepFromValues(RampStep& step, const ProgramStepValues& values)
{
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        RampPhase& s = step.phase[p];
        const ProgramPhaseValues& v = values.phase[p];
        s.VolStart = v.vol[0];
        s.VolStop = v.vol[1];
        s.VolLineStart = v.volLine[0];
        s.VolLineStop = v.volLine[1];
        s.FreqStart = v.freq[0];
        s.FreqStop = v.freq[1];
        s.TimeH = v.timeH;
        s.TimeM = v.timeM;
        s.TimeS2P = v.timeS2P;
        s.Wave = v.wave;
    }
}

int32_t ProgramStepNo(int32_t curNo)
{
    // Clamps to the List step range: -3 gives 0, and anything above LIST_STEPS - 1 gives
    // LIST_STEPS - 1.
    return std::clamp(curNo, 0, LIST_STEPS - 1);
}

int32_t ListRampHeadFromInputs(ListSet& head, const ProgramHeadInputs& in)
{
    const int32_t oldMode = head.OutMode;
    head.OutMode = in.outMode;
    if (in.startNo <= in.stopNo) {
        head.StartNo = in.startNo;
        head.StopNo = in.stopNo;
    } else {
        // The control the operator did not move wins.
        const int32_t kept = head.StartNo == in.startNo ? in.startNo : in.stopNo;
        head.StartNo = kept;
        head.StopNo = kept;
    }
    head.CircleDegree = in.circleDegree;
    // Only free-angle mode takes the operator's angles. Common mode uses the standard angles, and
    // any other mode uses zero.
    if (head.OutMode == OUT_MODE_FREE_ANGLE) {
        head.AngleUV = StepScaleUnsigned(in.angleUV, 10.0);
        head.AngleUW = StepScaleUnsigned(in.angleUW, 10.0);
    } else if (head.OutMode == OUT_MODE_COMMON) {
        head.AngleUV = ANGLE_STANDARD_UV;
        head.AngleUW = ANGLE_STANDARD_UW;
    } else {
        head.AngleUV = 0;
        head.AngleUW = 0;
    }
    // The third angle travels to the instrument in the program head, so it follows the other two.
    head.AngleVW = AngleABAC2AngleBC(head.AngleUV, head.AngleUW);
    // Returns 1 only for a change into or out of single-phase mode; a change between other modes,
    // or no change, returns 0.
    return oldMode != head.OutMode &&
            (oldMode == OUT_MODE_SINGLE_PHASE || head.OutMode == OUT_MODE_SINGLE_PHASE)
        ? 1
        : 0;
}

int32_t ListRampOrderStartStop(ListSet& head)
{
    if (head.StartNo <= head.StopNo)
        return 0;
    head.StopNo = head.StartNo;
    return 1;
}

int32_t ProgramPhaseInWaveBand(const ProgramPhaseValues& phase, int32_t pairs)
{
    // The first pairs frequencies are tested in turn, and the first one NumOutBound finds outside
    // WAVE_FREQ_MIN..WAVE_FREQ_MAX fails the phase. A Ramp therefore fails if either its start or
    // its stop frequency is outside.
    for (int32_t k = 0; k < pairs; k++)
        if (NumOutBound(phase.freq[k], WAVE_FREQ_MAX, WAVE_FREQ_MIN))
            return 0;
    return 1;
}

void ProgramStepFromInputs(ProgramStepValues& step, int32_t pairs, const ProgramStepInputs& in,
                           int32_t outMode, int32_t uDisMode, int32_t model)
{
    // Clamping keeps the loops inside the two-element level arrays.
    pairs = std::clamp(pairs, 1, PROGRAM_LEVEL_PAIRS_MAX);
    TakeVolts(step, pairs, in, outMode, uDisMode);
    TakeTiming(step, pairs, in, outMode);
    // Waveforms go last because TakeWaves tests the frequencies TakeTiming has just written.
    TakeWaves(step, pairs, in, outMode, model);
}

void ListStepFromInputs(ListStep& step, const ProgramStepInputs& in, int32_t outMode, int32_t uDisMode,
                        int32_t model)
{
    // Starting from the record means fields the inputs do not set, such as the V and W line
    // voltages, keep their stored values.
    ProgramStepValues values = ListStepValues(step);
    ProgramStepFromInputs(values, LIST_LEVEL_PAIRS, in, outMode, uDisMode, model);
    ListStepFromValues(step, values);
}

void RampStepFromInputs(RampStep& step, const ProgramStepInputs& in, int32_t outMode, int32_t uDisMode,
                        int32_t model)
{
    ProgramStepValues values = RampStepValues(step);
    ProgramStepFromInputs(values, RAMP_LEVEL_PAIRS, in, outMode, uDisMode, model);
    RampStepFromValues(step, values);
}

int32_t ListRampIsWindowMode(int32_t disMode)
{
    return disMode >= DIS_MODE_WINDOW_U && disMode <= DIS_MODE_WINDOW_W ? 1 : 0;
}

int32_t ListRampSinglePhaseDisMode(int32_t disMode)
{
    return ListRampIsWindowMode(disMode) ? DIS_MODE_WINDOW_U : DIS_MODE_U;
}

int32_t ListRampDisplayItemDimmed(int32_t itemMode, int32_t singlePhase, int32_t running)
{
    // A single-phase program dims the items showing V or W, and a running program dims every
    // window item. Any other item is never dimmed. Each flag counts only when it equals 1.
    switch (itemMode) {
    case DIS_MODE_ALL:
    case DIS_MODE_V:
    case DIS_MODE_W:
        return singlePhase == 1 ? 1 : 0;
    case DIS_MODE_WINDOW_U:
        return running == 1 ? 1 : 0;
    case DIS_MODE_WINDOW_V:
    case DIS_MODE_WINDOW_W:
        return singlePhase == 1 || running == 1 ? 1 : 0;
    default:
        return 0;
    }
}

int32_t ListRampModeChangeWritesAll(int32_t oldMode, int32_t newMode)
{
    // Entering separate or free-angle mode returns 1; leaving them, or any other change, returns
    // 0.
    return oldMode != newMode && (newMode == OUT_MODE_SEPARATE || newMode == OUT_MODE_FREE_ANGLE) ? 1 : 0;
}
