/*
 * Tests how the link connects and disconnects through CommConnectDeal, CommConnectPoll and
 * CommConnectOpening. FakeInstrument from SchedulerFake counts opens, closes, polls and writes,
 * and returns the open and poll results each test scripts. Each test starts from
 * schedtest::ResetLinkState and ends disconnected, with default display ops and port tables. The
 * checks read the shared globals gPowerInfo and gCommInfo, the gCommNewCmd queue and the display
 * log, where Logged finds entries. An open that finishes at once queues the initial read; a
 * pending one is settled only by later polls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "link/LinkPort.h"
#include "tests/core/SchedulerFake.h"

namespace {

using schedtest::FakeInstrument;
using schedtest::Logged;

FakeInstrument& Fake()
{
    // Returns the one FakeInstrument whose counters and scripted results every test here reads and
    // sets.
    return FakeInstrument::Get();
}

int Messages()
{
    // Counts display-log entries that begin with "Message"; rfind from position 0 can only match
    // at the start.
    int n = 0;
    for (const std::string& e : linktest::DisplayLog())
        n += e.rfind("Message", 0) == 0;
    return n;
}

class CommConnect : public ::testing::Test {
protected:
    void SetUp() override { schedtest::ResetLinkState(); }
    // Disconnecting, resetting the display hooks and restoring the default port tables keeps one
    // test's link and tables from reaching the next.
    void TearDown() override
    {
        CommConnectDeal(0);
        gDisplay = DisplayOps{};
        LinkPortUseDefaultTables();
    }
};

TEST_F(CommConnect, ConnectStartsTheInitialReadFromAClearLink)
{
    // Leftovers of an earlier session, which a connect must clear.
    gCommInfo.failCount = 2;
    gCommInfo.thdNeedDownload[4] = 1;
    gCommInfo.listDone = 1;
    gPowerInfo.riseCountdown = 9;
    CommConnectDeal(1);
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gPowerInfo.riseCountdown, 0);
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gCommInfo.thdNeedDownload[4], 0);
    EXPECT_EQ(gCommInfo.listDone, 0);
    ASSERT_EQ(gCommNewCmd.count, 1);
    // The one queued command sits at the queue head and is the model query of the initial-read
    // group.
    EXPECT_EQ(gCommNewCmd.group[gCommNewCmd.head], CMD_GROUP_READ_INITIAL);
    EXPECT_EQ(gCommNewCmd.selector[gCommNewCmd.head], QUERY_MODEL);
    EXPECT_TRUE(Logged("ModelMenuDimmed(1)"));
    EXPECT_FALSE(Logged("LinkState(1)")) << "the panels wait for the initial read";
    EXPECT_TRUE(Fake().writes.empty()) << "the first tick sends, not the connect";
}

TEST_F(CommConnect, ConnectingTwiceOrDisconnectingTwiceDoesNothingTheSecondTime)
{
    CommConnectDeal(1);
    CommTimerDeal();
    // A second connect after one timer tick neither reopens the port nor restarts the read that
    // the tick began.
    CommConnectDeal(1);
    EXPECT_EQ(Fake().opens, 1);
    EXPECT_EQ(gCommInfo.presentActive, 1) << "the running read was not reset";
    CommConnectDeal(0);
    CommConnectDeal(0);
    EXPECT_EQ(Fake().closes, 1);
    EXPECT_EQ(gPowerInfo.connected, 0);
}

// One open failure: the interface language, whether this is the start-up connect, and the message
// text expected.
struct OpenErrorCase {
    int32_t language;
    int32_t firstConnect;
    const char* message;  // nullptr: no message
};

class OpenPortError : public CommConnect, public ::testing::WithParamInterface<OpenErrorCase> { };

TEST_P(OpenPortError, IsReportedInTheInterfaceLanguageExceptAtStartUp)
{
    const OpenErrorCase c = GetParam();
    Fake().openResult = LINK_OPEN_FAILED;
    gPowerInfo.Language = c.language;
    // A failure during the start-up connect (1) shows no message.
    gFirstConnect = c.firstConnect;
    CommConnectDeal(1);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(gCommNewCmd.count, 0);
    if (c.message) {
        EXPECT_EQ(Messages(), 1);
        EXPECT_TRUE(Logged(c.message)) << linktest::DisplayLog().front();
    } else {
        EXPECT_EQ(Messages(), 0);
    }
    EXPECT_FALSE(Logged("ModelMenuDimmed(1)"));
}

// Language 7, which is neither named language, is shown the Chinese text; both start-up cases
// expect no message.
INSTANTIATE_TEST_SUITE_P(
    Languages, OpenPortError,
    ::testing::Values(OpenErrorCase{LANGUAGE_ENGLISH, 0, "Message(Error|Open port error. Please reset.)"},
                      OpenErrorCase{LANGUAGE_CHINESE, 0, "Message(出错|通讯端口打开错误，请重新选择端口！)"},
                      OpenErrorCase{7, 0, "Message(出错|通讯端口打开错误，请重新选择端口！)"},
                      OpenErrorCase{LANGUAGE_ENGLISH, 1, nullptr},
                      OpenErrorCase{LANGUAGE_CHINESE, 1, nullptr}));

TEST_F(CommConnect, UnknownPortTypeOpensNothingAndReportsThePortError)
{
    // With the default tables, a port type of 0 gets the same error message as a failed open.
    LinkPortUseDefaultTables();
    gPowerInfo.CommType = 0;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    CommConnectDeal(1);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_TRUE(Logged("Message(Error|Open port error. Please reset.)"));
}

TEST_F(CommConnect, DisconnectClearsTheLinkAndReadoutsButSendsNothing)
{
    CommConnectDeal(1);
    schedtest::Tick(3);
    gPowerInfo.waitPopupShown = 1;
    gPowerInfo.outputOn = 1;
    gPowerInfo.alarmOn = 1;
    gPowerInfo.riseCountdown = 4;
    gPowerState.dcMeasure = 123;
    gArrMeasureOutput[MEASURE_ITEM_VOL][2] = 2200;
    // A command queued just before the disconnect must be dropped, not sent.
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_OFF, 0);
    const size_t writes = Fake().writes.size();
    linktest::DisplayLog().clear();

    CommConnectDeal(0);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(Fake().writes.size(), writes) << "no command on disconnect";
    EXPECT_EQ(Fake().closes, 1);
    EXPECT_EQ(gCommNewCmd.count, 0);
    EXPECT_EQ(gCommInfo.presentActive, 0);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][2], 0);
    EXPECT_EQ(gPowerState.dcMeasure, 0);
    // Output, alarm and rise countdown keep their values; only the live readouts, the queue and
    // the wait popup are cleared.
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(gPowerInfo.alarmOn, 1);
    EXPECT_EQ(gPowerInfo.riseCountdown, 4);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
    // The display calls in the order the disconnect makes them; the model menu stays dimmed here
    // because the output is still on.
    const std::vector<std::string> want = {"LinkState(0)", "RefreshDCOutputStateAndMeasure",
                                           "DataZJFromMeasureToPanel", "Wait(0)", "ModelMenuDimmed(1)"};
    EXPECT_EQ(linktest::DisplayLog(), want);
}

TEST_F(CommConnect, DisconnectWithOutputOffFreesTheModelMenuAndShowsQZReadouts)
{
    // With a QZ model the readouts go to the QZ panel on disconnect, and with the output off after
    // the reset the model menu is freed.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    CommConnectDeal(1);
    linktest::DisplayLog().clear();
    CommConnectDeal(0);
    EXPECT_TRUE(Logged("DataQZFromMeasureToPanel"));
    EXPECT_FALSE(Logged("DataZJFromMeasureToPanel"));
    EXPECT_TRUE(Logged("ModelMenuDimmed(0)"));
}

// A connect that does not finish at once: what the polls find, and what the link does then.
struct PendingOpenCase {
    // polls lists the results the fake's poll returns, in order; startUp is gFirstConnect at
    // connect time; connected and messages are what the last poll must leave.
    const char* name;
    std::vector<int> polls;
    int32_t startUp;
    int32_t connected;
    int messages;
};

class PendingOpen : public CommConnect, public ::testing::WithParamInterface<PendingOpenCase> { };

TEST_P(PendingOpen, TheLinkIsOpeningUntilAPollSettlesIt)
{
    const PendingOpenCase c = GetParam();
    Fake().openResult = LINK_OPEN_PENDING;
    Fake().pollResults = c.polls;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    gFirstConnect = c.startUp;
    CommConnectDeal(1);
    // Cleared before any poll, so the FailsQuietlyAtStartUp case shows that the start-up flag
    // counts as it stood at connect time.
    gFirstConnect = 0;
    EXPECT_EQ(CommConnectOpening(), 1);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(gCommNewCmd.count, 0);
    // Every poll except the last must leave the open pending.
    for (size_t i = 0; i + 1 < c.polls.size(); ++i) {
        CommConnectPoll();
        EXPECT_EQ(CommConnectOpening(), 1) << "poll " << i;
    }
    CommConnectPoll();
    EXPECT_EQ(CommConnectOpening(), 0);
    EXPECT_EQ(gPowerInfo.connected, c.connected);
    EXPECT_EQ(gCommNewCmd.count, c.connected) << "the initial read is queued once open";
    EXPECT_EQ(Messages(), c.messages);
    // A further poll after the open settles must not reach the fake, so its poll count equals the
    // length of the script.
    CommConnectPoll();
    EXPECT_EQ(Fake().polls, static_cast<int>(c.polls.size())) << "a settled open is not polled";
}

INSTANTIATE_TEST_SUITE_P(
    Polls, PendingOpen,
    ::testing::Values(
        PendingOpenCase{"OpensAtOnce", {LINK_OPEN_DONE}, 0, 1, 0},
        PendingOpenCase{"OpensLater", {LINK_OPEN_PENDING, LINK_OPEN_PENDING, LINK_OPEN_DONE}, 0, 1, 0},
        PendingOpenCase{"FailsWithTheMessage", {LINK_OPEN_PENDING, LINK_OPEN_FAILED}, 0, 0, 1},
        PendingOpenCase{"FailsQuietlyAtStartUp", {LINK_OPEN_PENDING, LINK_OPEN_FAILED}, 1, 0, 0}),
    [](const ::testing::TestParamInfo<PendingOpenCase>& test) { return std::string(test.param.name); });

TEST_F(CommConnect, ConnectWhileOpeningDoesNothingAndDisconnectAbandonsTheOpen)
{
    Fake().openResult = LINK_OPEN_PENDING;
    CommConnectDeal(1);
    // A second connect while the open is pending opens nothing new.
    CommConnectDeal(1);
    EXPECT_EQ(Fake().opens, 1);
    CommConnectDeal(0);
    EXPECT_EQ(CommConnectOpening(), 0);
    EXPECT_EQ(Fake().closes, 1);
    EXPECT_EQ(Messages(), 0);
    Fake().pollResults = {LINK_OPEN_DONE};
    // A poll after the abandoned open neither polls the fake nor connects.
    CommConnectPoll();
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(Fake().polls, 0);
}

// Each transport's table records which operations ran on it.
std::vector<std::string>& PortLog()
{
    // One log shared by all three tables, kept across calls.
    static std::vector<std::string> log;
    return log;
}

// Builds a port table whose operations append "<Type> <operation>" to PortLog. The lambdas capture
// nothing, as Type is a template argument. open always finishes at once, write reports all n bytes
// written, and read returns nothing.
template <int Type>
LinkPortOps LoggingTable()
{
    LinkPortOps t;
    t.open = [] {
        PortLog().push_back(std::to_string(Type) + " open");
        return LINK_OPEN_DONE;
    };
    t.close = [] { PortLog().push_back(std::to_string(Type) + " close"); };
    t.clearInput = [] { PortLog().push_back(std::to_string(Type) + " clear"); };
    t.write = [](const uint8_t*, int32_t n) {
        PortLog().push_back(std::to_string(Type) + " write");
        return n;
    };
    t.read = [](uint8_t*, int32_t) { return 0; };
    return t;
}

TEST_F(CommConnect, TheTableOfThePortTypeAtOpeningServesTheLinkUntilItCloses)
{
    gLinkPortTables[0] = LoggingTable<COMM_TYPE_RS232>();
    gLinkPortTables[1] = LoggingTable<COMM_TYPE_LAN>();
    gLinkPortTables[2] = LoggingTable<COMM_TYPE_GPIB>();
    PortLog().clear();
    // The port is opened as GPIB, then the type switches to LAN before the first tick; every entry
    // up to the close must still name the GPIB table.
    gPowerInfo.CommType = COMM_TYPE_GPIB;
    CommConnectDeal(1);
    gPowerInfo.CommType = COMM_TYPE_LAN;
    CommTimerDeal();
    CommConnectDeal(0);
    const std::vector<std::string> want = {"18 open",  "18 clear", "18 clear",
                                           "18 write", "18 clear", "18 close"};
    EXPECT_EQ(PortLog(), want);
    PortLog().clear();
    // After the close no table operation runs, whatever the port type.
    CommClearMemoryBuff();
    EXPECT_TRUE(PortLog().empty()) << "no port is open";
}

}  // namespace
