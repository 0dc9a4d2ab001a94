/*
 * Validates the Step, List, Ramp and Cross program records against a model's limits. Each field
 * found outside its range is put back to a default, and the check returns 1 when any field was
 * reset, 0 otherwise. For Step, List and Ramp, bounds checks come first; then phases V and W are
 * overwritten from phase U as the output mode and model require. Last, on models with a waveform
 * band, out-of-band non-sine waveforms become sine. Copies and the derived VW angle do not count
 * as resets.
 */
#include "programs/ProgramChecks.h"

#include "common/ModelTable.h"
#include "common/Records.h"
#include "numeric/RangeReset.h"

namespace {

// The Step record keeps its own line-voltage bounds, one count off those of every other record.
constexpr int32_t STEP_RESET_VOL_LINE = 3811;
// Used in place of VOL_LINE_MAX for the Step record's line start and line step.
constexpr int32_t STEP_VOL_LINE_MAX = 5197;
constexpr int32_t STEP_VOL_LINE_STEP_MIN = -5198;
// Upper bound of each phase's step count; a count outside 0..STEP_CNT_MAX resets to 0.
constexpr int32_t STEP_CNT_MAX = 9999;

int32_t ZJModel(int32_t variantA)
{
    return ModelOfFamily(ModelFamily::ZJ, variantA);
}

int32_t YQModel()
{
    return ModelOfFamily(ModelFamily::YQ, 1);
}

int32_t TiesVoltsToU(int32_t mode)
{
    return mode == OUT_MODE_COMMON || mode == OUT_MODE_SINGLE_PHASE;
}

// Start, stop and repetitions of a program that runs a range of its steps.
int32_t CheckRunRange(int32_t& startNo, int32_t& stopNo, int32_t& circleDegree, int32_t lastNo)
{
    // A start outside 0..lastNo becomes 0, and a stop outside it becomes lastNo.
    int32_t reset = ResetOutside(startNo, lastNo, 0, 0);
    reset |= ResetOutside(stopNo, lastNo, 0, lastNo);
    // An inverted pair, even of two in-range values, is replaced by the whole range: start 5, stop
    // 2 with lastNo 99 becomes 0..99.
    if (startNo > stopNo) {
        startNo = 0;
        stopNo = lastNo;
        reset = 1;
    }
    reset |= ResetOutside(circleDegree, CIRCLE_DEGREE_MAX, 1, 1);
    return reset;
}

int32_t CheckAngles(int32_t mode, int32_t& angleUV, int32_t& angleUW, int32_t& angleVW)
{
    int32_t reset = ResetOutside(angleUV, ANGLE_MAX, 0, ANGLE_STANDARD_UV);
    reset |= ResetOutside(angleUW, ANGLE_MAX, 0, ANGLE_STANDARD_UW);
    reset |= ResetOutside(angleVW, ANGLE_MAX, 0, RESET_ANGLE_VW);
    // Only free-angle mode derives VW from the other two angles, and that derived value is not
    // counted as a reset. In other modes VW is only bounds-checked.
    if (mode == OUT_MODE_FREE_ANGLE)
        angleVW = AngleABAC2AngleBC(angleUV, angleUW);
    return reset;
}

// Member pointers to the U, V and W copies of one StepSet field, so the checks and copies can loop
// over phases by index.
struct StepPhaseField {
    int32_t StepSet::*at[MEASURE_PHASES];
};

constexpr StepPhaseField kStepWave = {{&StepSet::WaveU, &StepSet::WaveV, &StepSet::WaveW}};
constexpr StepPhaseField kStepVolStart = {{&StepSet::VolStartU, &StepSet::VolStartV, &StepSet::VolStartW}};
constexpr StepPhaseField kStepVolStep = {{&StepSet::VolStepU, &StepSet::VolStepV, &StepSet::VolStepW}};
constexpr StepPhaseField kStepFreqStart = {
    {&StepSet::FreqStartU, &StepSet::FreqStartV, &StepSet::FreqStartW}};
constexpr StepPhaseField kStepFreqStep = {{&StepSet::FreqStepU, &StepSet::FreqStepV, &StepSet::FreqStepW}};
constexpr StepPhaseField kStepCnt = {{&StepSet::StepCntU, &StepSet::StepCntV, &StepSet::StepCntW}};
constexpr StepPhaseField kStepTimeH = {{&StepSet::StepTimeHU, &StepSet::StepTimeHV, &StepSet::StepTimeHW}};
constexpr StepPhaseField kStepTimeM = {{&StepSet::StepTimeMU, &StepSet::StepTimeMV, &StepSet::StepTimeMW}};
constexpr StepPhaseField kStepTimeS2P = {
    {&StepSet::StepTimeS2PU, &StepSet::StepTimeS2PV, &StepSet::StepTimeS2PW}};

// What the output mode ties to phase U; in OUT_MODE_FREE_ANGLE the phases keep their own
// voltages and waveforms but share the timing and the frequency sweep.
struct StepTie {
    const StepPhaseField* field;
    int32_t tiedInFreeAngle;
};

// Each entry is copied on its own, so the order does not matter. Common and single-phase modes
// copy every entry; free-angle mode copies only entries whose flag is 1.
const StepTie kStepTiedToU[] = {
    {&kStepVolStart, 0}, {&kStepVolStep, 0}, {&kStepFreqStart, 1}, {&kStepFreqStep, 1}, {&kStepCnt, 1},
    {&kStepTimeH, 1},    {&kStepTimeM, 1},   {&kStepTimeS2P, 1},   {&kStepWave, 0},
};

int32_t ResetStepVolStart(StepSet& set)
{
    // Phase U's start and the line start are reset as a pair, whichever of them was out of range,
    // so they keep matching.
    set.VolStartU = RESET_VOL;
    set.VolLineStart = STEP_RESET_VOL_LINE;
    return 1;
}

int32_t ResetStepVolStep(StepSet& set)
{
    set.VolStepU = 0;
    set.VolLineStep = 0;
    return 1;
}

// Only phase U has line values here; V and W are checked alone. Voltage steps may be negative,
// down to -VOL_MAX, and the line step down to STEP_VOL_LINE_STEP_MIN.
int32_t CheckStepVolts(StepSet& set)
{
    int32_t reset = 0;
    if (NumOutBound(set.VolStartU, VOL_MAX, 0))
        reset |= ResetStepVolStart(set);
    reset |= ResetOutside(set.VolStartV, VOL_MAX, 0, RESET_VOL);
    reset |= ResetOutside(set.VolStartW, VOL_MAX, 0, RESET_VOL);
    if (NumOutBound(set.VolLineStart, STEP_VOL_LINE_MAX, 0))
        reset |= ResetStepVolStart(set);
    if (NumOutBound(set.VolStepU, VOL_MAX, -VOL_MAX))
        reset |= ResetStepVolStep(set);
    reset |= ResetOutside(set.VolStepV, VOL_MAX, -VOL_MAX, 0);
    reset |= ResetOutside(set.VolStepW, VOL_MAX, -VOL_MAX, 0);
    if (NumOutBound(set.VolLineStep, STEP_VOL_LINE_MAX, STEP_VOL_LINE_STEP_MIN))
        reset |= ResetStepVolStep(set);
    return reset;
}

int32_t CheckStepPhaseFields(StepSet& set, const ModelRow& limits)
{
    struct Range {
        const StepPhaseField* field;
        int32_t upper, lower, reset;
    };
    // Frequency bounds come from the model row. The frequency step is symmetric at plus or minus
    // programFreqStepMax. Every range applies to all three phases.
    const Range StepCheckLimits[] = {
        {&kStepFreqStart, limits.programFreqMax, FREQ_MIN, RESET_FREQ},
        {&kStepFreqStep, limits.programFreqStepMax, -limits.programFreqStepMax, 0},
        {&kStepCnt, STEP_CNT_MAX, 0, 0},
        {&kStepTimeH, TIME_H_MAX, 0, 0},
        {&kStepTimeM, TIME_M_MAX, 0, 0},
        {&kStepTimeS2P, TIME_S2P_MAX, 0, RESET_TIME_S2P},
    };
    int32_t reset = 0;
    for (const Range& range : StepCheckLimits)
        for (int32_t StepSet::*member : range.field->at)
            reset |= ResetOutside(set.*member, range.upper, range.lower, range.reset);
    return reset;
}

void CopyStepPhaseU(StepSet& set)
{
    // Separate mode ties nothing; each phase keeps all its own fields.
    if (set.OutMode == OUT_MODE_SEPARATE)
        return;
    const int32_t all = TiesVoltsToU(set.OutMode);
    for (const StepTie& tie : kStepTiedToU) {
        // An entry is skipped unless the mode ties everything, or the mode is free-angle and the
        // entry is tied in it. Any mode outside these four copies nothing.
        if (!all && !(tie.tiedInFreeAngle && set.OutMode == OUT_MODE_FREE_ANGLE))
            continue;
        for (int32_t p = 1; p < MEASURE_PHASES; p++)
            set.*tie.field->at[p] = set.*tie.field->at[0];
    }
}

// A waveform is judged at the top frequency of its phase's sweep, as the Step page judges it: the
// start of a falling sweep, the last step of a rising one.
int32_t DropStepWaveOutsideSweep(StepSet& set, int32_t p)
{
    int32_t& wave = set.*kStepWave.at[p];
    if (wave == WAVE_SINE)
        return 0;
    const int64_t start = set.*kStepFreqStart.at[p];
    const int32_t step = set.*kStepFreqStep.at[p];
    // The 64-bit product keeps start + step * count from overflowing. Example: start 5000, step
    // 100, count 10 gives a top of 6000; with step -100 the top is the start, 5000.
    const int64_t top = step > 0 ? start + static_cast<int64_t>(step) * (set.*kStepCnt.at[p]) : start;
    // Both band ends are inclusive here.
    if (top >= WAVE_FREQ_MIN && top <= WAVE_FREQ_MAX)
        return 0;
    wave = WAVE_SINE;
    return 1;
}

int32_t StepCheck(const ModelRow& limits)
{
    StepSet& set = gStepSet;
    // The output mode is checked first because the angle check and the phase copies read it; a
    // mode not listed for the model becomes common.
    int32_t reset = ResetUnlisted(set.OutMode, limits.modes, OUT_MODE_COMMON);
    reset |= CheckAngles(set.OutMode, set.AngleUV, set.AngleUW, set.AngleVW);
    for (int32_t StepSet::*wave : kStepWave.at)
        reset |= ResetOutside(set.*wave, WAVE_GROUP_MAX, WAVE_SINE, WAVE_SINE);
    reset |= CheckStepVolts(set);
    reset |= CheckStepPhaseFields(set, limits);
    // The copies come first so that each waveform is judged at the sweep its phase will run.
    CopyStepPhaseU(set);
    if (limits.waveBand)
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            reset |= DropStepWaveOutsideSweep(set, p);
    return reset;
}

// Pairs a phase-voltage member with its line-voltage member so the two are always reset or copied
// together.
template <typename Phase>
struct VoltagePair {
    int32_t Phase::*vol;
    int32_t Phase::*volLine;
};

// A List phase has one voltage pair and one frequency; a Ramp phase has a start and a stop of
// each. The templates below loop over these arrays, so one body serves both record kinds.
template <typename Phase>
struct PhaseLayout;

template <>
struct PhaseLayout<ListPhase> {
    static constexpr VoltagePair<ListPhase> volts[] = {{&ListPhase::Vol, &ListPhase::VolLine}};
    static constexpr int32_t ListPhase::*freqs[] = {&ListPhase::Freq};
};

template <>
struct PhaseLayout<RampPhase> {
    static constexpr VoltagePair<RampPhase> volts[] = {{&RampPhase::VolStart, &RampPhase::VolLineStart},
                                                       {&RampPhase::VolStop, &RampPhase::VolLineStop}};
    static constexpr int32_t RampPhase::*freqs[] = {&RampPhase::FreqStart, &RampPhase::FreqStop};
};

// A phase voltage and its line voltage are reset together so that they keep matching.
template <typename Phase>
int32_t ResetVoltsIfOutside(int32_t tested, int32_t upper, Phase& phase, const VoltagePair<Phase>& pair)
{
    // The tested value may be either member of the pair; both members are reset whichever one
    // failed.
    if (!NumOutBound(tested, upper, 0))
        return 0;
    phase.*pair.vol = RESET_VOL;
    phase.*pair.volLine = RESET_VOL_LINE;
    return 1;
}

template <typename Phase>
int32_t CheckPhaseVolts(Phase& phase)
{
    int32_t reset = 0;
    // Phase voltages are tested first, then line voltages. A pair reset in the first pass is
    // tested again in the second, now holding its reset values.
    for (const VoltagePair<Phase>& pair : PhaseLayout<Phase>::volts)
        reset |= ResetVoltsIfOutside(phase.*pair.vol, VOL_MAX, phase, pair);
    for (const VoltagePair<Phase>& pair : PhaseLayout<Phase>::volts)
        reset |= ResetVoltsIfOutside(phase.*pair.volLine, VOL_LINE_MAX, phase, pair);
    return reset;
}

template <typename Phase>
int32_t CheckPhaseTiming(Phase& phase, int32_t freqMax)
{
    int32_t reset = 0;
    for (int32_t Phase::*freq : PhaseLayout<Phase>::freqs)
        reset |= ResetOutside(phase.*freq, freqMax, FREQ_MIN, RESET_FREQ);
    reset |= ResetOutside(phase.TimeH, TIME_H_MAX, 0, 0);
    reset |= ResetOutside(phase.TimeM, TIME_M_MAX, 0, 0);
    reset |= ResetOutside(phase.TimeS2P, TIME_S2P_MAX, 0, RESET_TIME_S2P);
    return reset;
}

template <typename Phase>
void CopyVoltsAndWave(const Phase& from, Phase& to)
{
    for (const VoltagePair<Phase>& pair : PhaseLayout<Phase>::volts) {
        to.*pair.vol = from.*pair.vol;
        to.*pair.volLine = from.*pair.volLine;
    }
    to.Wave = from.Wave;
}

template <typename Phase>
void CopyTiming(const Phase& from, Phase& to)
{
    for (int32_t Phase::*freq : PhaseLayout<Phase>::freqs)
        to.*freq = from.*freq;
    to.TimeH = from.TimeH;
    to.TimeM = from.TimeM;
    to.TimeS2P = from.TimeS2P;
}

template <typename Phase>
int32_t DropWaveOutsideBand(Phase& phase)
{
    // Unlike the Step check, every frequency the phase holds must pass. A Ramp keeps a non-sine
    // waveform only if both its start and its stop frequency are allowed.
    if (phase.Wave == WAVE_SINE)
        return 0;
    for (int32_t Phase::*freq : PhaseLayout<Phase>::freqs) {
        if (!WaveFreqAllowed(phase.*freq)) {
            phase.Wave = WAVE_SINE;
            return 1;
        }
    }
    return 0;
}

// The output mode comes from the program's header as it stands when the step is checked.
template <typename Phase>
int32_t ProgramStepCheck(Phase (&phases)[MEASURE_PHASES], int32_t mode, const ModelRow& limits)
{
    int32_t reset = 0;
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        reset |= CheckPhaseVolts(phases[p]);
        // When the model makes timing follow phase U, the timing of V and W is not checked,
        // because the copy below overwrites it.
        if (p == 0 || !limits.timingFollowsU)
            reset |= CheckPhaseTiming(phases[p], limits.programFreqMax);
        reset |= ResetOutside(phases[p].Wave, WAVE_GROUP_MAX, WAVE_SINE, WAVE_SINE);
    }
    for (int32_t p = 1; p < MEASURE_PHASES; p++) {
        // Common and single-phase modes copy U's voltages and waveform. Timing is copied in every
        // mode but separate, and in separate mode too when the model sets timingFollowsU.
        if (TiesVoltsToU(mode))
            CopyVoltsAndWave(phases[0], phases[p]);
        if (limits.timingFollowsU || mode != OUT_MODE_SEPARATE)
            CopyTiming(phases[0], phases[p]);
    }
    // After the copies, so that each waveform is judged at the frequency its phase will run at.
    if (limits.waveBand)
        for (Phase& phase : phases)
            reset |= DropWaveOutsideBand(phase);
    return reset;
}

