#include "settings/NormalChecks.h"

#include "common/ModelTable.h"
#include "common/Records.h"
#include "numeric/RangeReset.h"

namespace {

// QZ frequencies in 0.1 Hz: a band around the mains frequencies, or one of the fixed ones.
constexpr int32_t QZ_FREQ_MIN = 450;
constexpr int32_t QZ_FREQ_MAX = 650;
constexpr int32_t QZ_RESET_FREQ = 500;
constexpr int32_t QZFixedFrequencies[] = {1000, 1200, 2000, 2400};
constexpr int32_t QZ_VOL_MIN = 10;
constexpr int32_t QZ_VOL_LINE_MIN = 17;
constexpr int32_t QZ_ADJ_PER_MIN = 5;
constexpr int32_t QZ_ADJ_PER_MAX = 30;
constexpr int32_t QZK_MODES[] = {OUT_MODE_COMMON, OUT_MODE_QZ_U, OUT_MODE_QZ_V, OUT_MODE_QZ_W};
constexpr int32_t QZY_MODES[] = {OUT_MODE_SINGLE_PHASE};

constexpr int32_t UCOMPENSATION_MAX = 5000;
constexpr int32_t RISE_TIME_MAX = 999;

// The low voltage range caps what the output can reach.
constexpr int32_t VOL_LEVEL_LOW = 1;
constexpr int32_t VOL_LEVEL_HIGH = 2;
constexpr int32_t LOW_RANGE_VOL_MAX = 1500;
constexpr int32_t LOW_RANGE_VOL_LINE_MAX = 2598;

enum WaveRule {
    WAVE_RULE_SINE_ONLY,  // the model has no harmonic waveforms
    WAVE_RULE_ANY,        // any harmonic group at any frequency the model offers
    WAVE_RULE_BAND,       // harmonic groups only inside WAVE_FREQ_MIN..WAVE_FREQ_MAX
};

WaveRule WaveRuleOf(const ModelRow& row)
{
    if (!row.harmonicWaves)
        return WAVE_RULE_SINE_ONLY;
    return row.waveBand ? WAVE_RULE_BAND : WAVE_RULE_ANY;
}

int32_t NormalZJSet::*const kVol[MEASURE_PHASES] = {&NormalZJSet::VolU, &NormalZJSet::VolV,
                                                    &NormalZJSet::VolW};
int32_t NormalZJSet::*const kFreq[MEASURE_PHASES] = {&NormalZJSet::FreqU, &NormalZJSet::FreqV,
                                                     &NormalZJSet::FreqW};
int32_t NormalZJSet::*const kWave[MEASURE_PHASES] = {&NormalZJSet::WaveU, &NormalZJSet::WaveV,
                                                     &NormalZJSet::WaveW};

int32_t QZFreqAccepted(int32_t freq)
{
    if (NumInBound(freq, QZ_FREQ_MAX, QZ_FREQ_MIN))
        return 1;
    for (int32_t fixed : QZFixedFrequencies)
        if (freq == fixed)
            return 1;
    return 0;
}

// Phase and line voltage are reset together so that they keep matching.
int32_t ResetVoltsIfOutside(int32_t tested, int32_t upper, int32_t lower, int32_t& vol, int32_t& volLine)
{
    if (!NumOutBound(tested, upper, lower))
        return 0;
    vol = RESET_VOL;
    volLine = RESET_VOL_LINE;
    return 1;
}

int32_t CheckLevel(NormalZJSet& set, const ModelRow& limits)
{
    if (set.OutMode == OUT_MODE_SEPARATE)
        return ResetOutside(set.VolLevel, limits.levelSeparateHigh, limits.levelSeparateLow, VOL_LEVEL_HIGH);
    return ResetOutside(set.VolLevel, limits.levelOtherHigh, limits.levelOtherLow, VOL_LEVEL_HIGH);
}

// In modes where all phases share one voltage the line voltage is derived from U again; a
// difference of one count is what the truncating conversions leave and is not a fault.
int32_t DeriveSharedVoltage(NormalZJSet& set)
{
    set.VolV = set.VolU;
    set.VolW = set.VolU;
    const int32_t line = PhaseToLine(set.VolU);
    if (NumInBound(set.VolLine, line + 1, line - 1))
        return 0;
    set.VolLine = line;
    return 1;
}

// In the common and single-phase modes V and W take U's waveform: U's alone is judged, at U's
// frequency, and when it goes the group loses every waveform; V's and W's own fields are otherwise
// left as they are. In the other modes each phase runs its own waveform and is judged at the
// frequency it runs at, so this runs after the mode has tied V's and W's frequencies to U's.
int32_t DropWavesOutsideBand(NormalZJSet& set)
{
    if (set.OutMode == OUT_MODE_COMMON || set.OutMode == OUT_MODE_SINGLE_PHASE) {
        if (set.WaveU == WAVE_SINE || WaveFreqAllowed(set.FreqU))
            return 0;
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            set.*kWave[p] = WAVE_SINE;
        return 1;
    }
    int32_t reset = 0;
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        int32_t& wave = set.*kWave[p];
        if (wave != WAVE_SINE && !WaveFreqAllowed(set.*kFreq[p])) {
            wave = WAVE_SINE;
            reset = 1;
        }
    }
    return reset;
}

