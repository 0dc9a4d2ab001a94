// The whole link against the simulated instrument, over each port: connect, identify, initial
// read, output on, measurements, and an instrument that falls silent or hangs up. The 50 ms tick
// is driven by hand, paced by the instrument's replies.
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "common/Codes.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "link/ReplyWait.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/PacedTicks.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using namespace std::chrono_literals;
using pacedticks::TickUntil;

// Each value selects one port of SimRig::Start, and each suite below runs once per port.
enum class Transport { Pty, Tcp, Gpib };

constexpr int32_t kCom = 3;
constexpr int32_t kGpibAddress = 7;
// Ticks enough for the initial read of a ZJ model on the slowest port, with room to spare.
constexpr int kInitialReadTicks = 1500;

// -1 means the display was never told the link state; the SetLinkStateOnPanels hook records 0 or
// 1.
int32_t gLinkShown = -1;
int gMessages = 0;

void InstallDisplay()
{
    // Display calls are replaced by hooks, so tests can see the link state shown and count popups.
    gDisplay = DisplayOps{};
    gLinkShown = -1;
    gMessages = 0;
    gDisplay.SetLinkStateOnPanels = [](int32_t on) { gLinkShown = on; };
    gDisplay.MessagePopup = [](const char*, const char*) { ++gMessages; };
}

void ResetRecords()
{
    ResetGlobalRecords();
    // The operator's last choice; the identified model must replace it.
    gPowerInfo.LastPowerModel = POWER_MODEL_XVW;
    // -1 marks no LAN socket as open before the first connect.
    gPowerInfo.lanSocket = -1;
    gFirstConnect = 1;
}

// A simulated instrument of one model on one port, and the program's link pointed at it.
class SimRig {
public:
    explicit SimRig(int32_t model)
        : instrument_(model)
    {
    }

    void Start(Transport transport)
    {
        // With the default action, a SIGPIPE raised by any write to a hung-up peer ends the test
        // run instead of passing unseen; Stop restores the previous handler.
        previousSigpipe_ = std::signal(SIGPIPE, SIG_DFL);
        switch (transport) {
        case Transport::Pty: {
            // The instrument serves a pseudo-terminal; com_ maps that path to COM kCom for as long
            // as the rig lives. A failed ASSERT here only returns from Start.
            const std::string tty = instrument_.StartPty();
            ASSERT_FALSE(tty.empty());
            com_ = std::make_unique<sim::ScopedComPath>(kCom, tty);
            sim::PointLinkAtRs232(kCom, 38400);
            break;
        }
        case Transport::Tcp: {
            const uint16_t port = instrument_.StartTcp();
            ASSERT_NE(port, 0);
            sim::PointLinkAtLan(port);
            break;
        }
        case Transport::Gpib:
            instrument_.StartGpib(kGpibAddress);
            sim::PointLinkAtGpib(kGpibAddress);
            break;
        }
    }

    void Stop()
    {
        // The link is closed before the instrument is stopped, and the display hooks are cleared
        // so that no later test calls into them.
        CommConnectDeal(0);
        instrument_.Stop();
        gDisplay = DisplayOps{};
        std::signal(SIGPIPE, previousSigpipe_);
    }

    bool ConnectAndReadInitial()
    {
        // Connecting is not enough: the initial read is over only once the panels are told the
        // link is on.
        return linktest::ConnectLink() && TickUntil([] { return gLinkShown == 1; }, kInitialReadTicks);
    }

    sim::SimInstrument& Instrument() { return instrument_; }

private:
    sim::SimInstrument instrument_;
    std::unique_ptr<sim::ScopedComPath> com_;
    void (*previousSigpipe_)(int) = SIG_DFL;
};

