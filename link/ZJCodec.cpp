#include "link/ZJCodec.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/Frame.h"
#include "link/WireCodec.h"
#include "link/ZJBlocks.h"

namespace {

// What answers a request: a data block, the acknowledgement, or nothing the codec accepts.
enum ReplyKind { REPLY_DATA, REPLY_ACK, REPLY_REFUSED };

struct ZJRequest {
    int32_t kind;
    int32_t selector;
    int32_t frameLength;
    int32_t replyLength;
    ReplyKind reply;
    // Number of records the parameter indexes (0: the parameter is not used). A read of an indexed
    // block must be answered with the same index in byte 6.
    uint32_t indexCount;
    ZJPut put;
    ZJCheck check;
    ZJGet get;
};

int32_t ZJCheckState(const uint8_t* rx, int32_t selector);
void ZJGetState(const uint8_t* rx, int32_t selector, uint32_t param);
void ZJGetMeasure(const uint8_t* rx, int32_t selector, uint32_t param);
void ZJOutputOff(const uint8_t* rx, int32_t selector, uint32_t param);
void ZJOutputClearAlarm(const uint8_t* rx, int32_t selector, uint32_t param);
void ZJOutputOn(const uint8_t* rx, int32_t selector, uint32_t param);

constexpr uint32_t NO_INDEX = 0;
constexpr uint32_t GROUPS = ZJ_NORMAL_GROUPS;
constexpr uint32_t STEPS = LIST_STEPS;
constexpr uint32_t THD = THD_GROUPS;

constexpr ZJRequest kZJRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 8, 9, REPLY_DATA, NO_INDEX, nullptr, ZJCheckCurrentGroup,
     ZJGetCurrentGroup},
    {CMD_READ, SEL_NORMAL, 9, 35, REPLY_DATA, GROUPS, ZJPutIndex, ZJCheckNormal, ZJGetNormal},
    {CMD_READ, SEL_STEP, 8, 60, REPLY_DATA, NO_INDEX, nullptr, ZJCheckStep, ZJGetStep},
    {CMD_READ, SEL_LIST_HEAD, 8, 20, REPLY_DATA, NO_INDEX, nullptr, ZJCheckProgramHead, ZJGetProgramHead},
    {CMD_READ, SEL_RAMP_HEAD, 8, 20, REPLY_DATA, NO_INDEX, nullptr, ZJCheckProgramHead, ZJGetProgramHead},
    {CMD_READ, SEL_LIST_ITEM, 9, 36, REPLY_DATA, STEPS, ZJPutIndex, ZJCheckListItem, ZJGetListItem},
    {CMD_READ, SEL_RAMP_ITEM, 9, 48, REPLY_DATA, STEPS, ZJPutIndex, ZJCheckRampItem, ZJGetRampItem},
    {CMD_READ, SEL_SYSTEM, 8, 15, REPLY_DATA, NO_INDEX, nullptr, nullptr, ZJGetSystem},
    {CMD_READ, SEL_THD, 9, 165, REPLY_DATA, THD, ZJPutIndex, nullptr, ZJGetTHD},
    {CMD_READ, SEL_THD_LOW, 9, 89, REPLY_DATA, THD, ZJPutIndex, nullptr, ZJGetTHD},
    {CMD_READ, SEL_THD_HIGH, 9, 85, REPLY_DATA, THD, ZJPutIndex, nullptr, ZJGetTHD},
    {CMD_WRITE, SEL_CURRENT_GROUP, 9, ACK_LEN, REPLY_ACK, GROUPS, ZJPutIndex, nullptr, nullptr},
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
    {CMD_QUERY, QUERY_STATE, 8, ZJ_STATE_REPLY_LEN, REPLY_DATA, NO_INDEX, nullptr, ZJCheckState, ZJGetState},
    {CMD_QUERY, QUERY_MEASURE_ALL, 8, ZJ_MEASURE_REPLY_LEN, REPLY_DATA, NO_INDEX, nullptr, nullptr,
     ZJGetMeasure},
    {CMD_QUERY, QUERY_RESERVED, 8, 24, REPLY_REFUSED, NO_INDEX, nullptr, nullptr, nullptr},
};

const ZJRequest* FindRequest(int32_t kind, int32_t selector, uint32_t param)
{
    for (const ZJRequest& r : kZJRequests)
        if (r.kind == kind && r.selector == selector)
            return (r.indexCount == NO_INDEX || param < r.indexCount) ? &r : nullptr;
    return nullptr;
}

