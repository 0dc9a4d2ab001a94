// Graph and strip-chart calls on the canvases that replaced the placeholders at load.
#include "platform/ui/UiPlots.h"

#include <QDateTime>
#include <algorithm>
#include <initializer_list>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPlotCanvas.h"

namespace {

// The canvas of a control of one of `kinds`, or a UIE_* code in *error. Every graph and strip chart is a
// canvas from its load on.
UiPlotCanvas* CanvasOfKind(int panel, int control, std::initializer_list<uiimpl::Kind> kinds, int* error)
{
    const uiimpl::ControlRecord* found = uiimpl::FindControlRecord(panel, control, error);
    if (!found)
        return nullptr;
    if (std::find(kinds.begin(), kinds.end(), found->kind) == kinds.end()) {
        *error = UIE_BAD_CONTROL;
        return nullptr;
    }
    // The kind check above is what makes this downcast valid; a control of any other kind never
    // reaches it.
    return static_cast<UiPlotCanvas*>(found->object.data());
}

// The canvas of a graph (stripChart false) or strip chart (true).
UiPlotCanvas* Canvas(int panel, int control, bool stripChart, int* error)
{
    return CanvasOfKind(panel, control, {stripChart ? uiimpl::Kind::StripChart : uiimpl::Kind::Graph}, error);
}

// Axis scaling applies to graphs and strip charts alike.
UiPlotCanvas* AnyCanvas(int panel, int control, int* error)
{
    return CanvasOfKind(panel, control, {uiimpl::Kind::Graph, uiimpl::Kind::StripChart}, error);
}

// Plots go only to graphs. The result is whatever the canvas returns for the record, or the
// lookup's UIE_* code when the control is missing or is not a graph.
int AddPlot(int panel, int control, UiPlotRecord record)
{
    int error = 0;
    UiPlotCanvas* canvas = Canvas(panel, control, false, &error);
    return canvas ? canvas->AddPlot(std::move(record)) : error;
}

bool ValidAxis(int axis)
{
    // Only these two axes are accepted; any other value is refused before the canvas is touched.
    return axis == VAL_XAXIS || axis == VAL_LEFT_YAXIS;
}

}  // namespace

int PlotWaveform(int panel, int control, const double* y, int count, double firstX, double xStep, int color,
                 int style)
{
    // A count of 0 with a non-null array is accepted and adds an empty waveform.
    if (!y || count < 0)
        return UIE_NULL_POINTER;
    UiPlotRecord record;
    record.kind = UiPlotKind::Waveform;
    record.color = color;
    record.style = style;
    record.y.assign(y, y + count);
    // x comes from the index: firstX 2, xStep 0.5 and count 3 give 2, 2.5, 3. This keeps x as long
    // as y, which the covering rule needs.
    for (int i = 0; i < count; ++i)
        record.x.push_back(firstX + i * xStep);
    return AddPlot(panel, control, std::move(record));
}

int PlotY(int panel, int control, const double* y, int count, int color, int style)
{
    return PlotWaveform(panel, control, y, count, 0.0, 1.0, color, style);
}

int PlotLine(int panel, int control, double x1, double y1, double x2, double y2, int color)
{
    UiPlotRecord record;
    record.kind = UiPlotKind::Line;
    record.color = color;
    record.x = {x1, x2};
    record.y = {y1, y2};
    return AddPlot(panel, control, std::move(record));
}

// The corners may be given in either order, because the covering rule puts them into a box itself.
int PlotRectangle(int panel, int control, double x1, double y1, double x2, double y2, int color,
                  int fillColor)
{
    UiPlotRecord record;
    record.kind = UiPlotKind::Rectangle;
    record.color = color;
    record.fillColor = fillColor;
    record.x = {x1, x2};
    record.y = {y1, y2};
    return AddPlot(panel, control, std::move(record));
}

