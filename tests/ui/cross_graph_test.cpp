// The Cross preview as plotted on the Cross page: the dips, interruptions, rises and resumes of each
// item, the dividers between the items, and the progress overlay of a running program.
#include <algorithm>
#include <climits>
#include <cstring>

#include "CrossPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "programs/CrossGraphPoints.h"
#include "settings/Defaults.h"
#include "ui/CrossGraph.h"

namespace {

// Checks the Cross preview by calling RefreshCrossSetGraph and reading the plots back off the
// Cross graph. Each phase is an 800-point waveform, and the items from the start number to the
// stop number share those points by duration. Each divider is ten white line plots. A running
// program adds a fat overlay line per phase drawn, and its length is the progress point. The
// fixture restores the default program and empties the graph first, so plot counts hold only what
// a test draws; the tests show yellow plotting phase U and red phase W.
constexpr int YELLOW = 0xFFFF00, GREEN = 0x00FF00, RED = 0xFF0000, WHITE = 0xFFFFFF;

class CrossGraph : public ProgramPanels {
protected:
    // The defaults must be in place before the graph state is reset, and deleting every plot last
    // keeps earlier drawings out of the counts.
    void SetUp() override
    {
        ProgramPanels::SetUp();
        DataZJInitCrossAll();
        CrossGraphReset();
        DeleteGraphPlot(gCrossPanel, CROSS_PANEL_GRAPH_CROSS, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    }
    static std::vector<UiPlotRecord> Plots() { return GetGraphPlots(gCrossPanel, CROSS_PANEL_GRAPH_CROSS); }
    // A miss records a non-fatal failure and returns an empty record; its zero-length y then fails
    // the size check in ExpectLevels before any point is indexed.
    static UiPlotRecord Plot(int color, int style)
    {
        for (const UiPlotRecord& p : Plots())
            if (p.color == color && p.style == style && p.kind == UiPlotKind::Waveform)
                return p;
        ADD_FAILURE() << "no plot of colour " << std::hex << color;
        return {};
    }
    // The abscissas of the dashed dividers, one per divider.
    static std::vector<double> Dividers()
    {
        std::vector<double> x;
        int dashes = 0;
        for (const UiPlotRecord& p : Plots()) {
            if (p.kind != UiPlotKind::Line)
                continue;
            EXPECT_EQ(p.color, WHITE);
            // Only the first of every ten dashes is kept, so the default program's 70 line plots
            // give the seven dividers at 100 to 700.
            if (dashes++ % 10 == 0)
                x.push_back(p.x.at(0));
        }
        EXPECT_EQ(dashes % 10, 0);
        return x;
    }
    static void Running(bool on)
    {
        gPowerInfo.connected = on ? 1 : 0;
        gPowerInfo.outputOn = on ? 1 : 0;
    }
    struct Level {
        int from, to;
        double volts;
    };
    // The offset moves the ranges into one item's slice, such as point 300 onward for item 3 of
    // the default program.
    static void ExpectLevels(const UiPlotRecord& plot, std::initializer_list<Level> levels, int offset = 0)
    {
        ASSERT_EQ(plot.y.size(), 800u);
        for (const Level& l : levels)
            for (int i = l.from; i <= l.to; i++)
                ASSERT_DOUBLE_EQ(plot.y[static_cast<size_t>(offset + i)], l.volts) << "point " << offset + i;
    }
};

TEST_F(CrossGraph, TheDefaultProgramDipsRisesAndResumesInEachItem)
{
    RefreshCrossSetGraph(1, 1, DIS_MODE_ALL);
    const std::vector<UiPlotRecord> plots = Plots();
    // There are three thin waveforms, drawn red, green then yellow, plus seven dividers of ten
    // dashes each.
    ASSERT_EQ(plots.size(), 3u + 70u);
    EXPECT_EQ(plots[0].color, RED);
    EXPECT_EQ(plots[1].color, GREEN);
    EXPECT_EQ(plots[2].color, YELLOW);
    for (int color : {YELLOW, GREEN, RED}) {
        const UiPlotRecord plot = Plot(color, VAL_THIN_LINE);
        for (int item = 0; item < CROSS_STEPS; item++) {
            SCOPED_TRACE(testing::Message()
                         << "colour " << std::hex << color << std::dec << " item " << item);
            // Each default item has 100 points of 36 ms each: 1000 ms at 220 V covers points 0 to
            // 27, and the 600 ms dip to 22 V covers points 28 to 44.
            ExpectLevels(plot,
                         {{0, 27, 220.0}, {28, 44, 22.0}, {45, 45, 25.5}, {72, 72, 196.5}, {73, 99, 198.0}},
                         item * 100);
            for (int i = 46; i <= 72; i++)
                EXPECT_GT(plot.y[static_cast<size_t>(item * 100 + i)],
                          plot.y[static_cast<size_t>(item * 100 + i - 1)]);
        }
    }
    EXPECT_EQ(Dividers(), (std::vector<double>{100, 200, 300, 400, 500, 600, 700}));
    // The entry past the last item is the total duration: eight items of 3600 ms give 28800 ms.
    EXPECT_EQ(gCrossGraphItemStart[CROSS_STEPS], 28800);
}

TEST_F(CrossGraph, TheOverlayFollowsTheRunningItemAndDrawsNoDividers)
{
    RefreshCrossSetGraph(1, 1, DIS_MODE_ALL);
    Running(true);
    // Item 2 starts at point 200, and 1800 ms is half of its 3600 ms, or 50 points, so progress is
    // 250.
    gPowerState.stepNoU = 2;
    gPowerState.stepElapsedU = 1800;
    // Refreshing with 0, 0 adds only the three fat overlay lines; the 70 divider plots stay as
    // they were.
    RefreshCrossSetGraph(0, 0, DIS_MODE_ALL);
    EXPECT_EQ(gCrossGraphLastProgress, 250);
    EXPECT_EQ(Plot(YELLOW, VAL_FAT_LINE).y.size(), 250u);
    EXPECT_EQ(Plots().size(), 3u + 70u + 3u);
}

TEST_F(CrossGraph, ASingleItemSpansTheGraphWithoutDivider)
{
    // One item gets all 800 points; voltages are stored in tenths of a volt, so 1000 is 100 V.
    gCrossListSet.StartNo = gCrossListSet.StopNo = 3;
    gCrossSet[3].RatingVol = 1000;
    gCrossSet[3].DropVol = 0;
    gCrossSet[3].ResumeVol = 900;
    gCrossSet[3].RiseTime = 0;  // straight from the dip to the resume level
    RefreshCrossSetGraph(1, 1, DIS_MODE_ALL);
    EXPECT_TRUE(Dividers().empty());
    // 2600 ms over 800 points: 1000 ms at 100 V, 600 ms interrupted, then 90 V.
    ExpectLevels(Plot(YELLOW, VAL_THIN_LINE), {{0, 307, 100.0}, {308, 492, 0.0}, {493, 799, 90.0}});
}

TEST_F(CrossGraph, OnlyThePhasesOfTheMaskDip)
{
    gCrossListSet.StartNo = gCrossListSet.StopNo = 0;
    // Only phase U carries the dip; green and red hold 220 V throughout.
    gCrossSet[0].OutChannel = OUT_CHANNEL_U;
    RefreshCrossSetGraph(1, 1, DIS_MODE_ALL);
    // One item of 3600 ms over 800 points: the dip runs from point 223 to 355.
    ExpectLevels(Plot(YELLOW, VAL_THIN_LINE), {{0, 222, 220.0}, {223, 355, 22.0}, {578, 799, 198.0}});
    ExpectLevels(Plot(GREEN, VAL_THIN_LINE), {{0, 799, 220.0}});
    ExpectLevels(Plot(RED, VAL_THIN_LINE), {{0, 799, 220.0}});
}

TEST_F(CrossGraph, ModeFourDrawsPhaseWAndTheDividers)
{
    Running(true);
    // Item 4's slice starts at point 400, which is where the fat overlay checked below ends.
    gPowerState.stepNoU = 4;
    RefreshCrossSetGraph(1, 1, DIS_MODE_W);
    std::vector<UiPlotRecord> waves;
    for (const UiPlotRecord& p : Plots())
        if (p.kind == UiPlotKind::Waveform)
            waves.push_back(p);
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0].color, RED);
    EXPECT_EQ(waves[1].color, RED);
    EXPECT_EQ(waves[1].style, VAL_FAT_LINE);
    EXPECT_EQ(waves[1].y.size(), 400u);
    EXPECT_EQ(Dividers().size(), 7u);
}

