// The List and Ramp previews as point buffers, the progress of a running program on them, and the
// step window around the step being edited.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "programs/ListRampGraphPoints.h"

namespace {

// Used as StepData.n or StepData.phase, it makes Load apply that entry to every step or every
// phase.
constexpr int32_t ALL = -1;  // every step, or every phase

// One step's phase: levels in 0.1 V (a List step takes volStart), duration in 0.01 s.
struct StepData {
    int32_t n;
    int32_t phase;
    // volStop is read only for a Ramp step; s2p becomes TimeS2P, and since ClearPrograms leaves
    // hours and minutes at 0, s2p is the step's whole duration.
    int32_t volStart, volStop, s2p;
};

// Points [from, to) of a phase: volts at `from`, rising by perPoint each point.
struct Band {
    int32_t phase;
    int from, to;
    double volts;
    // Left at 0.0 for a flat band; a Ramp band gives its change in volts from one point to the
    // next.
    double perPoint = 0.0;
};

enum class Kind { List, Ramp };

// Zeroes both program headers, both step tables and the reported run state, then resets both
// graphs. Each table case calls this so that nothing from the case before carries over.
void ClearPrograms()
{
    std::memset(&gListSet, 0, sizeof gListSet);
    std::memset(&gRampSet, 0, sizeof gRampSet);
    std::memset(gListListSet, 0, sizeof gListListSet);
    std::memset(gRampRampSet, 0, sizeof gRampRampSet);
    std::memset(&gPowerState, 0, sizeof gPowerState);
    ListRampGraphReset(kListGraph);
    ListRampGraphReset(kRampGraph);
}

// A List phase takes only volStart and s2p; a Ramp phase takes both levels as well.
void SetStepPhase(Kind kind, int32_t n, int32_t p, const StepData& d)
{
    if (kind == Kind::List) {
        ListPhase& s = gListListSet[n].phase[p];
        s.Vol = d.volStart;
        s.TimeS2P = d.s2p;
    } else {
        RampPhase& s = gRampRampSet[n].phase[p];
        s.VolStart = d.volStart;
        s.VolStop = d.volStop;
        s.TimeS2P = d.s2p;
    }
}

const ListRampGraph& Load(Kind kind, int32_t outMode, int32_t startNo, int32_t stopNo,
                          const std::vector<StepData>& steps)
{
    // gRampSet is bound through the same ListSet reference, so both headers are set in the same
    // way.
    ListSet& header = kind == Kind::List ? gListSet : gRampSet;
    header.OutMode = outMode;
    header.StartNo = startNo;
    header.StopNo = stopNo;
    // Entries are applied in order, each over every step and phase it matches, so a later entry
    // overwrites an earlier one. The case "steps outside the run range" sets all steps to 50 V
    // first and then overrides steps 10 to 12 this way.
    for (const StepData& d : steps)
        for (int32_t n = 0; n < LIST_STEPS; n++)
            for (int32_t p = 0; p < MEASURE_PHASES; p++)
                if ((d.n == ALL || d.n == n) && (d.phase == ALL || d.phase == p))
                    SetStepPhase(kind, n, p, d);
    return kind == Kind::List ? kListGraph : kRampGraph;
}

class ListRampGraphPoints : public ::testing::Test {
protected:
    void SetUp() override { ClearPrograms(); }
};

// total is the expected *totalMax in 0.01 s. bands list the point ranges checked; points outside
// every band are not checked.
struct FullViewCase {
    const char* name;
    Kind kind;
    int32_t outMode, startNo, stopNo;
    std::vector<StepData> steps;
    int64_t total;
    std::vector<Band> bands;
};

// Steps 10, 11, 12 of 1.00, 2.00 and 1.00 s at 100, 200 and 150 V.
const std::vector<StepData> kThreeSteps = {
    {10, ALL, 1000, 1000, 100}, {11, ALL, 2000, 2000, 200}, {12, ALL, 1500, 1500, 100}};

// Worked example: the three common-mode List steps last 1, 2 and 1 s, for a total of 400
// hundredths over 1000 points. That is 2.5 points per hundredth, so 100 V fills points 0 to 249,
// 200 V fills 250 to 749 and 150 V fills 750 to 999. Phases V and W repeat U, and their own 50 V
// is never drawn. In the falling Ramp case, the first four points all hold 200.1 V, point 4 is at
// 199.5 V and point 999 is at 0.8 V.
const FullViewCase kFullViews[] = {
    {"default List program",
     Kind::List,
     OUT_MODE_COMMON,
     0,
     99,
     {{ALL, ALL, 2200, 2200, 1500}},
     150000,
     {{0, 0, 1000, 220.0}, {1, 0, 1000, 220.0}, {2, 0, 1000, 220.0}}},
    {"three List steps in common mode",
     Kind::List,
     OUT_MODE_COMMON,
     10,
     12,
     {{10, 0, 1000, 1000, 100}, {11, 0, 2000, 2000, 200}, {12, 0, 1500, 1500, 100}, {ALL, 1, 500, 500, 100}},
     400,
     {{0, 0, 250, 100.0},
      {0, 250, 750, 200.0},
      {0, 750, 1000, 150.0},
      {1, 0, 250, 100.0},
      {1, 750, 1000, 150.0},
      {2, 250, 750, 200.0}}},
    {"steps outside the run range are left out",
     Kind::List,
     OUT_MODE_COMMON,
     10,
     12,
     {{ALL, ALL, 500, 500, 100},
      {10, ALL, 1000, 1000, 100},
      {11, ALL, 2000, 2000, 200},
      {12, ALL, 1500, 1500, 100}},
     400,
     {{0, 0, 250, 100.0}, {0, 250, 750, 200.0}, {0, 750, 1000, 150.0}}},
    {"a step of no duration in the run is skipped",
     Kind::List,
     OUT_MODE_COMMON,
     0,
     2,
     {{0, ALL, 1000, 1000, 100}, {1, ALL, 3000, 3000, 0}, {2, ALL, 500, 500, 100}},
     200,
     {{0, 0, 500, 100.0}, {0, 500, 1000, 50.0}}},
    {"a run without duration is 0 V everywhere",
     Kind::List,
     OUT_MODE_SEPARATE,
     0,
     99,
     {{ALL, ALL, 2200, 2200, 0}},
     0,
     {{0, 0, 1000, 0.0}, {1, 0, 1000, 0.0}, {2, 0, 1000, 0.0}}},
    {"a run range backwards is 0 V everywhere",
     Kind::List,
     OUT_MODE_COMMON,
     12,
     10,
     kThreeSteps,
     0,
     {{0, 0, 1000, 0.0}}},
    {"one Ramp step from 0 to 300 V",
     Kind::Ramp,
     OUT_MODE_COMMON,
     0,
     0,
     {{0, ALL, 0, 3000, 1000}},
     1000,
     {{0, 0, 1000, 0.0, 0.3}, {2, 0, 1000, 0.0, 0.3}}},
    {"a falling Ramp keeps the tenths of a volt",
     Kind::Ramp,
     OUT_MODE_COMMON,
     5,
     5,
     {{5, 0, 2001, 1, 300}},
     300,
     {{0, 0, 4, 200.1}, {0, 4, 5, 199.5}, {0, 999, 1000, 0.8}}},
    {"separate mode: phase V ends first and holds its last value",
     Kind::List,
     OUT_MODE_SEPARATE,
     0,
     1,
     {{0, 0, 1000, 1000, 100}, {1, 0, 2000, 2000, 100}, {0, 1, 500, 500, 100}, {0, 2, 700, 700, 200}},
     200,
     {{0, 0, 500, 100.0}, {0, 500, 1000, 200.0}, {1, 0, 1000, 50.0}, {2, 0, 1000, 70.0}}},
    {"separate Ramp phase V ends first and holds its last value",
     Kind::Ramp,
     OUT_MODE_SEPARATE,
     0,
     0,
     {{0, 0, 0, 1000, 1000}, {0, 1, 0, 1000, 500}},
     1000,
     {{0, 0, 1000, 0.0, 0.1}, {1, 0, 500, 0.0, 0.2}, {1, 500, 1000, 99.8}}},
    {"Ramp in common mode draws V and W as copies of U",
     Kind::Ramp,
     OUT_MODE_COMMON,
     0,
     0,
     {{0, 0, 1000, 1000, 100}, {0, 1, 2000, 0, 300}, {0, 2, 0, 3000, 50}},
     300,
     {{0, 0, 1000, 100.0}, {1, 0, 1000, 100.0}, {2, 0, 1000, 100.0}}},
    {"Ramp with one phase alike",
     Kind::Ramp,
     OUT_MODE_SINGLE_PHASE,
     0,
     0,
     {{0, 0, 1000, 1000, 100}, {0, 1, 2000, 0, 300}},
     300,
     {{1, 0, 1000, 100.0}}},
    {"Ramp at free angles draws each phase from its own steps",
     Kind::Ramp,
     OUT_MODE_FREE_ANGLE,
     0,
     0,
     {{0, 0, 1000, 1000, 100}, {0, 1, 2000, 2000, 200}, {0, 2, 0, 3000, 1000}},
     1000,
     {{0, 0, 1000, 100.0}, {1, 0, 1000, 200.0}, {2, 0, 1000, 0.0, 0.3}}},
};

TEST_F(ListRampGraphPoints, FullViewLevels)
{
    for (const FullViewCase& c : kFullViews) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole loop, so each case clears the programs itself.
        ClearPrograms();
        const ListRampGraph& g = Load(c.kind, c.outMode, c.startNo, c.stopNo, c.steps);
        ListRampGraphRebuild(g);
        EXPECT_EQ(*g.totalMax, c.total);
        for (const Band& b : c.bands)
            for (int j = b.from; j < b.to; j++)
                ASSERT_NEAR(g.points[b.phase][j], b.volts + b.perPoint * (j - b.from), 1e-9)
                    << "phase " << b.phase << " point " << j;
    }
}