int32_t ProgramHeadCheck(ListSet& head, int32_t stepCount, const ModelRow& limits)
{
    // The last step index is stepCount - 1. The mode is corrected before the angle check reads it.
    int32_t reset = CheckRunRange(head.StartNo, head.StopNo, head.CircleDegree, stepCount - 1);
    reset |= ResetUnlisted(head.OutMode, limits.modes, OUT_MODE_COMMON);
    reset |= CheckAngles(head.OutMode, head.AngleUV, head.AngleUW, head.AngleVW);
    return reset;
}

int32_t ListStepCheck(int32_t model, int32_t n)
{
    // An index outside the step table returns 0 and changes nothing.
    if (NumOutBound(n, LIST_STEPS - 1, 0))
        return 0;
    return ProgramStepCheck(gListListSet[n].phase, gListSet.OutMode, ModelRowOf(model));
}

int32_t ListCheckAll(int32_t model)
{
    // The header is checked first, so the steps are tied by a mode already known to be listed for
    // the model.
    int32_t reset = ProgramHeadCheck(gListSet, LIST_STEPS, ModelRowOf(model));
    for (int32_t n = 0; n < LIST_STEPS; n++)
        reset |= ListStepCheck(model, n);
    return reset;
}

int32_t RampStepCheck(int32_t model, int32_t n)
{
    if (NumOutBound(n, RAMP_STEPS - 1, 0))
        return 0;
    return ProgramStepCheck(gRampRampSet[n].phase, gRampSet.OutMode, ModelRowOf(model));
}