TEST_F(CrossGraph, ARunWithoutDurationIsAZeroLineWithoutDividers)
{
    gCrossListSet.StartNo = 1;
    gCrossListSet.StopNo = 2;
    for (int32_t n : {1, 2})
        gCrossSet[n].RatingTime = gCrossSet[n].KeepTime = gCrossSet[n].RiseTime = gCrossSet[n].EndTime = 0;
    Running(true);
    gPowerState.stepNoU = 1;
    gPowerState.stepElapsedU = 500;
    // A zero total leaves nothing to share the points by, which gives a 0 V line, no dividers and
    // a one-point overlay.
    RefreshCrossSetGraph(1, 1, DIS_MODE_ALL);
    EXPECT_TRUE(Dividers().empty());
    ExpectLevels(Plot(YELLOW, VAL_THIN_LINE), {{0, 799, 0.0}});
    ExpectLevels(Plot(RED, VAL_THIN_LINE), {{0, 799, 0.0}});
    EXPECT_EQ(gCrossGraphLastProgress, 1);
    EXPECT_EQ(Plot(YELLOW, VAL_FAT_LINE).y.size(), 1u);
}

TEST_F(CrossGraph, ItemNumbersFromTheInstrumentStayInsideTheTable)
{
    RefreshCrossSetGraph(1, 1, DIS_MODE_ALL);
    Running(true);
    // A step past the last item, INT_MAX in both fields and the end of item 7 all stop at point
    // 799, while a negative step gives 1.
    const struct {
        int32_t stepNo, elapsed;
        int64_t progress;
    } reports[] = {{9, 0, 799}, {INT_MAX, INT_MAX, 799}, {8, 0, 799}, {-3, 0, 1}, {7, 3600, 799}};
    for (const auto& r : reports) {
        gPowerState.stepNoU = r.stepNo;
        gPowerState.stepElapsedU = r.elapsed;
        RefreshCrossSetGraph(0, 0, DIS_MODE_ALL);
        EXPECT_EQ(gCrossGraphLastProgress, r.progress) << r.stepNo;
    }

    // A header read back with the start past the stop, or beyond the items, runs the items it holds
    // (none when it starts past the last: a 0 V line) and indexes nothing outside.
    const struct {
        // A header of -4..1 runs items 0 and 1 (7200 ms, one divider), and 5..90 runs items 5 to 7
        // (10800 ms, two dividers).
        int32_t start, stop;
        size_t dividers;
        int64_t total;
        double peakVolts;
    } heads[] = {{6, 2, 0, 0, 0.0},   {200, 250, 0, 0, 0.0},   {9, 7, 0, 0, 0.0},
                 {8, 200, 0, 0, 0.0}, {-4, 1, 1, 7200, 220.0}, {5, 90, 2, 10800, 220.0}};
    for (const auto& h : heads) {
        gCrossListSet.StartNo = h.start;
        gCrossListSet.StopNo = h.stop;
        RefreshCrossSetGraph(1, 1, DIS_MODE_ALL);
        EXPECT_EQ(Dividers().size(), h.dividers) << h.start << ".." << h.stop;
        EXPECT_EQ(gCrossGraphItemStart[CROSS_STEPS], h.total) << h.start << ".." << h.stop;
        const std::vector<double> u = Plot(YELLOW, VAL_THIN_LINE).y;
        ASSERT_EQ(u.size(), 800u);
        EXPECT_DOUBLE_EQ(*std::max_element(u.begin(), u.end()), h.peakVolts) << h.start << ".." << h.stop;
    }
}

}  // namespace
