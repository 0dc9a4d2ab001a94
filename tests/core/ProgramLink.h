#pragma once
// A link to a simulated instrument over loopback TCP for the download and read-back tests: opened as
// the connect button opens it, ticked as fast as the scheduler's tick-counted waits allow.
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace programlink {

// Ticks as the 50 ms timer does, without its wait, until done() holds or the time runs out.
inline bool TickUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CommTimerDeal();
    }
    return done();
}

// No request on the wire and none queued.
inline bool Idle()
{
    return gCommNewCmd.count == 0 && gCommInfo.presentActive == 0;
}

inline int32_t gLinkShown = -1;

class ProgramLink {
public:
    explicit ProgramLink(int32_t model)
        : instrument_(model)
    {
    }

    // Connects to the simulated instrument and waits out the initial read. The display operations a
    // test watches are installed before, into a gDisplay it has cleared.
    void Open()
    {
        gLinkShown = -1;
        gDisplay.SetLinkStateOnPanels = [](int32_t on) { gLinkShown = on; };
        gPowerInfo.lanSocket = -1;
        gFirstConnect = 1;
        previousSigpipe_ = std::signal(SIGPIPE, SIG_DFL);
        const uint16_t port = instrument_.StartTcp();
        ASSERT_NE(port, 0);
        sim::PointLinkAtLan(port);
        ASSERT_TRUE(linktest::ConnectLink());
        ASSERT_TRUE(TickUntil([] { return gLinkShown == 1 && Idle(); }, std::chrono::seconds(60)));
    }

    void Close()
    {
        CommConnectDeal(0);
        instrument_.Stop();
        gDisplay = DisplayOps{};
        std::signal(SIGPIPE, previousSigpipe_);
    }

    sim::SimInstrument& Instrument() { return instrument_; }

private:
    sim::SimInstrument instrument_;
    void (*previousSigpipe_)(int) = SIG_DFL;
};

}  // namespace programlink
