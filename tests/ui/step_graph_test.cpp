// The Step preview as plotted on the Step page, and the progress overlay of a running program.
#include <climits>
#include <cstring>

#include "ProgramPanelsFixture.h"
#include "StepPanelIds.h"
#include "programs/StepGraphPoints.h"
#include "ui/ProgramGraph.h"
#include "ui/StepGraph.h"

namespace {

// Colours as 0xRRGGBB, used to tell the plots apart: yellow is drawn for phase U and green for
// phase V (see the display-mode test), red carries W's settings in separate mode, and white is
// used for division lines.
constexpr int YELLOW = 0xFFFF00, GREEN = 0x00FF00, RED = 0xFF0000, WHITE = 0xFFFFFF;

// Each test starts from a zeroed gStepSet and an empty step graph, so the plots it reads are only
// the ones its own refreshes drew.
class StepGraph : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        // Tests that set no OutMode run with this zeroed value, and the common-mode tests rely on
        // it.
        std::memset(&gStepSet, 0, sizeof gStepSet);
        StepGraphReset();
        DeleteGraphPlot(gStepPanel, STEP_PANEL_GRAPH_STEP, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    }
    // Plots come back in the order they were drawn, which the tests that index plots[0] and
    // plots[1] depend on.
    static std::vector<UiPlotRecord> Plots() { return GetGraphPlots(gStepPanel, STEP_PANEL_GRAPH_STEP); }
    // The plot of a colour and style as drawn.
    static UiPlotRecord Plot(int color, int style)
    {
        // The first match wins; a preview is a thin line and a progress overlay is a fat line of
        // the same colour.
        for (const UiPlotRecord& p : Plots())
            if (p.color == color && p.style == style)
                return p;
        // An empty record on a miss makes the caller's size checks fail as well, instead of
        // reading out of range.
        ADD_FAILURE() << "no plot of colour " << std::hex << color;
        return {};
    }
    static void Running(bool on)
    {
        // Both flags are set together; with only connected set, the output-off test shows that no
        // overlay is drawn.
        gPowerInfo.connected = on ? 1 : 0;
        gPowerInfo.outputOn = on ? 1 : 0;
    }
    // Expects the values of y on the ranges [from, to) of the table.
    struct Level {
        // volts is the level as plotted, the stored tenths divided by ten with the fraction
        // dropped: 2000 gives 200 and 1234 gives 123.
        int from, to;
        double volts;
    };
    static void ExpectLevels(const UiPlotRecord& plot, std::initializer_list<Level> levels)
    {
        // Every preview has 400 points, so from and to index that fixed axis.
        ASSERT_EQ(plot.y.size(), 400u);
        for (const Level& l : levels)
            for (int i = l.from; i < l.to; i++)
                ASSERT_DOUBLE_EQ(plot.y[static_cast<size_t>(i)], l.volts) << "point " << i;
    }
};

// Three steps give four levels (the start plus 3 × 10 V), so each level spans 400 / 4 = 100
// points; U is drawn last, after W and V.
TEST_F(StepGraph, CommonModeSpreadsTheLevelsEvenly)
{
    gStepSet.StepCntU = 3;
    gStepSet.VolStartU = 2000;
    gStepSet.VolStepU = 100;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    const std::vector<UiPlotRecord> plots = Plots();
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_EQ(plots[0].color, RED);
    EXPECT_EQ(plots[1].color, GREEN);
    EXPECT_EQ(plots[2].color, YELLOW);
    EXPECT_EQ(plots[2].style, VAL_THIN_LINE);
    EXPECT_DOUBLE_EQ(plots[2].x.at(399), 399.0);
    ExpectLevels(plots[2], {{0, 100, 200}, {100, 200, 210}, {200, 300, 220}, {300, 400, 230}});
}

// With zero steps there is a single level, which spans all 400 points.
TEST_F(StepGraph, NoStepsDrawAFlatLine)
{
    gStepSet.VolStartU = 1234;
    RefreshStepSetGraph(1, 1, DIS_MODE_U);
    ExpectLevels(Plot(YELLOW, VAL_THIN_LINE), {{0, 400, 123}});
}

