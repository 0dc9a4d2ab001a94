#pragma once
// Graphs and strip charts (QCustomPlot in place of the placeholders kind="graph" / kind="stripchart").
// Every change queues one redraw for the next turn of the event loop; a hidden graph is not redrawn
// until it is shown again. What is plotted can be read back (tests, and code that needs it).
// A plot that hides an earlier one entirely (the same kind, colours and line style over the same points,
// such as a progress overlay drawn over a shorter one) takes its place: the earlier handle is gone, and a
// graph drawn on for hours holds no more plots than it shows.
//
// Optional properties of the placeholders in the .ui file:
//   graph:      double xMin, xMax, yMin, yMax (fixed ranges, shown from load; otherwise the axis follows
//               the data);
//               string xAxis = "time" (x values are date-time values from MakeDateTime)
//   stripchart: int traces (default 3), int pointsPerScreen (default 100), double yMin, yMax (otherwise
//               the value axis fits the data and moves only when they leave it or need under half of it);
//   both:       string background (a colour name, default "black")
// Trace colours of a strip chart: yellow, green, red, then white.
#include <vector>

#include "platform/ui/UiConstants.h"

// Graph plots; each returns the plot handle (> 0) or a UIE_* code. Colours are 0xRRGGBB; style is
// VAL_THIN_LINE or VAL_FAT_LINE.
int PlotWaveform(int panel, int control, const double* y, int count, double firstX, double xStep, int color,
                 int style);
int PlotY(int panel, int control, const double* y, int count, int color, int style);  // x = 0, 1, ..
int PlotLine(int panel, int control, double x1, double y1, double x2, double y2, int color);
int PlotRectangle(int panel, int control, double x1, double y1, double x2, double y2, int color,
                  int fillColor);
// plotHandle VAL_ALL_PLOTS deletes every plot; refresh is VAL_IMMEDIATE_DRAW or VAL_DELAYED_DRAW.
int DeleteGraphPlot(int panel, int control, int plotHandle, int refresh);
// axis VAL_XAXIS or VAL_LEFT_YAXIS; mode VAL_MANUAL (min..max) or VAL_AUTOSCALE (min, max ignored).
int SetAxisScalingMode(int panel, int control, int axis, int mode, double min, double max);
int GetAxisScalingMode(int panel, int control, int axis, int* mode, double* min, double* max);

// Date-time value of a local calendar time (seconds since 1970-01-01 UTC), for a time axis.
int MakeDateTime(int hour, int minute, double second, int month, int day, int year, double* dateTime);

// Strip charts: each group of `traces` values is one new point of every trace, so count is a multiple
// of the number of traces. Each trace keeps the last ATTR_POINTS_PER_SCREEN points.
int PlotStripChart(int panel, int control, const double* values, int count);
int ClearStripChart(int panel, int control);

// Read-back.
enum class UiPlotKind { Waveform, Line, Rectangle };
struct UiPlotRecord {
    int handle = 0;
    UiPlotKind kind = UiPlotKind::Waveform;
    int color = 0;
    int fillColor = VAL_TRANSPARENT;
    int style = VAL_THIN_LINE;
    std::vector<double> x, y;  // waveform: its points; line: 2 ends; rectangle: 2 corners
};
// The plots of a graph in the order drawn (empty for a bad handle or control).
std::vector<UiPlotRecord> GetGraphPlots(int panel, int control);
// The points of each trace of a strip chart, oldest first.
std::vector<std::vector<double>> GetStripChartTraces(int panel, int control);