int32_t RampCheckAll(int32_t model)
{
    int32_t reset = ProgramHeadCheck(gRampSet, RAMP_STEPS, ModelRowOf(model));
    for (int32_t n = 0; n < RAMP_STEPS; n++)
        reset |= RampStepCheck(model, n);
    return reset;
}

constexpr int32_t CROSS_TIME_MAX = 99999;
constexpr int32_t CROSS_TIME_MIN = 20;
constexpr int32_t CROSS_ANGLE_MAX = 600;

struct CrossFieldRange {
    int32_t CrossStep::*field;
    int32_t upper, lower, reset;
};

// One row per Cross step field: the member, its upper bound, its lower bound, and the value set
// when it is outside.
const CrossFieldRange CrossCheckLimits[] = {
    {&CrossStep::OutChannel, OUT_CHANNEL_ALL, OUT_CHANNEL_U, OUT_CHANNEL_ALL},
    {&CrossStep::WaveU, WAVE_GROUP_MAX, WAVE_SINE, WAVE_SINE},
    {&CrossStep::WaveV, WAVE_GROUP_MAX, WAVE_SINE, WAVE_SINE},
    {&CrossStep::WaveW, WAVE_GROUP_MAX, WAVE_SINE, WAVE_SINE},
    {&CrossStep::RatingVol, VOL_MAX, 0, RESET_VOL},
    {&CrossStep::RatingFreq, FREQ_MAX_NARROW, FREQ_MIN, RESET_FREQ},
    {&CrossStep::RatingTime, CROSS_TIME_MAX, CROSS_TIME_MIN, 1000},
    {&CrossStep::CrossAngle, CROSS_ANGLE_MAX, -CROSS_ANGLE_MAX, 0},
    {&CrossStep::DropVol, VOL_MAX, 0, 220},
    {&CrossStep::KeepTime, CROSS_TIME_MAX, CROSS_TIME_MIN, 600},
    {&CrossStep::RiseTime, CROSS_TIME_MAX, 0, 1000},
    {&CrossStep::ResumeVol, VOL_MAX, 0, 1980},
    {&CrossStep::EndTime, CROSS_TIME_MAX, CROSS_TIME_MIN, 1000},
};

