/*
 * Block layouts of the ZJ settings family, used by the ZJ, YQ and XV codecs. They cover normal
 * groups, on-line values, system settings, the Step program, the List and Ramp heads and steps,
 * the harmonic groups and the measurement. Each layout is a table of offsets and encodings that
 * serves both writing and reading. Step and program steps always carry three phase blocks. When
 * written, V and W take phase U's frequency and time values unless the mode is separate, and take
 * U's voltage and waveform too unless the mode is separate or free-angle. When read, every block
 * is stored as received. Decoders recompute line voltages with PhaseToLine. Harmonic transfers
 * report each carried range to THDPending.
 */
#include "link/ZJBlocks.h"

#include <algorithm>
#include <cstddef>

#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/CodecReplies.h"
#include "link/CodecTable.h"
#include "link/THDPending.h"
#include "link/WireCodec.h"
#include "numeric/NumericHelpers.h"
#include "settings/Defaults.h"

namespace {

// A field of a per-phase block: its offset in the block, and whether it goes with the voltage
// (own per phase in free-angle mode) or with the frequency and times (own only when separate).
template <typename Member>
struct PhaseField {
    // Offset within one phase block, added to the block's start.
    int32_t offset;
    WireEncoding encoding;
    Member member;
    // 1 for voltage and waveform fields, which stay per phase in free-angle mode; 0 for fields
    // that are per phase only when separate.
    int32_t followsVoltage;
};

// Which phase's values a V or W block carries under the program's output mode.
int32_t SourcePhase(int32_t outMode, int32_t phase, int32_t followsVoltage)
{
    if (outMode == OUT_MODE_SEPARATE)
        return phase;
    if (followsVoltage && outMode == OUT_MODE_FREE_ANGLE)
        return phase;
    return 0;
}

// Normal group block.
constexpr WireField<NormalZJSet> kNormalFields[] = {
    {7, WIRE_BYTE, &NormalZJSet::OutMode},  {9, WIRE_BE16, &NormalZJSet::RiseTime},
    {11, WIRE_BE16, &NormalZJSet::AngleUV}, {13, WIRE_BE16, &NormalZJSet::AngleVW},
    {15, WIRE_BE16, &NormalZJSet::AngleUW}, {17, WIRE_BYTE, &NormalZJSet::VolLevel},
    {18, WIRE_BE16, &NormalZJSet::VolU},    {20, WIRE_BE16, &NormalZJSet::FreqU},
    {22, WIRE_BYTE, &NormalZJSet::WaveU},   {23, WIRE_BE16, &NormalZJSet::VolV},
    {25, WIRE_BE16, &NormalZJSet::FreqV},   {27, WIRE_BYTE, &NormalZJSet::WaveV},
    {28, WIRE_BE16, &NormalZJSet::VolW},    {30, WIRE_BE16, &NormalZJSet::FreqW},
    {32, WIRE_BYTE, &NormalZJSet::WaveW},
};
// The channel byte between mode and rise time is written by PutNormal rather than through the
// table, because the ZJ and the YQ put different masks there.
constexpr int32_t NORMAL_CHANNEL_POS = 8;

// A phase's bit in the channel mask and its output values.
struct PhaseOutput {
    int32_t channel;
    int32_t NormalZJSet::*vol;
    int32_t NormalZJSet::*freq;
};
constexpr PhaseOutput kPhaseOutputs[] = {
    {OUT_CHANNEL_U, &NormalZJSet::VolU, &NormalZJSet::FreqU},
    {OUT_CHANNEL_V, &NormalZJSet::VolV, &NormalZJSet::FreqV},
    {OUT_CHANNEL_W, &NormalZJSet::VolW, &NormalZJSet::FreqW},
};

// On-line block: the output values of one group.
constexpr WireField<NormalZJSet> kOnlineFields[] = {
    {6, WIRE_BE16, &NormalZJSet::VolU},   {8, WIRE_BE16, &NormalZJSet::FreqU},
    {10, WIRE_BYTE, &NormalZJSet::WaveU}, {11, WIRE_BE16, &NormalZJSet::VolV},
    {13, WIRE_BE16, &NormalZJSet::FreqV}, {15, WIRE_BYTE, &NormalZJSet::WaveV},
    {16, WIRE_BE16, &NormalZJSet::VolW},  {18, WIRE_BE16, &NormalZJSet::FreqW},
    {20, WIRE_BYTE, &NormalZJSet::WaveW},
};
// The YQ's on-line block ends before the channel byte.
constexpr int32_t ONLINE_CHANNEL_POS = 21;

// System block; the compensation is placed apart, as not every model carries it.
constexpr WireField<SystemSet> kSystemFields[] = {
    {6, WIRE_BYTE, &SystemSet::UDisMode},
    {7, WIRE_BE16, &SystemSet::OCP_Define},
    {11, WIRE_BYTE, &SystemSet::instrumentLanguage},
    {12, WIRE_BYTE, &SystemSet::IfKeySound},
};
// Compensation occupies bytes 9–10, between the OCP value and the language byte. When the model
// does not carry it, zero is written and nothing is read back.
constexpr int32_t SYSTEM_COMPENSATION_POS = 9;

// Step block.
constexpr WireField<StepSet> kStepHeadFields[] = {
    {6, WIRE_BYTE, &StepSet::OutMode},
    {7, WIRE_BE16, &StepSet::AngleUV},
    {9, WIRE_BE16, &StepSet::AngleVW},
    {11, WIRE_BE16, &StepSet::AngleUW},
};
struct StepPhaseField {
    int32_t offset;
    WireEncoding encoding;
    int32_t StepSet::*member[MEASURE_PHASES];
    int32_t followsVoltage;
};
// Each row names the three phases' members of one field. Phase p's block starts at 13 + 15p, so
// phase W's frequency step is at 13 + 30 + 6 = 49.
constexpr StepPhaseField kStepPhaseFields[] = {
    {0, WIRE_BE16, {&StepSet::VolStartU, &StepSet::VolStartV, &StepSet::VolStartW}, 1},
    {2, WIRE_SM16, {&StepSet::VolStepU, &StepSet::VolStepV, &StepSet::VolStepW}, 1},
    {4, WIRE_BE16, {&StepSet::FreqStartU, &StepSet::FreqStartV, &StepSet::FreqStartW}, 0},
    {6, WIRE_SM16, {&StepSet::FreqStepU, &StepSet::FreqStepV, &StepSet::FreqStepW}, 0},
    {8, WIRE_BE16, {&StepSet::StepCntU, &StepSet::StepCntV, &StepSet::StepCntW}, 0},
    {10, WIRE_BYTE, {&StepSet::StepTimeHU, &StepSet::StepTimeHV, &StepSet::StepTimeHW}, 0},
    {11, WIRE_BYTE, {&StepSet::StepTimeMU, &StepSet::StepTimeMV, &StepSet::StepTimeMW}, 0},
    {12, WIRE_BE16, {&StepSet::StepTimeS2PU, &StepSet::StepTimeS2PV, &StepSet::StepTimeS2PW}, 0},
    {14, WIRE_BYTE, {&StepSet::WaveU, &StepSet::WaveV, &StepSet::WaveW}, 1},
};
constexpr int32_t STEP_PHASE_POS = 13;
constexpr int32_t STEP_PHASE_SIZE = 15;

// List and Ramp heads share one layout.
constexpr WireField<ListSet> kHeadFields[] = {
    {6, WIRE_BYTE, &ListSet::StartNo},      {7, WIRE_BYTE, &ListSet::StopNo},
    {8, WIRE_BE24, &ListSet::CircleDegree}, {11, WIRE_BYTE, &ListSet::OutMode},
    {12, WIRE_BE16, &ListSet::AngleUV},     {14, WIRE_BE16, &ListSet::AngleVW},
    {16, WIRE_BE16, &ListSet::AngleUW},
};

// Program steps: an index byte, then three phase blocks.
constexpr int32_t ITEM_PHASE_POS = 7;
// Each List phase block is 9 bytes from byte 7, so the blocks begin at 7, 16 and 25.
constexpr PhaseField<int32_t ListPhase::*> kListPhaseFields[] = {
    {0, WIRE_BE16, &ListPhase::Vol, 1},     {2, WIRE_BE16, &ListPhase::Freq, 0},
    {4, WIRE_BYTE, &ListPhase::TimeH, 0},   {5, WIRE_BYTE, &ListPhase::TimeM, 0},
    {6, WIRE_BE16, &ListPhase::TimeS2P, 0}, {8, WIRE_BYTE, &ListPhase::Wave, 1},
};
constexpr int32_t LIST_PHASE_SIZE = 9;

constexpr PhaseField<int32_t RampPhase::*> kRampPhaseFields[] = {
    {0, WIRE_BE16, &RampPhase::VolStart, 1},  {2, WIRE_BE16, &RampPhase::VolStop, 1},
    {4, WIRE_BE16, &RampPhase::FreqStart, 0}, {6, WIRE_BE16, &RampPhase::FreqStop, 0},
    {8, WIRE_BYTE, &RampPhase::TimeH, 0},     {9, WIRE_BYTE, &RampPhase::TimeM, 0},
    {10, WIRE_BE16, &RampPhase::TimeS2P, 0},  {12, WIRE_BYTE, &RampPhase::Wave, 1},
};
constexpr int32_t RAMP_PHASE_SIZE = 13;

// For each phase the value comes from the phase SourcePhase picks, and is placed at 7 + p ×
// blockSize + offset. For example, Ramp phase W's FreqStop goes to 7 + 26 + 6 = 39.
template <typename Phase, std::size_t N>
void PutItemPhases(uint8_t* tx, const Phase (&phases)[MEASURE_PHASES], int32_t outMode, int32_t blockSize,
                   const PhaseField<int32_t Phase::*> (&fields)[N])
{
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        for (const auto& f : fields) {
            const Phase& source = phases[SourcePhase(outMode, p, f.followsVoltage)];
            WirePut(f.encoding, tx + ITEM_PHASE_POS + p * blockSize + f.offset, source.*f.member);
        }
}

// Unlike writing, reading stores each phase's own block as received, without folding V and W onto
// U.
template <typename Phase, std::size_t N>
void GetItemPhases(const uint8_t* rx, Phase (&phases)[MEASURE_PHASES], int32_t blockSize,
                   const PhaseField<int32_t Phase::*> (&fields)[N])
{
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        for (const auto& f : fields)
            phases[p].*f.member = WireGet(f.encoding, rx + ITEM_PHASE_POS + p * blockSize + f.offset);
}

// Harmonic orders each THD selector carries (indices into Percent and Angle).
struct THDRange {
    int32_t selector;
    int32_t first;
    int32_t last;
};
// Order 0 is never carried. A whole group holds orders 1 to THD_HARMONICS − 1; the low half holds
// 1–20 and the high half 21 onward.
constexpr THDRange kTHDRanges[] = {
    {SEL_THD, 1, THD_HARMONICS - 1},
    {SEL_THD_LOW, 1, 20},
    {SEL_THD_HIGH, 21, THD_HARMONICS - 1},
};
constexpr int32_t THD_DATA_POS = 7;
// Each order takes 4 bytes, percent then angle, both BE16. In a high half, order 21 sits at byte 7
// and order 22 at byte 11.
constexpr int32_t THD_BYTES_PER_ORDER = 4;

// A selector missing from the ranges is treated as a whole group.
const THDRange& THDRangeOf(int32_t selector)
{
    for (const THDRange& r : kTHDRanges)
        if (r.selector == selector)
            return r;
    return kTHDRanges[0];
}

// Any selector other than SEL_RAMP_HEAD addresses the List head.
ListSet& ProgramHead(int32_t selector)
{
    return selector == SEL_RAMP_HEAD ? gRampSet : gListSet;
}

void PutNormal(uint8_t* tx, int32_t selector, uint32_t param, int32_t channel)
{
    CodecPutIndex(tx, selector, param);
    WirePutByte(tx + NORMAL_CHANNEL_POS, channel);
    PutFields(tx, gNormalZJSet[param], kNormalFields);
}

// Decided by the row of the model in use, so the same block can be sent with or without
// compensation.
int32_t SystemCarriesCompensation()
{
    return ModelRowInUse().hasCompensation;
}

// Measurement block: three phase blocks of 18 bytes from byte 7.
constexpr MeasureField kMeasureFields[] = {
    {MEASURE_ITEM_VOL, 0, WIRE_BE16},   {MEASURE_ITEM_CURR, 2, WIRE_BE16}, {MEASURE_ITEM_FREQ, 4, WIRE_BE16},
    {MEASURE_ITEM_POWER, 6, WIRE_SM24}, {MEASURE_ITEM_VA, 9, WIRE_BE24},   {MEASURE_ITEM_PF, 12, WIRE_BE16},
    {MEASURE_ITEM_CF, 14, WIRE_BE16},   {MEASURE_ITEM_IPK, 16, WIRE_BE16},
};
constexpr int32_t MEASURE_PHASE_POS = 7;
constexpr int32_t MEASURE_PHASE_SIZE = 18;

}  // namespace

