/*
 * Request table of the XV models and of the JX. It has its own normal-group layout: a mode byte,
 * three five-byte phase blocks (enable byte, voltage, frequency), then range and soft-start time;
 * the on-line block carries only the mode and the phases. Decoding a normal group rebuilds
 * OutChannel from the enable bytes, and outside separate mode it gives all three phases phase U's
 * values. The system, measurement, output and state requests use the shared ZJ block helpers and
 * the codec reply helpers. The JX table adds one row in front of the XV table, so only its
 * normal-group read differs, and only decoding has a JX entry point.
 */
#include "link/XVCodec.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/CodecReplies.h"
#include "link/CodecTable.h"
#include "link/Frame.h"
#include "link/WireCodec.h"
#include "link/ZJBlocks.h"
#include "numeric/NumericHelpers.h"

namespace {

// Each phase travels as an enable byte (its bit of OutChannel), its voltage and its frequency.
struct XVPhase {
    // Bit of OutChannel that decides this phase's enable byte, and that a set enable byte adds
    // back on reading.
    int32_t channel;
    int32_t NormalZJSet::*vol;
    int32_t NormalZJSet::*freq;
};
constexpr XVPhase kPhases[MEASURE_PHASES] = {
    {OUT_CHANNEL_U, &NormalZJSet::VolU, &NormalZJSet::FreqU},
    {OUT_CHANNEL_V, &NormalZJSet::VolV, &NormalZJSet::FreqV},
    {OUT_CHANNEL_W, &NormalZJSet::VolW, &NormalZJSet::FreqW},
};
// Block layout: one enable byte, then two bytes of voltage, then two of frequency. From byte 8
// this puts U at 8–12, V at 13–17 and W at 18–22, so the range byte falls at 23.
constexpr int32_t PHASE_SIZE = 5;
constexpr int32_t PHASE_VOL_OFFSET = 1;
constexpr int32_t PHASE_FREQ_OFFSET = 3;

// Normal group block: group, mode, the phases from byte 8, then range, two spare bytes and the
// soft-start time. Online block: mode, then the phases from byte 7.
constexpr int32_t MODE_POS = 7;
constexpr int32_t NORMAL_PHASE_POS = 8;
constexpr int32_t ONLINE_MODE_POS = 6;
constexpr int32_t ONLINE_PHASE_POS = 7;
constexpr int32_t NORMAL_SPARE_POS = 24;
// Range and soft-start time, written and read through the same table; the two spare bytes at 24–25
// lie between them.
constexpr WireField<NormalZJSet> kNormalTailFields[] = {
    {23, WIRE_BYTE, &NormalZJSet::VolLevel},
    {26, WIRE_BE16, &NormalZJSet::RiseTime},
};

// pos moves on by PHASE_SIZE for each phase, so starting from 8 the blocks begin at 8, 13 and 18;
// starting from 7 they begin at 7, 12 and 17.
void PutPhases(uint8_t* tx, int32_t pos, const NormalZJSet& set)
{
    for (const XVPhase& p : kPhases) {
        // The enable byte is always 0 or 1, whatever the value of the channel bit.
        WirePutByte(tx + pos, (set.OutChannel & p.channel) ? 1 : 0);
        WirePutBE16(tx + pos + PHASE_VOL_OFFSET, set.*p.vol);
        WirePutBE16(tx + pos + PHASE_FREQ_OFFSET, set.*p.freq);
        pos += PHASE_SIZE;
    }
}

// param selects the record in gNormalZJSet and is also the index that CodecPutIndex places in the
// frame.
void XVPutNormal(uint8_t* tx, int32_t selector, uint32_t param)
{
    const NormalZJSet& set = gNormalZJSet[param];
    CodecPutIndex(tx, selector, param);
    WirePutByte(tx + MODE_POS, set.OutMode);
    PutPhases(tx, NORMAL_PHASE_POS, set);
    PutFields(tx, set, kNormalTailFields);
    // The spare bytes are written as zero explicitly.
    WirePutBE16(tx + NORMAL_SPARE_POS, 0);
}

// The on-line block carries no index, so the selector is unused and the mode sits one byte earlier
// than in the normal block.
void XVPutOnline(uint8_t* tx, int32_t, uint32_t param)
{
    const NormalZJSet& set = gNormalZJSet[param];
    WirePutByte(tx + ONLINE_MODE_POS, set.OutMode);
    PutPhases(tx, ONLINE_PHASE_POS, set);
}

// Outside separate mode the instrument's V and W values mean nothing: phase U's stand for all
// three, every phase on.
void GetNormal(const uint8_t* rx, uint32_t param, int32_t outMode)
{
    // Example: in common mode all three phases are read from U's block at byte 8, OutChannel
    // becomes every phase, and the V and W enable bytes are not read at all.
    NormalZJSet& set = gNormalZJSet[param];
    const int32_t separate = outMode == OUT_MODE_SEPARATE;
    set.OutMode = outMode;
    // In separate mode the mask starts empty, and each phase whose own enable byte is non-zero
    // adds its bit.
    set.OutChannel = separate ? 0 : OUT_CHANNEL_ALL;
    for (int32_t p = 0; p < MEASURE_PHASES; ++p) {
        const uint8_t* block = rx + NORMAL_PHASE_POS + (separate ? p : 0) * PHASE_SIZE;
        set.*kPhases[p].vol = WireGetBE16(block + PHASE_VOL_OFFSET);
        set.*kPhases[p].freq = WireGetBE16(block + PHASE_FREQ_OFFSET);
        if (separate && WireGetByte(block) != 0)
            set.OutChannel |= kPhases[p].channel;
    }
    // The line voltage is derived from phase U's voltage once the phases are stored.
    set.VolLine = PhaseToLine(set.VolU);
    // Range and soft-start time are read the same way in every mode.
    GetFields(rx, set, kNormalTailFields);
}

void XVGetNormal(const uint8_t* rx, int32_t, uint32_t param)
{
    GetNormal(rx, param, WireGetByte(rx + MODE_POS));
}

// The JX runs its phases in common whatever mode byte it sends.
void JXGetNormal(const uint8_t* rx, int32_t, uint32_t param)
{
    GetNormal(rx, param, OUT_MODE_COMMON);
}

// The only state this family treats as running, handed to the shared plain-state decoder.
constexpr int32_t kXVRunStates[] = {STATE_XV_RUN};

void XVGetState(const uint8_t* rx, int32_t, uint32_t)
{
    CodecGetPlainState(rx, kXVRunStates);
}

void XVGetMeasure(const uint8_t* rx, int32_t, uint32_t)
{
    ZJGetMeasureAll(rx, WIRE_BE24);
}

void XVShowSettings()
{
    DisplayCall(&DisplayOps::DataZJFromNormalVarToPanel);
    DisplayCall(&DisplayOps::DataZJFromSystemVarToPanel);
}

// Hooks the shared output handlers call once the instrument has acknowledged: one redraws the
// normal and system settings, the other supplies the current group's rise time.
constexpr OutputPanels kXVOutputPanels = {
    .showSettings = XVShowSettings,
    .riseTenths = ZJCurrentRiseTime,
};

void XVOutputOff(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputOff(kXVOutputPanels);
}

void XVOutputClearAlarm(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputClearAlarm();
}

void XVOutputOn(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputOn(kXVOutputPanels);
}

constexpr uint32_t GROUPS = ZJ_NORMAL_GROUPS;

// Only these requests exist for the XV models. The normal read sends just the group index, while
// the normal write carries the full block built by XVPutNormal. QUERY_RESERVED is listed as
// refused and has no decoder.
constexpr CodecRequest kXVRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 8, 9, REPLY_DATA, NO_INDEX, nullptr, ZJCheckCurrentGroup,
     CodecGetCurrentGroup},
    {CMD_READ, SEL_NORMAL, 9, 30, REPLY_DATA, GROUPS, CodecPutIndex, nullptr, XVGetNormal},
    {CMD_READ, SEL_SYSTEM, 8, 15, REPLY_DATA, NO_INDEX, nullptr, nullptr, ZJGetSystem},
    {CMD_WRITE, SEL_NORMAL, 30, ACK_LEN, REPLY_ACK, GROUPS, XVPutNormal, nullptr, nullptr},
    {CMD_WRITE, SEL_SYSTEM, 15, ACK_LEN, REPLY_ACK, NO_INDEX, ZJPutSystem, nullptr, nullptr},
    {CMD_WRITE, SEL_ONLINE, 24, ACK_LEN, REPLY_ACK, GROUPS, XVPutOnline, nullptr, nullptr},
    {CMD_OUTPUT, OUTPUT_OFF, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, XVOutputOff},
    {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, XVOutputClearAlarm},
    {CMD_OUTPUT, OUTPUT_ON, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, XVOutputOn},
    {CMD_QUERY, QUERY_STATE, 8, 11, REPLY_DATA, NO_INDEX, nullptr, nullptr, XVGetState},
    {CMD_QUERY, QUERY_MEASURE_ALL, 8, 63, REPLY_DATA, NO_INDEX, nullptr, nullptr, XVGetMeasure},
    {CMD_QUERY, QUERY_RESERVED, 8, 24, REPLY_REFUSED, NO_INDEX, nullptr, nullptr, nullptr},
};

// The JX differs only in how it reads a normal group.
constexpr CodecRequest kJXRequests[] = {
    {CMD_READ, SEL_NORMAL, 9, 30, REPLY_DATA, GROUPS, CodecPutIndex, nullptr, JXGetNormal},
};

// The root table: it extends no other.
constexpr CodecTable kXVCodecTable = {.rows = kXVRequests, .extends = nullptr};
// The JX's only row replaces the normal-group read; every other request comes through extends from
// the XV table.
constexpr CodecTable kJXCodecTable = {.rows = kJXRequests, .extends = &kXVCodecTable};

}  // namespace

// Encoding has no JX variant, because the JX's rows differ only in how a reply is read.
int32_t XVCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff)
{
    return CodecTableTx(kXVCodecTable, kind, selector, param, txBuff);
}

int32_t XVCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength)
{
    return CodecTableRx(kXVCodecTable, kind, selector, param, rxBuff, rxLength);
}

int32_t JXCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength)
{
    return CodecTableRx(kJXCodecTable, kind, selector, param, rxBuff, rxLength);
}
