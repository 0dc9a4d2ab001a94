/*
 * Builds the fixed request chain of each command group as numbered steps. CmdGroupStart gives the
 * first request, and CmdGroupNext, after each good reply, derives the next one from the group and
 * step alone, or ends the group with 0. Which branch applies depends on the present model family
 * (gPowerInfo.LastPowerModel) and on whether the port is GPIB, where each harmonic group is moved
 * in two halves on consecutive steps. For the pending harmonic write, CmdGroupBegins records how
 * many groups were pending at the start, so that CmdGroupProgress can report a total that does not
 * shrink as acknowledgements clear the flags.
 */
#include "link/CmdGroupSequences.h"

#include <algorithm>

#include "common/Codes.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/ModelQuery.h"
#include "link/THDPending.h"

namespace {

// Step numbers the groups run under; the gaps between them only keep the phases apart.
constexpr int32_t STEP_MODEL = 10;
// A step is only ever read within its own group, because CmdGroupNext and CmdGroupProgress pick
// the group first, so values shared across groups (10, 20, 40) do not collide.
constexpr int32_t STEP_HEAD = 10;
constexpr int32_t STEP_SYSTEM = 11;
constexpr int32_t STEP_NORMAL_FIRST = 20;
constexpr int32_t STEP_INIT_THD_FIRST = 30;
constexpr int32_t STEP_INIT_THD_HALF_FIRST = 40;
constexpr int32_t STEP_WRITE_CURRENT_GROUP = 40;
constexpr int32_t STEP_THD_FIRST = 20;
constexpr int32_t STEP_THD_HALF_FIRST = 50;
constexpr int32_t STEP_CURRENT_GROUP = 60;
constexpr int32_t STEP_STATE = 70;

// Program groups: a head, then each item in turn.
struct ProgramGroup {
    int32_t group;
    int32_t kind;
    int32_t headSelector;
    int32_t itemSelector;
    // Item k runs at step itemFirstStep + k with parameter k.
    int32_t itemFirstStep;
    int32_t items;
};

// Reads and writes share one layout per program type; only the cross groups number their items
// from step 20 instead of 100.
const ProgramGroup kProgramGroups[] = {
    {CMD_GROUP_READ_LIST, CMD_READ, SEL_LIST_HEAD, SEL_LIST_ITEM, 100, LIST_STEPS},
    {CMD_GROUP_READ_RAMP, CMD_READ, SEL_RAMP_HEAD, SEL_RAMP_ITEM, 100, RAMP_STEPS},
    {CMD_GROUP_READ_CROSS, CMD_READ, SEL_CROSS_HEAD, SEL_CROSS_ITEM, 20, CROSS_STEPS},
    {CMD_GROUP_WRITE_LIST, CMD_WRITE, SEL_LIST_HEAD, SEL_LIST_ITEM, 100, LIST_STEPS},
    {CMD_GROUP_WRITE_RAMP, CMD_WRITE, SEL_RAMP_HEAD, SEL_RAMP_ITEM, 100, RAMP_STEPS},
    {CMD_GROUP_WRITE_CROSS, CMD_WRITE, SEL_CROSS_HEAD, SEL_CROSS_ITEM, 20, CROSS_STEPS},
};

// The harmonic groups pending when the present write of them began: those acknowledged since are
// no longer marked.
int32_t gTHDWriteGroups = 0;

// Returns null for a group outside the table, which sends every caller on to its special cases.
const ProgramGroup* FindProgramGroup(int32_t group)
{
    for (const ProgramGroup& p : kProgramGroups)
        if (p.group == group)
            return &p;
    return nullptr;
}

// Always returns 1, so a caller can return it directly as "there is a next request".
int32_t Set(CmdRequest* r, int32_t step, int32_t kind, int32_t selector, int32_t param)
{
    *r = {step, kind, selector, param};
    return 1;
}

int32_t OnGpib()
{
    return gPowerInfo.CommType == COMM_TYPE_GPIB ? 1 : 0;
}

int32_t InRange(int32_t v, int32_t low, int32_t high)
{
    return v >= low && v <= high ? 1 : 0;
}

// Harmonic groups in halves over GPIB: step first + 2g is the low half of group g, the next
// step its high half.
int32_t THDHalf(CmdRequest* r, int32_t kind, int32_t firstStep, int32_t step)
{
    // Example with firstStep 50 and step 53: n = 3 is odd, so the request is the high half of
    // group 1.
    const int32_t n = step - firstStep;
    return Set(r, step, kind, n % 2 == 0 ? SEL_THD_LOW : SEL_THD_HIGH, n / 2);
}

// With 3 items from step 100, the chain is head (10), then 100, 101 and 102. Step 102 is past the
// range on the next line, so it falls through to 0 and the group ends.
int32_t NextProgram(const ProgramGroup& p, int32_t step, CmdRequest* next)
{
    if (step == STEP_HEAD)
        return Set(next, p.itemFirstStep, p.kind, p.itemSelector, 0);
    if (InRange(step, p.itemFirstStep, p.itemFirstStep + p.items - 2))
        return Set(next, step + 1, p.kind, p.itemSelector, step + 1 - p.itemFirstStep);
    return 0;
}

// The chain is model query (10), system (11), normal groups 20..lastNormal, then for ZJ the
// harmonic groups (from 30, or in halves from 40 on GPIB), then current group (60), state query
// (70) and end.
int32_t NextInitial(int32_t step, CmdRequest* next)
{
    const int32_t family = CmdFamilyByModel(gPowerInfo.LastPowerModel);
    // With a single normal group, lastNormal is 20 and the range check below is empty, so step 20
    // goes straight on to the harmonic groups or the current group.
    const int32_t lastNormal = STEP_NORMAL_FIRST + NormalGroupsByModel(gPowerInfo.LastPowerModel) - 1;
    if (step == STEP_MODEL)
        return Set(next, STEP_SYSTEM, CMD_READ, SEL_SYSTEM, 0);
    if (step == STEP_SYSTEM)
        return Set(next, STEP_NORMAL_FIRST, CMD_READ, SEL_NORMAL, 0);
    if (InRange(step, STEP_NORMAL_FIRST, lastNormal - 1))
        return Set(next, step + 1, CMD_READ, SEL_NORMAL, step + 1 - STEP_NORMAL_FIRST);
    // These ZJ cases must come before the check at the next-to-last branch, which would otherwise
    // send lastNormal straight to the current group.
    if (step == lastNormal && family == CMD_FAMILY_ZJ && OnGpib())
        return Set(next, STEP_INIT_THD_HALF_FIRST, CMD_READ, SEL_THD_LOW, 0);
    if (step == lastNormal && family == CMD_FAMILY_ZJ)
        return Set(next, STEP_INIT_THD_FIRST, CMD_READ, SEL_THD, 0);
    if (family == CMD_FAMILY_ZJ && InRange(step, STEP_INIT_THD_FIRST, STEP_INIT_THD_FIRST + THD_GROUPS - 2))
        return Set(next, step + 1, CMD_READ, SEL_THD, step + 1 - STEP_INIT_THD_FIRST);
    if (family == CMD_FAMILY_ZJ &&
        InRange(step, STEP_INIT_THD_HALF_FIRST, STEP_INIT_THD_HALF_FIRST + 2 * THD_GROUPS - 2))
        return THDHalf(next, CMD_READ, STEP_INIT_THD_HALF_FIRST, step + 1);
    // The last harmonic step for the port in use. Only its reply leads to the current-group read.
    const int32_t thdLast =
        OnGpib() ? STEP_INIT_THD_HALF_FIRST + 2 * THD_GROUPS - 1 : STEP_INIT_THD_FIRST + THD_GROUPS - 1;
    // For families other than ZJ, lastNormal reaches this point directly, skipping the harmonic
    // reads.
    if (step == lastNormal || (family == CMD_FAMILY_ZJ && step == thdLast))
        return Set(next, STEP_CURRENT_GROUP, CMD_READ, SEL_CURRENT_GROUP, 0);
    if (step == STEP_CURRENT_GROUP)
        return Set(next, STEP_STATE, CMD_QUERY, QUERY_STATE, 0);
    return 0;
}

// Continues the chain that CmdGroupStart began at 50 (GPIB halves) or 20. The last step of either
// range ends the group.
int32_t NextReadTHD(int32_t step, CmdRequest* next)
{
    if (OnGpib()) {
        if (InRange(step, STEP_THD_HALF_FIRST, STEP_THD_HALF_FIRST + 2 * THD_GROUPS - 2))
            return THDHalf(next, CMD_READ, STEP_THD_HALF_FIRST, step + 1);
        return 0;
    }
    if (InRange(step, STEP_THD_FIRST, STEP_THD_FIRST + THD_GROUPS - 2))
        return Set(next, step + 1, CMD_READ, SEL_THD, step + 1 - STEP_THD_FIRST);
    return 0;
}

// The chain is system (11), then the normal groups, then a write of gCurrentNormalGroup at step
// 40. CmdFamilyByModel reports JX as XV, so both end at lastNormal.
int32_t NextWriteNormal(int32_t step, CmdRequest* next)
{
    const int32_t lastNormal = STEP_NORMAL_FIRST + NormalGroupsByModel(gPowerInfo.LastPowerModel) - 1;
    if (step == STEP_SYSTEM)
        return Set(next, STEP_NORMAL_FIRST, CMD_WRITE, SEL_NORMAL, 0);
    if (InRange(step, STEP_NORMAL_FIRST, lastNormal - 1))
        return Set(next, step + 1, CMD_WRITE, SEL_NORMAL, step + 1 - STEP_NORMAL_FIRST);
    // The XV and JX instruments have no group selection.
    if (step == lastNormal && CmdFamilyByModel(gPowerInfo.LastPowerModel) != CMD_FAMILY_XV)
        return Set(next, STEP_WRITE_CURRENT_GROUP, CMD_WRITE, SEL_CURRENT_GROUP, gCurrentNormalGroup);
    return 0;
}

// Jumps straight to the pending group's step, so groups not pending are skipped. Example: pending
// 3 on GPIB starts at 50 + 6 = 56 with the low half.
int32_t StartWriteTHD(int32_t pending, CmdRequest* first)
{
    if (OnGpib())
        return Set(first, STEP_THD_HALF_FIRST + 2 * pending, CMD_WRITE, SEL_THD_LOW, pending);
    return Set(first, STEP_THD_FIRST + pending, CMD_WRITE, SEL_THD, pending);
}

// A group acknowledged is no longer pending, and is what the instrument holds; the search restarts at
// group 0 so a group marked again meanwhile is written again, except after the last group, where the
// write ends.
int32_t NextWriteTHD(int32_t step, CmdRequest* next)
{
    // On GPIB, a reply to a low half (even offset) only leads to its high half; a group counts as
    // written only when its high half is acknowledged.
    int32_t written;
    if (OnGpib()) {
        if (!InRange(step, STEP_THD_HALF_FIRST, STEP_THD_HALF_FIRST + 2 * THD_GROUPS - 1))
            return 0;
        if ((step - STEP_THD_HALF_FIRST) % 2 == 0)
            return THDHalf(next, CMD_WRITE, STEP_THD_HALF_FIRST, step + 1);
        written = (step - STEP_THD_HALF_FIRST) / 2;
    } else {
        if (!InRange(step, STEP_THD_FIRST, STEP_THD_FIRST + THD_GROUPS - 1))
            return 0;
        written = step - STEP_THD_FIRST;
    }
    THDNoteReported(written);
    gCommInfo.thdNeedDownload[written] = 0;
    if (written == THD_GROUPS - 1)
        return 0;
    // CheckTHDNeedToDownloadFirst is taken to return THD_GROUPS or more when nothing is pending,
    // and that ends the write.
    const int32_t pending = CheckTHDNeedToDownloadFirst();
    return pending < THD_GROUPS ? StartWriteTHD(pending, next) : 0;
}

}  // namespace

