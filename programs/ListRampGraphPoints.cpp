/*
 * Drives the List and Ramp preview graphs with one body of code. Each ListRampGraph binds a
 * header, a step accessor and its own global tables. ListRampGraphRebuild fills per-phase duration
 * and start tables, then samples every point against the longest phase total.
 * ListRampGraphComputeProgress and the divider-free window read those tables, so the tables are
 * stale until Rebuild has run after an edit.
 */
#include "programs/ListRampGraphPoints.h"

#include <algorithm>
#include <iterator>

// Durations are in 0.01 s, the unit ListRampStepDuration returns.
int64_t gListGraphStepTime[LIST_STEPS][MEASURE_PHASES];
// Row n is where step n starts for each phase. Row STEPS holds that phase's total.
int64_t gListGraphStepStart[LIST_STEPS + 1][MEASURE_PHASES];
// The longest of the three phase totals; it spans the graph's time axis.
int64_t gListGraphTotalMax;
double gListGraphU[LIST_RAMP_GRAPH_POINTS];
double gListGraphV[LIST_RAMP_GRAPH_POINTS];
double gListGraphW[LIST_RAMP_GRAPH_POINTS];
int64_t gListGraphLastProgress;

int64_t gRampGraphStepTime[RAMP_STEPS][MEASURE_PHASES];
int64_t gRampGraphStepStart[RAMP_STEPS + 1][MEASURE_PHASES];
int64_t gRampGraphTotalMax;
double gRampGraphU[LIST_RAMP_GRAPH_POINTS];
double gRampGraphV[LIST_RAMP_GRAPH_POINTS];
double gRampGraphW[LIST_RAMP_GRAPH_POINTS];
int64_t gRampGraphLastProgress;

namespace {

// Both graphs are walked with the single STEPS bound below.
static_assert(LIST_STEPS == RAMP_STEPS, "the two graphs share their tables' shape");
constexpr int32_t STEPS = LIST_STEPS;

// A List step holds one level, so its start and stop are equal and its segment is flat.
ListRampStepPhase ListStepPhase(int32_t n, int32_t phase)
{
    const ListPhase& s = gListListSet[n].phase[phase];
    return {
        .volStart = s.Vol, .volStop = s.Vol, .duration = ListRampStepDuration(s.TimeH, s.TimeM, s.TimeS2P)};
}

// A Ramp step runs from VolStart to VolStop over its duration.
ListRampStepPhase RampStepPhase(int32_t n, int32_t phase)
{
    const RampPhase& s = gRampRampSet[n].phase[phase];
    return {.volStart = s.VolStart,
            .volStop = s.VolStop,
            .duration = ListRampStepDuration(s.TimeH, s.TimeM, s.TimeS2P)};
}

struct PhaseProgress {
    int32_t PowerState::*stepNo;
    int32_t PowerState::*stepElapsed;
};

// Rows follow phase order U, V, W, matching the points array.
const PhaseProgress kPhaseProgress[MEASURE_PHASES] = {
    {&PowerState::stepNoU, &PowerState::stepElapsedU},
    {&PowerState::stepNoV, &PowerState::stepElapsedV},
    {&PowerState::stepNoW, &PowerState::stepElapsedW},
};

// When StartNo > StopNo no step is in range, so the run has no duration.
bool InRunRange(const ListSet& header, int32_t n)
{
    return header.StartNo <= n && n <= header.StopNo;
}

void BuildTables(const ListRampGraph& g)
{
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        g.stepStart[0][p] = 0;
    for (int32_t n = 0; n < STEPS; n++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++) {
            // Steps outside the run range take no time, so they never match in LevelAt.
            g.stepTime[n][p] = InRunRange(*g.header, n) ? g.step(n, p).duration : 0;
            g.stepStart[n + 1][p] = g.stepStart[n][p] + g.stepTime[n][p];
        }
    *g.totalMax = std::max({g.stepStart[STEPS][0], g.stepStart[STEPS][1], g.stepStart[STEPS][2]});
}

// The level in 0.1 V of phase p at time t, from the step running then; false when none runs.
bool LevelAt(const ListRampGraph& g, int32_t p, int64_t t, int64_t* level)
{
    // A zero-duration step has equal start and end, so it can never match.
    for (int32_t n = 0; n < STEPS; n++) {
        const int64_t start = g.stepStart[n][p];
        if (start <= t && t < g.stepStart[n + 1][p]) {
            // A match means a positive duration below 2^31, and a level span below 2^32: the product fits.
            const ListRampStepPhase s = g.step(n, p);
            const int64_t span = static_cast<int64_t>(s.volStop) - s.volStart;
            *level = s.volStart + (t - start) * span / g.stepTime[n][p];
            return true;
        }
    }
    return false;
}

// Where no step runs (past the phase's end, or a run without duration) the point repeats the one before.
double PointValue(const ListRampGraph& g, int32_t p, int32_t j, int64_t t)
{
    int64_t level = 0;
    if (LevelAt(g, p, t, &level))
        return static_cast<double>(level) / 10.0;
    // A leading gap has no earlier point and gives 0.
    return j > 0 ? g.points[p][j - 1] : 0.0;
}

}  // namespace

