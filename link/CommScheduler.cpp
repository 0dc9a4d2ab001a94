#include "link/CommScheduler.h"

#include <cstring>

#include "common/Codes.h"
#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/CmdGroupSequences.h"
#include "link/CodecByModel.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/LinkPort.h"
#include "link/ModelQuery.h"
#include "link/ReplyWait.h"
#include "link/THDPending.h"
#include "link/TransferCut.h"
#include "settings/ModelChoice.h"

int32_t gStatusPollCountdown = STATUS_POLL_TICKS;
int32_t gMeasurePollCountdown = MEASURE_POLL_TICKS;

namespace {

// Step of the initial read whose reply is the model query's.
constexpr int32_t STEP_MODEL_QUERY = 10;

// What the initial read leaves running on the instrument for the page that is open. Only the Step
// and List mode switches wait for the alarm to end; Ramp and Cross switch in any case.
struct PageRead {
    int32_t page;
    int32_t group;  // CMD_GROUP_SINGLE: the program is read by one request
    int32_t selector;
    int32_t modeSelector;
    int32_t modeWithheldInAlarm;
};

const PageRead kPageReads[] = {
    {PAGE_STEP, CMD_GROUP_SINGLE, SEL_STEP, SEL_MODE_STEP, 1},
    {PAGE_LIST, CMD_GROUP_READ_LIST, 0, SEL_MODE_LIST, 1},
    {PAGE_RAMP, CMD_GROUP_READ_RAMP, 0, SEL_MODE_RAMP, 0},
    {PAGE_CROSS, CMD_GROUP_READ_CROSS, 0, SEL_MODE_CROSS, 0},
};

// Groups whose end marks a block as read or written on this link, with the program page that shows
// the block (and its graph) or what else shows it.
struct GroupEnd {
    int32_t group;
    int32_t CommInfo::*done;
    int32_t page;  // 0: no program page
    const int32_t* graphMode;
    void (*DisplayOps::*show)();
};

const GroupEnd kGroupEnds[] = {
    {CMD_GROUP_READ_LIST, &CommInfo::listDone, PAGE_LIST, &gListSetDisMode, nullptr},
    {CMD_GROUP_READ_RAMP, &CommInfo::rampDone, PAGE_RAMP, &gRampSetDisMode, nullptr},
    {CMD_GROUP_READ_CROSS, &CommInfo::crossDone, PAGE_CROSS, &gCrossSetDisMode, nullptr},
    {CMD_GROUP_READ_THD, &CommInfo::thdDone, 0, nullptr, &DisplayOps::DataZJFromTHDVarToPanel},
    {CMD_GROUP_WRITE_LIST, &CommInfo::listDone, 0, nullptr, nullptr},
    {CMD_GROUP_WRITE_RAMP, &CommInfo::rampDone, 0, nullptr, nullptr},
    {CMD_GROUP_WRITE_CROSS, &CommInfo::crossDone, 0, nullptr, nullptr},
    {CMD_GROUP_WRITE_THD_PENDING, &CommInfo::thdDone, 0, nullptr, &DisplayOps::CheckAndSetTHDDownloadButton},
};

// Makes a request present and sends it. A request the model's codec cannot build is dropped at
// once: waiting for a reply that cannot come would only count bad replies and close the link.
int32_t CommStartPresent(int32_t group, int32_t step, int32_t kind, int32_t selector, int32_t param)
{
    gCommInfo.presentGroup = group;
    gCommInfo.presentStep = step;
    CommSetPresentCmd(kind, selector, param);
    if (gCommInfo.txLength <= 0) {
        CommSetPresentCmd(0, 0, 0);
        return 0;
    }
    CommSentTxBuff();
    return 1;
}

// Takes queue entries until one runs; the wait pop-up goes once nothing runs any more.
void CommTakeNext()
{
    while (gCommInfo.presentActive != 1 && CommReadNewCmdGroupToPresentGroup())
        ;
    if (gCommInfo.presentActive != 1 && gPowerInfo.waitPopupShown == 1)
        DisplayCall(&DisplayOps::DisplayPanelWait, 0);
}

void CloseLackingPage()
{
    const ModelRow& row = ModelRowInUse();
    // Pages that only some models have; a page the identified model lacks is closed at once.
    for (int32_t page : PROGRAM_PAGES)
        if (gCurrentPage == page && !(page == PAGE_CROSS ? row.hasCross : row.hasPrograms))
            DisplayCall(&DisplayOps::ExitProgramToNormalPanel, page);
}

void EndInitialRead()
{
    const int32_t family = CmdFamilyByModel(gPowerInfo.LastPowerModel);
    gCommInfo.normalDone = 1;
    gCommInfo.systemDone = 1;
    if (family == CMD_FAMILY_ZJ)
        gCommInfo.thdDone = 1;
    ModelTypeChoose(1);
    CommConnectToPanel(gPowerInfo.connected);
    if (family == CMD_FAMILY_QZ)
        DisplayCall(&DisplayOps::CalQZPowerUpDown, gPowerInfo.outputOn == 1 ? 1 : 0);
    if (family == CMD_FAMILY_ZJ) {
        DisplayCall(&DisplayOps::DataZJFromTHDVarToPanel);
        THDReadBackEnded();
    }
    gStatusPollCountdown = STATUS_POLL_TICKS;
    // An output found running when the link opens is switched off.
    if (gPowerInfo.outputOn == 1)
        CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_OFF, 0);
    if (family != CMD_FAMILY_ZJ)
        return;
    for (const PageRead& r : kPageReads) {
        if (gCurrentPage != r.page)
            continue;
        if (r.group == CMD_GROUP_SINGLE)
            CommSetNewCmdSingleGroup(CMD_READ, r.selector, 0);
        else
            CommSetNewCmdGroup(r.group);
        if (!(r.modeWithheldInAlarm && gPowerInfo.alarmOn == 1))
            CommSetNewCmdSingleGroup(CMD_WRITE, r.modeSelector, 0);
    }
}