class LinkE2E : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override
    {
        ResetRecords();
        InstallDisplay();
        // These values lie in unlike groups, in the system and THD settings and in three
        // measurements, so the tests can tell a real initial read from defaults.
        instrument_.Update([](sim::SimState& s) {
            s.settings.currentGroup = 2;
            s.settings.normal[2].VolU = 1234;
            s.settings.normal[9].FreqW = 6000;
            s.settings.system.OCP_Define = 150;
            s.settings.thd[1].Percent[3] = 55;
            s.settings.thd[9].Angle[39] = 3599;
            s.status.measure[MEASURE_ITEM_VOL][0] = 2201;
            s.status.measure[MEASURE_ITEM_POWER][1] = -1000;
            s.status.measure[MEASURE_ITEM_IPK][2] = 77;
        });
        rig_.Start(GetParam());
    }

    void TearDown() override { rig_.Stop(); }

    bool ConnectAndReadInitial() { return rig_.ConnectAndReadInitial(); }

    SimRig rig_{POWER_MODEL_ZJW};
    // rig_ is declared first, so it is built before this reference is bound to its instrument.
    sim::SimInstrument& instrument_ = rig_.Instrument();
};

TEST_P(LinkE2E, ConnectsIdentifiesAndReadsTheInstrument)
{
    ASSERT_TRUE(ConnectAndReadInitial());
    // The identified model replaces the POWER_MODEL_XVW set by ResetRecords.
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJW);
    EXPECT_STREQ(gPowerInfo.PowerModelStr, "WZZJ100A-AC");
    EXPECT_EQ(gPowerInfo.ratedPower, 100);
    EXPECT_EQ(gCurrentNormalGroup, 2);
    EXPECT_EQ(gNormalZJSet[2].VolU, 1234);
    EXPECT_EQ(gNormalZJSet[9].FreqW, 6000);
    EXPECT_EQ(gSystemSet.OCP_Define, 150);
    EXPECT_EQ(gTHDSet[1].Percent[3], 55);
    EXPECT_EQ(gTHDSet[9].Angle[39], 3599);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gMessages, 0);
}

TEST_P(LinkE2E, OutputOnBringsMeasurements)
{
    ASSERT_TRUE(ConnectAndReadInitial());
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1; }, 200));
    EXPECT_EQ(instrument_.State().status.outputOn, 1);

    ASSERT_TRUE(TickUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == 2201; }, 200));
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_POWER][1], -1000);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_IPK][2], 77);
    // The state poll keeps confirming the output.
    ASSERT_TRUE(TickUntil([] { return gPowerState.runState == STATE_NORMAL_RUN; }, 200));
}

TEST_P(LinkE2E, AnInstrumentFoundRunningIsSwitchedOff)
{
    instrument_.Update([](sim::SimState& s) { s.status.outputOn = 1; });
    ASSERT_TRUE(ConnectAndReadInitial());
    // The program switches off an instrument found running, first on the instrument and then in
    // its own records.
    ASSERT_TRUE(TickUntil([this] { return instrument_.State().status.outputOn == 0; }, 200));
    EXPECT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 0; }, 200));
}

// A tick gives a reply the real time its wait stands for in the program, and no more: a reply late by
// less is read at the first try, a later one is missed and the request goes again.
TEST_P(LinkE2E, AReplyIsGivenTheRealTimeOfItsWaitAndNoMore)
{
    ASSERT_TRUE(ConnectAndReadInitial());
    // The reply wait counts whole ticks, one more than the read interval; the test gives a reply
    // that same real time.
    const std::chrono::milliseconds wait =
        (CommGetInterval(CMD_READ, SEL_NORMAL) + 1) * pacedticks::kTickPeriod;
    const auto reads = [this] {
        size_t n = 0;
        for (const sim::SimRequest& r : instrument_.Requests())
            n += r.kind == CMD_READ && r.selector == SEL_NORMAL;
        return n;
    };
    struct Case {
        std::chrono::milliseconds lateBy;
        size_t sends;
    };
    // Past the wait by far more than a busy machine holds up a thread.
    const Case cases[] = {{wait / 2, 1}, {wait + 500ms, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lateBy.count());
        const size_t before = reads();
        instrument_.SetFault(sim::Fault::LateReply, 1, c.lateBy);
        CommSetNewCmdSingleGroup(CMD_READ, SEL_NORMAL, 4);
        // The command is done once nothing is queued and no request is active.
        ASSERT_TRUE(TickUntil([] { return gCommNewCmd.count == 0 && gCommInfo.presentActive == 0; }, 200));
        EXPECT_EQ(reads() - before, c.sends);
        EXPECT_EQ(gPowerInfo.connected, 1);
    }
}

