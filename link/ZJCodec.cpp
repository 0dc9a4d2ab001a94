/*
 * Ties the ZJ family's block layouts into one request table that the generic codec routines walk.
 * Each row pairs a command kind and selector with the request and reply lengths, the reply type,
 * how many entries the index may name, and the writer, checker and reader the row needs, with
 * nullptr where none applies. ZJCommTx and ZJCommRx pass every request straight to CodecTableTx
 * and CodecTableRx with this table. The output rows reach the shared output routines with the ZJ
 * settings redraw and soft-start time, and the state and measurement rows go to the shared
 * readers.
 */
#include "link/ZJCodec.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/CodecReplies.h"
#include "link/Frame.h"
#include "link/ProgramState.h"
#include "link/ZJBlocks.h"

namespace {

// The state reply is read with as many phases as the measurements carry and a stepCopiesU of 0.
constexpr ProgramStateLayout kZJStateLayout = {.phases = MEASURE_PHASES, .stepCopiesU = 0};

void ZJGetState(const uint8_t* rx, int32_t, uint32_t)
{
    ProgramStateGet(rx, kZJStateLayout);
}

// WIRE_SM24 because the ZJ's active power is signed.
void ZJGetMeasure(const uint8_t* rx, int32_t, uint32_t)
{
    ZJGetMeasureAll(rx, WIRE_SM24);
}

void ZJShowSettings()
{
    DisplayCall(&DisplayOps::DataZJFromVarToPanel, gCurrentPage);
}

// Hooks handed to the shared output-on and output-off handling: redraw the ZJ settings on the
// current page, and give the soft-start time in tenths of a second.
constexpr OutputPanels kZJOutputPanels = {
    .showSettings = ZJShowSettings,
    .riseTenths = ZJCurrentRiseTime,
};

void ZJOutputOff(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputOff(kZJOutputPanels);
}

// Clearing an alarm needs neither hook, so it takes no panels.
void ZJOutputClearAlarm(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputClearAlarm();
}

void ZJOutputOn(const uint8_t*, int32_t, uint32_t)
{
    CodecOutputOn(kZJOutputPanels);
}

// Index bounds of the indexed rows: List and Ramp items share LIST_STEPS, and the three harmonic
// selectors share THD_GROUPS.
constexpr uint32_t GROUPS = ZJ_NORMAL_GROUPS;
constexpr uint32_t STEPS = LIST_STEPS;
constexpr uint32_t THD = THD_GROUPS;

// A read sends 8 bytes, or 9 when CodecPutIndex adds the index, and expects as many bytes as the
// matching write sends (35 for a normal group, 165 for a whole harmonic group), since one block
// layout serves both ways. SEL_ONLINE has only a write row, and QUERY_RESERVED expects
// REPLY_REFUSED with no functions.
constexpr CodecRequest kZJRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 8, 9, REPLY_DATA, NO_INDEX, nullptr, ZJCheckCurrentGroup,
     CodecGetCurrentGroup},
    {CMD_READ, SEL_NORMAL, 9, 35, REPLY_DATA, GROUPS, CodecPutIndex, nullptr, ZJGetNormal},
    {CMD_READ, SEL_STEP, 8, 60, REPLY_DATA, NO_INDEX, nullptr, nullptr, ZJGetStep},
    {CMD_READ, SEL_LIST_HEAD, 8, 20, REPLY_DATA, NO_INDEX, nullptr, nullptr, ZJGetProgramHead},
    {CMD_READ, SEL_RAMP_HEAD, 8, 20, REPLY_DATA, NO_INDEX, nullptr, nullptr, ZJGetProgramHead},
    {CMD_READ, SEL_LIST_ITEM, 9, 36, REPLY_DATA, STEPS, CodecPutIndex, nullptr, ZJGetListItem},
    {CMD_READ, SEL_RAMP_ITEM, 9, 48, REPLY_DATA, STEPS, CodecPutIndex, nullptr, ZJGetRampItem},
    {CMD_READ, SEL_SYSTEM, 8, 15, REPLY_DATA, NO_INDEX, nullptr, nullptr, ZJGetSystem},
    {CMD_READ, SEL_THD, 9, 165, REPLY_DATA, THD, CodecPutIndex, nullptr, ZJGetTHD},
    {CMD_READ, SEL_THD_LOW, 9, 89, REPLY_DATA, THD, CodecPutIndex, nullptr, ZJGetTHD},
    {CMD_READ, SEL_THD_HIGH, 9, 85, REPLY_DATA, THD, CodecPutIndex, nullptr, ZJGetTHD},
    {CMD_WRITE, SEL_CURRENT_GROUP, 9, ACK_LEN, REPLY_ACK, GROUPS, CodecPutIndex, nullptr, nullptr},
    {CMD_WRITE, SEL_MODE_STEP, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, nullptr},
    {CMD_WRITE, SEL_MODE_LIST, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, nullptr},
    {CMD_WRITE, SEL_MODE_RAMP, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, nullptr},
    {CMD_WRITE, SEL_NORMAL, 35, ACK_LEN, REPLY_ACK, GROUPS, ZJPutNormal, nullptr, nullptr},
    {CMD_WRITE, SEL_STEP, 60, ACK_LEN, REPLY_ACK, NO_INDEX, ZJPutStep, nullptr, nullptr},
    {CMD_WRITE, SEL_LIST_HEAD, 20, ACK_LEN, REPLY_ACK, NO_INDEX, ZJPutProgramHead, nullptr, nullptr},
    {CMD_WRITE, SEL_RAMP_HEAD, 20, ACK_LEN, REPLY_ACK, NO_INDEX, ZJPutProgramHead, nullptr, nullptr},
    {CMD_WRITE, SEL_LIST_ITEM, 36, ACK_LEN, REPLY_ACK, STEPS, ZJPutListItem, nullptr, nullptr},
    {CMD_WRITE, SEL_RAMP_ITEM, 48, ACK_LEN, REPLY_ACK, STEPS, ZJPutRampItem, nullptr, nullptr},
    {CMD_WRITE, SEL_SYSTEM, 15, ACK_LEN, REPLY_ACK, NO_INDEX, ZJPutSystem, nullptr, nullptr},
    {CMD_WRITE, SEL_THD, 165, ACK_LEN, REPLY_ACK, THD, ZJPutTHD, nullptr, nullptr},
    {CMD_WRITE, SEL_THD_LOW, 89, ACK_LEN, REPLY_ACK, THD, ZJPutTHD, nullptr, nullptr},
    {CMD_WRITE, SEL_THD_HIGH, 85, ACK_LEN, REPLY_ACK, THD, ZJPutTHD, nullptr, nullptr},
    {CMD_WRITE, SEL_ONLINE, 24, ACK_LEN, REPLY_ACK, GROUPS, ZJPutOnline, nullptr, nullptr},
    {CMD_OUTPUT, OUTPUT_OFF, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, ZJOutputOff},
    {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, ZJOutputClearAlarm},
    {CMD_OUTPUT, OUTPUT_ON, 8, ACK_LEN, REPLY_ACK, NO_INDEX, nullptr, nullptr, ZJOutputOn},
    {CMD_QUERY, QUERY_STATE, 8, ZJ_STATE_REPLY_LEN, REPLY_DATA, NO_INDEX, nullptr, nullptr, ZJGetState},
    {CMD_QUERY, QUERY_MEASURE_ALL, 8, ZJ_MEASURE_REPLY_LEN, REPLY_DATA, NO_INDEX, nullptr, nullptr,
     ZJGetMeasure},
    {CMD_QUERY, QUERY_RESERVED, 8, 24, REPLY_REFUSED, NO_INDEX, nullptr, nullptr, nullptr},
};

}  // namespace

// The ZJ rows extend no other table.
const CodecTable kZJCodecTable = {.rows = kZJRequests, .extends = nullptr};

int32_t ZJCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff)
{
    return CodecTableTx(kZJCodecTable, kind, selector, param, txBuff);
}

int32_t ZJCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength)
{
    return CodecTableRx(kZJCodecTable, kind, selector, param, rxBuff, rxLength);
}
