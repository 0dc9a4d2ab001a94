// Graphs and strip charts: what is plotted reads back, strip charts keep one screen, and redraws are
// coalesced and skipped while hidden.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <array>
#include <cmath>
#include <limits>
#include <qcustomplot.h>
#include <vector>

#include "UiServicesFixture.h"
#include "UiTestIds.h"
#include "platform/ui/TraceRaster.h"
#include "platform/ui/UiTestAccess.h"

namespace {

class PlotsTest : public UiPanelTest {
protected:
    std::pair<double, double> Shown(int control, int axis) const
    {
        double min = -1;
        double max = -1;
        EXPECT_EQ(UiShownAxisRange(panel, control, axis, &min, &max), 0);
        return {min, max};
    }

    // What a program graph does on a state reply while its program runs: the first `progress` points of
    // the preview again, in fat lines, over what is drawn.
    void PlotOverlay(const std::vector<double>& preview, int progress)
    {
        for (const int color : {VAL_RED, VAL_GREEN, VAL_YELLOW})
            ASSERT_GT(PlotY(panel, TEST_MAIN_GRAPH, preview.data(), progress, color, VAL_FAT_LINE), 0);
    }
};

using Range = std::pair<double, double>;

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

TEST_F(PlotsTest, AxisRangesOfThePanelFileShowFromLoad)
{
    EXPECT_EQ(Shown(TEST_MAIN_GRAPH, VAL_XAXIS), Range(0, 100));
    EXPECT_EQ(Shown(TEST_MAIN_GRAPH, VAL_LEFT_YAXIS), Range(0, 300));
    EXPECT_EQ(Shown(TEST_MAIN_CHART, VAL_XAXIS), Range(0, 4));  // points per screen 5
    DisplayPanel(panel);
    UiProcessEvents();
    const double wide[] = {-500.0, 900.0, 20.0};
    PlotWaveform(panel, TEST_MAIN_GRAPH, wide, 3, -50.0, 100.0, VAL_YELLOW, VAL_THIN_LINE);
    UiProcessEvents();
    EXPECT_EQ(Shown(TEST_MAIN_GRAPH, VAL_XAXIS), Range(0, 100));
    EXPECT_EQ(Shown(TEST_MAIN_GRAPH, VAL_LEFT_YAXIS), Range(0, 300));
    SetAxisScalingMode(panel, TEST_MAIN_GRAPH, VAL_LEFT_YAXIS, VAL_MANUAL, -450.0, 450.0);
    UiProcessEvents();
    EXPECT_EQ(Shown(TEST_MAIN_GRAPH, VAL_LEFT_YAXIS), Range(-450, 450));
}

TEST_F(PlotsTest, OverlaysThatCoverTheLastOneTakeItsPlace)
{
    DisplayPanel(panel);
    std::vector<double> preview(1000);
    for (size_t i = 0; i < preview.size(); ++i)
        preview[i] = 100.0 + static_cast<double>(i % 300);
    for (const int color : {VAL_RED, VAL_GREEN, VAL_YELLOW})
        PlotY(panel, TEST_MAIN_GRAPH, preview.data(), 1000, color, VAL_THIN_LINE);
    for (int progress = 1; progress <= 999; progress += 2) {
        PlotOverlay(preview, progress);
        UiProcessEvents();
    }
    std::vector<UiPlotRecord> plots = GetGraphPlots(panel, TEST_MAIN_GRAPH);
    ASSERT_EQ(plots.size(), 6u);  // three previews, three overlays
    EXPECT_EQ(plots[0].style, VAL_THIN_LINE);
    EXPECT_EQ(plots[0].y.size(), 1000u);
    EXPECT_EQ(plots[5].style, VAL_FAT_LINE);
    EXPECT_EQ(plots[5].color, VAL_YELLOW);
    EXPECT_EQ(plots[5].y.size(), 999u);

    // A shorter overlay hides nothing that is drawn: it is added on top.
    PlotOverlay(preview, 10);
    EXPECT_EQ(GetGraphPlots(panel, TEST_MAIN_GRAPH).size(), 9u);
    // A rectangle or line drawn again where it is takes its own place.
    PlotRectangle(panel, TEST_MAIN_GRAPH, 40, 217, 60, 223, VAL_GREEN, VAL_GREEN);
    PlotRectangle(panel, TEST_MAIN_GRAPH, 60, 223, 40, 217, VAL_GREEN, VAL_GREEN);
    PlotLine(panel, TEST_MAIN_GRAPH, 20, 0, 20, 290, VAL_WHITE);
    PlotLine(panel, TEST_MAIN_GRAPH, 20, 0, 20, 290, VAL_WHITE);
    plots = GetGraphPlots(panel, TEST_MAIN_GRAPH);
    ASSERT_EQ(plots.size(), 11u);
    EXPECT_EQ(plots[9].kind, UiPlotKind::Rectangle);
    EXPECT_EQ(plots[10].kind, UiPlotKind::Line);
}

TEST_F(PlotsTest, StripChartPointsAppendAndRedrawTheTracesAlone)
{
    DisplayPanel(panel);
    UiProcessEvents();
    const int full = UiFullReplotCount(panel, TEST_MAIN_CHART);
    const int all = UiReplotCount(panel, TEST_MAIN_CHART);
    for (int i = 0; i < 20; ++i) {
        const double point[] = {220.0 + 0.1 * (i % 3), 219.9, 220.2};
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, point, 3), 0);
        UiProcessEvents();
    }
    EXPECT_EQ(UiReplotCount(panel, TEST_MAIN_CHART), all + 20);
    // The first point fits the value axis to the data; the others stay inside it.
    EXPECT_EQ(UiFullReplotCount(panel, TEST_MAIN_CHART), full + 1);
    EXPECT_EQ(Shown(TEST_MAIN_CHART, VAL_XAXIS), Range(0, 4));
    EXPECT_EQ(GetStripChartTraces(panel, TEST_MAIN_CHART)[2].size(), 5u);
    const auto [low, high] = Shown(TEST_MAIN_CHART, VAL_LEFT_YAXIS);
    EXPECT_LE(low, 219.9);
    EXPECT_GE(high, 220.2);

    const double jump[] = {380.0, 0.0, 0.0};
    PlotStripChart(panel, TEST_MAIN_CHART, jump, 3);
    UiProcessEvents();
    EXPECT_EQ(UiFullReplotCount(panel, TEST_MAIN_CHART), full + 2);
    EXPECT_LE(Shown(TEST_MAIN_CHART, VAL_LEFT_YAXIS).first, 0.0);
    EXPECT_GE(Shown(TEST_MAIN_CHART, VAL_LEFT_YAXIS).second, 380.0);

    ASSERT_EQ(ClearStripChart(panel, TEST_MAIN_CHART), 0);
    EXPECT_TRUE(GetStripChartTraces(panel, TEST_MAIN_CHART)[1].empty());
    const double after[] = {1.0, 2.0, 3.0};
    PlotStripChart(panel, TEST_MAIN_CHART, after, 3);
    EXPECT_EQ(GetStripChartTraces(panel, TEST_MAIN_CHART)[2], (std::vector<double>{3.0}));
}