TEST_F(ListRampGraphPoints, TheStartTableCountsOnlyTheRunRange)
{
    // Run range 10 to 12 at 1, 2 and 1 s: step 9 lies outside it and counts 0. The starts are 0,
    // 100 and 300, and the row after the last step holds the total of 400.
    const ListRampGraph& g = Load(Kind::List, OUT_MODE_COMMON, 10, 12, kThreeSteps);
    ListRampGraphRebuild(g);
    EXPECT_EQ(g.stepTime[9][0], 0);
    EXPECT_EQ(g.stepTime[11][1], 200);
    EXPECT_EQ(g.stepStart[10][2], 0);
    EXPECT_EQ(g.stepStart[11][0], 100);
    EXPECT_EQ(g.stepStart[12][0], 300);
    EXPECT_EQ(g.stepStart[LIST_STEPS][0], 400);
}

TEST_F(ListRampGraphPoints, DurationsSumHoursMinutesAndHundredthsIn32Bits)
{
    // Hours count 360000 hundredths and minutes 6000, so 1 h 2 min 0.03 s is 372003, and 99 h 59
    // min 59.99 s is 35999999.
    EXPECT_EQ(ListRampStepDuration(1, 2, 3), 360000 + 12000 + 3);
    EXPECT_EQ(ListRampStepDuration(99, 59, 5999), 35999999);
    // Past 32 bits the sum wraps instead of overflowing.
    EXPECT_EQ(ListRampStepDuration(6000, 0, 0), static_cast<int32_t>(2160000000u));
}

