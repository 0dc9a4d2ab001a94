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
    if (CmdGroupStart(group, &first))
        CommSetNewCmd(group, first.step, first.kind, first.selector, first.param);
}

int32_t CommNewCmdLastIsSingle(int32_t kind, int32_t selector, int32_t param)
{
    const CommNewCmdQueue& q = gCommNewCmd;
    if (q.count <= 0)
        return 0;
    const int32_t slot = (q.tail + CMD_QUEUE_SLOTS - 1) % CMD_QUEUE_SLOTS;
    return q.valid[slot] == 1 && q.group[slot] == CMD_GROUP_SINGLE && q.kind[slot] == kind &&
        q.selector[slot] == selector && q.param[slot] == param;
}

void CommClearNewCmdAll()
{
    std::memset(&gCommNewCmd, 0, sizeof gCommNewCmd);
}

void CommClearNewCmdFirst()
{
    CommNewCmdQueue& q = gCommNewCmd;
    if (q.count <= 0)
        return;
    if (q.head < 0 || q.head >= CMD_QUEUE_SLOTS)
        q.head = 0;
    q.valid[q.head] = 0;
    q.group[q.head] = 0;
    q.step[q.head] = 0;
    q.count -= 1;
    q.head = (q.head + 1) % CMD_QUEUE_SLOTS;
}
