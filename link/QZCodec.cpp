/*
 * Describes the QZ family's protocol as data. Field tables map frame offsets to record members.
 * kQZRequests pairs each command kind and selector with its lengths, reply type, index bound and
 * its put, check and get hooks. QZCommTx and QZCommRx hand this table and the request to
 * CodecTableTx and CodecTableRx. Normal groups are addressed by param in gNormalQZSet, while
 * system settings live in the single gSystemSet.
 */
#include "link/QZCodec.h"

#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/CodecReplies.h"
#include "link/CodecTable.h"
#include "link/Frame.h"
#include "link/WireCodec.h"
#include "numeric/NumericHelpers.h"

namespace {

// Normal group block, after the group number at byte 6; the mode byte is placed apart, as the QZY
// always sends its single-phase mode.
constexpr WireField<NormalQZSet> kNormalFields[] = {
    {8, WIRE_BE16, &NormalQZSet::Vol},       {10, WIRE_BE16, &NormalQZSet::Freq},
    {12, WIRE_BYTE, &NormalQZSet::UpUPer},   {13, WIRE_BYTE, &NormalQZSet::DownUPer},
    {14, WIRE_BYTE, &NormalQZSet::VolLevel},
};
// The mode byte sits between the group number and the other fields. On send it may be forced to
// single phase, but on read it is stored as the instrument reports it.
constexpr int32_t NORMAL_MODE_POS = 7;

// All five fields lie within bytes 6..13, with the 16-bit values at 7, 9 and 11.
constexpr WireField<SystemSet> kSystemFields[] = {
    {6, WIRE_BYTE, &SystemSet::UDisMode},    {7, WIRE_BE16, &SystemSet::OCP_Define},
    {9, WIRE_BE16, &SystemSet::StartRise},   {11, WIRE_BE16, &SystemSet::UCompensation},
    {13, WIRE_BYTE, &SystemSet::IfKeySound},
};

// On-line block: the output values of one group, which does not travel.
constexpr WireField<NormalQZSet> kOnlineFields[] = {
    {6, WIRE_BE16, &NormalQZSet::Vol},
    {8, WIRE_BE16, &NormalQZSet::Freq},
};

// Check hook of the current-group read: 1 only when the group byte at FRAME_DATA_POS is below
// QZ_NORMAL_GROUPS, so an out-of-range group is refused.
int32_t QZCheckCurrentGroup(const uint8_t* rx, int32_t)
{
    return WireGetByte(rx + FRAME_DATA_POS) < QZ_NORMAL_GROUPS;
}

void QZPutNormal(uint8_t* tx, int32_t selector, uint32_t param)
{
    const NormalQZSet& set = gNormalQZSet[param];
    CodecPutIndex(tx, selector, param);
    // A single-phase-only model always sends OUT_MODE_SINGLE_PHASE, whatever mode is stored, so a
    // leftover three-phase mode never goes out to it.
    const int32_t mode = ModelRowInUse().singlePhaseOnly ? OUT_MODE_SINGLE_PHASE : set.OutMode;
    WirePutByte(tx + NORMAL_MODE_POS, mode);
    PutFields(tx, set, kNormalFields);
}

void QZGetNormal(const uint8_t* rx, int32_t, uint32_t param)
{
    NormalQZSet& set = gNormalQZSet[param];
    set.OutMode = WireGetByte(rx + NORMAL_MODE_POS);
    GetFields(rx, set, kNormalFields);
    // VolLine is not carried in the block. It is derived from the phase voltage just read, so it
    // follows every read.
    set.VolLine = PhaseToLine(set.Vol);
}

void QZPutSystem(uint8_t* tx, int32_t, uint32_t)
{
    PutFields(tx, gSystemSet, kSystemFields);
}

void QZGetSystem(const uint8_t* rx, int32_t, uint32_t)
{
    GetFields(rx, gSystemSet, kSystemFields);
}

void QZPutOnline(uint8_t* tx, int32_t, uint32_t param)
{
    // The 12-byte frame leaves voltage and frequency at bytes 6..9 as its only data.
    PutFields(tx, gNormalQZSet[param], kOnlineFields);
}

// Both measurement replies carry the same four quantities per phase, read unsigned, the
// frequency in 0.1 Hz: phase A alone from byte 7, or three blocks of ten bytes whose first byte
// means nothing to the program.
constexpr MeasureField kMeasureFields[] = {
    {MEASURE_ITEM_VOL, 0, WIRE_BE16},
    {MEASURE_ITEM_CURR, 2, WIRE_BE16},
    {MEASURE_ITEM_FREQ, 4, WIRE_BE16},
    {MEASURE_ITEM_POWER, 6, WIRE_BE24},
};

void QZGetMeasurePhaseA(const uint8_t* rx, int32_t, uint32_t)
{
    CodecGetMeasure(rx,
                    {.first = 7,
                     .stride = 0,
                     .phases = 1,
                     .fields = kMeasureFields,
                     .show = &DisplayOps::DataQZFromMeasureToPanel});
}

void QZGetMeasureBasic(const uint8_t* rx, int32_t, uint32_t)
{
    // With first 7 and stride 10, phase B's voltage is at bytes 17..18 and phase C's power at
    // 33..35, all inside the 38-byte reply.
    CodecGetMeasure(rx,
                    {.first = 7,
                     .stride = 10,
                     .phases = MEASURE_PHASES,
                     .fields = kMeasureFields,
                     .show = &DisplayOps::DataQZFromMeasureToPanel});
}

// QZ has no program states, so its state reply goes to the plain decoder with these two codes as
// the run states.
constexpr int32_t kQZRunStates[] = {STATE_QZ_RUN_1, STATE_QZ_RUN_2};

void QZGetState(const uint8_t* rx, int32_t, uint32_t)
{
    CodecGetPlainState(rx, kQZRunStates);
}

void QZShowSettings()
{
    DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
    DisplayCall(&DisplayOps::DataQZFromSystemVarToPanel);
}

int32_t QZRiseTenths()
{
    // StartRise is returned as stored; the output panels get it through kQZOutputPanels.
    return gSystemSet.StartRise;
}

constexpr OutputPanels kQZOutputPanels = {
    .showSettings = QZShowSettings,
    .riseTenths = QZRiseTenths,
};

void QZOutputOff(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputOff(kQZOutputPanels);
}

void QZOutputClearAlarm(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputClearAlarm();
}

void QZOutputOn(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputOn(kQZOutputPanels);
}

constexpr uint32_t GROUPS = QZ_NORMAL_GROUPS;

// The two numbers after the selector pair up as request and reply size. For example, a
// normal-group read sends 9 bytes and gets 17, while its write sends 17 and gets an
// acknowledgement. Only rows with a GROUPS bound take a group as param.
constexpr CodecRequest kQZRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 8, 9, REPLY_DATA, NO_INDEX, nullptr, QZCheckCurrentGroup,
     CodecGetCurrentGroup},
    {CMD_READ, SEL_NORMAL, 9, 17, REPLY_DATA, GROUPS, CodecPutIndex, nullptr, QZGetNormal},
    {CMD_READ, SEL_SYSTEM, 8, 16, REPLY_DATA, NO_INDEX, nullptr, nullptr, QZGetSystem},
    {CMD_WRITE, SEL_CURRENT_GROUP, 9, ACK_LEN, REPLY_ACK, GROUPS, CodecPutIndex, nullptr, nullptr},
    {CMD_WRITE, SEL_NORMAL, 17, ACK_LEN, REPLY_ACK, GROUPS, QZPutNormal, nullptr, nullptr},
    {CMD_WRITE, SEL_SYSTEM, 16, ACK_LEN, REPLY_ACK, NO_INDEX, QZPutSystem, nullptr, nullptr},
    {CMD_WRITE, SEL_ONLINE, 12, ACK_LEN, REPLY_ACK, GROUPS, QZPutOnline, nullptr, nullptr},
    {CMD_OUTPUT, OUTPUT_OFF, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, QZOutputOff},
    {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, QZOutputClearAlarm},
    {CMD_OUTPUT, OUTPUT_ON, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, QZOutputOn},
    {CMD_QUERY, QUERY_MEASURE_PHASE_A, 8, 18, REPLY_DATA, NO_INDEX, nullptr, nullptr, QZGetMeasurePhaseA},
    {CMD_QUERY, QUERY_MEASURE_BASIC, 8, 38, REPLY_DATA, NO_INDEX, nullptr, nullptr, QZGetMeasureBasic},
    {CMD_QUERY, QUERY_STATE, 8, 11, REPLY_DATA, NO_INDEX, nullptr, nullptr, QZGetState},
};

constexpr CodecTable kQZCodecTable = {.rows = kQZRequests, .extends = nullptr};

}  // namespace

int32_t QZCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff)
{
    return CodecTableTx(kQZCodecTable, kind, selector, param, txBuff);
}

int32_t QZCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength)
{
    return CodecTableRx(kQZCodecTable, kind, selector, param, rxBuff, rxLength);
}