// YQ shares the ZJ sequences; XV, JX and any value not listed in the switch all fall through to
// CMD_FAMILY_XV.
int32_t CmdFamilyByModel(int32_t model)
{
    switch (ModelRowOf(model).family) {
    case ModelFamily::QZ:
        return CMD_FAMILY_QZ;
    case ModelFamily::ZJ:
    case ModelFamily::YQ:
        return CMD_FAMILY_ZJ;
    case ModelFamily::XV:
    case ModelFamily::JX:
        break;
    }
    return CMD_FAMILY_XV;
}

int32_t CmdGroupStart(int32_t group, CmdRequest* first)
{
    if (const ProgramGroup* p = FindProgramGroup(group))
        return Set(first, STEP_HEAD, p->kind, p->headSelector, 0);
    switch (group) {
    case CMD_GROUP_READ_INITIAL:
        return Set(first, STEP_MODEL, CMD_QUERY, QUERY_MODEL, 0);
    case CMD_GROUP_READ_THD:
        if (OnGpib())
            return Set(first, STEP_THD_HALF_FIRST, CMD_READ, SEL_THD_LOW, 0);
        return Set(first, STEP_THD_FIRST, CMD_READ, SEL_THD, 0);
    case CMD_GROUP_WRITE_NORMAL:
        return Set(first, STEP_SYSTEM, CMD_WRITE, SEL_SYSTEM, 0);
    // Starts at the first pending group rather than group 0, and returns 0 when none is pending.
    case CMD_GROUP_WRITE_THD_PENDING: {
        const int32_t pending = CheckTHDNeedToDownloadFirst();
        return pending < THD_GROUPS ? StartWriteTHD(pending, first) : 0;
    }
    default:
        return 0;
    }
}

