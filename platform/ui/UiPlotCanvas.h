#pragma once
// The QCustomPlot that stands in for a graph or strip-chart placeholder. It keeps what is plotted in its
// own records (so it can be read back and redrawn whole) and redraws at most once per turn of the event
// loop, and not at all while hidden.
#include <deque>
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

    int AddPlot(UiPlotRecord record);
    bool DeletePlot(int handle);  // VAL_ALL_PLOTS: every plot
    const std::vector<UiPlotRecord>& Plots() const { return plots_; }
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

private:
    void QueueRedraw();
    void Redraw();
    void RebuildGraph();
    void RebuildStripChart();
    void ApplyScaling(int axis, QCPAxis* qAxis);

    bool stripChart_;
    bool redrawQueued_ = false;
    bool redrawPending_ = false;  // something changed while hidden
    int replotCount_ = 0;
    int nextHandle_ = 1;
    std::vector<UiPlotRecord> plots_;
    AxisScaling scaling_[2];
    std::vector<std::deque<double>> traces_;
    int pointsPerScreen_ = 100;
};