void CommGroupEnd(int32_t group)
{
    if (group == CMD_GROUP_READ_INITIAL) {
        EndInitialRead();
        return;
    }
    if (group == CMD_GROUP_WRITE_NORMAL) {
        gCommInfo.normalDone = 1;
        gCommInfo.systemDone = 1;
        return;
    }
    if (group == CMD_GROUP_READ_THD)
        THDReadBackEnded();
    for (const GroupEnd& e : kGroupEnds) {
        if (e.group != group)
            continue;
        gCommInfo.*e.done = 1;
        if (e.show)
            DisplayCall(e.show);
        if (e.page) {
            DisplayCall(&DisplayOps::DataZJFromProgramVarToPanel, e.page);
            // The program was just read whole: redraw now, not after the edit delay.
            gRefreshProWaveDelay = 0;
            DisplayCall(&DisplayOps::RefreshProgramSetGraph, e.page, 1, 1, *e.graphMode);
        }
    }
}

int32_t CommDecodeReply()
{
    CommInfo& c = gCommInfo;
    if (c.presentGroup == CMD_GROUP_READ_INITIAL && c.presentStep == STEP_MODEL_QUERY) {
        const int32_t previous = gPowerInfo.LastPowerModel;
        if (!ModelQueryRx(c.rxBuff, c.rxLength, gPowerInfo.PowerModelStr, &gPowerInfo.LastPowerModel,
                          &gPowerInfo.ratedPower))
            return 0;
        ModelIdentifiedChoose(previous);
        CloseLackingPage();
        return 1;
    }
    const Codec codec = CodecByModel(gPowerInfo.LastPowerModel);
    return codec.rx(c.presentKind, c.presentSelector, static_cast<uint32_t>(c.presentParam), c.rxBuff,
                    c.rxLength);
}

void CommBadReply()
{
    CommInfo& c = gCommInfo;
    c.failCount += 1;
    if (c.failCount >= MAX_FAILED_REPLIES) {
        CommReportCutTransfers();
        CommConnectDeal(0);
        return;
    }
    // An output command is never repeated blindly: the state query tells whether it took.
    if (c.presentKind == CMD_OUTPUT) {
        if (!CommStartPresent(CMD_GROUP_SINGLE, 0, CMD_QUERY, QUERY_STATE, 0))
            CommTakeNext();
        return;
    }
    CommSentTxBuff();
}

void CommGoodReply()
{
    CommInfo& c = gCommInfo;
    c.failCount = 0;
    CmdRequest next;
    if (CmdGroupNext(c.presentGroup, c.presentStep, &next)) {
        // A step the codec cannot build leaves the group unfinished: its end actions would
        // claim a block was read or written that was not.
        if (!CommStartPresent(c.presentGroup, next.step, next.kind, next.selector, next.param))
            CommTakeNext();
        return;
    }
    const int32_t group = c.presentGroup;
    CommSetPresentCmd(0, 0, 0);
    CommGroupEnd(group);
    CommTakeNext();
}

void CommReadReply()
{
    CommInfo& c = gCommInfo;
    std::memset(c.rxBuff, 0, sizeof c.rxBuff);
    c.rxLength = LinkPortRead(c.rxBuff, c.replyLength);
    if (CommDecodeReply()) {
        CommReplyLanded(c.presentGroup, c.presentKind);
        CommGoodReply();
    } else {
        CommBadReply();
    }
}

// Set while a measurement poll waits for the state poll sent before it to be answered.
int32_t gMeasureOwed = 0;

