/*
 * Keeps the ring of pending requests in gCommNewCmd, where count holds how many slots are in use.
 * CommSetNewCmd appends at tail and CommClearNewCmdFirst drops the head. It also tells whether a
 * settings read is on the wire or queued, and counts the replies of such reads that reached the
 * records.
 */
#include "link/CommQueue.h"

#include <cstring>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CmdGroupSequences.h"

int32_t CommSetNewCmd(int32_t group, int32_t step, int32_t kind, int32_t selector, int32_t param)
{
    CommNewCmdQueue& q = gCommNewCmd;
    // Callers are not told: a request that finds the ring full is simply lost, as the operator's
    // next change or the next poll supersedes it.
    if (q.count >= CMD_QUEUE_SLOTS)
        return 0;
    // Tail is not wrapped after an append: once the last slot fills it sits one past the end, and
    // it is brought back to 0 here before the next store.
    if (q.tail < 0 || q.tail >= CMD_QUEUE_SLOTS)
        q.tail = 0;
    const int32_t slot = q.tail;
    q.valid[slot] = 1;
    q.group[slot] = group;
    q.step[slot] = step;
    q.kind[slot] = kind;
    q.selector[slot] = selector;
    q.param[slot] = param;
    q.tail += 1;
    q.count += 1;
    return 1;
}

void CommSetNewCmdSingleGroup(int32_t kind, int32_t selector, int32_t param)
{
    CommSetNewCmd(CMD_GROUP_SINGLE, 0, kind, selector, param);
}

void CommSetNewCmdGroup(int32_t group)
{
    CmdRequest first;
    // Nothing is queued when CmdGroupStart finds no first request for the group.
    if (CmdGroupStart(group, &first))
        CommSetNewCmd(group, first.step, first.kind, first.selector, first.param);
}

namespace {

constexpr int32_t kReadGroups[] = {CMD_GROUP_READ_INITIAL, CMD_GROUP_READ_LIST, CMD_GROUP_READ_RAMP,
                                   CMD_GROUP_READ_CROSS, CMD_GROUP_READ_THD};

int32_t ReadsSettings(int32_t group, int32_t kind)
{
    for (int32_t read : kReadGroups)
        if (group == read)
            return 1;
    // Every read group counts as a settings read, but a single counts only when its kind is
    // CMD_READ.
    return group == CMD_GROUP_SINGLE && kind == CMD_READ ? 1 : 0;
}

int32_t gReadsLanded = 0;

}  // namespace

int32_t CommReadsLanded()
{
    return gReadsLanded;
}

void CommReplyLanded(int32_t group, int32_t kind)
{
    if (ReadsSettings(group, kind))
        gReadsLanded += 1;
}

int32_t CommReadUnderWay()
{
    const CommInfo& c = gCommInfo;
    if (c.presentActive == 1 && ReadsSettings(c.presentGroup, c.presentKind))
        return 1;
    const CommNewCmdQueue& q = gCommNewCmd;
    for (int32_t slot = 0; slot < CMD_QUEUE_SLOTS; slot++)
        if (q.valid[slot] == 1 && ReadsSettings(q.group[slot], q.kind[slot]))
            return 1;
    return 0;
}

void CommClearNewCmdAll()
{
    // Zeroes every slot along with head, tail and count, so the ring restarts empty at slot 0.
    std::memset(&gCommNewCmd, 0, sizeof gCommNewCmd);
}

void CommClearNewCmdFirst()
{
    CommNewCmdQueue& q = gCommNewCmd;
    if (q.count <= 0)
        return;
    if (q.head < 0 || q.head >= CMD_QUEUE_SLOTS)
        q.head = 0;
    // Kind, selector and param stay in the slot; the valid flag alone marks it free, and that flag
    // is what CommReadUnderWay tests.
    q.valid[q.head] = 0;
    q.group[q.head] = 0;
    q.step[q.head] = 0;
    q.count -= 1;
    q.head = (q.head + 1) % CMD_QUEUE_SLOTS;
}
