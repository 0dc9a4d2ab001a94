// Graphs and strip charts: what is plotted reads back, strip charts keep one screen, and redraws are
// coalesced and skipped while hidden.
#include "UiServicesFixture.h"

namespace {

class PlotsTest : public UiPanelTest { };

TEST_F(PlotsTest, GraphPlotsReadBackInOrder)
{
    const double wave[] = {1.0, 2.0, 3.0};
    const int first = PlotY(panel, TEST_MAIN_GRAPH, wave, 3, VAL_YELLOW, VAL_THIN_LINE);
    const int second = PlotWaveform(panel, TEST_MAIN_GRAPH, wave, 3, 100.0, 0.5, VAL_RED, VAL_FAT_LINE);
    const int line = PlotLine(panel, TEST_MAIN_GRAPH, 20, 0, 20, 290, VAL_WHITE);
    const int box = PlotRectangle(panel, TEST_MAIN_GRAPH, 40, 217, 60, 223, VAL_GREEN, VAL_GREEN);
    ASSERT_GT(first, 0);
    ASSERT_GT(box, 0);
    const std::vector<UiPlotRecord> plots = GetGraphPlots(panel, TEST_MAIN_GRAPH);
    ASSERT_EQ(plots.size(), 4u);
    EXPECT_EQ(plots[0].x, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(plots[0].y, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(plots[0].color, VAL_YELLOW);
    EXPECT_EQ(plots[1].x, (std::vector<double>{100, 100.5, 101}));
    EXPECT_EQ(plots[1].style, VAL_FAT_LINE);
    EXPECT_EQ(plots[2].kind, UiPlotKind::Line);
    EXPECT_EQ(plots[2].handle, line);
    EXPECT_EQ(plots[3].kind, UiPlotKind::Rectangle);
    EXPECT_EQ(plots[3].fillColor, VAL_GREEN);

    ASSERT_EQ(DeleteGraphPlot(panel, TEST_MAIN_GRAPH, second, VAL_DELAYED_DRAW), 0);
    EXPECT_EQ(GetGraphPlots(panel, TEST_MAIN_GRAPH).size(), 3u);
    EXPECT_EQ(DeleteGraphPlot(panel, TEST_MAIN_GRAPH, second, VAL_DELAYED_DRAW), UIE_BAD_PLOT);
    ASSERT_EQ(DeleteGraphPlot(panel, TEST_MAIN_GRAPH, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW), 0);
    EXPECT_TRUE(GetGraphPlots(panel, TEST_MAIN_GRAPH).empty());
}

TEST_F(PlotsTest, GraphCallsRefuseOtherControls)
{
    const double y[] = {1.0};
    EXPECT_EQ(PlotY(panel, TEST_MAIN_CHART, y, 1, VAL_RED, VAL_THIN_LINE), UIE_BAD_CONTROL);
    EXPECT_EQ(PlotY(panel, TEST_MAIN_BT, y, 1, VAL_RED, VAL_THIN_LINE), UIE_BAD_CONTROL);
    EXPECT_EQ(PlotStripChart(panel, TEST_MAIN_GRAPH, y, 1), UIE_BAD_CONTROL);
}

TEST_F(PlotsTest, AxisScaling)
{
    int mode = -1;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel, TEST_MAIN_GRAPH, VAL_LEFT_YAXIS, &mode, &min, &max), 0);
    EXPECT_EQ(mode, VAL_MANUAL);  // from the panel file
    EXPECT_DOUBLE_EQ(max, 300.0);
    ASSERT_EQ(SetAxisScalingMode(panel, TEST_MAIN_GRAPH, VAL_LEFT_YAXIS, VAL_MANUAL, -311.0, 311.0), 0);
    GetAxisScalingMode(panel, TEST_MAIN_GRAPH, VAL_LEFT_YAXIS, &mode, &min, &max);
    EXPECT_DOUBLE_EQ(min, -311.0);
    EXPECT_DOUBLE_EQ(max, 311.0);
    EXPECT_EQ(SetAxisScalingMode(panel, TEST_MAIN_GRAPH, VAL_XAXIS, VAL_MANUAL, 5.0, 5.0), UIE_BAD_VALUE);
}

TEST_F(PlotsTest, StripChartKeepsOnePointsPerScreenOfEachTrace)
{
    for (int i = 0; i < 7; ++i) {
        const double point[] = {1.0 * i, 10.0 * i, 100.0 * i};
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, point, 3), 0);
    }
    std::vector<std::vector<double>> traces = GetStripChartTraces(panel, TEST_MAIN_CHART);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0], (std::vector<double>{2, 3, 4, 5, 6}));  // points per screen 5 in the panel file
    EXPECT_EQ(traces[2], (std::vector<double>{200, 300, 400, 500, 600}));

    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_CHART, ATTR_POINTS_PER_SCREEN, 2), 0);
    EXPECT_EQ(GetStripChartTraces(panel, TEST_MAIN_CHART)[1], (std::vector<double>{50, 60}));

    const double two[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, two, 6), 0);  // two points at once
    EXPECT_EQ(GetStripChartTraces(panel, TEST_MAIN_CHART)[0], (std::vector<double>{1, 4}));
    EXPECT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, two, 4), UIE_BAD_VALUE);  // not whole points

    ASSERT_EQ(ClearStripChart(panel, TEST_MAIN_CHART), 0);
    EXPECT_TRUE(GetStripChartTraces(panel, TEST_MAIN_CHART)[0].empty());
    int traceCount = 0;
    GetCtrlAttribute(panel, TEST_MAIN_CHART, ATTR_NUM_TRACES, &traceCount);
    EXPECT_EQ(traceCount, 3);
}