// Accepts a reply only when its group byte at 6 is below ZJ_NORMAL_GROUPS, giving 1 or 0.
int32_t ZJCheckCurrentGroup(const uint8_t* rx, int32_t)
{
    return WireGetByte(rx + 6) < ZJ_NORMAL_GROUPS;
}

void ZJPutNormal(uint8_t* tx, int32_t selector, uint32_t param)
{
    // The ZJ sends the record's own channel mask, while the YQ always sends every channel.
    PutNormal(tx, selector, param, gNormalZJSet[param].OutChannel);
}

void YQPutNormal(uint8_t* tx, int32_t selector, uint32_t param)
{
    PutNormal(tx, selector, param, OUT_CHANNEL_ALL);
}

// Outside separate mode OutChannel keeps what the record already held.
void ZJGetNormal(const uint8_t* rx, int32_t, uint32_t param)
{
    NormalZJSet& set = gNormalZJSet[param];
    GetFields(rx, set, kNormalFields);
    // The instrument's channel mask means something only in separate mode.
    if (set.OutMode == OUT_MODE_SEPARATE)
        set.OutChannel = WireGetByte(rx + NORMAL_CHANNEL_POS);
    set.VolLine = PhaseToLine(set.VolU);
}

// The YQ keeps its own channel mask: in separate mode a phase whose bit the reply clears reads as
// off, voltage and frequency 0.
void YQGetNormal(const uint8_t* rx, int32_t, uint32_t param)
{
    NormalZJSet& set = gNormalZJSet[param];
    const int32_t channel = set.OutChannel;
    GetFields(rx, set, kNormalFields);
    set.OutChannel = channel;
    const int32_t replyChannel = WireGetByte(rx + NORMAL_CHANNEL_POS);
    if (set.OutMode == OUT_MODE_SEPARATE)
        for (const PhaseOutput& p : kPhaseOutputs)
            if ((replyChannel & p.channel) == 0) {
                set.*p.vol = 0;
                set.*p.freq = 0;
            }
    set.VolLine = PhaseToLine(set.VolU);
}

