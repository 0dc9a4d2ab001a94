// The link's default port table against the simulated instrument over a pseudo-terminal and
// loopback TCP: connecting, the whole initial read, stale input dropped before a write, and a port
// that does not open.
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "link/LinkPort.h"
#include "link/ModelQuery.h"
#include "link/Port.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/PacedTicks.h"
#include "tests/core/SchedulerFake.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using namespace std::chrono_literals;

// Each test starts from reset link state and the default port tables. Each test ends with
// CommConnectDeal(0) and an empty DisplayOps, so a test that stops part way does not hand an open
// link or its display callbacks to the next.
class LinkPortReal : public ::testing::Test {
protected:
    void SetUp() override
    {
        schedtest::ResetLinkState();
        LinkPortUseDefaultTables();
    }
    void TearDown() override
    {
        // Runs even when the test already closed the link itself. The TCP test shows that closing
        // this way leaves lanSocket at -1.
        CommConnectDeal(0);
        gDisplay = DisplayOps{};
    }

    // Ticks until the initial read has ended or the link has closed; bounded.
    static bool RunInitialRead()
    {
        // The wait stops on either outcome, so a dropped link ends it without running all 400
        // ticks; the return value then tells the two outcomes apart.
        pacedticks::TickUntil([] { return gCommInfo.normalDone == 1 || gPowerInfo.connected != 1; }, 400);
        return gCommInfo.normalDone == 1;
    }
};

TEST_F(LinkPortReal, InitialReadOverTcp)
{
    sim::SimInstrument inst(POWER_MODEL_ZJW);
    // The simulated instrument listens on a loopback port of its own choosing; 0 means it did not
    // start listening.
    const uint16_t port = inst.StartTcp();
    ASSERT_NE(port, 0);
    sim::PointLinkAtLan(port, inst.Address());
    ASSERT_TRUE(linktest::ConnectLink());
    // The link keeps the peer's address as text, and a loopback peer reads 127.0.0.1.
    EXPECT_STREQ(gPowerInfo.lanIpText, "127.0.0.1");
    EXPECT_TRUE(RunInitialRead());
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_TRUE(schedtest::Logged("LinkState(1)"));
    // Closing here rather than in TearDown lets the test check that the socket is released to -1.
    CommConnectDeal(0);
    EXPECT_EQ(gPowerInfo.lanSocket, -1);
}

TEST_F(LinkPortReal, InitialReadOverRs232)
{
    sim::SimInstrument inst(POWER_MODEL_ZJH);
    const std::string tty = inst.StartPty();
    ASSERT_FALSE(tty.empty());
    sim::ScopedComPath com(2, tty);
    sim::PointLinkAtRs232(2, 38400, inst.Address());
    // Unlike the TCP tests, this one calls CommConnectDeal(1) directly and checks connected at
    // once, because the serial open completes inside the call.
    CommConnectDeal(1);
    ASSERT_EQ(gPowerInfo.connected, 1) << "a serial port opens at once";
    EXPECT_TRUE(RunInitialRead());
    // The initial read records the model the simulation was built with.
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJH);
}

TEST_F(LinkPortReal, StaleTcpInputIsDroppedBeforeAWrite)
{
    sim::SimInstrument inst(POWER_MODEL_ZJW);
    const uint16_t port = inst.StartTcp();
    ASSERT_NE(port, 0);
    sim::PointLinkAtLan(port, inst.Address());
    ASSERT_TRUE(linktest::ConnectLink());
    uint8_t frame[FRAME_BUFF_SIZE];
    // A model query makes the instrument answer, which gives the socket real input to be dropped.
    const int32_t length = ModelQueryTx(frame);
    LinkPortWrite(frame, length);
    // Polls FIONREAD every 5 ms for at most 200 rounds, about one second, until the whole reply
    // sits unread in the socket.
    int waiting = 0;
    for (int i = 0; i < 200 && waiting < MODEL_REPLY_LEN; ++i) {
        std::this_thread::sleep_for(5ms);
        ioctl(gPowerInfo.lanSocket, FIONREAD, &waiting);
    }
    ASSERT_GE(waiting, MODEL_REPLY_LEN) << "the simulated instrument did not answer";
    // The full reply was waiting, so clearing has to consume all of it; the read of one reply's
    // length that follows then yields 0.
    LinkPortClearInput();
    uint8_t rx[FRAME_BUFF_SIZE];
    EXPECT_EQ(LinkPortRead(rx, MODEL_REPLY_LEN), 0);
}

TEST_F(LinkPortReal, TcpPortWithNobodyListeningDoesNotOpen)
{
    // The port is first taken and then freed by Stop, so the link connects to a port nobody
    // listens on.
    sim::SimInstrument inst(POWER_MODEL_ZJW);
    const uint16_t port = inst.StartTcp();
    ASSERT_NE(port, 0);
    inst.Stop();
    sim::PointLinkAtLan(port);
    // Setting English makes the logged error text match the English message below.
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    EXPECT_FALSE(linktest::ConnectLink());
    EXPECT_TRUE(schedtest::Logged("Message(Error|Open port error. Please reset.)"));
}

TEST_F(LinkPortReal, SilentInstrumentClosesTheLinkAfterThreeTries)
{
    // A silent instrument accepts the connection but never replies; up to 40 timer ticks run until
    // the link drops, and by then the instrument must have seen three requests.
    sim::SimInstrument inst(POWER_MODEL_ZJW);
    const uint16_t port = inst.StartTcp();
    ASSERT_NE(port, 0);
    inst.SetFault(sim::Fault::Silent);
    sim::PointLinkAtLan(port, inst.Address());
    ASSERT_TRUE(linktest::ConnectLink());
    for (int t = 0; t < 40 && gPowerInfo.connected == 1; ++t)
        CommTimerDeal();
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_TRUE(inst.WaitForRequests(3, 1s));
}

TEST_F(LinkPortReal, UnansweredTcpConnectNeverHoldsTheCallerAndReportsThePortErrorAtItsBound)
{
    linktest::UnansweredListener listener;
    // The listener must report Full before the test goes on; the test relies on the connect to its
    // port staying unanswered until the bound.
    ASSERT_TRUE(listener.Full());
    constexpr int32_t kBound = 200;
    PortLanSetConnectTimeout(kBound);
    sim::PointLinkAtLan(listener.Port());
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    const auto start = std::chrono::steady_clock::now();
    CommConnectDeal(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, busymachine::Slack(250ms))
        << "the connect button returns at once";
    // 1 means the connect is still pending after CommConnectDeal has returned.
    ASSERT_EQ(CommConnectOpening(), 1);
    const auto deadline = start + std::chrono::milliseconds(kBound) + busymachine::Slack(2s);
    // Polled as the tick polls: a poll that waited for the connect would be the only one.
    int polls = 0;
    while (CommConnectOpening() == 1 && std::chrono::steady_clock::now() < deadline) {
        CommConnectPoll();
        ++polls;
        std::this_thread::sleep_for(5ms);
    }
    PortLanSetConnectTimeout(LAN_CONNECT_TIMEOUT_MS);
    EXPECT_GE(polls, 3) << "the tick's poll waited for the connect";
    // The port error may be reported at the bound but no earlier.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kBound));
    EXPECT_EQ(CommConnectOpening(), 0);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(gPowerInfo.lanSocket, -1);
    EXPECT_TRUE(schedtest::Logged("Message(Error|Open port error. Please reset.)"));
}

}  // namespace
