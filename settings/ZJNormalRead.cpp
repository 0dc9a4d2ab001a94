/*
 * Turns the values read off the ZJ-family normal controls into one NormalZJSet group, applying the
 * model table's rules step by step. ZJNormalFromPanelValues settles the output mode first, because
 * every later step (range, waves, angles, voltages, frequencies, channels) branches on
 * group->OutMode. It keeps the previous mode to decide how the U knob is read and to report a
 * switch to or from single phase. The band and low-range limits run after voltages and frequencies
 * are read, because they clamp those values. CurrentZJGroup and DataZJSetAngleStandard work on the
 * global group chosen by gCurrentNormalGroup.
 */
#include "settings/ZJNormalRead.h"

#include <cmath>

#include "common/ModelTable.h"
#include "numeric/NumericHelpers.h"

namespace {

// VolLevel value at which CapLowRange clamps the voltages.
constexpr int32_t LOW_RANGE = 1;
// Highest phase voltage of the low range in the record's unit; voltages are read with factor 10,
// so 1500 is 150.0 on the knob.
constexpr int32_t LOW_RANGE_MAX_VOL = 1500;
// Line voltage written together with the capped phase voltage, so VolLine stays paired with VolU.
constexpr int32_t LOW_RANGE_MAX_VOL_LINE = 2598;

// Models whose row has lowHighRange, and the separate mode on any model, read the ring of values 1
// and 2. Fixed-range models otherwise always get 2, and the rest read the ring of values 2 and 3.
// The separate test comes first, so it wins over fixedRange.
int32_t ReadVolLevel(const ZJNormalPanelValues& in, int32_t model, int32_t mode)
{
    const ModelRow& row = ModelRowOf(model);
    if (row.lowHighRange || mode == OUT_MODE_SEPARATE)
        return in.levelLowHigh;
    if (row.fixedRange)
        return 2;
    return in.levelHigh;
}

// Models without harmonic waves get sine on all three phases whatever the controls hold. Otherwise
// V and W read their own controls only in separate and free-angle modes and copy U's waveform in
// every other mode.
void ReadWaves(const ZJNormalPanelValues& in, int32_t model, NormalZJSet* s)
{
    if (!ModelRowOf(model).harmonicWaves) {
        s->WaveU = s->WaveV = s->WaveW = WAVE_SINE;
        return;
    }
    s->WaveU = in.waveU;
    const bool ownWaves = s->OutMode == OUT_MODE_SEPARATE || s->OutMode == OUT_MODE_FREE_ANGLE;
    s->WaveV = ownWaves ? in.waveV : in.waveU;
    s->WaveW = ownWaves ? in.waveW : in.waveU;
}

// Free angle reads the two angle controls in tenths of a degree, so 120.0 becomes 1200. Common
// mode takes the standard angles, and every other mode zeroes both.
void ReadAngles(const ZJNormalPanelValues& in, NormalZJSet* s)
{
    if (s->OutMode == OUT_MODE_FREE_ANGLE) {
        s->AngleUV = PanelValueToUnits(in.angleUV, 10);
        s->AngleUW = PanelValueToUnits(in.angleUW, 10);
    } else if (s->OutMode == OUT_MODE_COMMON) {
        s->AngleUV = ANGLE_STANDARD_UV;
        s->AngleUW = ANGLE_STANDARD_UW;
    } else {
        s->AngleUV = 0;
        s->AngleUW = 0;
    }
    // The instrument receives the third angle too, so it must follow the two set here.
    s->AngleVW = AngleABAC2AngleBC(s->AngleUV, s->AngleUW);
}

// Only U's knob can hold line voltage, and the other of VolU and VolLine is derived from it so the
// two stay consistent. V and W get their own voltages in separate and free-angle modes, but their
// own frequencies only in separate mode; otherwise they copy U. Frequency uses factor 100, so
// 50.00 Hz becomes 5000.
void ReadVoltagesAndFrequencies(const ZJNormalPanelValues& in, int32_t previousMode, int32_t uDisMode,
                                NormalZJSet* s)
{
    // The U knob still shows what the previous mode put there.
    if (previousMode == OUT_MODE_COMMON && uDisMode == U_DIS_MODE_LINE) {
        s->VolLine = PanelValueToUnits(in.volU, 10);
        s->VolU = LineToPhase(s->VolLine);
    } else {
        s->VolU = PanelValueToUnits(in.volU, 10);
        s->VolLine = PhaseToLine(s->VolU);
    }
    s->FreqU = PanelValueToUnits(in.freqU, 100);
    const bool ownVoltages = s->OutMode == OUT_MODE_SEPARATE || s->OutMode == OUT_MODE_FREE_ANGLE;
    s->VolV = ownVoltages ? PanelValueToUnits(in.volV, 10) : s->VolU;
    s->VolW = ownVoltages ? PanelValueToUnits(in.volW, 10) : s->VolU;
    const bool ownFrequencies = s->OutMode == OUT_MODE_SEPARATE;
    s->FreqV = ownFrequencies ? PanelValueToUnits(in.freqV, 100) : s->FreqU;
    s->FreqW = ownFrequencies ? PanelValueToUnits(in.freqW, 100) : s->FreqU;
}

// A harmonic waveform is offered only inside the band; each phase is tested with its own frequency,
// so a V or W waveform cannot survive outside the band because phase U runs a sine.
void DropWavesOutsideBand(NormalZJSet* s)
{
    struct PhaseWave {
        int32_t* wave;
        int32_t freq;
    };
    // The wave fields are held by pointer so the loop resets the group's own fields. The
    // frequencies are copies taken before the loop.
    const PhaseWave phases[] = {{&s->WaveU, s->FreqU}, {&s->WaveV, s->FreqV}, {&s->WaveW, s->FreqW}};
    for (const PhaseWave& p : phases)
        if (*p.wave != WAVE_SINE && NumOutBound(p.freq, WAVE_FREQ_MAX, WAVE_FREQ_MIN))
            *p.wave = WAVE_SINE;
}

// Each phase is clamped on its own. VolLine is reset only together with VolU, because it is the
// line value of U.
void CapLowRange(NormalZJSet* s)
{
    if (s->VolLevel != LOW_RANGE)
        return;
    if (s->VolU > LOW_RANGE_MAX_VOL) {
        s->VolU = LOW_RANGE_MAX_VOL;
        s->VolLine = LOW_RANGE_MAX_VOL_LINE;
    }
    if (s->VolV > LOW_RANGE_MAX_VOL)
        s->VolV = LOW_RANGE_MAX_VOL;
    if (s->VolW > LOW_RANGE_MAX_VOL)
        s->VolW = LOW_RANGE_MAX_VOL;
}

// Modes other than separate enable all channels. Separate builds a bit mask from the three
// switches, so with all switches off the result is 0.
int32_t ReadOutChannel(const ZJNormalPanelValues& in, int32_t mode)
{
    if (mode != OUT_MODE_SEPARATE)
        return OUT_CHANNEL_ALL;
    return (in.outU > 0 ? OUT_CHANNEL_U : 0) | (in.outV > 0 ? OUT_CHANNEL_V : 0) |
        (in.outW > 0 ? OUT_CHANNEL_W : 0);
}

}  // namespace

