#include "programs/CrossGraphPoints.h"

#include <algorithm>
#include <iterator>

double gCrossGraphU[CROSS_GRAPH_POINTS];
double gCrossGraphV[CROSS_GRAPH_POINTS];
double gCrossGraphW[CROSS_GRAPH_POINTS];
int64_t gCrossGraphLastProgress;
int64_t gCrossGraphItemStart[CROSS_STEPS + 1];

namespace {

struct CrossGraphPhase {
    double* buffer;
    int32_t mask;
};

const CrossGraphPhase kGraphPhases[MEASURE_PHASES] = {
    {gCrossGraphU, OUT_CHANNEL_U},
    {gCrossGraphV, OUT_CHANNEL_V},
    {gCrossGraphW, OUT_CHANNEL_W},
};

int64_t ItemDuration(const CrossStep& s)
{
    return static_cast<int64_t>(s.RatingTime) + s.KeepTime + s.RiseTime + s.EndTime;
}

int64_t TotalTime()
{
    return gCrossGraphItemStart[CROSS_STEPS];
}

// The level of a dipping phase tau ms into item s, in 0.1 V.
int64_t DipLevel(const CrossStep& s, int64_t tau)
{
    const int64_t dipStart = s.RatingTime;
    const int64_t riseStart = dipStart + s.KeepTime;
    const int64_t riseEnd = riseStart + s.RiseTime;
    if (tau < dipStart)
        return s.RatingVol;
    if (tau < riseStart)
        return s.DropVol;
    if (tau < riseEnd)
        return s.DropVol + (tau - riseStart) * (static_cast<int64_t>(s.ResumeVol) - s.DropVol) / s.RiseTime;
    return s.ResumeVol;
}

// A program read from the instrument is drawn as read: a run range beyond the items selects only the
// items it holds, and none at all when it starts past the last.
void BuildItemTable()
{
    const int32_t start = gCrossListSet.StartNo;
    const int32_t stop = gCrossListSet.StopNo;
    gCrossGraphItemStart[0] = 0;
    for (int32_t i = 0; i < CROSS_STEPS; i++) {
        const int64_t d = start <= i && i <= stop ? ItemDuration(gCrossSet[i]) : 0;
        gCrossGraphItemStart[i + 1] = gCrossGraphItemStart[i] + d;
    }
}

// The item that runs at t, or -1 when none does (only when the run has no duration).
int32_t ItemAt(int64_t t)
{
    for (int32_t k = 0; k < CROSS_STEPS; k++)
        if (gCrossGraphItemStart[k] <= t && t < gCrossGraphItemStart[k + 1])
            return k;
    return -1;
}

}  // namespace

void CrossGraphRebuild()
{
    for (const CrossGraphPhase& ph : kGraphPhases)
        std::fill(ph.buffer, ph.buffer + CROSS_GRAPH_POINTS, 0.0);
    BuildItemTable();
    const int64_t total = TotalTime();
    for (int32_t j = 0; j < CROSS_GRAPH_POINTS; j++) {
        const int64_t t = total * j / CROSS_GRAPH_POINTS;
        const int32_t k = ItemAt(t);
        if (k < 0)
            continue;
        const CrossStep& s = gCrossSet[k];
        const int64_t tau = t - gCrossGraphItemStart[k];
        for (const CrossGraphPhase& ph : kGraphPhases) {
            const int64_t level = (s.OutChannel & ph.mask) ? DipLevel(s, tau) : s.RatingVol;
            ph.buffer[j] = static_cast<double>(level) / 10.0;
        }
    }
}

int64_t CrossGraphComputeProgress()
{
    const int64_t total = TotalTime();
    if (total <= 0)
        return 0;
    // The instrument reports the running item; one past the table reads as the end of the run.
    const int32_t item = std::clamp<int32_t>(gPowerState.stepNoU, 0, CROSS_STEPS);
    return CROSS_GRAPH_POINTS * (gCrossGraphItemStart[item] + gPowerState.stepElapsedU) / total;
}

int32_t CrossGraphDividers(double x[CROSS_STEPS])
{
    const int64_t total = TotalTime();
    if (total <= 0)
        return 0;
    // The range indexes the item table: only the borders of items that exist are drawn.
    const int32_t first = std::max<int32_t>(gCrossListSet.StartNo, 0) + 1;
    const int32_t last = std::min<int32_t>(gCrossListSet.StopNo, CROSS_STEPS - 1);
    int32_t count = 0;
    for (int32_t item = first; item <= last; item++)
        x[count++] =
            CROSS_GRAPH_POINTS * static_cast<double>(gCrossGraphItemStart[item]) / static_cast<double>(total);
    return count;
}

void CrossGraphReset()
{
    for (const CrossGraphPhase& ph : kGraphPhases)
        std::fill(ph.buffer, ph.buffer + CROSS_GRAPH_POINTS, 0.0);
    std::fill(std::begin(gCrossGraphItemStart), std::end(gCrossGraphItemStart), 0);
    gCrossGraphLastProgress = 0;
}
