#pragma once
// The QCustomPlot that stands in for a graph or strip-chart placeholder. It keeps what is plotted in its
// own records (so it can be read back), hands each change to QCustomPlot as it comes (a new plot is added,
// a new strip-chart point appended; nothing is rebuilt), and redraws at most once per turn of the event
// loop, not at all while hidden. A strip chart whose axes stay as they were repaints its traces only.
#include <QImage>
#include <QPointer>
#include <deque>
#include <optional>
#include <qcustomplot.h>
#include <vector>

#include "platform/ui/UiPlots.h"

class UiPlotCanvas : public QCustomPlot {
public:
    struct AxisScaling {
        int mode = VAL_AUTOSCALE;
        double min = 0.0;
        double max = 1.0;
    };

    UiPlotCanvas(QWidget* parent, bool stripChart, const QWidget* placeholder);

    bool IsStripChart() const { return stripChart_; }
    int ReplotCount() const { return replotCount_; }
    int FullReplotCount() const { return fullReplotCount_; }

    int AddPlot(UiPlotRecord record);
    bool DeletePlot(int handle);  // VAL_ALL_PLOTS: every plot
    std::vector<UiPlotRecord> Plots() const;
    void SetScaling(int axis, AxisScaling scaling);
    AxisScaling Scaling(int axis) const { return scaling_[axis]; }

    void Append(const double* values, int points);  // `points` groups of Traces() values
    void ClearTraces();
    int Traces() const { return static_cast<int>(traces_.size()); }
    int PointsPerScreen() const { return pointsPerScreen_; }
    void SetPointsPerScreen(int points);
    std::vector<std::vector<double>> TraceData() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Plot {
        UiPlotRecord record;
        QCPAbstractPlottable* plottable = nullptr;
    };

    void SetUpStripChart(const QWidget* placeholder);
    QCPAbstractPlottable* MakePlottable(const UiPlotRecord& record);
    // What QCustomPlot's buffers were last drawn for.
    struct Drawing {
        QRect viewport;
        QCPRange x, y;
        int revision = 0;
        bool operator==(const Drawing&) const = default;
    };

    Drawing Current() const;
    void Changed();  // a plot or an axis changed: drawn anew this turn
    void QueueRedraw(bool axesChanged);
    static void RedrawAllQueued();
    void RedrawQueued(RefreshPriority refresh = rpRefreshHint);
    void Redraw(RefreshPriority refresh = rpRefreshHint);
    void ApplyScaling(int axis, QCPAxis* qAxis);
    void FitStripChartValues();
    void CacheAxes();
    void PaintOver(QPainter& painter, QImage& window, QPoint origin, const QRegion& region) const;
    void PaintThroughFrame(QPainter& painter, const QRect& dirty);
    void DrawTraces(QImage& image, QPoint origin, const QRect& part) const;

    bool stripChart_;
    bool redrawQueued_ = false;
    bool redrawPending_ = false;  // something changed while hidden
    bool axesChanged_ = true;     // the next redraw draws every layer
    int replotCount_ = 0;
    int fullReplotCount_ = 0;
    int nextHandle_ = 1;
    int revision_ = 0;
    std::optional<Drawing> drawn_;
    std::vector<Plot> plots_;
    AxisScaling scaling_[2];
    std::vector<std::deque<double>> traces_;
    int pointsPerScreen_ = 100;
    QImage axes_;   // a strip chart's background, grid and labels, as last replotted
    QImage frame_;  // the axes with the traces over them, for a painter whose pixels are not written directly
    bool axesCached_ = false;
    static std::vector<QPointer<UiPlotCanvas>> queued_;  // redrawn together later in this turn
};