int32_t HasPrograms(int32_t model)
{
    return ModelRowOf(model).hasPrograms;
}

}  // namespace

int32_t StepCheckOfModel(int32_t model)
{
    // Models without programs return 0 and leave the records untouched; the same gate applies to
    // the four functions below.
    return HasPrograms(model) ? StepCheck(ModelRowOf(model)) : 0;
}

int32_t ListCheckAllOfModel(int32_t model)
{
    return HasPrograms(model) ? ListCheckAll(model) : 0;
}

int32_t ListCheckOneOfModel(int32_t model, int32_t n)
{
    return HasPrograms(model) ? ListStepCheck(model, n) : 0;
}

int32_t RampCheckAllOfModel(int32_t model)
{
    return HasPrograms(model) ? RampCheckAll(model) : 0;
}

int32_t RampCheckOneOfModel(int32_t model, int32_t n)
{
    return HasPrograms(model) ? RampStepCheck(model, n) : 0;
}

int32_t DataZJStepCheck(int32_t variantA)
{
    // The Data entry points skip the hasPrograms test and check against the family variant's model
    // row directly.
    return StepCheck(ModelRowOf(ZJModel(variantA)));
}

int32_t DataYQStepCheck()
{
    return StepCheck(ModelRowOf(YQModel()));
}