// U would reach 290, 300, 310, 320 but is held at 300 V; V falls 10, 5, 0, −5, −10, −15 and
// everything below zero is drawn at 0.
TEST_F(StepGraph, LevelsOutsideTheRangeAreDrawnAtTheNearerBound)
{
    gStepSet.StepCntU = 3;
    gStepSet.VolStartU = 2900;
    gStepSet.VolStepU = 100;
    gStepSet.StepCntV = 5;
    gStepSet.VolStartV = 100;
    gStepSet.VolStepV = -50;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    ExpectLevels(Plot(YELLOW, VAL_THIN_LINE), {{0, 100, 290}, {100, 400, 300}});
    // Six levels of 66.7 points: 10, 5, then 0 V.
    ExpectLevels(Plot(GREEN, VAL_THIN_LINE), {{0, 67, 10}, {67, 134, 5}, {134, 400, 0}});
}

// U and W run two levels of 1.00 s and V two levels of 2.00 s; the longest phase, 400 hundredths,
// sets the axis, and the shorter phases hold their last level from point 100 to the end.
TEST_F(StepGraph, SeparateModeRunsEachPhaseOnOneTimeAxis)
{
    gStepSet.OutMode = OUT_MODE_SEPARATE;
    gStepSet.StepCntU = gStepSet.StepCntV = gStepSet.StepCntW = 1;
    gStepSet.StepTimeS2PU = gStepSet.StepTimeS2PW = 100;
    gStepSet.StepTimeS2PV = 200;
    gStepSet.VolStartU = gStepSet.VolStartV = gStepSet.VolStartW = 1000;
    gStepSet.VolStepU = gStepSet.VolStepV = gStepSet.VolStepW = 500;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    EXPECT_EQ(gStepGraphTotalMax, 400);
    ExpectLevels(Plot(YELLOW, VAL_THIN_LINE), {{0, 100, 100}, {100, 400, 150}});
    ExpectLevels(Plot(RED, VAL_THIN_LINE), {{0, 100, 100}, {100, 400, 150}});
    ExpectLevels(Plot(GREEN, VAL_THIN_LINE), {{0, 200, 100}, {200, 400, 150}});
}

// V has no step time, so it never leaves its start of 80 V, while U's 1.00 s steps set the axis.
TEST_F(StepGraph, SeparateModePhaseWithoutStepTimeHoldsItsStartLevel)
{
    gStepSet.OutMode = OUT_MODE_SEPARATE;
    gStepSet.StepCntU = gStepSet.StepCntV = 4;
    gStepSet.StepTimeS2PU = 100;
    gStepSet.VolStartV = 800;
    gStepSet.VolStepV = 100;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    ExpectLevels(Plot(GREEN, VAL_THIN_LINE), {{0, 400, 80}});
}

// Every step time is zero, so there is no time axis, and running at step 3 still adds no fat
// overlay to the three previews.
TEST_F(StepGraph, NoTimeAxisDrawsNoOverlay)
{
    gStepSet.OutMode = OUT_MODE_SEPARATE;
    gStepSet.VolStartU = 1000;
    Running(true);
    gPowerState.stepNoU = 3;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    EXPECT_EQ(Plots().size(), 3u);
    for (const UiPlotRecord& p : Plots())
        EXPECT_EQ(p.style, VAL_THIN_LINE);
}

// Connected but with the output off counts as not running.
TEST_F(StepGraph, WithoutARunningOutputNoOverlayAndTheLastProgressIsOne)
{
    gStepSet.StepCntU = 3;
    gStepSet.StepTimeS2PU = 100;
    gPowerState.stepNoU = 2;
    gPowerInfo.connected = 1;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    EXPECT_EQ(Plots().size(), 3u);
    EXPECT_EQ(gStepGraphLastProgress, 1);
}

TEST_F(StepGraph, CommonModeProgressFollowsPhaseU)
{
    gStepSet.StepCntU = 3;
    // Progress is stepNo × step time + elapsed = 2 × 100 + 50 = 250 points; the six plots are
    // three previews plus one overlay for each phase.
    gStepSet.StepTimeS2PU = 100;  // 1.00 s a step, 4.00 s in all
    gStepSet.VolStartU = 1000;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    Running(true);
    gPowerState.stepNoU = 2;
    gPowerState.stepElapsedU = 50;
    RefreshStepSetGraph(0, 0, DIS_MODE_ALL);
    EXPECT_EQ(gStepGraphLastProgress, 250);
    const UiPlotRecord overlay = Plot(YELLOW, VAL_FAT_LINE);
    EXPECT_EQ(overlay.y.size(), 250u);
    EXPECT_EQ(Plots().size(), 6u);
}