TEST_P(LinkE2E, SilentInstrumentClosesTheLink)
{
    ASSERT_TRUE(ConnectAndReadInitial());
    instrument_.SetFault(sim::Fault::Silent);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 0; }, 400));
    // A silent instrument closes the link and the panels show it, but no popup is raised.
    EXPECT_EQ(gLinkShown, 0);
    EXPECT_EQ(gMessages, 0);
}

TEST_P(LinkE2E, CorruptRepliesCloseTheLink)
{
    ASSERT_TRUE(ConnectAndReadInitial());
    instrument_.SetFault(sim::Fault::BadChecksum);
    CommSetNewCmdSingleGroup(CMD_READ, SEL_NORMAL, 4);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 0; }, 400));
}

TEST_P(LinkE2E, HangingUpInstrumentClosesTheLinkWithoutHarm)
{
    ASSERT_TRUE(ConnectAndReadInitial());
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1; }, 200));
    ASSERT_TRUE(instrument_.Disconnect());
    // Only stderr from the ticks is captured; on TCP the failed send is logged there, and
    // measurements are cleared when the link closes.
    testing::internal::CaptureStderr();
    const bool closed = TickUntil([] { return gPowerInfo.connected == 0; }, 400);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(closed);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][0], 0);
    if (GetParam() == Transport::Tcp) {
        EXPECT_NE(err.find("send call failed"), std::string::npos) << err;
    }
}

TEST_P(LinkE2E, ReconnectsAfterTheOperatorDisconnected)
{
    ASSERT_TRUE(ConnectAndReadInitial());
    CommConnectDeal(0);
    EXPECT_EQ(gPowerInfo.connected, 0);
    // The reset makes the second ConnectAndReadInitial wait for a fresh report of 1 instead of the
    // one left from the first connect.
    gLinkShown = -1;
    ASSERT_TRUE(ConnectAndReadInitial());
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJW);
}

// Every state reply is a good one: a DC state the program does not name keeps the link, poll after
// poll, and is shown for what it is.
class YQLinkE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRecords();
        InstallDisplay();
        rig.Start(Transport::Tcp);
    }
    void TearDown() override { rig.Stop(); }

    SimRig rig{POWER_MODEL_YQ};
};

TEST_F(YQLinkE2E, ReportingDCStateTwoKeepsItsLink)
{
    ASSERT_TRUE(rig.ConnectAndReadInitial());
    rig.Instrument().Update([](sim::SimState& s) { s.status.dcOutputOn = 2; });
    ASSERT_TRUE(TickUntil([] { return gPowerState.dcOutputOn == 2; }, 200));
    const auto dcStatePolls = [this] {
        size_t n = 0;
        for (const sim::SimRequest& r : rig.Instrument().Requests())
            n += r.kind == CMD_QUERY && r.selector == QUERY_DC_STATE;
        return n;
    };
    const size_t before = dcStatePolls();
    // More polls than the bad replies in a row that would close the link.
    EXPECT_TRUE(TickUntil([&] { return dcStatePolls() >= before + MAX_FAILED_REPLIES + 1; }, 400));
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gLinkShown, 1);
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gPowerState.dcOutputOn, 2);
}