// A new point repaints the traces over the axes drawn before: both are on the widget, the traces where
// their values lie, in their colours.
TEST_F(PlotsTest, StripChartShowsEachTraceOverItsAxes)
{
    DisplayPanel(panel);
    ASSERT_EQ(SetAxisScalingMode(panel, TEST_MAIN_CHART, VAL_LEFT_YAXIS, VAL_MANUAL, 0.0, 10.0), 0);
    auto* chart = dynamic_cast<QCustomPlot*>(UiControlWidget(panel, TEST_MAIN_CHART));
    ASSERT_NE(chart, nullptr);
    const auto pixel = [chart](const QImage& image, double point, double value) {
        return image.pixelColor(static_cast<int>(std::lround(chart->xAxis->coordToPixel(point))),
                                static_cast<int>(std::lround(chart->yAxis->coordToPixel(value))));
    };
    const double levels[] = {2.0, 5.0, 8.0};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, levels, 3), 0);
        UiProcessEvents();
    }
    const int full = UiFullReplotCount(panel, TEST_MAIN_CHART);
    const double raised[] = {3.0, 5.0, 8.0};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, raised, 3), 0);
        UiProcessEvents();
    }
    EXPECT_EQ(UiFullReplotCount(panel, TEST_MAIN_CHART), full);  // the axes were not drawn again
    const QImage image = chart->grab().toImage();
    EXPECT_EQ(pixel(image, 1.0, 2.0), QColor(Qt::yellow));
    EXPECT_EQ(pixel(image, 3.0, 3.0), QColor(Qt::yellow));
    EXPECT_EQ(pixel(image, 2.0, 5.0), QColor(Qt::green));
    EXPECT_EQ(pixel(image, 2.0, 8.0), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 2.0, 6.5), QColor(Qt::black));
    const QPoint axisCorner = chart->axisRect()->bottomLeft();
    EXPECT_EQ(image.pixelColor(axisCorner.x(), axisCorner.y() - 20), QColor(200, 200, 200));
}

