/*
 * Drives the link scheduler one CommTimerDeal tick at a time against a FakeInstrument that records
 * each frame written and answers from a script. Each test then checks the traffic that follows:
 * the initial read after connecting and how it depends on port, model and open page, the
 * reply-wait table, the state, measurement and DC polls, the failure count that closes the link
 * after three bad replies, the five-slot request queue, and the wait pop-up. Every test starts
 * from ResetLinkState. ConnectAndRead runs a real initial read to its end, while ConnectedIdle
 * sets up the state that follows one without sending anything, so queue and timing tests begin
 * with an empty line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/THDPending.h"
#include "link/CommScheduler.h"
#include "link/ReplyWait.h"
#include "link/YQCodec.h"
#include "link/ZJCodec.h"
#include "tests/core/SchedulerFake.h"

// Found by argument lookup, so failures print requests readably.
namespace schedtest {
void PrintTo(const Request& r, std::ostream* os)
{
    *os << ToString(r);
}
}  // namespace schedtest

namespace {

using schedtest::FakeInstrument;
using schedtest::Logged;
using schedtest::Request;

FakeInstrument& Fake()
{
    // All helpers and tests reach the same FakeInstrument through Get, so a script or modelString
    // set in a test is the one answering every later tick of that test.
    return FakeInstrument::Get();
}

// What went out apart from the scheduler's own state polls.
std::vector<Request> SentWithoutPolls()
{
    // Only QUERY_STATE is filtered out; measurement and DC polls stay in the result.
    std::vector<Request> out;
    for (const Request& r : Fake().Sent())
        if (!(r.kind == CMD_QUERY && r.selector == QUERY_STATE))
            out.push_back(r);
    return out;
}

// The instrument reports its output running.
bool AnswerRunning(const Request& r, int, schedtest::Answer& a)
{
    if (r.kind == CMD_QUERY && r.selector == QUERY_STATE) {
        // A frame adds 8 bytes to its data, so the data is sized to make the whole reply
        // ZJ_STATE_REPLY_LEN long.
        linktest::Bytes data(static_cast<size_t>(ZJ_STATE_REPLY_LEN - 8), 0);
        data[0] = STATE_NORMAL_RUN;
        a.bytes = linktest::MakeFrame(CMD_QUERY, QUERY_STATE, data);
    }
    // Only the state query gets a new reply; every other request keeps the answer the fake already
    // prepared.
    return true;
}

class Scheduler : public ::testing::Test {
protected:
    void SetUp() override { schedtest::ResetLinkState(); }
    void TearDown() override { gDisplay = DisplayOps{}; }

    // Connects and runs the initial read to its end; the ticks it took.
    int ConnectAndRead()
    {
        CommConnectDeal(1);
        EXPECT_EQ(gPowerInfo.connected, 1);
        // Gives up after 2000 ticks, so a read that never ends fails the check below rather than
        // hanging.
        const int ticks = schedtest::TickUntil([] { return Logged("LinkState(1)"); }, 2000);
        EXPECT_TRUE(Logged("LinkState(1)"));
        return ticks;
    }

    // Opens the link as if the initial read had ended, without any traffic.
    void ConnectedIdle()
    {
        ASSERT_EQ(LinkPortOpen(), LINK_OPEN_DONE);
        gPowerInfo.connected = 1;
        // Both poll countdowns start full, so no state or measurement poll goes out during a short
        // test.
        gStatusPollCountdown = STATUS_POLL_TICKS;
        gMeasurePollCountdown = MEASURE_POLL_TICKS;
    }

    // Tick numbers (from 1) at which frames of a selector went out, over n ticks.
    std::map<int, std::vector<int>> WritesOver(int n)
    {
        std::map<int, std::vector<int>> at;
        for (int t = 1; t <= n; ++t) {
            // Only the frames written during this tick are attributed to it.
            const size_t before = Fake().writes.size();
            CommTimerDeal();
            for (size_t i = before; i < Fake().writes.size(); ++i)
                at[Fake().writes[i][5]].push_back(t);
        }
        return at;
    }
};

std::vector<Request> ExpectedInitialRead(bool gpib)
{
    // Order: model query, system settings, every normal group, the harmonic groups (two halves per
    // group over GPIB, whole otherwise), current group, then state.
    std::vector<Request> v = {{CMD_QUERY, QUERY_MODEL, 0}, {CMD_READ, SEL_SYSTEM, 0}};
    for (int g = 0; g < ZJ_NORMAL_GROUPS; ++g)
        v.push_back({CMD_READ, SEL_NORMAL, g});
    for (int g = 0; g < THD_GROUPS; ++g) {
        if (gpib) {
            v.push_back({CMD_READ, SEL_THD_LOW, g});
            v.push_back({CMD_READ, SEL_THD_HIGH, g});
        } else {
            v.push_back({CMD_READ, SEL_THD, g});
        }
    }
    v.push_back({CMD_READ, SEL_CURRENT_GROUP, 0});
    v.push_back({CMD_QUERY, QUERY_STATE, 0});
    return v;
}

class InitialReadPerPort : public Scheduler, public ::testing::WithParamInterface<int32_t> { };

TEST_P(InitialReadPerPort, ReadsEverythingInOrderThenShowsTheLink)
{
    gPowerInfo.CommType = GetParam();
    ConnectAndRead();
    EXPECT_EQ(Fake().Sent(), ExpectedInitialRead(GetParam() == COMM_TYPE_GPIB));
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gCommInfo.normalDone, 1);
    EXPECT_EQ(gCommInfo.thdDone, 1);
    EXPECT_EQ(gCommInfo.presentActive, 0);
    EXPECT_EQ(gStatusPollCountdown, STATUS_POLL_TICKS);
    EXPECT_TRUE(Logged("ApplyModelProfile(" + std::to_string(POWER_MODEL_ZJW) + ")"));
    EXPECT_TRUE(Logged("DataZJFromTHDVarToPanel"));
    // The fake's default identification leads to model ZJW and the name WZZJ100A-01 checked below.
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0) << "the wait pop-up closes with the queue empty";
    EXPECT_TRUE(Logged("Wait(1)"));
    EXPECT_EQ(std::string(gPowerInfo.PowerModelStr), "WZZJ100A-01");
}

INSTANTIATE_TEST_SUITE_P(Ports, InitialReadPerPort,
                         ::testing::Values(COMM_TYPE_RS232, COMM_TYPE_LAN, COMM_TYPE_GPIB));

TEST_F(Scheduler, InitialReadTakesFiveTicksPerRequestAt38400)
{
    // 24 requests, each read 4 + 1 ticks after it went out; the first goes out on the first tick.
    EXPECT_EQ(ConnectAndRead(), 1 + 24 * 5 - 1 + 1);
}

TEST_F(Scheduler, IdentifiedModelReplacesTheChosenOneAndClosesPagesItLacks)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    // The cross page is open but the identified ZJH has none, so it is closed; the list page was
    // not open, so ExitList must not appear.
    gCurrentPage = PAGE_CROSS;
    Fake().modelString = "WZZJ1500B01";
    ConnectAndRead();
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJH);
    EXPECT_TRUE(Logged("ExitCross"));
    EXPECT_FALSE(Logged("ExitList"));
}

struct UnjudgedBytesCase {
    std::string modelString;
    const char* name;
};

class UnjudgedModelBytes : public Scheduler, public ::testing::WithParamInterface<UnjudgedBytesCase> { };

// Bytes the identification does not judge (a line end, a byte of no character, a NUL) take nothing
// from it: the model is identified on the first answer and the name shows them as "?" or ends.
TEST_P(UnjudgedModelBytes, IdentifyOnTheFirstAnswer)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    std::strcpy(gPowerInfo.PowerModelStr, "WZYQ060T-01");
    Fake().modelString = GetParam().modelString;
    ConnectAndRead();
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(Fake().SendCount({CMD_QUERY, QUERY_MODEL, 0}), 1);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJW);
    EXPECT_STREQ(gPowerInfo.PowerModelStr, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnjudgedModelBytes,
    ::testing::Values(UnjudgedBytesCase{"WZZJ100A,\r\n", "WZZJ100A,??"},
                      UnjudgedBytesCase{std::string("WZZJ100A-\xff\0", 11), "WZZJ100A-?"},
                      UnjudgedBytesCase{std::string("WZZJ100A\0\xff\xff", 11), "WZZJ100A"}));

TEST_F(Scheduler, ConnectingWithTheListPageOpenReadsTheListAndSwitchesMode)
{
    gCurrentPage = PAGE_LIST;
    ConnectAndRead();
    // After the 24 initial requests come the list head at 24, items 0 to 99 at 25 to 124, and the
    // list mode write at 125.
    schedtest::TickUntil([] { return gCommInfo.listDone == 1 && gCommInfo.presentActive == 0; }, 5000);
    schedtest::Tick(6);
    const std::vector<Request> sent = Fake().Sent();
    ASSERT_GE(sent.size(), 24u + 101u + 1u);
    EXPECT_EQ(sent[24], (Request{CMD_READ, SEL_LIST_HEAD, 0}));
    EXPECT_EQ(sent[24 + 100], (Request{CMD_READ, SEL_LIST_ITEM, 99}));
    EXPECT_EQ(sent[24 + 101], (Request{CMD_WRITE, SEL_MODE_LIST, 0}));
    EXPECT_TRUE(Logged("DataZJFromListVarToPanel"));
    EXPECT_TRUE(Logged("RefreshListSetGraph(1,1,0)"));
}

// The instrument reports an alarm, in the state reply of its family's length.
bool AnswerAlarm(const Request& r, int, schedtest::Answer& a)
{
    if (r.kind == CMD_QUERY && r.selector == QUERY_STATE) {
        // The state reply length differs by family, YQ against all others here, so each model gets
        // a reply its codec accepts.
        const int32_t length =
            gPowerInfo.LastPowerModel == POWER_MODEL_YQ ? YQ_STATE_REPLY_LEN : ZJ_STATE_REPLY_LEN;
        linktest::Bytes data(static_cast<size_t>(length - 8), 0);
        data[0] = STATE_ZJ_ALARM;
        data[2] = 14;
        a.bytes = linktest::MakeFrame(CMD_QUERY, QUERY_STATE, data);
    }
    return true;
}

struct AlarmPageCase {
    const char* name;
    const char* modelString;
    int32_t page;
    Request programRead;
    int32_t modeSelector;
    bool modeSwitched;
};

// Step and List withhold the mode write while in alarm; Ramp, and Cross on a YQ, still send it.
const AlarmPageCase kAlarmPageCases[] = {
    {"Step", "WZZJ100A-01", PAGE_STEP, {CMD_READ, SEL_STEP, 0}, SEL_MODE_STEP, false},
    {"List", "WZZJ100A-01", PAGE_LIST, {CMD_READ, SEL_LIST_HEAD, 0}, SEL_MODE_LIST, false},
    {"Ramp", "WZZJ100A-01", PAGE_RAMP, {CMD_READ, SEL_RAMP_HEAD, 0}, SEL_MODE_RAMP, true},
    {"Cross", "WZYQ060T-01", PAGE_CROSS, {CMD_READ, SEL_CROSS_HEAD, 0}, SEL_MODE_CROSS, true},
};

class InitialReadInAlarm : public Scheduler, public ::testing::WithParamInterface<AlarmPageCase> { };

// Connecting in alarm with a program page open reads its program; only the Step and List pages
// leave the instrument's mode as it is.
TEST_P(InitialReadInAlarm, WithholdsOnlyTheStepAndListModeSwitches)
{
    const AlarmPageCase& c = GetParam();
    gCurrentPage = c.page;
    Fake().modelString = c.modelString;
    Fake().script = AnswerAlarm;
    ConnectAndRead();
    ASSERT_EQ(gPowerInfo.alarmOn, 1);
    // Runs until nothing is active and the queue is empty, so every request that follows the alarm
    // has gone out.
    schedtest::TickUntil([] { return gCommInfo.presentActive == 0 && gCommNewCmd.count == 0; }, 5000);
    const std::vector<Request> sent = SentWithoutPolls();
    EXPECT_NE(std::find(sent.begin(), sent.end(), c.programRead), sent.end());
    const Request modeSwitch{CMD_WRITE, c.modeSelector, 0};
    EXPECT_EQ(std::find(sent.begin(), sent.end(), modeSwitch) != sent.end(), c.modeSwitched);
    EXPECT_EQ(gPowerInfo.connected, 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, InitialReadInAlarm, ::testing::ValuesIn(kAlarmPageCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Scheduler, OutputFoundOnIsSwitchedOffAfterTheInitialRead)
{
    gPowerInfo.outputOn = 1;
    Fake().script = AnswerRunning;
    ConnectAndRead();
    // After 8 more ticks, the first request past the 24 of the initial read must be the output
    // off.
    schedtest::Tick(8);
    const std::vector<Request> sent = Fake().Sent();
    ASSERT_GE(sent.size(), 25u);
    EXPECT_EQ(sent[24], (Request{CMD_OUTPUT, OUTPUT_OFF, 0}));
}

struct WaitCase {
    int32_t commType, baud, model, kind, selector, ticks;
};

class ReplyWaitTicks : public Scheduler, public ::testing::WithParamInterface<WaitCase> { };

TEST_P(ReplyWaitTicks, TableByPortBaudModelAndTHDWrite)
{
    const WaitCase c = GetParam();
    gPowerInfo.CommType = c.commType;
    gPowerInfo.CommTypeRS232Baudrate = c.baud;
    gPowerInfo.LastPowerModel = c.model;
    // Each row is port, baud rate, model, kind and selector giving the wait in ticks. The last
    // row, with port type 0, expects 0.
    EXPECT_EQ(CommGetInterval(c.kind, c.selector), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplyWaitTicks,
    ::testing::Values(WaitCase{COMM_TYPE_RS232, 38400, POWER_MODEL_QZK, CMD_QUERY, QUERY_STATE, 4},
                      WaitCase{COMM_TYPE_RS232, 19200, POWER_MODEL_QZY, CMD_QUERY, QUERY_STATE, 5},
                      WaitCase{COMM_TYPE_LAN, 38400, POWER_MODEL_QZK, CMD_QUERY, QUERY_STATE, 10},
                      WaitCase{COMM_TYPE_GPIB, 38400, POWER_MODEL_QZK, CMD_QUERY, QUERY_STATE, 6},
                      WaitCase{COMM_TYPE_RS232, 9600, POWER_MODEL_XVW, CMD_READ, SEL_NORMAL, 6},
                      WaitCase{COMM_TYPE_LAN, 38400, POWER_MODEL_JX, CMD_READ, SEL_NORMAL, 11},
                      WaitCase{COMM_TYPE_GPIB, 38400, POWER_MODEL_XVH, CMD_WRITE, SEL_THD, 14},
                      WaitCase{COMM_TYPE_RS232, 38400, POWER_MODEL_ZJW, CMD_WRITE, SEL_THD, 11},
                      WaitCase{COMM_TYPE_RS232, 38400, POWER_MODEL_ZJW, CMD_READ, SEL_THD, 4},
                      WaitCase{COMM_TYPE_RS232, 9600, POWER_MODEL_YQ, CMD_WRITE, SEL_THD, 14},
                      WaitCase{COMM_TYPE_LAN, 38400, POWER_MODEL_YQ, CMD_WRITE, SEL_THD, 20},
                      WaitCase{COMM_TYPE_GPIB, 38400, POWER_MODEL_ZJW, CMD_WRITE, SEL_THD_HIGH, 18},
                      WaitCase{COMM_TYPE_RS232, 38400, POWER_MODEL_ZJW, CMD_WRITE, SEL_THD_LOW, 4},
                      WaitCase{COMM_TYPE_RS232, 38400, POWER_MODEL_ZJH, CMD_WRITE, SEL_THD, 21},
                      WaitCase{COMM_TYPE_RS232, 19200, POWER_MODEL_ZJH, CMD_WRITE, SEL_THD, 27},
                      WaitCase{COMM_TYPE_LAN, 38400, POWER_MODEL_ZJH, CMD_WRITE, SEL_THD, 35},
                      WaitCase{COMM_TYPE_GPIB, 38400, POWER_MODEL_ZJH, CMD_WRITE, SEL_THD_LOW, 27},
                      WaitCase{COMM_TYPE_GPIB, 38400, POWER_MODEL_ZJH, CMD_OUTPUT, OUTPUT_ON, 14},
                      WaitCase{COMM_TYPE_RS232, 38400, 5, CMD_QUERY, QUERY_STATE, 4},
                      WaitCase{COMM_TYPE_LAN, 38400, 40, CMD_QUERY, QUERY_STATE, 11},
                      WaitCase{0, 38400, POWER_MODEL_ZJW, CMD_QUERY, QUERY_STATE, 0}));

// Ticks from the tick that sent a request to the tick that reads its reply.
int TicksToRead()
{
    // Only events after the send are searched; returns -1 if no read happens within 100 ticks.
    size_t sent = Fake().events.size();
    int t = 0;
    while (t < 100) {
        CommTimerDeal();
        ++t;
        for (size_t i = sent; i < Fake().events.size(); ++i)
            if (Fake().events[i] == "read")
                return t;
    }
    return -1;
}

TEST_F(Scheduler, ZJHAt38400ReadsAfterElevenTicksAndATHDWriteAfterTwentyTwo)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJH;
    ConnectedIdle();
    // The wait table gives 10 ticks for this and 21 for the THD write below; the reply is read on
    // the tick after the wait, hence 11 and 22.
    CommSetNewCmdSingleGroup(CMD_QUERY, QUERY_STATE, 0);
    CommTimerDeal();
    ASSERT_EQ(Fake().writes.size(), 1u);
    EXPECT_EQ(TicksToRead(), 11);

    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_THD, 3);
    CommTimerDeal();
    ASSERT_EQ(Fake().writes.size(), 2u);
    EXPECT_EQ(TicksToRead(), 22);
}

TEST_F(Scheduler, StatePollEverySecondAndMeasurementsFollowTheStateReply)
{
    ConnectAndRead();
    gPowerInfo.outputOn = 1;
    Fake().script = AnswerRunning;
    // The state poll is due every 20 ticks, at 20, 40 and 60. Its reply is read at 25, and the
    // measurement poll goes out at 26.
    std::map<int, std::vector<int>> at = WritesOver(70);
    EXPECT_EQ(at[QUERY_STATE], (std::vector<int>{20, 40, 60}));
    // The measurement countdown ran out during the read, so the first poll goes at once; then
    // each follows the state reply (read 5 ticks after its poll) at the next idle tick.
    EXPECT_EQ(at[QUERY_MEASURE_ALL], (std::vector<int>{1, 26, 46, 66}));
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(gCommInfo.failCount, 0);
}

TEST_F(Scheduler, MeasurementsAreNotStarvedWhereTheReplyWaitReachesThePollInterval)
{
    gPowerInfo.CommType = COMM_TYPE_LAN;
    Fake().modelString = "WZZJ1500B01";
    ConnectAndRead();
    ASSERT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJH);
    gPowerInfo.outputOn = 1;
    Fake().script = AnswerRunning;
    std::map<int, std::vector<int>> at = WritesOver(170);
    // Each poll is read 21 ticks after it went out, when the state poll is due again: the two
    // take turns instead of the state poll going out alone.
    EXPECT_EQ(at[QUERY_MEASURE_ALL], (std::vector<int>{1, 45, 89, 133}));
    // Each measurement poll is read 21 ticks later, for example 1 read at 22, so the state poll
    // goes at 23 and is read at 44, and the next measurement goes at 45.
    EXPECT_EQ(at[QUERY_STATE], (std::vector<int>{23, 67, 111, 155}));
    EXPECT_EQ(gCommInfo.failCount, 0);
}

TEST_F(Scheduler, StatePollWithOutputOffPollsNothingElse)
{
    ConnectAndRead();
    std::map<int, std::vector<int>> at = WritesOver(65);
    EXPECT_EQ(at[QUERY_STATE], (std::vector<int>{20, 40, 60}));
    // With the output off, state polls are the only frames sent.
    EXPECT_EQ(at.size(), 1u);
}

TEST_F(Scheduler, PollsNeverShowTheWaitPopup)
{
    ConnectAndRead();
    // The log is cleared after the initial read, so only polls could add Wait(1) here.
    linktest::DisplayLog().clear();
    WritesOver(45);
    EXPECT_FALSE(Logged("Wait(1)"));
}

TEST_F(Scheduler, ThreeBadRepliesInARowCloseTheLinkSilently)
{
    Fake().silent = true;
    CommConnectDeal(1);
    // The model query goes out on tick 1 and is read on ticks 6, 11 and 16.
    schedtest::Tick(15);
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gCommInfo.failCount, 2);
    EXPECT_EQ(Fake().SendCount({CMD_QUERY, QUERY_MODEL, 0}), 3);
    CommTimerDeal();
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(Fake().closes, 1);
    EXPECT_TRUE(Logged("LinkState(0)"));
    EXPECT_TRUE(Logged("Wait(0)"));
    for (const std::string& e : linktest::DisplayLog())
        EXPECT_EQ(e.rfind("Message", 0), std::string::npos) << e;
    EXPECT_EQ(gCommNewCmd.count, 0);
    EXPECT_EQ(gCommInfo.presentActive, 0);
}

TEST_F(Scheduler, BadRepliesInTheMiddleOfAGroupAlsoCloseTheLink)
{
    Fake().script = [](const Request& r, int, schedtest::Answer& a) {
        // Group 5's reply fails its checksum on every send. After three tries the link closes, and
        // group 6 is never asked for.
        if (r.selector == SEL_NORMAL && r.param == 5)
            a.bytes[a.bytes.size() - 2] ^= 0xFF;  // wrong checksum
        return true;
    };
    CommConnectDeal(1);
    schedtest::Tick(500);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(Fake().SendCount({CMD_READ, SEL_NORMAL, 5}), 3);
    EXPECT_EQ(Fake().SendCount({CMD_READ, SEL_NORMAL, 6}), 0);
}

TEST_F(Scheduler, TwoBadRepliesThenAGoodOneResetTheCount)
{
    Fake().script = [](const Request& r, int sendCount, schedtest::Answer& a) {
        // The first two replies to the model query are cut to 5 bytes. The third, read on tick 16,
        // is good, so the count returns to 0 and the read moves on to the system settings.
        if (r.selector == QUERY_MODEL && sendCount <= 2)
            a.bytes.resize(5);
        return true;
    };
    CommConnectDeal(1);
    schedtest::Tick(16);
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gCommInfo.presentSelector, SEL_SYSTEM);
}

TEST_F(Scheduler, BadOutputAcknowledgementIsAnsweredByAStateQuery)
{
    ConnectedIdle();
    Fake().script = [](const Request& r, int, schedtest::Answer& a) {
        // Every output acknowledgement carries status 1. The scheduler answers it with one state
        // query and does not count a failure.
        if (r.kind == CMD_OUTPUT)
            a.bytes = linktest::MakeAck(CMD_OUTPUT, OUTPUT_ON, 1);
        return true;
    };
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
    schedtest::Tick(12);
    EXPECT_EQ(Fake().Sent(), (std::vector<Request>{{CMD_OUTPUT, OUTPUT_ON, 0}, {CMD_QUERY, QUERY_STATE, 0}}));
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_TRUE(Logged("Wait(1)")) << "an output command shows the wait pop-up";
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
}

TEST_F(Scheduler, SixthQueuedRequestIsDropped)
{
    ConnectedIdle();
    // Six requests go in but the queue holds CMD_QUEUE_SLOTS; only groups 0 to 4 go out, in order.
    for (int g = 0; g < 6; ++g)
        CommSetNewCmdSingleGroup(CMD_WRITE, SEL_CURRENT_GROUP, g);
    EXPECT_EQ(gCommNewCmd.count, CMD_QUEUE_SLOTS);
    schedtest::Tick(60);
    std::vector<Request> want;
    for (int g = 0; g < 5; ++g)
        want.push_back({CMD_WRITE, SEL_CURRENT_GROUP, g});
    EXPECT_EQ(SentWithoutPolls(), want);
    EXPECT_EQ(gCommNewCmd.count, 0);
}

TEST_F(Scheduler, QueueWrapsAroundItsFiveSlotsInOrder)
{
    ConnectedIdle();
    std::vector<Request> want;
    // Three rounds of three, each drained before the next, push 9 requests through the 5 slots, so
    // the queue indexes wrap around and order must hold across the wrap.
    for (int round = 0; round < 3; ++round) {
        for (int g = 0; g < 3; ++g) {
            CommSetNewCmdSingleGroup(CMD_WRITE, SEL_CURRENT_GROUP, round * 3 + g);
            want.push_back({CMD_WRITE, SEL_CURRENT_GROUP, round * 3 + g});
        }
        schedtest::Tick(20);
    }
    EXPECT_EQ(SentWithoutPolls(), want);
}

TEST_F(Scheduler, RequestTheCodecCannotBuildIsDroppedAtOnce)
{
    ConnectedIdle();
    // Neither of the first two can be built for the default ZJ model, so both are dropped in the
    // same tick and the third goes out on that very first tick.
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_DC_ON, 0);   // YQ only
    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_MODE_CROSS, 0);  // YQ only
    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_CURRENT_GROUP, 3);
    CommTimerDeal();
    EXPECT_EQ(Fake().Sent(), (std::vector<Request>{{CMD_WRITE, SEL_CURRENT_GROUP, 3}}));
    schedtest::Tick(6);
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_FALSE(Logged("Wait(1)")) << "nothing ran that would need the wait pop-up";
}

struct FamilyRead {
    const char* modelString;
    int32_t model;
    int32_t commType;
    // The number of requests the whole initial read sends for the family and port.
    size_t requests;
};

class InitialReadPerFamily : public Scheduler, public ::testing::WithParamInterface<FamilyRead> { };

// Model query, system settings, the family's normal groups, (ZJ and YQ) the harmonic groups whole
// or in halves, current group, state.
TEST_P(InitialReadPerFamily, EveryFamilyReadsToTheEndAndShowsTheLink)
{
    const FamilyRead c = GetParam();
    gPowerInfo.CommType = c.commType;
    Fake().modelString = c.modelString;
    ConnectAndRead();
    EXPECT_EQ(gPowerInfo.LastPowerModel, c.model);
    const std::vector<Request> sent = Fake().Sent();
    EXPECT_EQ(sent.size(), c.requests);
    EXPECT_EQ(sent.back(), (Request{CMD_QUERY, QUERY_STATE, 0}));
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gCommInfo.normalDone, 1);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
    const bool qz = c.model == POWER_MODEL_QZK || c.model == POWER_MODEL_QZY;
    EXPECT_EQ(Logged("CalQZPowerUpDown(0)"), qz);
}

// QZ reads 7 normal groups, so 11 requests; XV and JX need 14. YQ and ZJH need 24 over RS232 and
// 34 over GPIB, the 10 more being the harmonic groups read in two halves.
INSTANTIATE_TEST_SUITE_P(Models, InitialReadPerFamily,
                         ::testing::Values(FamilyRead{"WZQZ005T-01", POWER_MODEL_QZK, COMM_TYPE_RS232, 11},
                                           FamilyRead{"WZQZ010S-01", POWER_MODEL_QZY, COMM_TYPE_GPIB, 11},
                                           FamilyRead{"WZXV030A-01", POWER_MODEL_XVW, COMM_TYPE_LAN, 14},
                                           FamilyRead{"WZXV1505B-1", POWER_MODEL_XVH, COMM_TYPE_RS232, 14},
                                           FamilyRead{"WZJX045Z-01", POWER_MODEL_JX, COMM_TYPE_GPIB, 14},
                                           FamilyRead{"WZYQ060T-01", POWER_MODEL_YQ, COMM_TYPE_RS232, 24},
                                           FamilyRead{"WZYQ060T-01", POWER_MODEL_YQ, COMM_TYPE_GPIB, 34},
                                           FamilyRead{"WZZJ1500B01", POWER_MODEL_ZJH, COMM_TYPE_GPIB, 34}));

// The YQ instrument reports its DC output on, at 123.4.
bool AnswerDC(const Request& r, int, schedtest::Answer& a)
{
    // The DC state reply carries 1 for on, and the DC measure reply carries 0x04D2 = 1234.
    if (r.kind == CMD_QUERY && r.selector == QUERY_DC_STATE)
        a.bytes = linktest::MakeFrame(CMD_QUERY, QUERY_DC_STATE, {1});
    if (r.kind == CMD_QUERY && r.selector == QUERY_DC_MEASURE)
        a.bytes = linktest::MakeFrame(CMD_QUERY, QUERY_DC_MEASURE, {0x04, 0xD2});
    return true;
}

TEST_F(Scheduler, YQWithOutputOffPollsDCStateWithEachStatePollAndDCMeasureEverySecond)
{
    Fake().modelString = "WZYQ060T-01";
    ConnectAndRead();
    // Writes and log are cleared after the initial read, so the map and Logged checks see only
    // polling.
    Fake().writes.clear();
    linktest::DisplayLog().clear();
    Fake().script = AnswerDC;
    std::map<int, std::vector<int>> at = WritesOver(65);
    EXPECT_EQ(at[QUERY_STATE], (std::vector<int>{20, 40, 60}));
    // The state query is read 5 ticks after it went out and the DC state query follows at once;
    // the DC measurement is queued at the first idle tick once its countdown ran out and goes
    // out at the next.
    EXPECT_EQ(at[QUERY_DC_STATE], (std::vector<int>{25, 45, 65}));
    EXPECT_EQ(at[QUERY_DC_MEASURE], (std::vector<int>{2, 32, 52}));
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gPowerState.dcOutputOn, 1);
    EXPECT_EQ(gPowerState.dcMeasure, 1234);
    EXPECT_TRUE(Logged("RefreshDCOutputStateAndMeasure"));
    EXPECT_FALSE(Logged("Wait(1)"));
}

TEST_F(Scheduler, YQWithOutputOnPollsMeasurementsAndTheDCMeasure)
{
    Fake().modelString = "WZYQ060T-01";
    ConnectAndRead();
    Fake().writes.clear();
    gPowerInfo.outputOn = 1;
    // A state reply of YQ length reporting a normal run keeps the output on; DC queries are
    // answered by AnswerDC.
    Fake().script = [](const Request& r, int n, schedtest::Answer& a) {
        if (r.kind == CMD_QUERY && r.selector == QUERY_STATE) {
            linktest::Bytes data(static_cast<size_t>(YQ_STATE_REPLY_LEN - 8), 0);
            data[0] = STATE_NORMAL_RUN;
            a.bytes = linktest::MakeFrame(CMD_QUERY, QUERY_STATE, data);
        }
        return AnswerDC(r, n, a);
    };
    std::map<int, std::vector<int>> at = WritesOver(70);
    // Each poll's DC query is queued with it and follows its reply at once.
    EXPECT_EQ(at[QUERY_MEASURE_ALL], (std::vector<int>{1, 31, 53}));
    EXPECT_EQ(at[QUERY_DC_MEASURE], (std::vector<int>{6, 36, 58}));
    EXPECT_EQ(at[QUERY_STATE], (std::vector<int>{20, 42, 64}));
    EXPECT_EQ(at[QUERY_DC_STATE], (std::vector<int>{25, 47, 69}));
    // Four kinds of poll, three times each, with no repeats.
    EXPECT_EQ(Fake().writes.size(), 12u) << "no frame went out twice";
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(gCommInfo.failCount, 0);
}

TEST_F(Scheduler, LateReplyIsNeverTakenForTheNextRequest)
{
    ConnectedIdle();
    // Normal group 3's first acknowledgement comes late, after its repeat was answered; group 4
    // is then refused once. Had the late acknowledgement stayed waiting, group 4 would have
    // taken it for its own and never been repeated.
    Fake().script = [](const Request& r, int sendCount, schedtest::Answer& a) {
        // Group 3's first reply arrives two reads late, and group 4's first acknowledgement
        // carries status 1, so each must be sent exactly twice.
        if (r.selector == SEL_NORMAL && r.param == 3 && sendCount == 1)
            a.afterReads = 2;
        if (r.selector == SEL_NORMAL && r.param == 4 && sendCount == 1)
            a.bytes = linktest::MakeAck(CMD_WRITE, SEL_NORMAL, 1);
        return true;
    };
    CommSetNewCmdGroup(CMD_GROUP_WRITE_NORMAL);
    schedtest::TickUntil([] { return gCommInfo.normalDone == 1; }, 1000);
    EXPECT_EQ(gCommInfo.normalDone, 1);
    EXPECT_EQ(Fake().SendCount({CMD_WRITE, SEL_NORMAL, 3}), 2);
    EXPECT_EQ(Fake().SendCount({CMD_WRITE, SEL_NORMAL, 4}), 2);
    EXPECT_EQ(gPowerInfo.connected, 1);
    // Every frame goes out on an emptied input.
    const std::vector<std::string>& ev = Fake().events;
    // Each write must come right after a clear of the input, so that nothing left over is read as
    // its reply.
    for (size_t i = 0; i < ev.size(); ++i) {
        if (ev[i] == "write") {
            EXPECT_TRUE(i > 0 && ev[i - 1] == "clear") << "write " << i;
        }
    }
}

TEST_F(Scheduler, WriteTHDPendingDimsTheDownloadButtonAtTheEnd)
{
    ConnectedIdle();
    // Only harmonic groups 2 and 7 are marked, so only they are written, lowest first. Afterwards
    // no group still needs a download.
    gCommInfo.thdNeedDownload[2] = 1;
    gCommInfo.thdNeedDownload[7] = 1;
    CommSetNewCmdGroup(CMD_GROUP_WRITE_THD_PENDING);
    schedtest::TickUntil([] { return gCommInfo.thdDone == 1; }, 200);
    EXPECT_EQ(Fake().Sent(), (std::vector<Request>{{CMD_WRITE, SEL_THD, 2}, {CMD_WRITE, SEL_THD, 7}}));
    EXPECT_TRUE(Logged("CheckAndSetTHDDownloadButton"));
    EXPECT_EQ(CheckTHDNeedToDownload(), 0);
}

TEST_F(Scheduler, WaitPopupStaysWhileQueuedWorkRemainsAndClosesAtTheEnd)
{
    ConnectedIdle();
    CommSetNewCmdGroup(CMD_GROUP_READ_THD);
    // The mode switch is queued behind the harmonic read, so the pop-up stays open when the read
    // ends and closes only once the switch has run.
    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_MODE_LIST, 0);
    schedtest::TickUntil([] { return gCommInfo.thdDone == 1; }, 200);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 1) << "the mode switch still runs";
    schedtest::TickUntil([] { return gCommInfo.presentActive == 0; }, 20);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
}

}  // namespace