// Gives each port a name for the parameterised test names.
std::string TransportName(Transport transport)
{
    switch (transport) {
    case Transport::Pty:
        return "Rs232";
    case Transport::Tcp:
        return "Lan";
    case Transport::Gpib:
        return "Gpib";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Ports, LinkE2E, ::testing::Values(Transport::Pty, Transport::Tcp, Transport::Gpib),
                         [](const auto& test) { return TransportName(test.param); });

// ---- Every model, every port ----

struct ModelCase {
    // The expected number of requests the instrument has seen once the initial read is done; only
    // the ZJ, ZJH and YQ rows differ on GPIB.
    int32_t model;
    size_t initialRequests;
    size_t initialRequestsOnGpib;
};

const ModelCase kModelCases[] = {
    {POWER_MODEL_QZK, 11, 11}, {POWER_MODEL_QZY, 11, 11}, {POWER_MODEL_XVW, 14, 14},
    {POWER_MODEL_XVH, 14, 14}, {POWER_MODEL_ZJW, 24, 34}, {POWER_MODEL_ZJH, 24, 34},
    {POWER_MODEL_YQ, 24, 34},  {POWER_MODEL_JX, 14, 14},
};

// QZ models keep their normal settings in gNormalQZSet under Vol; the other models use
// gNormalZJSet under VolU.
bool IsQZ(int32_t model)
{
    return model == POWER_MODEL_QZK || model == POWER_MODEL_QZY;
}

class EveryModelE2E : public ::testing::TestWithParam<std::tuple<ModelCase, Transport>> {
protected:
    void SetUp() override
    {
        ResetRecords();
        InstallDisplay();
        rig_.Instrument().Update([](sim::SimState& s) {
            s.settings.currentGroup = 3;
            s.settings.normal[3].VolU = 1500;
            // Both settings tables get 1500, so the same check holds for either family.
            s.settings.qzNormal[3].Vol = 1500;
            s.settings.system.OCP_Define = 150;
            s.status.measure[MEASURE_ITEM_VOL][0] = 2201;
        });
        rig_.Start(std::get<1>(GetParam()));
    }
    void TearDown() override { rig_.Stop(); }

    const ModelCase& Case() const { return std::get<0>(GetParam()); }

    // The model comes from GetParam while the fixture is built, so each case gets its own
    // simulated instrument.
    SimRig rig_{std::get<0>(GetParam()).model};
};

TEST_P(EveryModelE2E, ConnectsReadsInItsFamilysOrderAndSwitchesTheOutput)
{
    const int32_t model = Case().model;
    ASSERT_TRUE(rig_.ConnectAndReadInitial());
    EXPECT_EQ(gPowerInfo.LastPowerModel, model);
    EXPECT_EQ(std::string(gPowerInfo.PowerModelStr), sim::SimModelString(model));
    const bool gpib = std::get<1>(GetParam()) == Transport::Gpib;
    EXPECT_EQ(rig_.Instrument().Requests().size(),
              gpib ? Case().initialRequestsOnGpib : Case().initialRequests);
    EXPECT_EQ(gCurrentNormalGroup, 3);
    EXPECT_EQ(IsQZ(model) ? gNormalQZSet[3].Vol : gNormalZJSet[3].VolU, 1500);
    EXPECT_EQ(gSystemSet.OCP_Define, 150);
    EXPECT_EQ(gCommInfo.failCount, 0);

    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1; }, 200));
    EXPECT_EQ(rig_.Instrument().State().status.outputOn, 1);
    // Also where the reply wait is as long as the poll interval (XVH and ZJH over TCP).
    ASSERT_TRUE(TickUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == 2201; }, 200));

    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_OFF, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 0; }, 200));
    EXPECT_EQ(rig_.Instrument().State().status.outputOn, 0);
    // Output off also clears the measurements the program holds.
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][0], 0);
    // The state polls go on confirming it, and the link stays up.
    ASSERT_TRUE(TickUntil([] { return gPowerState.runState == sim::SIM_STATE_STOPPED; }, 100));
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gCommInfo.failCount, 0);
}

std::string ModelName(int32_t model)
{
    // Two letters of the model string, e.g. "ZJ" from "WZZJ100A-AC", plus the model number, so
    // models that share those letters still get different test names.
    std::string name = sim::SimModelString(model).substr(2, 2);
    return name + std::to_string(model);
}

INSTANTIATE_TEST_SUITE_P(Models, EveryModelE2E,
                         ::testing::Combine(::testing::ValuesIn(kModelCases),
                                            ::testing::Values(Transport::Pty, Transport::Tcp,
                                                              Transport::Gpib)),
                         [](const auto& test) {
                             return ModelName(std::get<0>(test.param).model) + "_" +
                                 TransportName(std::get<1>(test.param));
                         });

TEST(LinkE2EPorts, PortThatDoesNotOpenLeavesTheLinkClosed)
{
    ResetRecords();
    InstallDisplay();
    gFirstConnect = 0;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // The COM path points at a device that cannot open, so connecting fails, the link stays closed
    // and one popup is shown.
    sim::ScopedComPath com(kCom, "/nonexistent/qorx-tty");
    sim::PointLinkAtRs232(kCom, 38400);
    CommConnectDeal(1);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(gMessages, 1);
    // With no fixture to clean up, the display hooks are cleared here.
    gDisplay = DisplayOps{};
}

}  // namespace
