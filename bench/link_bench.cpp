// Over loopback TCP with the simulated ZJW: how long the initial read takes against what the
// reply-wait table says, and what one scheduler step costs while the link is polled.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "link/ReplyWait.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(50);

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One scheduler step per 50 ms, as the timer gives it; returns the cost of each step in microseconds.
std::vector<double> RunTicks(int ticks, bool untilInitialReadEnds, int* ticksRun)
{
    std::vector<double> costs;
    auto next = Clock::now();
    int t = 0;
    for (; t < ticks; t++) {
        if (untilInitialReadEnds && gCommInfo.normalDone == 1)
            break;
        std::this_thread::sleep_until(next);
        next += kTick;
        const auto start = Clock::now();
        CommTimerDeal();
        costs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    *ticksRun = t;
    return costs;
}

}  // namespace

int main()
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    const uint16_t port = instrument.StartTcp();
    sim::PointLinkAtLan(port);
    CommConnectDeal(1);
    // The connect does not wait; the tick would poll it, here it is polled until it settles.
    for (const auto deadline = Clock::now() + std::chrono::seconds(5);
         CommConnectOpening() == 1 && Clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CommConnectPoll();
    }
    if (gPowerInfo.connected != 1) {
        std::fprintf(stderr, "could not connect to the simulated instrument\n");
        return 1;
    }
    const auto start = Clock::now();
    int ticks = 0;
    RunTicks(2000, true, &ticks);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    int expectedTicks = 0;
    const auto requests = instrument.Requests();
    for (const sim::SimRequest& r : requests)
        expectedTicks += CommGetInterval(r.kind, r.selector) + 1;
    std::printf("initial read of a ZJW over loopback TCP: %zu requests\n", requests.size());
    std::printf("  ticks taken %d, reply-wait table %d (%+.1f %%)\n", ticks, expectedTicks,
                100.0 * (ticks - expectedTicks) / expectedTicks);
    std::printf("  wall time %.2f s, table %.2f s\n", seconds, expectedTicks * 0.05);

    int polled = 0;
    const std::vector<double> costs = RunTicks(200, false, &polled);
    std::printf("scheduler step while polling (%d ticks): median %.1f us, max %.1f us\n", polled,
                Median(costs), *std::max_element(costs.begin(), costs.end()));
    CommConnectDeal(0);
    return 0;
}