int DeleteGraphPlot(int panel, int control, int plotHandle, int /*refresh: both queue one redraw*/)
{
    int error = 0;
    UiPlotCanvas* canvas = Canvas(panel, control, false, &error);
    if (!canvas)
        return error;
    // Which handles exist is up to the canvas; a false return becomes UIE_BAD_PLOT.
    return canvas->DeletePlot(plotHandle) ? 0 : UIE_BAD_PLOT;
}

int SetAxisScalingMode(int panel, int control, int axis, int mode, double min, double max)
{
    int error = 0;
    UiPlotCanvas* canvas = AnyCanvas(panel, control, &error);
    if (!canvas)
        return error;
    // The control is looked up first, so a bad control reports its own error before a bad axis or
    // mode does.
    if (!ValidAxis(axis) || (mode != VAL_MANUAL && mode != VAL_AUTOSCALE))
        return UIE_BAD_VALUE;
    // Manual mode needs min strictly below max, and a NaN fails this test too. In autoscale mode,
    // min and max are stored as given.
    if (mode == VAL_MANUAL && !(min < max))
        return UIE_BAD_VALUE;
    canvas->SetScaling(axis, {mode, min, max});
    return 0;
}

int GetAxisScalingMode(int panel, int control, int axis, int* mode, double* min, double* max)
{
    int error = 0;
    const UiPlotCanvas* canvas = AnyCanvas(panel, control, &error);
    if (!canvas)
        return error;
    if (!ValidAxis(axis))
        return UIE_BAD_VALUE;
    // Null outputs are checked only after the control and the axis pass.
    if (!mode || !min || !max)
        return UIE_NULL_POINTER;
    const UiPlotCanvas::AxisScaling scaling = canvas->Scaling(axis);
    *mode = scaling.mode;
    *min = scaling.min;
    *max = scaling.max;
    return 0;
}

int MakeDateTime(int hour, int minute, double second, int month, int day, int year, double* dateTime)
{
    if (!dateTime)
        return UIE_NULL_POINTER;
    // Seconds are left out of QTime and added afterwards, so a fraction or a value past 59 is
    // accepted. For 12:30 with second 7.25, the result is 12:30:00 local time plus 7.25.
    const QDate date(year, month, day);
    const QTime time(hour, minute, 0);
    if (!date.isValid() || !time.isValid())
        return UIE_BAD_VALUE;
    *dateTime = static_cast<double>(QDateTime(date, time).toSecsSinceEpoch()) + second;
    return 0;
}

int PlotStripChart(int panel, int control, const double* values, int count)
{
    int error = 0;
    UiPlotCanvas* canvas = Canvas(panel, control, true, &error);
    if (!canvas)
        return error;
    if (!values)
        return UIE_NULL_POINTER;
    // Each group of Traces() values is one point. With 3 traces, a count of 6 appends 2 points per
    // trace, 7 is refused, and 0 appends nothing.
    if (count < 0 || count % canvas->Traces() != 0)
        return UIE_BAD_VALUE;
    canvas->Append(values, count / canvas->Traces());
    return 0;
}

int ClearStripChart(int panel, int control)
{
    // While PanelWaiting reports the panel, the call returns 0 without looking up the control or
    // clearing anything.
    if (uiimpl::PanelWaiting(panel))
        return 0;
    int error = 0;
    UiPlotCanvas* canvas = Canvas(panel, control, true, &error);
    if (!canvas)
        return error;
    canvas->ClearTraces();
    return 0;
}

std::vector<UiPlotRecord> GetGraphPlots(int panel, int control)
{
    int error = 0;
    const UiPlotCanvas* canvas = Canvas(panel, control, false, &error);
    // A failed lookup gives an empty result, and its error code is dropped.
    return canvas ? canvas->Plots() : std::vector<UiPlotRecord>{};
}

std::vector<std::vector<double>> GetStripChartTraces(int panel, int control)
{
    int error = 0;
    const UiPlotCanvas* canvas = Canvas(panel, control, true, &error);
    return canvas ? canvas->TraceData() : std::vector<std::vector<double>>{};
}