TEST_F(ListRampGraphPoints, ExtremeStepsFromTheInstrumentStayDefined)
{
    for (Kind kind : {Kind::List, Kind::Ramp}) {
        ClearPrograms();
        // The run range INT_MIN..INT_MAX takes in every step, and the levels alternate between
        // INT_MIN and INT_MAX from one step to the next.
        const ListRampGraph& g = Load(kind, OUT_MODE_SEPARATE, INT_MIN, INT_MAX, {});
        for (int32_t n = 0; n < LIST_STEPS; n++)
            for (int32_t p = 0; p < MEASURE_PHASES; p++) {
                ListPhase& l = gListListSet[n].phase[p];
                RampPhase& r = gRampRampSet[n].phase[p];
                l.Vol = r.VolStart = n % 2 ? INT_MIN : INT_MAX;
                r.VolStop = n % 2 ? INT_MAX : INT_MIN;
                // 5965 h on phase U is 2,147,400,000 hundredths, just below INT32_MAX; the other
                // fields are INT_MAX.
                l.TimeH = r.TimeH = p == 0 ? 5965 : INT_MAX;
                l.TimeM = r.TimeM = INT_MAX;
                l.TimeS2P = r.TimeS2P = INT_MAX;
            }
        ListRampGraphRebuild(g);
        gPowerState.stepNoU = gPowerState.stepNoV = gPowerState.stepNoW = INT_MAX;
        gPowerState.stepElapsedU = gPowerState.stepElapsedV = gPowerState.stepElapsedW = INT_MAX;
        // Progress is computed twice, the second time with phase V's elapsed time at INT_MIN; the
        // test only requires that every point stays finite.
        ListRampGraphComputeProgress(g);
        gPowerState.stepElapsedV = INT_MIN;
        ListRampGraphComputeProgress(g);
        for (double* buffer : g.points)
            for (int j = 0; j < LIST_RAMP_GRAPH_POINTS; j++)
                ASSERT_TRUE(std::isfinite(buffer[j]));
    }
}