void ZJPutOnline(uint8_t* tx, int32_t, uint32_t param)
{
    PutFields(tx, gNormalZJSet[param], kOnlineFields);
    // The channel byte is written after the values, at byte 21, which the YQ's shorter block does
    // not reach.
    WirePutByte(tx + ONLINE_CHANNEL_POS, gNormalZJSet[param].OutChannel);
}

void YQPutOnline(uint8_t* tx, int32_t, uint32_t param)
{
    PutFields(tx, gNormalZJSet[param], kOnlineFields);
}

void ZJPutSystem(uint8_t* tx, int32_t, uint32_t)
{
    PutFields(tx, gSystemSet, kSystemFields);
    WirePutBE16(tx + SYSTEM_COMPENSATION_POS, SystemCarriesCompensation() ? gSystemSet.UCompensation : 0);
}

void ZJGetSystem(const uint8_t* rx, int32_t, uint32_t)
{
    GetFields(rx, gSystemSet, kSystemFields);
    if (SystemCarriesCompensation())
        gSystemSet.UCompensation = WireGetBE16(rx + SYSTEM_COMPENSATION_POS);
}

void ZJPutStep(uint8_t* tx, int32_t, uint32_t)
{
    // The head carries mode and angles. Its OutMode is also what SourcePhase uses below to pick
    // each V and W value.
    PutFields(tx, gStepSet, kStepHeadFields);
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        for (const StepPhaseField& f : kStepPhaseFields) {
            const int32_t source = SourcePhase(gStepSet.OutMode, p, f.followsVoltage);
            WirePut(f.encoding, tx + STEP_PHASE_POS + p * STEP_PHASE_SIZE + f.offset,
                    gStepSet.*f.member[source]);
        }
}