int32_t CheckWaves(NormalZJSet& set, WaveRule rule)
{
    int32_t reset = 0;
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        int32_t& wave = set.*kWave[p];
        if (rule == WAVE_RULE_SINE_ONLY)
            reset |= ResetOutside(wave, WAVE_SINE, WAVE_SINE, WAVE_SINE);
        else
            reset |= ResetOutside(wave, WAVE_GROUP_MAX, WAVE_SINE, WAVE_SINE);
    }
    if (rule == WAVE_RULE_BAND)
        reset |= DropWavesOutsideBand(set);
    return reset;
}

// The low range only ever lowers a voltage: a line voltage left over from a higher setting is
// derived again from the phase voltage instead of lifting that to the cap.
int32_t CapLowRange(NormalZJSet& set)
{
    if (set.VolLevel != VOL_LEVEL_LOW)
        return 0;
    int32_t reset = 0;
    if (set.VolU > LOW_RANGE_VOL_MAX) {
        set.VolU = LOW_RANGE_VOL_MAX;
        set.VolLine = LOW_RANGE_VOL_LINE_MAX;
        reset = 1;
    }
    for (int32_t p = 1; p < MEASURE_PHASES; p++) {
        int32_t& vol = set.*kVol[p];
        if (vol > LOW_RANGE_VOL_MAX) {
            vol = LOW_RANGE_VOL_MAX;
            reset = 1;
        }
    }
    if (set.VolLine > LOW_RANGE_VOL_LINE_MAX) {
        set.VolLine = PhaseToLine(set.VolU);
        reset = 1;
    }
    return reset;
}

int32_t CheckOutChannel(NormalZJSet& set, const ModelRow& limits)
{
    if (limits.tiedToU) {
        set.OutChannel = OUT_CHANNEL_ALL;
        return 0;
    }
    if (set.OutMode == OUT_MODE_SEPARATE)
        return ResetOutside(set.OutChannel, OUT_CHANNEL_ALL, 0, OUT_CHANNEL_ALL);
    return ResetOutside(set.OutChannel, OUT_CHANNEL_ALL, OUT_CHANNEL_ALL, OUT_CHANNEL_ALL);
}

int32_t NormalCheckGroup(int32_t model, int32_t g)
{
    if (NumOutBound(g, ZJ_NORMAL_GROUPS - 1, 0))
        return 0;
    const ModelRow& limits = ModelRowOf(model);
    NormalZJSet& set = gNormalZJSet[g];
    int32_t reset = ResetVoltsIfOutside(set.VolU, VOL_MAX, 0, set.VolU, set.VolLine);
    if (!limits.tiedToU) {
        reset |= ResetOutside(set.VolV, VOL_MAX, 0, RESET_VOL);
        reset |= ResetOutside(set.VolW, VOL_MAX, 0, RESET_VOL);
    }
    reset |= ResetVoltsIfOutside(set.VolLine, VOL_LINE_MAX, 0, set.VolU, set.VolLine);
    if (limits.tiedToU) {
        set.VolV = set.VolU;
        set.VolW = set.VolU;
        set.OutMode = OUT_MODE_COMMON;
    }
    reset |= ResetUnlisted(set.OutMode, limits.modes, OUT_MODE_COMMON);
    reset |= CheckLevel(set, limits);
    reset |= ResetOutside(set.FreqU, limits.freqMax, FREQ_MIN, RESET_FREQ);
    if (!limits.tiedToU) {
        reset |= ResetOutside(set.FreqV, limits.freqMax, FREQ_MIN, RESET_FREQ);
        reset |= ResetOutside(set.FreqW, limits.freqMax, FREQ_MIN, RESET_FREQ);
    }
    reset |= ResetOutside(set.RiseTime, RISE_TIME_MAX, 0, 0);
    reset |= ResetOutside(set.AngleUV, ANGLE_MAX, 0, ANGLE_STANDARD_UV);
    reset |= ResetOutside(set.AngleUW, ANGLE_MAX, 0, ANGLE_STANDARD_UW);
    reset |= ResetOutside(set.AngleVW, ANGLE_MAX, 0, RESET_ANGLE_VW);

    if (set.OutMode == OUT_MODE_FREE_ANGLE)
        set.AngleVW = AngleABAC2AngleBC(set.AngleUV, set.AngleUW);
    if (limits.voltsFollowU && (set.OutMode == OUT_MODE_COMMON || set.OutMode == OUT_MODE_SINGLE_PHASE))
        reset |= DeriveSharedVoltage(set);
    if (limits.freqsFollowU && set.OutMode != OUT_MODE_SEPARATE) {
        set.FreqV = set.FreqU;
        set.FreqW = set.FreqU;
    }
    reset |= CheckWaves(set, WaveRuleOf(limits));
    reset |= CapLowRange(set);
    reset |= CheckOutChannel(set, limits);
    return reset;
}

