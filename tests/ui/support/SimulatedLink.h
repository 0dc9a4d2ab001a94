#pragma once
// A link to a simulated instrument on its fake GPIB device for the window tests: opened as the first
// connection after start-up opens it, then ticked by hand as fast as the device answers. Each test
// ticks as it needs to: by the link's own tick or by the whole 50 ms timer callback.
#include <cstdint>

#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "tests/core/PacedTicks.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace simulatedlink {

constexpr int32_t kGpibAddress = 9;
constexpr int kInitialReadTicks = 1500;

using pacedticks::Tick;
using pacedticks::Ticks;
using pacedticks::TickUntil;

// No request on the wire and none queued.
inline bool LinkIdle()
{
    return gCommInfo.presentActive == 0 && gCommNewCmd.count == 0;
}

// Starts the instrument's device and connects to it; the initial read is left to the ticks.
inline void ConnectOverGpib(sim::SimInstrument& instrument, int32_t gpibAddress = kGpibAddress)
{
    instrument.StartGpib(gpibAddress);
    sim::PointLinkAtGpib(gpibAddress);
    gFirstConnect = 1;
    CommConnectDeal(1);
    gFirstConnect = 0;
}

// Connects and ticks until the initial read has ended and the link is idle.
inline void ConnectAndAwaitInitialRead(sim::SimInstrument& instrument, Tick tick = CommTimerDeal)
{
    ConnectOverGpib(instrument);
    ASSERT_EQ(gPowerInfo.connected, 1);
    ASSERT_TRUE(TickUntil([] { return gCommInfo.normalDone == 1 && LinkIdle(); }, kInitialReadTicks, tick));
}

}  // namespace simulatedlink
