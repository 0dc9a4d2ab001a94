/*
 * Tests the request sequences that command groups expand into. Walk runs a group from
 * CmdGroupStart through CmdGroupNext and collects each request as a (kind, selector, param)
 * triple, which is compared with an expected list built by Add and InitialRead. Before each test
 * the fixture resets the global records, and Use sets the model and port type the sequences depend
 * on. The cases cover the initial read for each family and port, normal writes, program pages, THD
 * read whole or in halves, pending THD writes, and steps that fall outside a group.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CmdGroupSequences.h"
#include "link/CommQueue.h"
#include "link/THDPending.h"

namespace {

// One request as the tests compare it; param is the index for indexed selectors and 0 for the
// others.
struct Req {
    int kind, selector, param;
    bool operator==(const Req& o) const
    {
        return kind == o.kind && selector == o.selector && param == o.param;
    }
};

// Found by argument lookup because it sits in the unnamed namespace beside Req; kind and selector
// print in hex, and param in decimal, which leaves the stream in decimal.
void PrintTo(const Req& r, std::ostream* os)
{
    *os << "(" << std::hex << r.kind << "," << r.selector << "," << std::dec << r.param << ")";
}

// Every request of a group in order, each reply taken as good.
std::vector<Req> Walk(int32_t group)
{
    std::vector<Req> out;
    CmdRequest r;
    // A group that does not start yields an empty list.
    if (!CmdGroupStart(group, &r))
        return out;
    out.push_back({r.kind, r.selector, r.param});
    // Each call is given the step of the request before it, so the group picks what comes next;
    // the cap of 400 ends the walk if a sequence never stops.
    while (CmdGroupNext(group, r.step, &r) && out.size() < 400)
        out.push_back({r.kind, r.selector, r.param});
    return out;
}

// Appends count requests with params from to from + count - 1; from 0 and count 3 gives params 0,
// 1, 2.
void Add(std::vector<Req>& v, int kind, int selector, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        v.push_back({kind, selector, i});
}

// The expected initial read: model query, system read, one read for each normal group, then THD by
// mode, then the current group and the state query. For THD, "whole" gives one SEL_THD per group,
// "halves" gives low then high per group, and any other string gives none.
std::vector<Req> InitialRead(int normalGroups, const char* thd)
{
    std::vector<Req> v = {{CMD_QUERY, QUERY_MODEL, 0}, {CMD_READ, SEL_SYSTEM, 0}};
    Add(v, CMD_READ, SEL_NORMAL, 0, normalGroups);
    if (std::strcmp(thd, "whole") == 0)
        Add(v, CMD_READ, SEL_THD, 0, THD_GROUPS);
    if (std::strcmp(thd, "halves") == 0)
        for (int g = 0; g < THD_GROUPS; ++g) {
            v.push_back({CMD_READ, SEL_THD_LOW, g});
            v.push_back({CMD_READ, SEL_THD_HIGH, g});
        }
    v.push_back({CMD_READ, SEL_CURRENT_GROUP, 0});
    v.push_back({CMD_QUERY, QUERY_STATE, 0});
    return v;
}

class CmdGroupSequences : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        gPowerInfo.CommType = COMM_TYPE_RS232;
    }
    void Use(int32_t model, int32_t commType)
    {
        gPowerInfo.LastPowerModel = model;
        gPowerInfo.CommType = commType;
    }
};

struct InitialCase {
    int32_t model;
    int32_t commType;
    int normalGroups;
    const char* thd;
};

class InitialReadOrder : public CmdGroupSequences, public ::testing::WithParamInterface<InitialCase> { };

TEST_P(InitialReadOrder, FollowsFamilyAndPort)
{
    const InitialCase c = GetParam();
    Use(c.model, c.commType);
    EXPECT_EQ(Walk(CMD_GROUP_READ_INITIAL), InitialRead(c.normalGroups, c.thd));
}

// QZ models read 7 normal groups and the rest read 10; the unknown model 99 reads 10 with no THD;
// YQ over GPIB reads THD in halves, while ZJW over RS-232 and ZJH over LAN read it whole.
INSTANTIATE_TEST_SUITE_P(ModelsAndPorts, InitialReadOrder,
                         ::testing::Values(InitialCase{POWER_MODEL_QZK, COMM_TYPE_RS232, 7, "none"},
                                           InitialCase{POWER_MODEL_QZY, COMM_TYPE_GPIB, 7, "none"},
                                           InitialCase{POWER_MODEL_XVW, COMM_TYPE_LAN, 10, "none"},
                                           InitialCase{POWER_MODEL_JX, COMM_TYPE_GPIB, 10, "none"},
                                           InitialCase{99, COMM_TYPE_RS232, 10, "none"},
                                           InitialCase{POWER_MODEL_ZJW, COMM_TYPE_RS232, 10, "whole"},
                                           InitialCase{POWER_MODEL_ZJH, COMM_TYPE_LAN, 10, "whole"},
                                           InitialCase{POWER_MODEL_YQ, COMM_TYPE_GPIB, 10, "halves"}));

TEST_F(CmdGroupSequences, WriteNormalSelectsTheCurrentGroupExceptOnXV)
{
    // Group 4 becomes the param of the closing current-group write, which XVW leaves out.
    gCurrentNormalGroup = 4;
    std::vector<Req> qz = {{CMD_WRITE, SEL_SYSTEM, 0}};
    Add(qz, CMD_WRITE, SEL_NORMAL, 0, QZ_NORMAL_GROUPS);
    qz.push_back({CMD_WRITE, SEL_CURRENT_GROUP, 4});
    Use(POWER_MODEL_QZK, COMM_TYPE_RS232);
    EXPECT_EQ(Walk(CMD_GROUP_WRITE_NORMAL), qz);

    std::vector<Req> xv = {{CMD_WRITE, SEL_SYSTEM, 0}};
    Add(xv, CMD_WRITE, SEL_NORMAL, 0, ZJ_NORMAL_GROUPS);
    Use(POWER_MODEL_XVW, COMM_TYPE_RS232);
    EXPECT_EQ(Walk(CMD_GROUP_WRITE_NORMAL), xv);

    std::vector<Req> zj = xv;
    zj.push_back({CMD_WRITE, SEL_CURRENT_GROUP, 4});
    Use(POWER_MODEL_ZJW, COMM_TYPE_RS232);
    EXPECT_EQ(Walk(CMD_GROUP_WRITE_NORMAL), zj);
}

TEST_F(CmdGroupSequences, ProgramGroupsReadHeadThenEveryItem)
{
    struct Case {
        int32_t group, kind, head, item, items;
    };
    const Case cases[] = {
        {CMD_GROUP_READ_LIST, CMD_READ, SEL_LIST_HEAD, SEL_LIST_ITEM, LIST_STEPS},
        {CMD_GROUP_READ_RAMP, CMD_READ, SEL_RAMP_HEAD, SEL_RAMP_ITEM, RAMP_STEPS},
        {CMD_GROUP_READ_CROSS, CMD_READ, SEL_CROSS_HEAD, SEL_CROSS_ITEM, CROSS_STEPS},
        {CMD_GROUP_WRITE_LIST, CMD_WRITE, SEL_LIST_HEAD, SEL_LIST_ITEM, LIST_STEPS},
        {CMD_GROUP_WRITE_RAMP, CMD_WRITE, SEL_RAMP_HEAD, SEL_RAMP_ITEM, RAMP_STEPS},
        {CMD_GROUP_WRITE_CROSS, CMD_WRITE, SEL_CROSS_HEAD, SEL_CROSS_ITEM, CROSS_STEPS},
    };
    // A model for which every program group runs its full head-then-items sequence.
    Use(POWER_MODEL_YQ, COMM_TYPE_RS232);
    for (const Case& c : cases) {
        std::vector<Req> want = {{c.kind, c.head, 0}};
        Add(want, c.kind, c.item, 0, c.items);
        EXPECT_EQ(Walk(c.group), want) << "group " << c.group;
    }
}

TEST_F(CmdGroupSequences, ProgramGroupsEndAtFirstReplyOutsideTheZJFamily)
{
    // Outside the ZJ family the walk stops after the first request: the QZK list read and the XVH
    // THD read each give one.
    Use(POWER_MODEL_QZK, COMM_TYPE_RS232);
    EXPECT_EQ(Walk(CMD_GROUP_READ_LIST).size(), 1u);
    Use(POWER_MODEL_XVH, COMM_TYPE_RS232);
    EXPECT_EQ(Walk(CMD_GROUP_READ_THD).size(), 1u);
}

TEST_F(CmdGroupSequences, ReadTHDWholeOrInHalves)
{
    std::vector<Req> whole;
    Add(whole, CMD_READ, SEL_THD, 0, THD_GROUPS);
    // The same model reads THD whole over LAN but in low and high halves over GPIB.
    Use(POWER_MODEL_ZJH, COMM_TYPE_LAN);
    EXPECT_EQ(Walk(CMD_GROUP_READ_THD), whole);

    std::vector<Req> halves;
    for (int g = 0; g < THD_GROUPS; ++g) {
        halves.push_back({CMD_READ, SEL_THD_LOW, g});
        halves.push_back({CMD_READ, SEL_THD_HIGH, g});
    }
    Use(POWER_MODEL_ZJH, COMM_TYPE_GPIB);
    EXPECT_EQ(Walk(CMD_GROUP_READ_THD), halves);
}

TEST_F(CmdGroupSequences, WriteTHDPendingWritesOnlyPendingGroupsAndClearsThem)
{
    Use(POWER_MODEL_ZJW, COMM_TYPE_RS232);
    gCommInfo.thdNeedDownload[2] = 1;
    gCommInfo.thdNeedDownload[7] = 1;
    gCommInfo.thdNeedDownload[5] = 2;  // only the value 1 counts as pending
    EXPECT_EQ(Walk(CMD_GROUP_WRITE_THD_PENDING),
              (std::vector<Req>{{CMD_WRITE, SEL_THD, 2}, {CMD_WRITE, SEL_THD, 7}}));
    EXPECT_EQ(gCommInfo.thdNeedDownload[2], 0);
    EXPECT_EQ(gCommInfo.thdNeedDownload[7], 0);
    // Once the walk has cleared both flags, no group is left pending.
    EXPECT_EQ(CheckTHDNeedToDownload(), 0);

    // The flags of groups 2 and 7 are set again, and group 5 still holds 2. Over GPIB each pending
    // group goes out as a low write followed by a high write.
    Use(POWER_MODEL_ZJW, COMM_TYPE_GPIB);
    gCommInfo.thdNeedDownload[2] = 1;
    gCommInfo.thdNeedDownload[7] = 1;
    EXPECT_EQ(Walk(CMD_GROUP_WRITE_THD_PENDING),
              (std::vector<Req>{{CMD_WRITE, SEL_THD_LOW, 2},
                                {CMD_WRITE, SEL_THD_HIGH, 2},
                                {CMD_WRITE, SEL_THD_LOW, 7},
                                {CMD_WRITE, SEL_THD_HIGH, 7}}));
}

// With no flag equal to 1, queuing the group adds nothing, and the first-pending search returns
// THD_GROUPS to mean none was found.
TEST_F(CmdGroupSequences, WriteTHDPendingWithNothingPendingQueuesNothing)
{
    Use(POWER_MODEL_ZJW, COMM_TYPE_RS232);
    CommClearNewCmdAll();
    CommSetNewCmdGroup(CMD_GROUP_WRITE_THD_PENDING);
    EXPECT_EQ(gCommNewCmd.count, 0);
    EXPECT_EQ(CheckTHDNeedToDownloadFirst(), THD_GROUPS);
}

// Start returns group 3, and the next step returns 6.
TEST_F(CmdGroupSequences, GroupMarkedAgainIsWrittenWhenItsTurnComes)
{
    Use(POWER_MODEL_ZJW, COMM_TYPE_RS232);
    gCommInfo.thdNeedDownload[3] = 1;
    gCommInfo.thdNeedDownload[6] = 1;
    CmdRequest r;
    ASSERT_TRUE(CmdGroupStart(CMD_GROUP_WRITE_THD_PENDING, &r));
    ASSERT_TRUE(CmdGroupNext(CMD_GROUP_WRITE_THD_PENDING, r.step, &r));
    EXPECT_EQ(r.param, 6);
    // Group 1 lies before 6 but is still found by the following step, after which nothing is left.
    gCommInfo.thdNeedDownload[1] = 1;  // edited on the page while group 6 goes out
    ASSERT_TRUE(CmdGroupNext(CMD_GROUP_WRITE_THD_PENDING, r.step, &r));
    EXPECT_EQ(r.param, 1);
    EXPECT_FALSE(CmdGroupNext(CMD_GROUP_WRITE_THD_PENDING, r.step, &r));
}

// Unknown group 77, both ends of the int32 range, negative steps and steps past the end all make
// CmdGroupNext return false. Every pending flag stays 1, so no such call clears one.
TEST_F(CmdGroupSequences, StepsOutsideAGroupEndItWithoutTouchingAnything)
{
    Use(POWER_MODEL_ZJW, COMM_TYPE_GPIB);
    for (int i = 0; i < THD_GROUPS; ++i)
        gCommInfo.thdNeedDownload[i] = 1;
    const int32_t groups[] = {CMD_GROUP_READ_INITIAL, CMD_GROUP_READ_LIST,    CMD_GROUP_READ_CROSS,
                              CMD_GROUP_READ_THD,     CMD_GROUP_WRITE_NORMAL, CMD_GROUP_WRITE_THD_PENDING,
                              CMD_GROUP_SINGLE,       CMD_GROUP_NONE,         77};
    const int32_t steps[] = {-5, 0, 9, 71, 200, 1000, -2147483647, 2147483647};
    for (int32_t g : groups)
        for (int32_t s : steps) {
            CmdRequest r{};
            EXPECT_FALSE(CmdGroupNext(g, s, &r)) << "group " << g << " step " << s;
        }
    for (int i = 0; i < THD_GROUPS; ++i)
        EXPECT_EQ(gCommInfo.thdNeedDownload[i], 1);
}

// CMD_GROUP_SINGLE, CMD_GROUP_NONE and the unknown 40 are all refused, so the queue count stays 0.
TEST_F(CmdGroupSequences, OnlyCommandGroupsCanBeQueued)
{
    CommClearNewCmdAll();
    CommSetNewCmdGroup(CMD_GROUP_SINGLE);
    CommSetNewCmdGroup(CMD_GROUP_NONE);
    CommSetNewCmdGroup(40);
    EXPECT_EQ(gCommNewCmd.count, 0);
}

}  // namespace
