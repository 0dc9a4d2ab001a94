#pragma once
// A link to a simulated instrument over loopback TCP for the download and read-back tests: opened as
// the connect button opens it, ticked as fast as the instrument answers.
#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/PacedTicks.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace programlink {

// Ticks for the longest transfer here with room to spare: a 100-step program takes some 1200.
constexpr int kTransferTicks = 5000;

inline bool TickUntil(const std::function<bool()>& done, int maxTicks = kTransferTicks)
{
    return pacedticks::TickUntil(done, maxTicks);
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
        ASSERT_TRUE(TickUntil([] { return gLinkShown == 1 && Idle(); }));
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