int32_t DataZJListCheckOne(int32_t variantA, int32_t n)
{
    return ListStepCheck(ZJModel(variantA), n);
}

int32_t DataZJListCheckAll(int32_t variantA)
{
    return ListCheckAll(ZJModel(variantA));
}

int32_t DataYQListCheckOne(int32_t n)
{
    return ListStepCheck(YQModel(), n);
}

int32_t DataYQListCheckAll()
{
    return ListCheckAll(YQModel());
}

int32_t DataZJRampCheckOne(int32_t variantA, int32_t n)
{
    return RampStepCheck(ZJModel(variantA), n);
}

int32_t DataZJRampCheckAll(int32_t variantA)
{
    return RampCheckAll(ZJModel(variantA));
}

int32_t DataYQRampCheckOne(int32_t n)
{
    return RampStepCheck(YQModel(), n);
}

int32_t DataYQRampCheckAll()
{
    return RampCheckAll(YQModel());
}

int32_t DataYQCrossCheckOne(int32_t n)
{
    if (NumOutBound(n, CROSS_STEPS - 1, 0))
        return 0;
    int32_t reset = 0;
    for (const CrossFieldRange& range : CrossCheckLimits)
        reset |= ResetOutside(gCrossSet[n].*range.field, range.upper, range.lower, range.reset);
    return reset;
}

int32_t DataYQCrossCheckAll()
{
    const int32_t lastNo = CROSS_STEPS - 1;
    int32_t reset =
        CheckRunRange(gCrossListSet.StartNo, gCrossListSet.StopNo, gCrossListSet.CircleDegree, lastNo);
    // A current step outside the step range becomes the last step.
    reset |= ResetOutside(gCrossListSet.curNo, lastNo, 0, lastNo);
    for (int32_t n = 0; n < CROSS_STEPS; n++)
        reset |= DataYQCrossCheckOne(n);
    return reset;
}