// Progress of one phase in a running state reply: step number, time elapsed, step time.
struct ProgressFields {
    int32_t PowerState::*stepNo;
    int32_t PowerState::*elapsed;
    int32_t PowerState::*time;
};
constexpr ProgressFields kProgress[MEASURE_PHASES] = {
    {&PowerState::stepNoU, &PowerState::stepElapsedU, &PowerState::stepTimeU},
    {&PowerState::stepNoV, &PowerState::stepElapsedV, &PowerState::stepTimeV},
    {&PowerState::stepNoW, &PowerState::stepElapsedW, &PowerState::stepTimeW},
};
constexpr int32_t PROGRESS_SIZE = 8;
constexpr int32_t STEP_PROGRESS_POS = 8;
constexpr int32_t PROGRAM_PROGRESS_POS = 11;
// A Step program runs steps 0..StepCnt, and StepCnt is at most 9999.
constexpr int32_t STEP_NO_LIMIT = 10000;

int32_t StepNumbersBelow(const uint8_t* rx, int32_t pos, int32_t limit)
{
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        if (WireGetBE16(rx + pos + p * PROGRESS_SIZE) >= limit)
            return 0;
    return 1;
}

void GetProgress(const uint8_t* rx, int32_t pos)
{
    for (int32_t p = 0; p < MEASURE_PHASES; ++p) {
        const uint8_t* at = rx + pos + p * PROGRESS_SIZE;
        gPowerState.*kProgress[p].stepNo = WireGetBE16(at);
        gPowerState.*kProgress[p].elapsed = WireGetBE24(at + 2);
        gPowerState.*kProgress[p].time = WireGetBE24(at + 5);
    }
}

// A progress step beyond the program would make its graph read outside its tables.
int32_t ZJCheckState(const uint8_t* rx, int32_t)
{
    switch (rx[6]) {
    case STATE_STEP_RUN:
        return StepNumbersBelow(rx, STEP_PROGRESS_POS, STEP_NO_LIMIT);
    case STATE_LIST_RUN:
    case STATE_RAMP_RUN:
        return StepNumbersBelow(rx, PROGRAM_PROGRESS_POS, LIST_STEPS);
    default:
        return 1;
    }
}

void SetOutputFlags(int32_t outputOn, int32_t alarmOn)
{
    gPowerInfo.outputOn = outputOn;
    gPowerInfo.alarmOn = alarmOn;
}

// The graph of each program page, redrawn without the progress overlay once the output stops.
struct PageGraph {
    int32_t page;
    void (*DisplayOps::*refresh)(int32_t, int32_t, int32_t);
    int32_t* disMode;
};
const PageGraph kPageGraphs[] = {
    {PAGE_STEP, &DisplayOps::RefreshStepSetGraph, &gStepSetDisMode},
    {PAGE_LIST, &DisplayOps::RefreshListSetGraph, &gListSetDisMode},
    {PAGE_RAMP, &DisplayOps::RefreshRampSetGraph, &gRampSetDisMode},
    {PAGE_CROSS, &DisplayOps::RefreshCrossSetGraph, &gCrossSetDisMode},
};

void ClearProgressOverlay()
{
    for (const PageGraph& g : kPageGraphs)
        if (g.page == gCurrentPage)
            DisplayCall(g.refresh, 0, 1, *g.disMode);
}

void ZJGetState(const uint8_t* rx, int32_t, uint32_t)
{
    const int32_t state = rx[6];
    const int32_t wasOn = gPowerInfo.outputOn;
    gPowerState.runState = state;
    switch (state) {
    case STATE_NORMAL_RUN:
        gPowerState.runDetail = rx[7];
        gPowerState.stepElapsedU = WireGetBE16(rx + 8);
        gPowerState.stepTimeU = WireGetBE16(rx + 10);
        SetOutputFlags(1, 0);
        DisplayCall(&DisplayOps::RefreshOutputState);
        break;
    case STATE_NORMAL_RUN_2:
        gPowerState.runDetail = rx[7];
        SetOutputFlags(1, 0);
        DisplayCall(&DisplayOps::RefreshOutputState);
        break;
    case STATE_STEP_RUN:
        gPowerState.runDetail = rx[7];
        GetProgress(rx, STEP_PROGRESS_POS);
        SetOutputFlags(1, 0);
        DisplayCall(&DisplayOps::RefreshOutputState);
        DisplayCall(&DisplayOps::RefreshStepSetGraph, 0, 0, gStepSetDisMode);
        break;
    case STATE_LIST_RUN:
    case STATE_RAMP_RUN:
        gPowerState.runDetail = rx[7];
        gPowerState.runCycle = WireGetBE24(rx + 8);
        GetProgress(rx, PROGRAM_PROGRESS_POS);
        SetOutputFlags(1, 0);
        DisplayCall(&DisplayOps::RefreshOutputState);
        if (state == STATE_LIST_RUN)
            DisplayCall(&DisplayOps::RefreshListSetGraph, 0, 0, gListSetDisMode);
        else
            DisplayCall(&DisplayOps::RefreshRampSetGraph, 0, 0, gRampSetDisMode);
        break;
    case STATE_ZJ_ALARM:
        gPowerState.alarmCode = WireGetBE16(rx + 7);
        SetOutputFlags(0, 1);
        DisplayCall(&DisplayOps::RefreshOutputState);
        break;
    default:
        SetOutputFlags(0, 0);
        if (wasOn == 1)
            ClearProgressOverlay();
        DisplayCall(&DisplayOps::RefreshOutputState);
        break;
    }
}