// points is the expected position on the time axis in graph points. It can pass 1000 and needs 64
// bits, as the last case shows.
struct ProgressCase {
    const char* name;
    int32_t outMode;
    int32_t stepNo[MEASURE_PHASES];
    int32_t elapsed[MEASURE_PHASES];
    int64_t points;
};

// Run 10..12 totals 400 hundredths over 1000 points. Step 11 starts at 100, so 50 in gives 150,
// which is 375 points. In separate mode V at 300 + 20 = 320 gives 800, beating W at 299. Step 150
// clamps to the total, 1000. Row 100 holds the total, so 4 past it is 404, which is 1010. Step -3
// counts from 0, so 40 gives 100.
const ProgressCase kProgress[] = {
    {"step 11, half a second in", OUT_MODE_COMMON, {11, 0, 0}, {50, 0, 0}, 375},
    {"the first step of the run starts at 0", OUT_MODE_COMMON, {10, 0, 0}, {0, 0, 0}, 0},
    {"other modes follow phase U only", OUT_MODE_FREE_ANGLE, {10, 12, 12}, {0, 90, 90}, 0},
    {"separate mode takes the phase furthest on", OUT_MODE_SEPARATE, {10, 12, 11}, {0, 20, 199}, 800},
    {"a step number above the table ends at the total", OUT_MODE_COMMON, {150, 0, 0}, {0, 0, 0}, 1000},
    {"a step number of the last row ends at the total", OUT_MODE_COMMON, {100, 0, 0}, {4, 0, 0}, 1010},
    {"a negative step number counts from the run's start", OUT_MODE_COMMON, {-3, 0, 0}, {40, 0, 0}, 100},
    {"a negative elapsed time", OUT_MODE_SEPARATE, {INT_MIN, INT_MIN, INT_MIN}, {-400, -1, -10}, 0},
    {"the largest values", OUT_MODE_COMMON, {INT_MAX, 0, 0}, {INT_MAX, 0, 0}, 1000 * (400LL + INT_MAX) / 400},
};

TEST_F(ListRampGraphPoints, ProgressFromTheReportedStepAndTime)
{
    for (const ProgressCase& c : kProgress) {
        SCOPED_TRACE(c.name);
        ClearPrograms();
        // Every case uses the same three Ramp steps; only the output mode and the reported run
        // state change.
        const ListRampGraph& g = Load(Kind::Ramp, c.outMode, 10, 12, kThreeSteps);
        ListRampGraphRebuild(g);
        gPowerState.stepNoU = c.stepNo[0];
        gPowerState.stepNoV = c.stepNo[1];
        gPowerState.stepNoW = c.stepNo[2];
        gPowerState.stepElapsedU = c.elapsed[0];
        gPowerState.stepElapsedV = c.elapsed[1];
        gPowerState.stepElapsedW = c.elapsed[2];
        EXPECT_EQ(ListRampGraphComputeProgress(g), c.points);
    }
}

TEST_F(ListRampGraphPoints, NoTimeAxisNoProgress)
{
    // With no step durations the total is 0, and progress stays 0 whatever step and time are
    // reported.
    const ListRampGraph& g = Load(Kind::List, OUT_MODE_COMMON, 0, 99, {});
    ListRampGraphRebuild(g);
    gPowerState.stepNoU = 5;
    gPowerState.stepElapsedU = 100;
    EXPECT_EQ(ListRampGraphComputeProgress(g), 0);
}

