/*
 * YQ model's additions to the ZJ codec. They cover the Cross program head and steps, switching the
 * DC output on and off and querying its state and measurement, a state decoder, and the YQ
 * normal-group and on-line blocks from ZJBlocks. The state decoder handles a running Cross program
 * and an emergency stop itself and hands every other state to the shared program-state decoder.
 * The table extends kZJCodecTable, so any request not listed here is served by the ZJ rows. The
 * Cross head and step layouts are each one WireField table used for both writing and reading.
 */
#include "link/YQCodec.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/CodecReplies.h"
#include "link/CodecTable.h"
#include "link/Frame.h"
#include "link/ProgramState.h"
#include "link/WireCodec.h"
#include "link/ZJBlocks.h"
#include "link/ZJCodec.h"

namespace {

// ---- Cross program ----

constexpr WireField<CrossListSet> kCrossHeadFields[] = {
    {6, WIRE_BYTE, &CrossListSet::StartNo},
    {7, WIRE_BYTE, &CrossListSet::StopNo},
    {8, WIRE_BE24, &CrossListSet::CircleDegree},
};

// The step index sits at byte 6, placed by CodecPutIndex, and the fields follow from byte 7. The
// crossing angle is signed, sign and magnitude, and the times take 24 bits.
constexpr WireField<CrossStep> kCrossStepFields[] = {
    {7, WIRE_BYTE, &CrossStep::OutChannel},  {8, WIRE_BYTE, &CrossStep::WaveU},
    {9, WIRE_BYTE, &CrossStep::WaveV},       {10, WIRE_BYTE, &CrossStep::WaveW},
    {11, WIRE_BE16, &CrossStep::RatingVol},  {13, WIRE_BE16, &CrossStep::RatingFreq},
    {15, WIRE_BE24, &CrossStep::RatingTime}, {18, WIRE_SM16, &CrossStep::CrossAngle},
    {20, WIRE_BE16, &CrossStep::DropVol},    {22, WIRE_BE24, &CrossStep::KeepTime},
    {25, WIRE_BE24, &CrossStep::RiseTime},   {28, WIRE_BE16, &CrossStep::ResumeVol},
    {30, WIRE_BE24, &CrossStep::EndTime},
};

// The head carries no index: start and stop step, then a 24-bit cycle count at bytes 8–10.
void YQPutCrossHead(uint8_t* tx, int32_t, uint32_t)
{
    PutFields(tx, gCrossListSet, kCrossHeadFields);
}

void YQGetCrossHead(const uint8_t* rx, int32_t, uint32_t)
{
    GetFields(rx, gCrossListSet, kCrossHeadFields);
}

// param selects the step in gCrossSet and is also the index written into the frame.
void YQPutCrossItem(uint8_t* tx, int32_t selector, uint32_t param)
{
    CodecPutIndex(tx, selector, param);
    PutFields(tx, gCrossSet[param], kCrossStepFields);
}

void YQGetCrossItem(const uint8_t* rx, int32_t, uint32_t param)
{
    // Reading a step only fills the record; nothing is redrawn here.
    GetFields(rx, gCrossSet[param], kCrossStepFields);
}

// ---- State: the ZJ states with phase U's progress only, a running Cross program and the
// emergency stop ----

constexpr ProgramStateLayout kYQStateLayout = {.phases = 1, .stepCopiesU = 1};
// While Cross runs, the cycle count is read as 24 bits at bytes 7–9 and the step progress starts
// at byte 10.
constexpr int32_t CROSS_CYCLE_POS = 7;
constexpr int32_t CROSS_PROGRESS_POS = 10;

void YQGetCrossRun(const uint8_t* rx)
{
    gPowerState.runCycle = WireGetBE24(rx + CROSS_CYCLE_POS);
    // Progress is read for a single phase, phase U's.
    ProgramProgressGet(rx, CROSS_PROGRESS_POS, 1);
    // An item beyond the program is reported between runs; the output and the graph stay as
    // they are.
    if (gPowerState.stepNoU >= CROSS_STEPS)
        return;
    CodecSetOutputFlags(1, 0);
    DisplayCall(&DisplayOps::RefreshOutputState);
    // The Cross graph is redrawn in the display mode kept in gCrossSetDisMode.
    DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_CROSS, 0, 0, gCrossSetDisMode);
}