int32_t NormalCheckAll(int32_t model)
{
    int32_t reset = 0;
    for (int32_t g = 0; g < ZJ_NORMAL_GROUPS; g++)
        reset |= NormalCheckGroup(model, g);
    reset |= ResetOutside(gSystemSet.UDisMode, U_DIS_MODE_LINE, U_DIS_MODE_PHASE, U_DIS_MODE_PHASE);
    reset |= ResetOutside(gSystemSet.UCompensation, UCOMPENSATION_MAX, 0, 0);
    reset |= ResetOutside(gSystemSet.IfKeySound, 1, 0, 1);
    return reset;
}

// The settings of the QZ family and of codes the program does not know have no checks here.
bool ChecksZJSettings(int32_t model)
{
    return ModelKnown(model) && ModelRowOf(model).family != ModelFamily::QZ;
}

}  // namespace

int32_t NormalCheckAllOfModel(int32_t model)
{
    return ChecksZJSettings(model) ? NormalCheckAll(model) : 0;
}

int32_t NormalCheckOneOfModel(int32_t model, int32_t g)
{
    return ChecksZJSettings(model) ? NormalCheckGroup(model, g) : 0;
}

int32_t DataQZCheckOne(int32_t isQZK, int32_t g)
{
    if (NumOutBound(g, QZ_NORMAL_GROUPS - 1, 0))
        return 0;
    NormalQZSet& set = gNormalQZSet[g];
    int32_t reset = 0;
    if (!QZFreqAccepted(set.Freq)) {
        set.Freq = QZ_RESET_FREQ;
        reset = 1;
    }
    reset |= ResetVoltsIfOutside(set.Vol, VOL_MAX, QZ_VOL_MIN, set.Vol, set.VolLine);
    reset |= ResetVoltsIfOutside(set.VolLine, VOL_LINE_MAX, QZ_VOL_LINE_MIN, set.Vol, set.VolLine);
    reset |= ResetOutside(set.VolLevel, 1, 0, 1);
    if (isQZK)
        reset |= ResetUnlisted(set.OutMode, QZK_MODES, OUT_MODE_COMMON);
    else
        reset |= ResetUnlisted(set.OutMode, QZY_MODES, OUT_MODE_SINGLE_PHASE);
    reset |= ResetOutside(set.UpUPer, QZ_ADJ_PER_MAX, QZ_ADJ_PER_MIN, QZ_ADJ_PER_MIN);
    reset |= ResetOutside(set.DownUPer, QZ_ADJ_PER_MAX, QZ_ADJ_PER_MIN, QZ_ADJ_PER_MIN);
    return reset;
}

int32_t DataQZCheckAll(int32_t isQZK)
{
    int32_t reset = 0;
    for (int32_t g = 0; g < QZ_NORMAL_GROUPS; g++)
        reset |= DataQZCheckOne(isQZK, g);
    reset |= ResetOutside(gSystemSet.UDisMode, U_DIS_MODE_LINE, U_DIS_MODE_PHASE, U_DIS_MODE_PHASE);
    reset |= ResetOutside(gSystemSet.UCompensation, UCOMPENSATION_MAX, 0, 0);
    reset |= ResetOutside(gSystemSet.StartRise, RISE_TIME_MAX, 0, 0);
    reset |= ResetOutside(gSystemSet.IfKeySound, 1, 0, 1);
    return reset;
}

int32_t DataXVNormalCheckOne(int32_t variantA, int32_t g)
{
    return NormalCheckGroup(ModelOfFamily(ModelFamily::XV, variantA), g);
}

int32_t DataXVNormalCheckAll(int32_t variantA)
{
    return NormalCheckAll(ModelOfFamily(ModelFamily::XV, variantA));
}

int32_t DataZJNormalCheckOne(int32_t variantA, int32_t g)
{
    return NormalCheckGroup(ModelOfFamily(ModelFamily::ZJ, variantA), g);
}

int32_t DataZJNormalCheckAll(int32_t variantA)
{
    return NormalCheckAll(ModelOfFamily(ModelFamily::ZJ, variantA));
}

int32_t DataYQNormalCheckOne(int32_t g)
{
    return NormalCheckGroup(ModelOfFamily(ModelFamily::YQ, 1), g);
}

int32_t DataYQNormalCheckAll()
{
    return NormalCheckAll(ModelOfFamily(ModelFamily::YQ, 1));
}

int32_t DataJXNormalCheckOne(int32_t, int32_t g)
{
    return NormalCheckGroup(ModelOfFamily(ModelFamily::JX, 1), g);
}

int32_t DataJXNormalCheckAll(int32_t)
{
    return NormalCheckAll(ModelOfFamily(ModelFamily::JX, 1));
}