// What the screen shows of a chart, as its window last painted it.
QImage OnScreen(QWidget* chart)
{
    const QPoint at = chart->mapTo(chart->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(chart->window()->winId(), at.x(), at.y(), chart->width(), chart->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A chart whose value axis moves shows the new axis at once, even when the redraw paints the window
// before it returns; the points that follow, which repaint the plot area alone, leave it showing.
TEST_F(PlotsTest, StripChartShowsTheAxisItFittedToItsPoints)
{
    DisplayPanel(panel);
    UiProcessEvents();
    auto* chart = dynamic_cast<QCustomPlot*>(UiControlWidget(panel, TEST_MAIN_CHART));
    ASSERT_NE(chart, nullptr);
    chart->setPlottingHint(QCP::phImmediateRefresh, true);
    for (int i = 0; i < 4; ++i) {
        const double point[] = {219.5 + i, 10.2, 50.0};
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, point, 3), 0);
        UiProcessEvents();
    }
    const QImage shown = OnScreen(chart);
    chart->setPlottingHint(QCP::phImmediateRefresh, false);
    chart->replot();
    UiProcessEvents();
    EXPECT_EQ(shown, OnScreen(chart));
}

// A window the window system resizes may be painted before the chart's redraw of that turn: the paint
// shows the chart at its new size as the redraw would, and asks for no repaint from inside itself.
TEST_F(PlotsTest, AChartPaintedBeforeItsRedrawShowsItAtItsNewSize)
{
    DisplayPanel(panel);
    const double point[] = {2.0, 5.0, 8.0};
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, point, 3), 0);
    UiProcessEvents();
    auto* chart = dynamic_cast<QCustomPlot*>(UiControlWidget(panel, TEST_MAIN_CHART));
    ASSERT_NE(chart, nullptr);
    chart->setPlottingHint(QCP::phImmediateRefresh, true);
    chart->resize(chart->width() - 40, chart->height() - 20);
    chart->repaint();
    const QImage first = OnScreen(chart);
    UiProcessEvents();
    EXPECT_EQ(first, OnScreen(chart));
}

// Three traces that wander over the whole plot area of a value axis 0 .. 10; `phase` moves them.
void PlotWanderingTraces(int panel, int points, double phase)
{
    for (int i = 0; i < points; ++i) {
        const double at = 0.37 * i + phase;
        const double point[] = {5.0 + 4.8 * std::sin(at), 5.0 + 4.8 * std::cos(1.3 * at), 9.9 - 0.24 * i};
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, point, 3), 0);
    }
}

// What a chart paints over `under` when the part `region` of it is repainted.
QImage Repainted(QWidget* chart, const QRegion& region, QImage under)
{
    chart->render(&under, region.boundingRect().topLeft(), region);
    return under;
}

class StripChartPaintTest : public PlotsTest {
protected:
    void SetUp() override
    {
        PlotsTest::SetUp();
        DisplayPanel(panel);
        ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_CHART, ATTR_POINTS_PER_SCREEN, kPoints), 0);
        ASSERT_EQ(SetAxisScalingMode(panel, TEST_MAIN_CHART, VAL_LEFT_YAXIS, VAL_MANUAL, 0.0, 10.0), 0);
        chart = UiControlWidget(panel, TEST_MAIN_CHART);
        ASSERT_NE(chart, nullptr);
        PlotWanderingTraces(panel, kPoints, 0.0);
        UiProcessEvents();
    }

    // The chart as a painter that clips shows it: put together in a picture of its own first.
    QImage ThroughItsOwnPicture() const
    {
        QImage image = Unpainted();
        QPainter painter(&image);
        painter.setClipRect(image.rect());
        chart->render(&painter);
        return image;
    }

    // An image the chart has not painted, in a colour it never paints.
    QImage Unpainted() const
    {
        QImage image(chart->size(), QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 255));
        return image;
    }

    static constexpr int kPoints = 40;
    QWidget* chart = nullptr;
};