void YQGetState(const uint8_t* rx, int32_t, uint32_t)
{
    // The state byte is at FRAME_DATA_POS. Only a running Cross program and an emergency stop are
    // handled here; any other value goes to ProgramStateGet with the YQ layout, which reads one
    // phase and copies the step to U.
    const int32_t state = WireGetByte(rx + FRAME_DATA_POS);
    if (state == STATE_CROSS_RUN) {
        gPowerState.runState = state;
        YQGetCrossRun(rx);
    } else if (state == STATE_EMERGENCY_STOP) {
        gPowerState.runState = state;
        // An emergency stop sets the alarm code itself, so no alarm field of the reply is read.
        gPowerState.alarmCode = ALARM_EMERGENCY_STOP;
        CodecSetOutputFlags(0, 1);
        DisplayCall(&DisplayOps::RefreshOutputState);
    } else {
        ProgramStateGet(rx, kYQStateLayout);
    }
}

// ---- DC output ----

// Whatever the byte holds is the state: the LEDs show any value but 0 as on.
void YQGetDCState(const uint8_t* rx, int32_t, uint32_t)
{
    // The display refresh shows the state together with the last DC measurement.
    gPowerState.dcOutputOn = WireGetByte(rx + FRAME_DATA_POS);
    DisplayCall(&DisplayOps::RefreshDCOutputStateAndMeasure);
}

void YQGetDCMeasure(const uint8_t* rx, int32_t, uint32_t)
{
    // The DC measurement is an unsigned 16-bit value at the start of the data.
    gPowerState.dcMeasure = WireGetBE16(rx + FRAME_DATA_POS);
    DisplayCall(&DisplayOps::RefreshDCOutputStateAndMeasure);
}

// Off and On set the DC state as soon as the instrument acknowledges, without waiting for a state
// query.
void YQDCOff(const uint8_t*, int32_t, uint32_t)
{
    gPowerState.dcOutputOn = 0;
    DisplayCall(&DisplayOps::RefreshDCOutputStateAndMeasure);
}

void YQDCOn(const uint8_t*, int32_t, uint32_t)
{
    gPowerState.dcOutputOn = 1;
    DisplayCall(&DisplayOps::RefreshDCOutputStateAndMeasure);
}

constexpr uint32_t GROUPS = ZJ_NORMAL_GROUPS;
constexpr uint32_t CROSS = CROSS_STEPS;

// What the YQ adds to or changes in the ZJ requests; the system block differs only in carrying
// the compensation, which ZJPutSystem and ZJGetSystem do for this model.
constexpr CodecRequest kYQRequests[] = {
    {CMD_READ, SEL_NORMAL, 9, 35, REPLY_DATA, GROUPS, CodecPutIndex, nullptr, YQGetNormal},
    {CMD_READ, SEL_CROSS_HEAD, 8, 13, REPLY_DATA, NO_INDEX, nullptr, nullptr, YQGetCrossHead},
    {CMD_READ, SEL_CROSS_ITEM, 9, 35, REPLY_DATA, CROSS, CodecPutIndex, nullptr, YQGetCrossItem},
    {CMD_WRITE, SEL_MODE_CROSS, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, nullptr},
    {CMD_WRITE, SEL_NORMAL, 35, ACK_LEN, REPLY_ACK, GROUPS, YQPutNormal, nullptr, nullptr},
    {CMD_WRITE, SEL_ONLINE, 23, ACK_LEN, REPLY_ACK, GROUPS, YQPutOnline, nullptr, nullptr},
    {CMD_WRITE, SEL_CROSS_HEAD, 13, ACK_LEN, REPLY_ACK, NO_INDEX, YQPutCrossHead, nullptr, nullptr},
    {CMD_WRITE, SEL_CROSS_ITEM, 35, ACK_LEN, REPLY_ACK, CROSS, YQPutCrossItem, nullptr, nullptr},
    {CMD_OUTPUT, OUTPUT_DC_OFF, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, YQDCOff},
    {CMD_OUTPUT, OUTPUT_DC_ON, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, YQDCOn},
    {CMD_QUERY, QUERY_STATE, 8, YQ_STATE_REPLY_LEN, REPLY_DATA, NO_INDEX, nullptr, nullptr, YQGetState},
    {CMD_QUERY, QUERY_DC_MEASURE, 8, 10, REPLY_DATA, NO_INDEX, nullptr, nullptr, YQGetDCMeasure},
    {CMD_QUERY, QUERY_DC_STATE, 8, 9, REPLY_DATA, NO_INDEX, nullptr, nullptr, YQGetDCState},
};

// Requests not listed above fall back to the ZJ table through extends.
constexpr CodecTable kYQCodecTable = {.rows = kYQRequests, .extends = &kZJCodecTable};

}  // namespace

int32_t YQCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff)
{
    return CodecTableTx(kYQCodecTable, kind, selector, param, txBuff);
}

int32_t YQCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength)
{
    return CodecTableRx(kYQCodecTable, kind, selector, param, rxBuff, rxLength);
}