void ZJGetStep(const uint8_t* rx, int32_t, uint32_t)
{
    GetFields(rx, gStepSet, kStepHeadFields);
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        for (const StepPhaseField& f : kStepPhaseFields)
            gStepSet.*f.member[p] = WireGet(f.encoding, rx + STEP_PHASE_POS + p * STEP_PHASE_SIZE + f.offset);
    // Line voltages are derived from phase U only. The Step panel is refilled on every read, and
    // the graph is redrawn only while the Step page is showing.
    gStepSet.VolLineStart = PhaseToLine(gStepSet.VolStartU);
    gStepSet.VolLineStep = PhaseToLine(gStepSet.VolStepU);
    DisplayCall(&DisplayOps::DataZJFromProgramVarToPanel, PAGE_STEP);
    gRefreshProWaveDelay = 0;
    if (gCurrentPage == PAGE_STEP)
        DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_STEP, 1, 1, gStepSetDisMode);
}

void ZJPutProgramHead(uint8_t* tx, int32_t selector, uint32_t)
{
    PutFields(tx, ProgramHead(selector), kHeadFields);
}

void ZJGetProgramHead(const uint8_t* rx, int32_t selector, uint32_t)
{
    GetFields(rx, ProgramHead(selector), kHeadFields);
}

void ZJPutListItem(uint8_t* tx, int32_t selector, uint32_t param)
{
    CodecPutIndex(tx, selector, param);
    // The mode comes from the List head in gListSet, which decides whether V and W are sent as
    // their own values or as U's.
    PutItemPhases(tx, gListListSet[param].phase, gListSet.OutMode, LIST_PHASE_SIZE, kListPhaseFields);
}