// Offsets of the eight measured quantities within a phase block.
struct MeasureField {
    int32_t item;
    int32_t offset;
    WireEncoding encoding;
};
constexpr MeasureField kMeasureFields[] = {
    {MEASURE_ITEM_VOL, 0, WIRE_BE16},   {MEASURE_ITEM_CURR, 2, WIRE_BE16}, {MEASURE_ITEM_FREQ, 4, WIRE_BE16},
    {MEASURE_ITEM_POWER, 6, WIRE_SM24}, {MEASURE_ITEM_VA, 9, WIRE_BE24},   {MEASURE_ITEM_PF, 12, WIRE_BE16},
    {MEASURE_ITEM_CF, 14, WIRE_BE16},   {MEASURE_ITEM_IPK, 16, WIRE_BE16},
};
constexpr int32_t MEASURE_PHASE_POS = 7;
constexpr int32_t MEASURE_PHASE_SIZE = 18;

void ZJGetMeasure(const uint8_t* rx, int32_t, uint32_t)
{
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        for (const MeasureField& f : kMeasureFields)
            gArrMeasureOutput[f.item][p] =
                WireGet(f.encoding, rx + MEASURE_PHASE_POS + p * MEASURE_PHASE_SIZE + f.offset);
    if (gPowerInfo.outputOn == 1)
        DisplayCall(&DisplayOps::DataZJFromMeasureToPanel);
}

void ZJOutputOff(const uint8_t*, int32_t, uint32_t)
{
    DisplayCall(&DisplayOps::DataZJFromVarToPanel, gCurrentPage);
    SetOutputFlags(0, 0);
    gPowerInfo.riseCountdown = 0;
    DisplayCall(&DisplayOps::RefreshOutputState);
    for (auto& item : gArrMeasureOutput)
        for (int32_t& value : item)
            value = 0;
    DisplayCall(&DisplayOps::DataZJFromMeasureToPanel);
}

void ZJOutputClearAlarm(const uint8_t*, int32_t, uint32_t)
{
    SetOutputFlags(0, 0);
    gPowerInfo.riseCountdown = 0;
    DisplayCall(&DisplayOps::RefreshOutputState);
}

// Soft-start time of the group in force in whole seconds, rounded up (RiseTime is in 0.1 s).
int32_t RiseSeconds()
{
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= ZJ_NORMAL_GROUPS)
        return 0;
    const int32_t rise = gNormalZJSet[gCurrentNormalGroup].RiseTime;
    if (rise < 1)
        return 0;
    return rise / 10 + (rise % 10 != 0);
}

void ZJOutputOn(const uint8_t*, int32_t, uint32_t)
{
    DisplayCall(&DisplayOps::DataZJFromVarToPanel, gCurrentPage);
    SetOutputFlags(1, 0);
    gPowerInfo.riseCountdown = RiseSeconds();
    DisplayCall(&DisplayOps::RefreshOutputState);
}

}  // namespace

int32_t ZJCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff)
{
    const ZJRequest* request = FindRequest(kind, selector, param);
    if (!request)
        return 0;
    if (request->put)
        request->put(txBuff, selector, param);
    const int32_t length = FrameBuild(txBuff, kind, selector, request->frameLength - FRAME_MIN_LEN);
    gCommInfo.replyLength = request->replyLength;
    return length;
}

int32_t ZJCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength)
{
    const ZJRequest* request = FindRequest(kind, selector, param);
    if (!request || request->reply == REPLY_REFUSED)
        return 0;
    if (request->reply == REPLY_ACK) {
        if (!FrameCheckAck(kind, selector, rxBuff, rxLength))
            return 0;
    } else {
        if (!FrameCheckReply(kind, selector, rxBuff, rxLength, request->replyLength))
            return 0;
        if (kind == CMD_READ && request->indexCount != NO_INDEX &&
            static_cast<uint32_t>(rxBuff[FRAME_DATA_POS]) != param)
            return 0;
        if (request->check && !request->check(rxBuff, selector))
            return 0;
    }
    if (request->get)
        request->get(rxBuff, selector, param);
    return 1;
}
