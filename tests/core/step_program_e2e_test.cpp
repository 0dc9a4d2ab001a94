// A Step program sent to the simulated instrument and read back from it over TCP, as the Step page
// sends it after an edit and reads it when it opens.
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/RecordComparison.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using namespace std::chrono_literals;

int32_t gLinkShown = -1;

// Ticks as the 50 ms timer does, without its wait, until done() holds or the time runs out.
bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
        CommTimerDeal();
    }
    return done();
}

bool Idle()
{
    return gCommNewCmd.count == 0 && gCommInfo.presentActive == 0;
}

StepSet SeparateProgram()
{
    StepSet s{};
    s.OutMode = OUT_MODE_SEPARATE;
    s.WaveU = 2;
    s.WaveV = 0;
    s.WaveW = 3;
    s.VolStartU = 1000;
    s.VolStartV = 2000;
    s.VolStartW = 2500;
    s.VolStepU = -55;
    s.VolStepV = 100;
    s.VolStepW = 0;
    s.FreqStartU = 5000;
    s.FreqStartV = 6000;
    s.FreqStartW = 4550;
    s.FreqStepU = 100;
    s.FreqStepV = -250;
    s.FreqStepW = 0;
    s.StepCntU = 3;
    s.StepCntV = 9999;
    s.StepCntW = 0;
    s.StepTimeHU = 1;
    s.StepTimeMV = 59;
    s.StepTimeS2PW = 5998;
    // As a read derives them from phase U.
    s.VolLineStart = 1732;
    s.VolLineStep = -95;
    return s;
}

class StepProgramE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
        std::memset(&gPowerState, 0, sizeof gPowerState);
        std::memset(&gStepSet, 0, sizeof gStepSet);
        gCurrentPage = PAGE_NORMAL;
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        gPowerInfo.lanSocket = -1;
        gFirstConnect = 1;
        gDisplay = DisplayOps{};
        gLinkShown = -1;
        gDisplay.SetLinkStateOnPanels = [](int32_t on) { gLinkShown = on; };
        previousSigpipe_ = std::signal(SIGPIPE, SIG_DFL);
        const uint16_t port = instrument_.StartTcp();
        ASSERT_NE(port, 0);
        sim::PointLinkAtLan(port);
        ASSERT_TRUE(linktest::ConnectLink());
        ASSERT_TRUE(TickUntil([] { return gLinkShown == 1 && Idle(); }));
    }
    void TearDown() override
    {
        CommConnectDeal(0);
        instrument_.Stop();
        gDisplay = DisplayOps{};
        std::signal(SIGPIPE, previousSigpipe_);
    }

    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
    void (*previousSigpipe_)(int) = SIG_DFL;
};

TEST_F(StepProgramE2E, ADownloadedProgramReadsBackIdentical)
{
    const StepSet program = SeparateProgram();
    gStepSet = program;
    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_STEP, 0);
    ASSERT_TRUE(TickUntil(Idle));
    // The instrument keeps phase voltages only; the line voltages are the program's own view of them.
    StepSet held = program;
    held.VolLineStart = 0;
    held.VolLineStep = 0;
    ExpectSameWords(instrument_.State().settings.step, held);

    std::memset(&gStepSet, 0, sizeof gStepSet);
    CommSetNewCmdSingleGroup(CMD_READ, SEL_STEP, 0);
    ASSERT_TRUE(TickUntil(Idle));
    ExpectSameWords(gStepSet, program);
    EXPECT_EQ(gPowerInfo.connected, 1);
}

}  // namespace