int32_t CmdGroupNext(int32_t group, int32_t step, CmdRequest* next)
{
    // Every family runs the initial read and the normal write, so both are dispatched before the
    // ZJ-only gate.
    if (group == CMD_GROUP_READ_INITIAL)
        return NextInitial(step, next);
    if (group == CMD_GROUP_WRITE_NORMAL)
        return NextWriteNormal(step, next);
    // Only the ZJ family's instruments know programs and harmonic groups; elsewhere any group
    // ends at its first good reply.
    if (CmdFamilyByModel(gPowerInfo.LastPowerModel) != CMD_FAMILY_ZJ)
        return 0;
    if (const ProgramGroup* p = FindProgramGroup(group))
        return NextProgram(*p, step, next);
    if (group == CMD_GROUP_READ_THD)
        return NextReadTHD(step, next);
    if (group == CMD_GROUP_WRITE_THD_PENDING)
        return NextWriteTHD(step, next);
    return 0;
}

void CmdGroupBegins(int32_t group)
{
    // This snapshot is the total that CmdGroupProgress keeps for the pending write while flags are
    // being cleared.
    if (group == CMD_GROUP_WRITE_THD_PENDING)
        gTHDWriteGroups = CheckTHDNeedToDownloadCount();
}

int32_t CmdGroupItems(int32_t group)
{
    if (const ProgramGroup* p = FindProgramGroup(group))
        return p->items;
    if (group == CMD_GROUP_READ_THD)
        return THD_GROUPS;
    // This is the live count, so once the write is under way it falls with each acknowledgement.
    if (group == CMD_GROUP_WRITE_THD_PENDING)
        return CheckTHDNeedToDownloadCount();
    return 0;
}

int32_t CmdGroupProgress(int32_t group, int32_t step, int32_t* done, int32_t* total)
{
    *total = CmdGroupItems(group);
    int32_t acknowledged = 0;
    if (const ProgramGroup* p = FindProgramGroup(group)) {
        // Step itemFirstStep + k means items 0..k-1 are acknowledged, so k is reported. The head
        // step counts as none.
        acknowledged = step == STEP_HEAD ? 0 : step - p->itemFirstStep;
    } else if (group == CMD_GROUP_READ_THD) {
        // Example on GPIB: step 55 (high half of group 2) gives (55 - 50) / 2 = 2 groups done.
        acknowledged = OnGpib() ? (step - STEP_THD_HALF_FIRST) / 2 : step - STEP_THD_FIRST;
    } else if (group == CMD_GROUP_WRITE_THD_PENDING) {
        const int32_t left = *total;  // still marked pending
        *total = std::max(gTHDWriteGroups, left);
        acknowledged = *total - left;
    } else {
        // For other groups *total has already been set to 0 by CmdGroupItems, and *done is left
        // untouched.
        return 0;
    }
    *done = std::clamp(acknowledged, 0, *total);
    return 1;
}