// numbers are the five step numbers expected in the window slots; hasStep is false where a number
// has no step in the program.
struct WindowCase {
    const char* name;
    Kind kind;
    int32_t curNo;
    int32_t phase;
    int32_t numbers[LIST_RAMP_WINDOW_SLOTS];
    bool hasStep[LIST_RAMP_WINDOW_SLOTS];
};

// The window stays centred on the current step, but a current step past 99 or below 0 is first
// brought back to 99 or 0. Slots that then fall outside 0..99 have no step.
const WindowCase kWindows[] = {
    {"the first step", Kind::List, 0, 0, {-2, -1, 0, 1, 2}, {false, false, true, true, true}},
    {"the second step", Kind::Ramp, 1, 1, {-1, 0, 1, 2, 3}, {false, true, true, true, true}},
    {"in the middle", Kind::Ramp, 50, 2, {48, 49, 50, 51, 52}, {true, true, true, true, true}},
    {"next to the last step", Kind::List, 98, 2, {96, 97, 98, 99, 100}, {true, true, true, true, false}},
    {"the last step", Kind::Ramp, 99, 0, {97, 98, 99, 100, 101}, {true, true, true, false, false}},
    {"a step number past the program",
     Kind::List,
     150,
     1,
     {97, 98, 99, 100, 101},
     {true, true, true, false, false}},
    {"a negative step number", Kind::Ramp, -3, 2, {-2, -1, 0, 1, 2}, {false, false, true, true, true}},
};

TEST_F(ListRampGraphPoints, StepWindowSlots)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        ClearPrograms();
        // Step n lasts n + 1 s on phase p at n + p volts, a Ramp rising 2 V more; none in the run range.
        const ListRampGraph& g = Load(c.kind, OUT_MODE_SEPARATE, 0, -1, {});
        // Worked example: with curNo 50 on phase 2, slot 0 is step 48, starting at 50 V and
        // lasting 49 s.
        for (int32_t n = 0; n < LIST_STEPS; n++)
            for (int32_t p = 0; p < MEASURE_PHASES; p++)
                SetStepPhase(c.kind, n, p, {n, p, (n + p) * 10, (n + p + 2) * 10, (n + 1) * 100});
        // Both headers get the current step, so the window finds it whichever program kind it
        // reads.
        gListSet.curNo = gRampSet.curNo = c.curNo;
        ListRampWindowSlot slots[LIST_RAMP_WINDOW_SLOTS];
        ListRampGraphWindow(g, c.phase, slots);
        for (int32_t i = 0; i < LIST_RAMP_WINDOW_SLOTS; i++) {
            const int32_t n = c.numbers[i];
            EXPECT_EQ(slots[i].number, n) << "slot " << i;
            EXPECT_EQ(slots[i].hasStep, c.hasStep[i]) << "slot " << i;
            // A slot without a step must read 0 for both levels and for its length; a List slot
            // stops at its start level.
            const double start = c.hasStep[i] ? n + c.phase : 0.0;
            const double stop = !c.hasStep[i] ? 0.0 : c.kind == Kind::List ? start : start + 2;
            EXPECT_DOUBLE_EQ(slots[i].startVolts, start) << "slot " << i;
            EXPECT_DOUBLE_EQ(slots[i].stopVolts, stop) << "slot " << i;
            EXPECT_DOUBLE_EQ(slots[i].seconds, c.hasStep[i] ? n + 1.0 : 0.0) << "slot " << i;
        }
    }
}

TEST_F(ListRampGraphPoints, StepWindowShowsHoursAndMinutesInSeconds)
{
    // The current step is still 0 after SetUp, so slot 2 shows step 0: 1 h 2 min 3.50 s is 3723.5
    // s, and 2205 tenths is 220.5 V.
    gListListSet[0].phase[1] = {.Vol = 2205, .TimeH = 1, .TimeM = 2, .TimeS2P = 350};
    ListRampWindowSlot slots[LIST_RAMP_WINDOW_SLOTS];
    ListRampGraphWindow(kListGraph, 1, slots);
    EXPECT_DOUBLE_EQ(slots[2].seconds, 3723.5);
    EXPECT_DOUBLE_EQ(slots[2].startVolts, 220.5);
}

}  // namespace