void ZJGetListItem(const uint8_t* rx, int32_t, uint32_t param)
{
    ListPhase(&phases)[MEASURE_PHASES] = gListListSet[param].phase;
    GetItemPhases(rx, phases, LIST_PHASE_SIZE, kListPhaseFields);
    // Only phase U's line voltage is derived; V and W are left as they were.
    phases[0].VolLine = PhaseToLine(phases[0].Vol);
}

void ZJPutRampItem(uint8_t* tx, int32_t selector, uint32_t param)
{
    CodecPutIndex(tx, selector, param);
    PutItemPhases(tx, gRampRampSet[param].phase, gRampSet.OutMode, RAMP_PHASE_SIZE, kRampPhaseFields);
}

void ZJGetRampItem(const uint8_t* rx, int32_t, uint32_t param)
{
    RampPhase(&phases)[MEASURE_PHASES] = gRampRampSet[param].phase;
    GetItemPhases(rx, phases, RAMP_PHASE_SIZE, kRampPhaseFields);
    // Start and stop line voltages are derived from phase U only.
    phases[0].VolLineStart = PhaseToLine(phases[0].VolStart);
    phases[0].VolLineStop = PhaseToLine(phases[0].VolStop);
}

void ZJPutTHD(uint8_t* tx, int32_t selector, uint32_t param)
{
    const THDSet& set = gTHDSet[param];
    // The selector decides which orders go into this frame: the whole group or one of its halves.
    const THDRange& range = THDRangeOf(selector);
    CodecPutIndex(tx, selector, param);
    for (int32_t i = range.first; i <= range.last; ++i) {
        uint8_t* at = tx + THD_DATA_POS + (i - range.first) * THD_BYTES_PER_ORDER;
        WirePutBE16(at, set.Percent[i]);
        WirePutBE16(at + 2, set.Angle[i]);
    }
    // The orders are noted as carried when the frame is built, before any acknowledgement. Once
    // the write is acknowledged, THDPending completes the group from what was noted.
    THDNoteCarried(static_cast<int32_t>(param), range.first, range.last);
}

void ZJGetTHD(const uint8_t* rx, int32_t selector, uint32_t param)
{
    const int32_t group = static_cast<int32_t>(param);
    const THDRange& range = THDRangeOf(selector);
    // A whole group or its first half replaces the group; the second half completes it.
    if (selector != SEL_THD_HIGH)
        DataZJInitTHDOne(group);
    THDSet& set = gTHDSet[group];
    for (int32_t i = range.first; i <= range.last; ++i) {
        const uint8_t* at = rx + THD_DATA_POS + (i - range.first) * THD_BYTES_PER_ORDER;
        set.Percent[i] = WireGetBE16(at);
        set.Angle[i] = WireGetBE16(at + 2);
    }
    // waveValid is cleared after every read, whole group or half.
    set.waveValid = 0;
    THDNoteCarried(group, range.first, range.last);
    // Noted as carried first, so THDNoteReported can tell whether this half finished the group;
    // after a first half alone the group is not yet complete.
    THDNoteReported(group);
}

void ZJGetMeasureAll(const uint8_t* rx, WireEncoding powerEncoding)
{
    // A copy of the table lets each caller choose the power encoding without changing the shared
    // table; the XV models pass WIRE_BE24, so their power reads as unsigned.
    MeasureField fields[std::size(kMeasureFields)];
    std::copy(std::begin(kMeasureFields), std::end(kMeasureFields), fields);
    for (MeasureField& f : fields)
        if (f.item == MEASURE_ITEM_POWER)
            f.encoding = powerEncoding;
    CodecGetMeasure(rx,
                    {.first = MEASURE_PHASE_POS,
                     .stride = MEASURE_PHASE_SIZE,
                     .phases = MEASURE_PHASES,
                     .fields = fields,
                     .show = &DisplayOps::DataZJFromMeasureToPanel});
}

int32_t ZJCurrentRiseTime()
{
    // An out-of-range current group gives a rise time of 0 instead of indexing past gNormalZJSet.
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= ZJ_NORMAL_GROUPS)
        return 0;
    return gNormalZJSet[gCurrentNormalGroup].RiseTime;
}