void CommPollMeasure()
{
    gMeasureOwed = 0;
    const ModelRow& row = ModelRowInUse();
    int32_t selector = QUERY_MEASURE_ALL;
    if (row.family == ModelFamily::QZ)
        selector = row.singlePhaseOnly ? QUERY_MEASURE_PHASE_A : QUERY_MEASURE_BASIC;
    if (row.hasDcOutput)
        CommSetNewCmdSingleGroup(CMD_QUERY, QUERY_DC_MEASURE, 0);
    CommStartPresent(CMD_GROUP_SINGLE, 0, CMD_QUERY, selector, 0);
    gMeasurePollCountdown = MEASURE_POLL_TICKS;
}

void CommIdle()
{
    if (gCommNewCmd.count > 0) {
        CommTakeNext();
        return;
    }
    const int32_t dcModel = ModelRowInUse().hasDcOutput;
    // Where the reply wait reaches the poll interval (XVH and ZJH over TCP), the next state poll
    // is due again the moment the last one is answered; the measurement owed goes first, or it
    // would never go at all.
    const int32_t measureFirst = gMeasureOwed && gMeasurePollCountdown == 0 && gPowerInfo.outputOn == 1;
    if (gStatusPollCountdown == 0 && !measureFirst) {
        if (dcModel)
            CommSetNewCmdSingleGroup(CMD_QUERY, QUERY_DC_STATE, 0);
        CommStartPresent(CMD_GROUP_SINGLE, 0, CMD_QUERY, QUERY_STATE, 0);
        gStatusPollCountdown = STATUS_POLL_TICKS;
        // The measurement poll waits until the state reply has been handled.
        if (gMeasurePollCountdown == 0 && gPowerInfo.outputOn == 1) {
            gMeasurePollCountdown = 1;
            gMeasureOwed = 1;
        }
    }
    if (gMeasurePollCountdown != 0)
        return;
    if (gPowerInfo.outputOn == 1) {
        CommPollMeasure();
    } else if (dcModel) {
        // The DC output is measured whether the AC output runs or not.
        CommSetNewCmdSingleGroup(CMD_QUERY, QUERY_DC_MEASURE, 0);
        gMeasurePollCountdown = MEASURE_POLL_TICKS;
    }
}

}  // namespace

void CommSetPresentCmd(int32_t kind, int32_t selector, int32_t param)
{
    CommInfo& c = gCommInfo;
    if (kind == 0) {
        c.presentActive = 0;
        c.presentGroup = CMD_GROUP_NONE;
        c.presentStep = 0;
        c.presentKind = 0;
        c.presentSelector = 0;
        c.presentParam = 0;
        c.replyWait = 0;
        c.txLength = 0;
        return;
    }
    c.presentActive = 1;
    c.presentKind = kind;
    c.presentSelector = selector;
    c.presentParam = param;
    c.replyWait = CommGetInterval(kind, selector);
    if (kind == CMD_QUERY && selector == QUERY_MODEL) {
        c.txLength = ModelQueryTx(c.txBuff);
        return;
    }
    const Codec codec = CodecByModel(gPowerInfo.LastPowerModel);
    c.txLength = codec.tx(kind, selector, static_cast<uint32_t>(param), c.txBuff);
}

void CommSentTxBuff()
{
    CommInfo& c = gCommInfo;
    if (c.txLength <= 0 || c.txLength > FRAME_BUFF_SIZE)
        return;
    c.replyCountdown = c.replyWait;
    // Whatever still waits is an answer to an older request; dropped so it cannot be taken for
    // the reply to this one.
    LinkPortClearInput();
    LinkPortWrite(c.txBuff, c.txLength);
}

int32_t CommReadNewCmdGroupToPresentGroup()
{
    CommNewCmdQueue& q = gCommNewCmd;
    if (q.count <= 0)
        return 0;
    if (q.head < 0 || q.head >= CMD_QUEUE_SLOTS)
        q.head = 0;
    const int32_t slot = q.head;
    const int32_t group = q.group[slot];
    const int32_t step = q.step[slot];
    const int32_t kind = q.kind[slot];
    const int32_t selector = q.selector[slot];
    const int32_t param = q.param[slot];
    CommClearNewCmdFirst();
    CmdGroupBegins(group);
    if (!CommStartPresent(group, step, kind, selector, param))
        return 1;
    const int32_t isGroup = group != CMD_GROUP_NONE && group != CMD_GROUP_SINGLE;
    if (isGroup || (group == CMD_GROUP_SINGLE && kind == CMD_OUTPUT))
        DisplayCall(&DisplayOps::DisplayPanelWait, 1);
    return 1;
}

void CommTimerDeal()
{
    // Nothing may go out on a port that is not open.
    if (gPowerInfo.connected != 1)
        return;
    if (gStatusPollCountdown > 0)
        gStatusPollCountdown -= 1;
    if (gMeasurePollCountdown > 0)
        gMeasurePollCountdown -= 1;
    CommInfo& c = gCommInfo;
    if (c.presentActive != 1) {
        CommIdle();
        return;
    }
    if (c.replyCountdown > 0) {
        c.replyCountdown -= 1;
        return;
    }
    CommReadReply();
}
