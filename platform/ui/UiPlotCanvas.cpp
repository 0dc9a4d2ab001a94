#include "platform/ui/UiPlotCanvas.h"

#include <QLayout>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/ui/UiInternal.h"

namespace {

constexpr int kDefaultPointsPerScreen = 100;
constexpr int kDefaultTraces = 3;
const int kTraceColors[] = {VAL_YELLOW, VAL_GREEN, VAL_RED, VAL_WHITE};

QColor ToQColor(int color)
{
    if (color == VAL_TRANSPARENT)
        return Qt::transparent;
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

QPen PlotPen(int color, int style)
{
    return QPen(ToQColor(color), style == VAL_FAT_LINE ? 3 : 1);
}

// A fixed range from the placeholder's properties, or scaling that follows the data.
UiPlotCanvas::AxisScaling ScalingFromProperties(const QWidget* placeholder, const char* minName,
                                                const char* maxName)
{
    const QVariant min = placeholder->property(minName);
    const QVariant max = placeholder->property(maxName);
    if (!min.isValid() || !max.isValid())
        return {};
    return {VAL_MANUAL, min.toDouble(), max.toDouble()};
}

// Strip charts are redrawn ten times a second over axis ranges that seldom change: the ticks and labels
// of the last range are kept instead of being worked out and formatted anew each time.
class RepeatingTicker : public QCPAxisTicker {
public:
    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks, QVector<QString>* tickLabels) override
    {
        const Request request{range.lower,         range.upper,          locale,       formatChar,
                              precision,           tickCount(),          tickOrigin(), tickStepStrategy(),
                              subTicks != nullptr, tickLabels != nullptr};
        if (!last_ || !(*last_ == request)) {
            QCPAxisTicker::generate(range, locale, formatChar, precision, ticks_,
                                    subTicks ? &subTicks_ : nullptr, tickLabels ? &labels_ : nullptr);
            last_ = request;
        }
        ticks = ticks_;
        if (subTicks)
            *subTicks = subTicks_;
        if (tickLabels)
            *tickLabels = labels_;
    }

private:
    struct Request {
        double lower, upper;
        QLocale locale;
        QChar formatChar;
        int precision, tickCount;
        double tickOrigin;
        TickStepStrategy strategy;
        bool withSubTicks, withLabels;
        bool operator==(const Request&) const = default;
    };
    std::optional<Request> last_;
    QVector<double> ticks_, subTicks_;
    QVector<QString> labels_;
};

void StyleAxis(QCPAxis* axis)
{
    const QColor fore(200, 200, 200);
    axis->setBasePen(QPen(fore));
    axis->setTickPen(QPen(fore));
    axis->setSubTickPen(QPen(fore));
    axis->setTickLabelColor(fore);
    axis->setLabelColor(fore);
    axis->grid()->setPen(QPen(QColor(90, 90, 90), 0, Qt::DotLine));
}

}  // namespace

UiPlotCanvas::UiPlotCanvas(QWidget* parent, bool stripChart, const QWidget* placeholder)
    : QCustomPlot(parent)
    , stripChart_(stripChart)
{
    // The legend is never shown, yet its items would be laid out, text measured, on every redraw.
    setAutoAddPlottableToLegend(false);
    // Nothing is drawn on the overlay layer: its own buffer would only be cleared and copied each redraw.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    const QString background = placeholder->property("background").toString();
    setBackground(QColor(background.isEmpty() ? QStringLiteral("black") : background));
    StyleAxis(xAxis);
    StyleAxis(yAxis);
    scaling_[VAL_XAXIS] = ScalingFromProperties(placeholder, "xMin", "xMax");
    scaling_[VAL_LEFT_YAXIS] = ScalingFromProperties(placeholder, "yMin", "yMax");
    if (placeholder->property("xAxis").toString() == u"time") {
        auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
        ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
        xAxis->setTicker(ticker);
    }
    if (!stripChart_)
        return;
    xAxis->setTicker(QSharedPointer<RepeatingTicker>::create());
    yAxis->setTicker(QSharedPointer<RepeatingTicker>::create());
    const int traces =
        placeholder->property("traces").isValid() ? placeholder->property("traces").toInt() : kDefaultTraces;
    traces_.resize(std::max(1, traces));
    const int points = placeholder->property("pointsPerScreen").toInt();
    pointsPerScreen_ = points > 0 ? points : kDefaultPointsPerScreen;
    for (int trace = 0; trace < Traces(); ++trace) {
        QCPGraph* graph = addGraph();
        graph->setPen(QPen(ToQColor(kTraceColors[std::min(trace, 3)])));
        // Hundreds of points redrawn ten times a second on up to four charts at once: an antialiased
        // polyline costs several times a plain one.
        graph->setAntialiased(false);
    }
}

int UiPlotCanvas::AddPlot(UiPlotRecord record)
{
    record.handle = nextHandle_++;
    plots_.push_back(std::move(record));
    QueueRedraw();
    return plots_.back().handle;
}

bool UiPlotCanvas::DeletePlot(int handle)
{
    const auto before = plots_.size();
    if (handle == VAL_ALL_PLOTS) {
        plots_.clear();
    } else {
        std::erase_if(plots_, [handle](const UiPlotRecord& plot) { return plot.handle == handle; });
    }
    QueueRedraw();
    return handle == VAL_ALL_PLOTS || plots_.size() != before;
}