// Adds 0.5 and truncates: 220.36 with factor 10 gives trunc(2204.1) = 2204, and 220.34 gives
// trunc(2203.9) = 2203. Truncation goes toward zero, so -1.26 gives trunc(-12.1) = -12.
int32_t PanelValueToUnits(double x, int32_t factor)
{
    return static_cast<int32_t>(std::trunc(x * factor + 0.5));
}

// Models whose row is tiedToU always get common mode, whatever the ring says. The notice compares
// the mode before and after this call, so reading the same values twice gives 1 at most once. The
// order matters: waves are read before DropWavesOutsideBand, and voltages before CapLowRange.
int32_t ZJNormalFromPanelValues(const ZJNormalPanelValues& in, int32_t model, int32_t uDisMode,
                                NormalZJSet* group)
{
    // Saved before OutMode is overwritten, because the U knob is read by the mode it was last
    // shown in.
    const int32_t previousMode = group->OutMode;
    group->OutMode = ModelRowOf(model).tiedToU ? OUT_MODE_COMMON : in.mode;
    const int32_t notice = previousMode != group->OutMode &&
        (previousMode == OUT_MODE_SINGLE_PHASE || group->OutMode == OUT_MODE_SINGLE_PHASE);
    group->VolLevel = ReadVolLevel(in, model, group->OutMode);
    group->RiseTime = PanelValueToUnits(in.riseTime, 10);
    ReadWaves(in, model, group);
    ReadAngles(in, group);
    ReadVoltagesAndFrequencies(in, previousMode, uDisMode, group);
    if (ModelRowOf(model).waveBand)
        DropWavesOutsideBand(group);
    CapLowRange(group);
    group->OutChannel = ReadOutChannel(in, group->OutMode);
    return notice ? 1 : 0;
}

// The index is checked against the ZJ group count; any other value gives nullptr.
NormalZJSet* CurrentZJGroup()
{
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= ZJ_NORMAL_GROUPS)
        return nullptr;
    return &gNormalZJSet[gCurrentNormalGroup];
}

// Does nothing when no valid group is current.
void DataZJSetAngleStandard()
{
    NormalZJSet* s = CurrentZJGroup();
    if (!s)
        return;
    s->AngleUV = ANGLE_STANDARD_UV;
    s->AngleUW = ANGLE_STANDARD_UW;
    s->AngleVW = AngleABAC2AngleBC(s->AngleUV, s->AngleUW);
}
