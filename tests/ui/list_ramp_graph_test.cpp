// The List and Ramp graphs as plotted on their pages: the full view with its overlay, and the step
// window with its ten indicators.
#include <climits>
#include <cstring>

#include "ListPanelIds.h"
#include "RampPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "programs/ListRampGraphPoints.h"
#include "ui/ListRampGraph.h"

namespace {

// Plot colours in the 0xRRGGBB form that UiPlotRecord::color holds. The tests tell the phase lines
// and the overlays apart only by these colours and by line style.
constexpr int YELLOW = 0xFFFF00, GREEN = 0x00FF00, RED = 0xFF0000, WHITE = 0xFFFFFF;

// Holds everything one page's graph test needs, so that each TEST_P runs unchanged on both pages.
// This covers the refresh entry point, the graph state, the program header, the panel and graph
// control, and the five indicator pairs of the step window. The ramp flag picks which step array
// SetStep writes.
struct GraphUnderTest {
    const char* name;
    bool ramp;
    // Called as (1, 1) to rebuild the point buffers and redraw, as (0, 0) to update only the
    // running overlay, and as (0, 1) to redraw from the buffers of the last rebuild.
    void (*refresh)(int32_t rebuild, int32_t redrawAll, int32_t disMode);
    const ListRampGraph* graph;
    ListSet* header;
    // Stored as a pointer and read at each use, so that it sees the panel handle that the
    // fixture's setup put in the global.
    const int* panel;
    int control;
    // Control ids of the five window slots in order from left to right, with the current step in
    // the middle.
    int numbers[LIST_RAMP_WINDOW_SLOTS];
    int times[LIST_RAMP_WINDOW_SLOTS];
};

const GraphUnderTest kList = {
    "List",
    false,
    RefreshListSetGraph,
    &kListGraph,
    &gListSet,
    &gListPanel,
    LIST_PANEL_GRAPH_LIST,
    {LIST_PANEL_NUM_WIN_NO_1, LIST_PANEL_NUM_WIN_NO_2, LIST_PANEL_NUM_WIN_NO_3, LIST_PANEL_NUM_WIN_NO_4,
     LIST_PANEL_NUM_WIN_NO_5},
    {LIST_PANEL_NUM_WIN_TIME_1, LIST_PANEL_NUM_WIN_TIME_2, LIST_PANEL_NUM_WIN_TIME_3,
     LIST_PANEL_NUM_WIN_TIME_4, LIST_PANEL_NUM_WIN_TIME_5},
};

const GraphUnderTest kRamp = {
    "Ramp",
    true,
    RefreshRampSetGraph,
    &kRampGraph,
    &gRampSet,
    &gRampPanel,
    RAMP_PANEL_GRAPH_RAMP,
    {RAMP_PANEL_NUM_WIN_NO_1, RAMP_PANEL_NUM_WIN_NO_2, RAMP_PANEL_NUM_WIN_NO_3, RAMP_PANEL_NUM_WIN_NO_4,
     RAMP_PANEL_NUM_WIN_NO_5},
    {RAMP_PANEL_NUM_WIN_TIME_1, RAMP_PANEL_NUM_WIN_TIME_2, RAMP_PANEL_NUM_WIN_TIME_3,
     RAMP_PANEL_NUM_WIN_TIME_4, RAMP_PANEL_NUM_WIN_TIME_5},
};

// Runs each graph test once per page, with the page chosen by the parameter.
class ListRampGraphTest : public ProgramPanels, public ::testing::WithParamInterface<const GraphUnderTest*> {
protected:
    // Both step arrays, both graph states and every plot on both graphs are cleared, so that
    // Plots() returns only what the test itself drew. It also means the run range holds no data
    // except what the test sets.
    void SetUp() override
    {
        ProgramPanels::SetUp();
        std::memset(gListListSet, 0, sizeof gListListSet);
        std::memset(gRampRampSet, 0, sizeof gRampRampSet);
        ListRampGraphReset(kListGraph);
        ListRampGraphReset(kRampGraph);
        DeleteGraphPlot(gListPanel, LIST_PANEL_GRAPH_LIST, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
        DeleteGraphPlot(gRampPanel, RAMP_PANEL_GRAPH_RAMP, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    }
    static const GraphUnderTest& G() { return *GetParam(); }
    static std::vector<UiPlotRecord> Plots() { return GetGraphPlots(*G().panel, G().control); }
    // Returns the first waveform plot of the given colour and style. If none exists it records a
    // failure and returns an empty record, so the caller's size or index check fails as well.
    static UiPlotRecord Plot(int color, int style)
    {
        for (const UiPlotRecord& p : Plots())
            if (p.color == color && p.style == style && p.kind == UiPlotKind::Waveform)
                return p;
        ADD_FAILURE() << "no plot of colour " << std::hex << color;
        return {};
    }
    // The overlay is only checked with the power both connected and its output on, so both flags
    // are set together.
    static void Running(bool on)
    {
        gPowerInfo.connected = on ? 1 : 0;
        gPowerInfo.outputOn = on ? 1 : 0;
    }
    // Step n of every phase: a level (a Ramp from start to stop) and a duration in 0.01 s.
    static void SetStep(int32_t n, int32_t volStart, int32_t volStop, int32_t s2p)
    {
        // Every phase is written, so any of the U, V, W or ALL modes sees the same step. A List
        // step has a single level, so volStop is not used there.
        for (int32_t p = 0; p < MEASURE_PHASES; p++) {
            if (G().ramp) {
                RampPhase& s = gRampRampSet[n].phase[p];
                s.VolStart = volStart;
                s.VolStop = volStop;
                s.TimeS2P = s2p;
            } else {
                ListPhase& s = gListListSet[n].phase[p];
                s.Vol = volStart;
                s.TimeS2P = s2p;
            }
        }
    }
    // Steps 10, 11, 12 at 100, 200 and 150 V for 1.00, 2.00 and 1.00 s.
    static void ThreeSteps()
    {
        // Only steps 10 to 12 are in the run range. All other steps keep the zeros left by SetUp.
        G().header->StartNo = 10;
        G().header->StopNo = 12;
        SetStep(10, 1000, 1000, 100);
        SetStep(11, 2000, 2000, 200);
        SetStep(12, 1500, 1500, 100);
    }
    // A half-open run of point indices [from, to) and the volts every point in it must show.
    struct Level {
        int from, to;
        double volts;
    };
    // The full view always samples the run into 1000 points. Levels are stored in tenths of a
    // volt, so a stored 1000 reads as 100 V.
    static void ExpectLevels(const UiPlotRecord& plot, std::initializer_list<Level> levels)
    {
        ASSERT_EQ(plot.y.size(), 1000u);
        for (const Level& l : levels)
            for (int i = l.from; i < l.to; i++)
                ASSERT_DOUBLE_EQ(plot.y[static_cast<size_t>(i)], l.volts) << "point " << i;
    }
    static int Number(int slot) { return CtrlInt(*G().panel, G().numbers[slot]); }
    static double Seconds(int slot)
    {
        double value = -1;
        GetCtrlVal(*G().panel, G().times[slot], &value);
        return value;
    }
};

// The total time is 100 + 200 + 100 = 400 hundredths of a second. Step 10 therefore gets 100/400
// of 1000 = 250 points (0–249), step 11 gets 500 points (250–749) and step 12 gets the last 250.
// The x values are the point indices, so the last one is 999.
TEST_P(ListRampGraphTest, TheRunRangeSpreadsOverTheThousandPoints)
{
    ThreeSteps();
    G().refresh(1, 1, DIS_MODE_ALL);
    const std::vector<UiPlotRecord> plots = Plots();
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_EQ(plots[0].color, RED);
    EXPECT_EQ(plots[1].color, GREEN);
    EXPECT_EQ(plots[2].color, YELLOW);
    EXPECT_DOUBLE_EQ(plots[2].x.at(999), 999.0);
    for (const UiPlotRecord& p : plots)
        ExpectLevels(p, {{0, 250, 100}, {250, 750, 200}, {750, 1000, 150}});
}

// Step 11 with 50 hundredths elapsed means 100 + 50 = 150 of 400 are done, which is 150/400 × 1000
// = 375 points. In ALL mode that gives the three thin lines plus one fat overlay per phase, six
// plots in all.
TEST_P(ListRampGraphTest, TheOverlayShowsTheRunningStep)
{
    ThreeSteps();
    G().refresh(1, 1, DIS_MODE_ALL);
    Running(true);
    gPowerState.stepNoU = 11;
    gPowerState.stepElapsedU = 50;
    G().refresh(0, 0, DIS_MODE_ALL);
    EXPECT_EQ(*G().graph->lastProgress, 375);
    EXPECT_EQ(Plots().size(), 6u);
    EXPECT_EQ(Plot(YELLOW, VAL_FAT_LINE).y.size(), 375u);
    EXPECT_EQ(Plot(RED, VAL_FAT_LINE).y.size(), 375u);
}

// A step number past the stop counts as the end of the run, so progress stops at the last point
// index, 999. A negative number counts as the first step, so 40 elapsed hundredths give 40/400 ×
// 1000 = 100. Only phase U is shown, so each view holds one line plus its overlay.
TEST_P(ListRampGraphTest, StepNumbersOutsideTheProgramStayOnTheGraph)
{
    ThreeSteps();
    G().refresh(1, 1, DIS_MODE_U);
    Running(true);
    gPowerState.stepNoU = 150;
    G().refresh(0, 0, DIS_MODE_U);
    EXPECT_EQ(*G().graph->lastProgress, 999);
    EXPECT_EQ(Plot(YELLOW, VAL_FAT_LINE).y.size(), 999u);
    gPowerState.stepNoU = -3;
    gPowerState.stepElapsedU = 40;
    G().refresh(0, 0, DIS_MODE_U);
    EXPECT_EQ(*G().graph->lastProgress, 100);
    const std::vector<UiPlotRecord> plots = Plots();
    ASSERT_EQ(plots.size(), 2u);  // the run went back: drawn anew
    EXPECT_EQ(plots[1].y.size(), 100u);
}

// The first refresh draws the window of step 11. A Ramp shows 4 neighbour lines, a 7-line band and
// 40 dividers. A List shows 4 lines, 1 rectangle and 40 dividers.
TEST_P(ListRampGraphTest, OtherModesChangeNothing)
{
    ThreeSteps();
    G().header->curNo = 11;
    G().refresh(0, 0, DIS_MODE_WINDOW_V);
    const std::vector<UiPlotRecord> before = Plots();
    ASSERT_EQ(before.size(), (G().ramp ? 11u : 5u) + 40u);
    for (int32_t mode : {0, 8}) {
        // StartNo is changed before each call, so a rebuild that did happen would be seen in
        // totalMax or in new plot handles.
        G().header->StartNo = 0;
        G().refresh(1, 1, mode);
        EXPECT_EQ(*G().graph->totalMax, 0) << mode;
        const std::vector<UiPlotRecord> after = Plots();
        ASSERT_EQ(after.size(), before.size()) << mode;
        for (size_t i = 0; i < after.size(); i++)
            EXPECT_EQ(after[i].handle, before[i].handle) << mode;
        // The first window slot still shows curNo − 2 = 9, so the window was not drawn again.
        EXPECT_EQ(Number(0), 9);
    }
}

// The full view is built for steps 10–12 and the overlay reaches the start of step 11, which is
// point 250. Step 11 is then changed and only the window is rebuilt.
TEST_P(ListRampGraphTest, TheWindowLeavesTheFullViewAsItWas)
{
    ThreeSteps();
    G().refresh(1, 1, DIS_MODE_ALL);
    Running(true);
    gPowerState.stepNoU = 11;
    G().refresh(0, 0, DIS_MODE_ALL);
    SetStep(11, 500, 500, 900);
    G().refresh(1, 1, DIS_MODE_WINDOW_U);
    // Had the window rebuild also refilled the full-view buffers, the total would be 100 + 900 +
    // 100 = 1100. Point 300 would then read 50 V instead of step 11's old 200 V.
    EXPECT_EQ(*G().graph->totalMax, 400);
    EXPECT_EQ(*G().graph->lastProgress, 250);
    EXPECT_DOUBLE_EQ(G().graph->points[0][300], 200.0);
    for (const UiPlotRecord& p : Plots())
        EXPECT_NE(p.style, VAL_FAT_LINE);
    // Back to the full view through the menu: the buffers of the last rebuild.
    G().refresh(0, 1, DIS_MODE_U);
    EXPECT_DOUBLE_EQ(Plot(YELLOW, VAL_THIN_LINE).y.at(300), 200.0);
}

// Each instance is named after its page, for example
// Graphs/ListRampGraphTest.TheOverlayShowsTheRunningStep/List.
INSTANTIATE_TEST_SUITE_P(Graphs, ListRampGraphTest, ::testing::Values(&kList, &kRamp),
                         [](const auto& test) { return std::string(test.param->name); });

// The readings expected from a window centred on curNo. The colour follows the phase of the mode:
// yellow for U, green for V and red for W.
struct WindowCase {
    const char* name;
    const GraphUnderTest* graph;
    int32_t curNo;
    int32_t disMode;
    int color;
    int numbers[LIST_RAMP_WINDOW_SLOTS];
    // The level of each neighbour slot's line (start and stop) and each slot's time.
    double levels[LIST_RAMP_WINDOW_SLOTS][2];
    double seconds[LIST_RAMP_WINDOW_SLOTS];
};

// Step n: from (n + 1) to (n + 2) volts on a Ramp, (n + 1) volts on a List, lasting n + 0.5 s.
const WindowCase kWindows[] = {
    {"ListFirstStep",
     &kList,
     0,
     DIS_MODE_WINDOW_U,
     YELLOW,
     {-2, -1, 0, 1, 2},
     {{0, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}},
     {0.0, 0.0, 0.5, 1.5, 2.5}},
    {"ListNextToLast",
     &kList,
     98,
     DIS_MODE_WINDOW_W,
     RED,
     {96, 97, 98, 99, 100},
     {{97, 97}, {98, 98}, {99, 99}, {100, 100}, {0, 0}},
     {96.5, 97.5, 98.5, 99.5, 0.0}},
    {"RampFirstStep",
     &kRamp,
     0,
     DIS_MODE_WINDOW_V,
     GREEN,
     {-2, -1, 0, 1, 2},
     {{0, 0}, {0, 0}, {1, 2}, {2, 3}, {3, 4}},
     {0.0, 0.0, 0.5, 1.5, 2.5}},
    {"RampNextToLast",
     &kRamp,
     98,
     DIS_MODE_WINDOW_U,
     YELLOW,
     {96, 97, 98, 99, 100},
     {{97, 98}, {98, 99}, {99, 100}, {100, 101}, {0, 0}},
     {96.5, 97.5, 98.5, 99.5, 0.0}},
};

// There is no SetUp override here, so the test fills the step arrays itself before drawing.
class ListRampWindow : public ProgramPanels, public ::testing::WithParamInterface<WindowCase> { };

TEST_P(ListRampWindow, FiveStepsAroundTheEditedOne)
{
    const WindowCase& c = GetParam();
    const GraphUnderTest& g = *c.graph;
    // Every step of both arrays is filled, so a window at either end of the program has real
    // neighbours on its inner side.
    for (int32_t n = 0; n < LIST_STEPS; n++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++) {
            // Step n holds (n + 1) × 10 tenths, which is n + 1 volts, and lasts n × 100 + 50
            // hundredths, which is n + 0.5 s. For example, step 98 reads 99 V for 98.5 s. Slots
            // before step 0 or past the last step show zero level and zero time.
            gListListSet[n].phase[p] = {.Vol = (n + 1) * 10, .TimeS2P = n * 100 + 50};
            gRampRampSet[n].phase[p] = {
                .VolStart = (n + 1) * 10, .VolStop = (n + 2) * 10, .TimeS2P = n * 100 + 50};
        }
    g.header->curNo = c.curNo;
    g.refresh(0, 0, c.disMode);
    const std::vector<UiPlotRecord> plots = GetGraphPlots(*g.panel, g.control);
    // The edited step is drawn as 7 lines on a Ramp, one per volt offset from −3 to +3, and as 1
    // filled rectangle on a List.
    const size_t current = g.ramp ? 7 : 1;
    // This is 4 neighbour lines, the current step's plots and 40 dividers. For a Ramp that is 4 +
    // 7 + 40 = 51.
    ASSERT_EQ(plots.size(), 4 + current + 40);
    // Slots 1 and 2, the current step, slots 4 and 5, then the dividers.
    const size_t first[LIST_RAMP_WINDOW_SLOTS] = {0, 1, 2, 2 + current, 3 + current};
    for (int slot = 0; slot < LIST_RAMP_WINDOW_SLOTS; slot++) {
        EXPECT_EQ(CtrlInt(*g.panel, g.numbers[slot]), c.numbers[slot]) << "slot " << slot;
        double seconds = -1;
        GetCtrlVal(*g.panel, g.times[slot], &seconds);
        EXPECT_DOUBLE_EQ(seconds, c.seconds[slot]) << "slot " << slot;
        const UiPlotRecord& p = plots[first[slot]];
        EXPECT_EQ(p.color, c.color) << "slot " << slot;
        // Each slot is 20 x units wide, so slot s spans 20s to 20s + 20. Slot 3, for example,
        // spans 60 to 80.
        EXPECT_DOUBLE_EQ(p.x[0], 20.0 * slot) << "slot " << slot;
        EXPECT_DOUBLE_EQ(p.x[1], 20.0 * slot + 20) << "slot " << slot;
        // Slot 2 is the edited step, whose band or rectangle is checked below.
        if (slot == 2)
            continue;
        EXPECT_EQ(p.kind, UiPlotKind::Line) << "slot " << slot;
        EXPECT_DOUBLE_EQ(p.y[0], c.levels[slot][0]) << "slot " << slot;
        EXPECT_DOUBLE_EQ(p.y[1], c.levels[slot][1]) << "slot " << slot;
    }
    // The edited step: a band 6 V high around its level.
    if (g.ramp) {
        for (size_t i = 0; i < 7; i++) {
            // The offsets run from −3 to +3, so the outer lines lie 6 V apart.
            const double offset = static_cast<double>(i) - 3;
            EXPECT_EQ(plots[2 + i].kind, UiPlotKind::Line);
            EXPECT_DOUBLE_EQ(plots[2 + i].y[0], c.levels[2][0] + offset);
            EXPECT_DOUBLE_EQ(plots[2 + i].y[1], c.levels[2][1] + offset);
        }
    } else {
        EXPECT_EQ(plots[2].kind, UiPlotKind::Rectangle);
        EXPECT_EQ(plots[2].fillColor, c.color);
        EXPECT_DOUBLE_EQ(plots[2].y[0], c.levels[2][0] - 3);
        EXPECT_DOUBLE_EQ(plots[2].y[1], c.levels[2][0] + 3);
    }
    // The first divider stands at the boundary of slots 0 and 1 (x = 20). The last stands at the
    // boundary of slots 3 and 4 (x = 80).
    const UiPlotRecord& divider = plots[4 + current];
    EXPECT_EQ(divider.color, WHITE);
    EXPECT_DOUBLE_EQ(divider.x[0], 20.0);
    EXPECT_DOUBLE_EQ(plots.back().x[0], 80.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListRampWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& test) { return std::string(test.param.name); });

// Unlike the parameterised fixture, this one leaves the graph state as ProgramPanels set it up and
// clears only the step arrays.
class ListRampFullView : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        std::memset(gListListSet, 0, sizeof gListListSet);
        std::memset(gRampRampSet, 0, sizeof gRampRampSet);
    }
};

// Steps 0 to 99 hold the same level of 2200 tenths, so every one of the 1000 points of each of the
// three phase lines must read 220 V.
TEST_F(ListRampFullView, TheDefaultListIs220VoltsEverywhere)
{
    gListSet.StopNo = 99;
    for (ListStep& step : gListListSet)
        for (ListPhase& p : step.phase)
            p = {.Vol = 2200, .TimeS2P = 1500};
    RefreshListSetGraph(1, 1, DIS_MODE_ALL);
    const std::vector<UiPlotRecord> plots = GetGraphPlots(gListPanel, LIST_PANEL_GRAPH_LIST);
    ASSERT_EQ(plots.size(), 3u);
    for (const UiPlotRecord& p : plots) {
        ASSERT_EQ(p.y.size(), 1000u);
        for (double y : p.y)
            ASSERT_DOUBLE_EQ(y, 220.0);
    }
}

// A rise from 0 to 3000 tenths over the whole run puts point j at 300 × j / 1000 = 0.3j V. The
// last point is 999 × 0.3 = 299.7, so the stop level of 300 V itself is never plotted.
TEST_F(ListRampFullView, ARampStepIsAStraightLine)
{
    gRampRampSet[0].phase[0] = {.VolStart = 0, .VolStop = 3000, .TimeS2P = 1000};
    RefreshRampSetGraph(1, 1, DIS_MODE_U);
    const std::vector<UiPlotRecord> plots = GetGraphPlots(gRampPanel, RAMP_PANEL_GRAPH_RAMP);
    ASSERT_EQ(plots.size(), 1u);
    ASSERT_EQ(plots[0].color, YELLOW);
    for (size_t j = 0; j < 1000; j++)
        ASSERT_NEAR(plots[0].y[j], 0.3 * static_cast<double>(j), 1e-9) << "point " << j;
    EXPECT_DOUBLE_EQ(plots[0].y[999], 299.7);
}

// In common mode the V line is drawn from phase U's step data, 100 V, even though phase V holds
// 200 V. With free angles each phase is drawn from its own data.
TEST_F(ListRampFullView, FreeAnglesDrawEachPhaseFromItsOwnSteps)
{
    gRampSet.OutMode = OUT_MODE_COMMON;
    gRampRampSet[0].phase[0] = {.VolStart = 1000, .VolStop = 1000, .TimeS2P = 100};
    gRampRampSet[0].phase[1] = {.VolStart = 2000, .VolStop = 2000, .TimeS2P = 100};
    RefreshRampSetGraph(1, 1, DIS_MODE_V);
    EXPECT_DOUBLE_EQ(GetGraphPlots(gRampPanel, RAMP_PANEL_GRAPH_RAMP).at(0).y.at(500), 100.0);
    gRampSet.OutMode = OUT_MODE_FREE_ANGLE;
    RefreshRampSetGraph(1, 1, DIS_MODE_V);
    EXPECT_DOUBLE_EQ(GetGraphPlots(gRampPanel, RAMP_PANEL_GRAPH_RAMP).at(0).y.at(500), 200.0);
}

}  // namespace