TEST_F(PlotsTest, HiddenChartsAreNotRedrawnUntilShown)
{
    const double point[] = {1, 2, 3};
    PlotStripChart(panel, TEST_MAIN_CHART, point, 3);
    UiProcessEvents();
    EXPECT_EQ(UiReplotCount(panel, TEST_MAIN_CHART), 0);
    DisplayPanel(panel);
    UiProcessEvents();
    EXPECT_EQ(UiReplotCount(panel, TEST_MAIN_CHART), 1);
}

TEST_F(PlotsTest, ManyChangesInOneTurnCostOneRedraw)
{
    DisplayPanel(panel);
    UiProcessEvents();
    const int charts = UiReplotCount(panel, TEST_MAIN_CHART);
    const int graphs = UiReplotCount(panel, TEST_MAIN_GRAPH);
    const double point[] = {1, 2, 3};
    for (int i = 0; i < 20; ++i)
        PlotStripChart(panel, TEST_MAIN_CHART, point, 3);
    DeleteGraphPlot(panel, TEST_MAIN_GRAPH, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    for (int i = 0; i < 10; ++i)
        PlotLine(panel, TEST_MAIN_GRAPH, i, 0, i, 290, VAL_WHITE);
    UiProcessEvents();
    EXPECT_EQ(UiReplotCount(panel, TEST_MAIN_CHART), charts + 1);
    EXPECT_EQ(UiReplotCount(panel, TEST_MAIN_GRAPH), graphs + 1);
}

TEST_F(PlotsTest, DateTimeValuesAreSecondsApart)
{
    double start = 0;
    double later = 0;
    ASSERT_EQ(MakeDateTime(10, 15, 30, 3, 1, 2024, &start), 0);
    ASSERT_EQ(MakeDateTime(10, 16, 30.5, 3, 1, 2024, &later), 0);
    EXPECT_DOUBLE_EQ(later - start, 60.5);
    EXPECT_EQ(MakeDateTime(10, 15, 30, 2, 30, 2024, &start), UIE_BAD_VALUE);
}

}  // namespace