const ListRampGraph kListGraph = {
    .header = &gListSet,
    .step = ListStepPhase,
    .stepTime = gListGraphStepTime,
    .stepStart = gListGraphStepStart,
    .totalMax = &gListGraphTotalMax,
    .points = {gListGraphU, gListGraphV, gListGraphW},
    .lastProgress = &gListGraphLastProgress,
};

const ListRampGraph kRampGraph = {
    .header = &gRampSet,
    .step = RampStepPhase,
    .stepTime = gRampGraphStepTime,
    .stepStart = gRampGraphStepStart,
    .totalMax = &gRampGraphTotalMax,
    .points = {gRampGraphU, gRampGraphV, gRampGraphW},
    .lastProgress = &gRampGraphLastProgress,
};

// Hours, minutes and hundredths of a second into 0.01 s units. For example, 1 h, 2 min and 345
// gives 360000 + 12000 + 345 = 372345.
int32_t ListRampStepDuration(int32_t timeH, int32_t timeM, int32_t timeS2P)
{
    // The fields of a program read from the instrument are not range-checked: the 32-bit sum wraps as
    // the instrument's own does, and is never an undefined overflow.
    const uint32_t sum = static_cast<uint32_t>(timeH) * 360000u + static_cast<uint32_t>(timeM) * 6000u +
        static_cast<uint32_t>(timeS2P);
    return static_cast<int32_t>(sum);
}

void ListRampGraphRebuild(const ListRampGraph& g)
{
    for (double* buffer : g.points)
        std::fill(buffer, buffer + LIST_RAMP_GRAPH_POINTS, 0.0);
    BuildTables(g);
    const int64_t total = *g.totalMax;
    // In these modes V and W copy U's point rather than reading their own steps.
    const bool sharedLevels =
        g.header->OutMode == OUT_MODE_COMMON || g.header->OutMode == OUT_MODE_SINGLE_PHASE;
    for (int32_t j = 0; j < LIST_RAMP_GRAPH_POINTS; j++) {
        // With no duration every point samples t = 0. No step matches, so the whole graph stays at
        // 0.
        const int64_t t = total > 0 ? total * j / LIST_RAMP_GRAPH_POINTS : 0;
        g.points[0][j] = PointValue(g, 0, j, t);
        for (int32_t p = 1; p < MEASURE_PHASES; p++)
            g.points[p][j] = sharedLevels ? g.points[0][j] : PointValue(g, p, j, t);
    }
}

int64_t ListRampGraphComputeProgress(const ListRampGraph& g)
{
    const int64_t total = *g.totalMax;
    if (total <= 0)
        return 0;
    // Only separate mode runs the phases apart. Progress is then the furthest of the three phases.
    const int32_t phases = g.header->OutMode == OUT_MODE_SEPARATE ? MEASURE_PHASES : 1;
    int64_t progress = 0;
    for (int32_t p = 0; p < phases; p++) {
        // The instrument's step number indexes the start table: kept inside its rows.
        const int32_t row = std::clamp(gPowerState.*kPhaseProgress[p].stepNo, 0, STEPS);
        const int64_t t = g.stepStart[row][p] + gPowerState.*kPhaseProgress[p].stepElapsed;
        progress = std::max(progress, LIST_RAMP_GRAPH_POINTS * t / total);
    }
    return progress;
}

void ListRampGraphWindow(const ListRampGraph& g, int32_t phase,
                         ListRampWindowSlot (&slots)[LIST_RAMP_WINDOW_SLOTS])
{
    // The window is centred two slots after its first. Slots before step 0 or past the table keep
    // their number, which may be negative, but have hasStep false and zero values.
    const int32_t current = std::clamp(g.header->curNo, 0, STEPS - 1);
    for (int32_t slot = 0; slot < LIST_RAMP_WINDOW_SLOTS; slot++) {
        const int32_t n = current - 2 + slot;
        slots[slot] = {.number = n, .hasStep = false, .startVolts = 0.0, .stopVolts = 0.0, .seconds = 0.0};
        if (n < 0 || n >= STEPS)
            continue;
        const ListRampStepPhase s = g.step(n, phase);
        slots[slot].hasStep = true;
        slots[slot].startVolts = s.volStart / 10.0;
        slots[slot].stopVolts = s.volStop / 10.0;
        // Dividing by 100 turns 0.01 s into seconds, matching the division by 10 for 0.1 V.
        slots[slot].seconds = s.duration / 100.0;
    }
}

// Zeroes everything Rebuild and the progress overlay use, but does not rebuild.
void ListRampGraphReset(const ListRampGraph& g)
{
    for (int32_t n = 0; n < STEPS; n++)
        std::fill(std::begin(g.stepTime[n]), std::end(g.stepTime[n]), 0);
    for (int32_t n = 0; n <= STEPS; n++)
        std::fill(std::begin(g.stepStart[n]), std::end(g.stepStart[n]), 0);
    *g.totalMax = 0;
    for (double* buffer : g.points)
        std::fill(buffer, buffer + LIST_RAMP_GRAPH_POINTS, 0.0);
    *g.lastProgress = 0;
}
