/*
 * Builds the normal-settings preview. The current group becomes one PhaseCurve per phase, Draw
 * fills the fixed per-phase buffers, and a NormalGraphPlan tells the graph which phases to plot
 * and what y half-range to use. ZJ groups may use harmonic waveforms, taken from gTHDSet and
 * resynthesised when marked invalid, while QZ groups are always sines.
 */
#include "settings/NormalGraphPoints.h"

#include <algorithm>
#include <cmath>

#include "common/ModelTable.h"
#include "numeric/HarmonicSynthesis.h"
#include "settings/HarmonicGroupChecks.h"

double gNormalGraphU[NORMAL_GRAPH_POINTS];
double gNormalGraphV[NORMAL_GRAPH_POINTS];
double gNormalGraphW[NORMAL_GRAPH_POINTS];

double* NormalGraphBuffer(int32_t phase)
{
    double* buffers[MEASURE_PHASES] = {gNormalGraphU, gNormalGraphV, gNormalGraphW};
    // A phase outside 0..2 is clamped, so -1 gives U's buffer and 5 gives W's.
    return buffers[std::clamp(phase, 0, MEASURE_PHASES - 1)];
}

namespace {

// The peak of a sine per 0.1 V of RMS voltage; this factor, not the exact square root of 2.
constexpr double SINE_PEAK_PER_UNIT = 0.1414;

// One phase of a drawing: voltage in 0.1 V, frequency in Hz, waveform, start phase in degrees.
struct PhaseCurve {
    int32_t vol;
    double freq;
    int32_t wave;
    double angle;
};

// A waveform selects a harmonic group only when it is 1..10; anything else is drawn as a sine.
bool IsHarmonic(int32_t wave)
{
    return wave >= 1 && wave <= THD_GROUPS;
}

int32_t GroupOfWave(int32_t wave)
{
    return IsHarmonic(wave) ? wave - 1 : 0;
}

bool HarmonicGroupUsable(int32_t g)
{
    if (g < 0 || g >= THD_GROUPS)
        return false;
    // The group is synthesised lazily when waveValid is 0, so the first drawing after the flag is
    // cleared uses its current tables.
    if (gTHDSet[g].waveValid == 0)
        DataTHDCalWaveOne(g);
    // A zero RMS would divide by zero in the scaling, so such a group is drawn as a sine.
    return gTHDSet[g].waveRms != 0;
}

void ComputeCurve(const PhaseCurve& c, double* out)
{
    const int32_t g = c.wave - 1;
    if (!IsHarmonic(c.wave) || !HarmonicGroupUsable(g)) {
        // The peak is 0.1414 per 0.1 V, so vol 2200 (220.0 V) gives a peak of 311.08 V.
        WaverMakeSinByPeak(c.angle, SINE_PEAK_PER_UNIT * c.vol, c.freq, NORMAL_GRAPH_RATE,
                           NORMAL_GRAPH_POINTS, out);
        return;
    }
    WaverMakeTHDBy360BaseWave(c.angle, c.freq, NORMAL_GRAPH_RATE, NORMAL_GRAPH_POINTS, gTHDSet[g].wave, out);
    // Scaled so that the curve's RMS is the set voltage.
    const double divisor = static_cast<double>(10 * gTHDSet[g].waveRms);
    // vol is in 0.1 V, hence the factor 10 on waveRms. For example, vol 2200 with waveRms 1000
    // scales each sample by 0.22.
    for (int32_t i = 0; i < NORMAL_GRAPH_POINTS; i++)
        out[i] = out[i] * c.vol / divisor;
}

double PhaseRange(int32_t vol, int32_t wave, int32_t g)
{
    // Unlike ComputeCurve this never synthesises, so an invalid group is judged by the waveRms and
    // wavePeak it still holds.
    if (!IsHarmonic(wave) || g < 0 || g >= THD_GROUPS || gTHDSet[g].waveRms == 0)
        return NORMAL_GRAPH_Y_RANGE;
    const double peak =
        static_cast<double>(gTHDSet[g].wavePeak) * vol / static_cast<double>(10 * gTHDSet[g].waveRms);
    if (NORMAL_GRAPH_Y_RANGE > peak)
        return NORMAL_GRAPH_Y_RANGE;
    // Rounds up past the peak to a whole step. For example, a peak of 500 gives 150 × trunc(4.33)
    // = 600, and an exact 600 gives 750.
    return NORMAL_GRAPH_Y_STEP * std::trunc(peak / NORMAL_GRAPH_Y_STEP + 1.0);
}

// Computes the phases given in drawing order (W, V, U) into their buffers.
NormalGraphPlan Draw(const PhaseCurve (&curves)[MEASURE_PHASES], const int32_t* phases, int32_t count)
{
    NormalGraphPlan plan{.draw = 1, .count = count, .phases = {}, .setYRange = 0, .yHalfRange = 0.0};
    for (int32_t i = 0; i < count; i++) {
        plan.phases[i] = phases[i];
        // curves is indexed by phase, not by position, so curves[2] is W's curve wherever phases
        // lists it.
        ComputeCurve(curves[phases[i]], NormalGraphBuffer(phases[i]));
    }
    return plan;
}

const int32_t kThreePhases[MEASURE_PHASES] = {2, 1, 0};

double MaxPeakScale(const NormalZJSet& s, int32_t gU, int32_t gV, int32_t gW)
{
    switch (s.OutMode) {
    case OUT_MODE_COMMON:
    case OUT_MODE_SINGLE_PHASE:
        return PhaseRange(s.VolU, s.WaveU, gU);
    case OUT_MODE_SEPARATE:
    case OUT_MODE_FREE_ANGLE:
        return std::max({PhaseRange(s.VolU, s.WaveU, gU), PhaseRange(s.VolV, s.WaveV, gV),
                         PhaseRange(s.VolW, s.WaveW, gW)});
    // A mode not listed keeps the default range even with a harmonic waveform.
    default:
        return NORMAL_GRAPH_Y_RANGE;
    }
}

NormalGraphPlan NormalGraphComputeZJ(const NormalZJSet& s)
{
    // ZJ frequencies are in 0.01 Hz, so 5000 gives 50 Hz.
    const double freqU = s.FreqU / 100.0;
    switch (s.OutMode) {
    case OUT_MODE_COMMON: {
        const PhaseCurve c[MEASURE_PHASES] = {{s.VolU, freqU, s.WaveU, 0.0},
                                              {s.VolU, freqU, s.WaveU, -120.0},
                                              {s.VolU, freqU, s.WaveU, -240.0}};
        NormalGraphPlan plan = Draw(c, kThreePhases, MEASURE_PHASES);
        const int32_t g = GroupOfWave(s.WaveU);
        plan.setYRange = 1;
        plan.yHalfRange = MaxPeakScale(s, g, g, g);
        return plan;
    }
    case OUT_MODE_SEPARATE:
    case OUT_MODE_FREE_ANGLE: {
        const bool separate = s.OutMode == OUT_MODE_SEPARATE;
        // Separate mode keeps each phase's own frequency with fixed lags of 120 and 240 degrees.
        // Free-angle runs V and W at U's frequency and lags them by the set angles in 0.1 degrees,
        // so AngleUV 1200 gives -120.
        const PhaseCurve c[MEASURE_PHASES] = {
            {s.VolU, freqU, s.WaveU, 0.0},
            {s.VolV, separate ? s.FreqV / 100.0 : freqU, s.WaveV, separate ? -120.0 : -s.AngleUV / 10.0},
            {s.VolW, separate ? s.FreqW / 100.0 : freqU, s.WaveW, separate ? -240.0 : -s.AngleUW / 10.0}};
        NormalGraphPlan plan = Draw(c, kThreePhases, MEASURE_PHASES);
        plan.setYRange = 1;
        plan.yHalfRange = MaxPeakScale(s, GroupOfWave(s.WaveU), GroupOfWave(s.WaveV), GroupOfWave(s.WaveW));
        return plan;
    }
    case OUT_MODE_SINGLE_PHASE: {
        // Only U is listed, so Draw never reads the empty V and W curves.
        const PhaseCurve c[MEASURE_PHASES] = {{s.VolU, freqU, s.WaveU, 0.0}, {}, {}};
        const int32_t onlyU[] = {0};
        NormalGraphPlan plan = Draw(c, onlyU, 1);
        const int32_t g = GroupOfWave(s.WaveU);
        plan.setYRange = 1;
        plan.yHalfRange = MaxPeakScale(s, g, g, g);
        return plan;
    }
    default:
        return NormalGraphPlan{};
    }
}

NormalGraphPlan NormalGraphComputeQZ(int32_t model, const NormalQZSet& s)
{
    // QZ frequencies are in 0.1 Hz, so 500 gives 50 Hz.
    const double freq = s.Freq / 10.0;
    // The QZ family's angles lead: V 120 and W 240 degrees ahead of U.
    const PhaseCurve c[MEASURE_PHASES] = {
        {s.Vol, freq, WAVE_SINE, 0.0}, {s.Vol, freq, WAVE_SINE, 120.0}, {s.Vol, freq, WAVE_SINE, 240.0}};
    const int32_t singlePhase = ModelRowOf(model).singlePhaseOnly;
    if (singlePhase || s.OutMode == OUT_MODE_QZ_U || s.OutMode == OUT_MODE_QZ_V ||
        s.OutMode == OUT_MODE_QZ_W) {
        // The phase is the mode's offset from OUT_MODE_QZ_U, while the QZY always draws U.
        const int32_t phase = singlePhase ? 0 : s.OutMode - OUT_MODE_QZ_U;
        // &phase is a one-element list that Draw copies into the plan within this call.
        NormalGraphPlan plan = Draw(c, &phase, 1);
        // The one-phase modes of the QZK keep the range of the drawing before.
        plan.setYRange = singlePhase;
        plan.yHalfRange = NORMAL_GRAPH_Y_RANGE;
        return plan;
    }
    // The common mode, and any other mode code, draws all three phases.
    NormalGraphPlan plan = Draw(c, kThreePhases, MEASURE_PHASES);
    plan.setYRange = 1;
    plan.yHalfRange = NORMAL_GRAPH_Y_RANGE;
    return plan;
}

}  // namespace

NormalGraphPlan NormalGraphComputeCurrent()
{
    const int32_t model = gPowerInfo.LastPowerModel;
    // The family of the stored model chooses which group array and group count apply.
    if (ModelRowOf(model).family == ModelFamily::QZ) {
        if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= QZ_NORMAL_GROUPS)
            return NormalGraphPlan{};
        return NormalGraphComputeQZ(model, gNormalQZSet[gCurrentNormalGroup]);
    }
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= ZJ_NORMAL_GROUPS)
        return NormalGraphPlan{};
    return NormalGraphComputeZJ(gNormalZJSet[gCurrentNormalGroup]);
}

double FindMaxPeakScaleByNormalCurrentSet(int32_t gU, int32_t gV, int32_t gW)
{
    // This does not look at the family, so it reads a ZJ group even while a QZ model is in use.
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= ZJ_NORMAL_GROUPS)
        return NORMAL_GRAPH_Y_RANGE;
    return MaxPeakScale(gNormalZJSet[gCurrentNormalGroup], gU, gV, gW);
}