// A progress of 3 × 100 + 50 = 350 is followed by 0 × 100 + 10 = 10; because the value went down,
// the old 350-point overlay is removed rather than left under the new one.
TEST_F(StepGraph, ABackwardProgressRedrawsTheGraph)
{
    gStepSet.OutMode = OUT_MODE_SEPARATE;
    gStepSet.StepCntU = 3;
    gStepSet.StepTimeS2PU = 100;
    RefreshStepSetGraph(1, 1, DIS_MODE_U);
    Running(true);
    gPowerState.stepNoU = 3;
    gPowerState.stepElapsedU = 50;  // 350 of 400
    RefreshStepSetGraph(0, 0, DIS_MODE_U);
    ASSERT_EQ(Plot(YELLOW, VAL_FAT_LINE).y.size(), 350u);
    gPowerState.stepNoU = 0;
    gPowerState.stepElapsedU = 10;
    RefreshStepSetGraph(0, 0, DIS_MODE_U);
    const std::vector<UiPlotRecord> plots = Plots();
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[0].style, VAL_THIN_LINE);
    EXPECT_EQ(plots[1].style, VAL_FAT_LINE);
    EXPECT_EQ(plots[1].y.size(), 10u);
}

// INT_MAX in both fields lands on the last point, 399, and a negative step number gives 1.
TEST_F(StepGraph, AProgressPastTheEndIsClampedInOneStep)
{
    gStepSet.StepCntU = 3;
    gStepSet.StepTimeS2PU = 100;
    RefreshStepSetGraph(1, 1, DIS_MODE_ALL);
    Running(true);
    gPowerState.stepNoU = INT_MAX;
    gPowerState.stepElapsedU = INT_MAX;
    RefreshStepSetGraph(0, 0, DIS_MODE_ALL);
    EXPECT_EQ(gStepGraphLastProgress, 399);
    EXPECT_EQ(Plot(YELLOW, VAL_FAT_LINE).y.size(), 399u);
    gPowerState.stepNoU = -5;
    gPowerState.stepElapsedU = 0;
    RefreshStepSetGraph(0, 0, DIS_MODE_ALL);
    EXPECT_EQ(gStepGraphLastProgress, 1);
}

// The refresh with rebuild 1 while already running draws the preview and the overlay together; the
// V mode draws only green plots, and the window mode draws nothing on this graph.
TEST_F(StepGraph, TheModeChoosesThePhasesOfPreviewAndOverlay)
{
    gStepSet.StepCntU = 1;
    gStepSet.StepTimeS2PU = 100;
    Running(true);
    gPowerState.stepNoU = 1;
    RefreshStepSetGraph(1, 1, DIS_MODE_U);
    std::vector<UiPlotRecord> plots = Plots();
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[0].color, YELLOW);
    EXPECT_EQ(plots[1].color, YELLOW);
    RefreshStepSetGraph(0, 1, DIS_MODE_V);
    plots = Plots();
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[0].color, GREEN);
    EXPECT_EQ(plots[1].color, GREEN);
    RefreshStepSetGraph(0, 1, DIS_MODE_WINDOW_U);
    EXPECT_TRUE(Plots().empty());
}

// A span of 100 gives verticals at 20, 40, 60 and 80, each with ten dashes 20 long set 30 apart:
// the tenth dash of the first vertical runs from 270 to 290, so 4 × 10 = 40 line plots.
TEST_F(StepGraph, DivisionLinesAreDashedWhiteVerticals)
{
    DrawDivisionLineByFive(gStepPanel, STEP_PANEL_GRAPH_STEP, 100.0);
    const std::vector<UiPlotRecord> plots = Plots();
    ASSERT_EQ(plots.size(), 40u);
    EXPECT_EQ(plots[0].kind, UiPlotKind::Line);
    EXPECT_EQ(plots[0].color, WHITE);
    EXPECT_DOUBLE_EQ(plots[0].x[0], 20.0);
    EXPECT_DOUBLE_EQ(plots[9].y[0], 270.0);
    EXPECT_DOUBLE_EQ(plots[9].y[1], 290.0);
    EXPECT_DOUBLE_EQ(plots[39].x[1], 80.0);
}

}  // namespace
