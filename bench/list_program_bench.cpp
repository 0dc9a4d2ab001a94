// Over loopback TCP with the simulated ZJW: a whole List program (header and 100 steps) sent as the
// page sends it and read back as the page reads it on its first opening, each timed against what the
// reply-wait table says, at the 50 ms tick of the program.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "link/ReplyWait.h"
#include "numeric/NumericHelpers.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(50);

bool Idle()
{
    return gCommNewCmd.count == 0 && gCommInfo.presentActive == 0;
}

// One scheduler step per 50 ms, as the timer gives it, until the link is idle; the ticks taken.
int TickUntilIdle(int limit)
{
    auto next = Clock::now();
    int t = 0;
    for (; t < limit && !Idle(); t++) {
        std::this_thread::sleep_until(next);
        next += kTick;
        CommTimerDeal();
    }
    return t;
}

void FillProgram()
{
    gListSet = ListSet{.StartNo = 0, .StopNo = 99, .CircleDegree = 3, .OutMode = OUT_MODE_SEPARATE};
    for (int32_t n = 0; n < LIST_STEPS; n++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++) {
            ListPhase& s = gListListSet[n].phase[p];
            s = ListPhase{
                .Vol = 1000 + 10 * n + p, .Freq = 5000 + n, .TimeM = 1, .TimeS2P = 2 * n, .Wave = p};
            s.VolLine = p == 0 ? PhaseToLine(s.Vol) : 0;
        }
}

// Runs one group and reports it against the table; returns 1 when the link stayed up.
int RunGroup(const char* what, int32_t group, sim::SimInstrument& instrument)
{
    const size_t before = instrument.Requests().size();
    const auto start = Clock::now();
    CommSetNewCmdGroup(group);
    const int ticks = TickUntilIdle(4000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto requests = instrument.Requests();
    int expectedTicks = 0;
    for (size_t i = before; i < requests.size(); i++)
        expectedTicks += CommGetInterval(requests[i].kind, requests[i].selector) + 1;
    std::printf("%s: %zu requests\n", what, requests.size() - before);
    std::printf("  ticks taken %d, reply-wait table %d (%+.1f %%)\n", ticks, expectedTicks,
                expectedTicks ? 100.0 * (ticks - expectedTicks) / expectedTicks : 0.0);
    std::printf("  wall time %.2f s, table %.2f s\n", seconds, expectedTicks * 0.05);
    return gPowerInfo.connected == 1 && Idle() ? 1 : 0;
}

}  // namespace

int main()
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    const uint16_t port = instrument.StartTcp();
    sim::PointLinkAtLan(port);
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    CommConnectDeal(1);
    for (const auto deadline = Clock::now() + std::chrono::seconds(5);
         CommConnectOpening() == 1 && Clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CommConnectPoll();
    }
    if (gPowerInfo.connected != 1) {
        std::fprintf(stderr, "could not connect to the simulated instrument\n");
        return 1;
    }
    TickUntilIdle(2000);

    FillProgram();
    static ListStep sent[LIST_STEPS];
    const ListSet sentHead = gListSet;
    std::memcpy(sent, gListListSet, sizeof sent);
    const int written =
        RunGroup("List download (header and 100 steps) over loopback TCP", CMD_GROUP_WRITE_LIST, instrument);
    std::memset(&gListSet, 0, sizeof gListSet);
    std::memset(gListListSet, 0, sizeof gListListSet);
    const int read = RunGroup("List read-back", CMD_GROUP_READ_LIST, instrument);
    const bool same = std::memcmp(&gListSet, &sentHead, sizeof sentHead) == 0 &&
        std::memcmp(gListListSet, sent, sizeof sent) == 0;
    std::printf("  read back %s\n", same ? "identical" : "DIFFERENT");
    CommConnectDeal(0);
    return written && read && same ? 0 : 1;
}