void UiPlotCanvas::SetScaling(int axis, AxisScaling scaling)
{
    scaling_[axis] = scaling;
    QueueRedraw();
}

void UiPlotCanvas::Append(const double* values, int points)
{
    for (int point = 0; point < points; ++point) {
        for (int trace = 0; trace < Traces(); ++trace) {
            auto& data = traces_[trace];
            data.push_back(values[point * Traces() + trace]);
            while (static_cast<int>(data.size()) > pointsPerScreen_)
                data.pop_front();
        }
    }
    QueueRedraw();
}

void UiPlotCanvas::ClearTraces()
{
    for (auto& data : traces_)
        data.clear();
    QueueRedraw();
}

void UiPlotCanvas::SetPointsPerScreen(int points)
{
    pointsPerScreen_ = std::max(1, points);
    for (auto& data : traces_) {
        while (static_cast<int>(data.size()) > pointsPerScreen_)
            data.pop_front();
    }
    QueueRedraw();
}

std::vector<std::vector<double>> UiPlotCanvas::TraceData() const
{
    std::vector<std::vector<double>> out;
    for (const auto& data : traces_)
        out.emplace_back(data.begin(), data.end());
    return out;
}

void UiPlotCanvas::showEvent(QShowEvent* event)
{
    QCustomPlot::showEvent(event);
    if (redrawPending_)
        QueueRedraw();
}

// Strip charts get a point every 100 ms on twenty charts: many changes in one turn of the loop cost one
// redraw, and a chart on a hidden page costs nothing until it is shown.
void UiPlotCanvas::QueueRedraw()
{
    redrawPending_ = true;
    if (redrawQueued_ || !isVisible())
        return;
    redrawQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        redrawQueued_ = false;
        if (isVisible())
            Redraw();
    });
}

void UiPlotCanvas::Redraw()
{
    redrawPending_ = false;
    if (stripChart_) {
        RebuildStripChart();
    } else {
        RebuildGraph();
    }
    ApplyScaling(VAL_XAXIS, xAxis);
    ApplyScaling(VAL_LEFT_YAXIS, yAxis);
    replot();
    ++replotCount_;
}

void UiPlotCanvas::RebuildGraph()
{
    clearPlottables();
    for (const UiPlotRecord& plot : plots_) {
        const QVector<double> x(plot.x.begin(), plot.x.end());
        const QVector<double> y(plot.y.begin(), plot.y.end());
        if (plot.kind == UiPlotKind::Waveform) {
            QCPGraph* graph = addGraph();
            graph->setPen(PlotPen(plot.color, plot.style));
            graph->setData(x, y);
            continue;
        }
        auto* curve = new QCPCurve(xAxis, yAxis);
        curve->setPen(PlotPen(plot.color, plot.style));
        if (plot.kind == UiPlotKind::Line) {
            curve->setData(x, y);
        } else {
            const double x1 = plot.x[0], y1 = plot.y[0], x2 = plot.x[1], y2 = plot.y[1];
            curve->setData({x1, x2, x2, x1, x1}, {y1, y1, y2, y2, y1});
            curve->setBrush(QBrush(ToQColor(plot.fillColor)));
        }
    }
}

void UiPlotCanvas::RebuildStripChart()
{
    for (int trace = 0; trace < Traces(); ++trace) {
        const auto& data = traces_[trace];
        QVector<double> keys(static_cast<qsizetype>(data.size()));
        std::iota(keys.begin(), keys.end(), 0.0);
        graph(trace)->setData(keys, QVector<double>(data.begin(), data.end()), true);
    }
    if (scaling_[VAL_XAXIS].mode == VAL_AUTOSCALE)
        xAxis->setRange(0, pointsPerScreen_ - 1);
}

void UiPlotCanvas::ApplyScaling(int axis, QCPAxis* qAxis)
{
    const AxisScaling& scaling = scaling_[axis];
    if (scaling.mode == VAL_MANUAL) {
        qAxis->setRange(scaling.min, scaling.max);
    } else if (!(stripChart_ && axis == VAL_XAXIS) && plottableCount() > 0) {
        qAxis->rescale(true);
    }
}

namespace uiimpl {

QWidget* ReplacePlotPlaceholder(QWidget* placeholder, Kind kind)
{
    QWidget* parent = placeholder->parentWidget();
    auto* canvas = new UiPlotCanvas(parent, kind == Kind::StripChart, placeholder);
    canvas->setObjectName(placeholder->objectName());
    for (const QByteArray& name : placeholder->dynamicPropertyNames()) {
        canvas->setProperty(name.constData(), placeholder->property(name.constData()));
    }
    canvas->setGeometry(placeholder->geometry());
    canvas->setSizePolicy(placeholder->sizePolicy());
    canvas->setMinimumSize(placeholder->minimumSize());
    canvas->setMaximumSize(placeholder->maximumSize());
    canvas->setToolTip(placeholder->toolTip());
    canvas->setHidden(placeholder->isHidden());
    if (parent && parent->layout())
        delete parent->layout()->replaceWidget(placeholder, canvas);  // the placeholder's item is ours
    delete placeholder;
    return canvas;
}

}  // namespace uiimpl