// Painted straight into an image, as into the window, a chart shows what it shows through a picture of
// its own: the same axes, the same traces, pixel for pixel.
TEST_F(StripChartPaintTest, PaintedIntoAnImageItLooksAsThroughItsOwnPicture)
{
    const QImage reference = ThroughItsOwnPicture();
    EXPECT_EQ(Repainted(chart, chart->rect(), Unpainted()), reference);
    int yellow = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            yellow += reference.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_GT(yellow, 100);
}

// A repaint of part of a chart changes that part alone and shows there the traces as they are now: the
// window keeps what it showed outside the part, old traces included.
TEST_F(StripChartPaintTest, ARepaintOfPartOfTheChartChangesThatPartAlone)
{
    const QImage before = Repainted(chart, chart->rect(), Unpainted());
    PlotWanderingTraces(panel, kPoints, 1.0);
    UiProcessEvents();
    const QImage after = ThroughItsOwnPicture();
    const QRect area = dynamic_cast<QCustomPlot*>(chart)->axisRect()->rect();
    const QSize third = area.size() / 3;
    const struct {
        const char* name;
        QRegion region;
    } parts[] = {
        {"left half", QRegion(area.adjusted(0, 0, -area.width() / 2, 0))},
        {"an L, whose bounding rectangle holds more than it",
         QRegion(QRect(area.topLeft(), QSize(area.width(), third.height()))) +
             QRegion(QRect(area.topLeft(), QSize(third.width(), area.height())))},
        {"a band across the labels", QRegion(0, area.center().y() - 10, chart->width(), 20)},
        {"two apart", QRegion(QRect(area.topLeft(), third)) + QRegion(QRect(area.center(), third))},
    };
    for (const auto& part : parts) {
        for (const QImage& under : {before, Unpainted()}) {
            const QImage shown = Repainted(chart, part.region, under);
            int wrong = 0;
            int moved = 0;  // pixels outside the part that a trace drawn there would change
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const bool inside = part.region.contains(QPoint(x, y));
                    wrong += shown.pixel(x, y) != (inside ? after : under).pixel(x, y);
                    moved += !inside && area.contains(x, y) && before.pixel(x, y) != after.pixel(x, y);
                }
            }
            EXPECT_EQ(wrong, 0) << part.name;
            EXPECT_GT(moved, 0) << part.name;
        }
    }
}

// A value held over several points draws one level line; the chart shows the pixels of each line
// between two points drawn on its own, at a gap, off the axis and at the end of a trace too.
TEST_F(StripChartPaintTest, HeldValuesLookAsEachLineOnItsOwn)
{
    ASSERT_EQ(ClearStripChart(panel, TEST_MAIN_CHART), 0);
    UiProcessEvents();
    QImage reference = Repainted(chart, chart->rect(), Unpainted());
    const double gap = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::array<double, 3>> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back({i == 18 ? gap : ((i / 4) % 2 ? 3.0 : 7.0), i < 10 ? 12.0 : 1.0 + (i / 5) % 3 * 3.0,
                          std::floor(i / 3.0) * 0.7});
    for (const auto& point : points)
        ASSERT_EQ(PlotStripChart(panel, TEST_MAIN_CHART, point.data(), 3), 0);
    UiProcessEvents();

    auto* plot = dynamic_cast<QCustomPlot*>(chart);
    const double x0 = plot->xAxis->coordToPixel(0.0);
    const double dx = plot->xAxis->coordToPixel(1.0) - x0;
    const double y0 = plot->yAxis->coordToPixel(0.0);
    const double dy = plot->yAxis->coordToPixel(1.0) - y0;
    const QRgb colors[] = {qRgb(255, 255, 0), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    for (size_t trace = 0; trace < 3; ++trace) {
        TraceRaster raster(reference, plot->axisRect()->rect(), colors[trace]);
        double x = x0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double next = x + dx;
            raster.Segment(QPointF(x, y0 + points[i][trace] * dy),
                           QPointF(next, y0 + points[i + 1][trace] * dy));
            x = next;
        }
    }
    EXPECT_EQ(Repainted(chart, chart->rect(), Unpainted()), reference);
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
