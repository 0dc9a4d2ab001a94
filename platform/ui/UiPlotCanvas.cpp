#include "platform/ui/UiPlotCanvas.h"

#include <QLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "platform/ui/TraceRaster.h"
#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPlotRules.h"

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
    if (!min.isValid() || !max.isValid() || !(min.toDouble() < max.toDouble()))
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

// Room for the widest value label a chart shows ("-1234.56") and the point labels below: fixed, so that
// a new label never moves the plot area and a new point never lays the chart out again.
QMargins StripChartMargins(const QCPAxis* valueAxis, const QCPAxis* pointAxis)
{
    const QFontMetrics values(valueAxis->tickLabelFont());
    const QFontMetrics points(pointAxis->tickLabelFont());
    const int left = values.horizontalAdvance(QStringLiteral("-1234.56")) + valueAxis->tickLabelPadding() +
        valueAxis->tickLengthOut() + 4;
    const int bottom = points.height() + pointAxis->tickLabelPadding() + pointAxis->tickLengthOut() + 4;
    const int right = points.horizontalAdvance(QStringLiteral("000")) / 2 + 4;
    return {left, values.height() / 2 + 2, right, bottom};
}

// A rectangle of the widget in the pixels of its pictures.
QRect DevicePixels(const QRect& rect, double ratio)
{
    return {QPoint(static_cast<int>(rect.left() * ratio), static_cast<int>(rect.top() * ratio)),
            QSize(static_cast<int>(rect.width() * ratio), static_cast<int>(rect.height() * ratio))};
}

// The image a painter draws into when its pixels can be written directly: 32 bits a pixel, opaque
// colours landing as they are, nothing but the paint region clipping.
QImage* WritableImage(const QPainter& painter)
{
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image || painter.hasClipping() ||
        painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const bool argb = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
        format == QImage::Format_ARGB32_Premultiplied;
    // A shared image would be copied by the first write, away from what the painter shows.
    return argb && image->isDetached() ? image : nullptr;
}

// Where the painter puts the widget's pixel (0, 0) in its device, when a picture made at `ratio` lands
// there pixel for pixel: not scaled, turned or shifted by part of a pixel.
std::optional<QPoint> PixelOrigin(const QPainter& painter, double ratio)
{
    const QTransform transform = painter.deviceTransform();
    const QPoint origin(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio || transform.m22() != ratio ||
        ratio != std::floor(ratio) || origin.x() != transform.dx() || origin.y() != transform.dy())
        return std::nullopt;
    return origin;
}

QCPRange ToRange(UiValueRange range)
{
    return {range.min, range.max};
}

}  // namespace

std::vector<QPointer<UiPlotCanvas>> UiPlotCanvas::queued_;

UiPlotCanvas::UiPlotCanvas(QWidget* parent, bool stripChart, const QWidget* placeholder)
    : QCustomPlot(parent)
    , stripChart_(stripChart)
{
    // Tick labels read as the numeric controls do, whatever the desktop's locale.
    setLocale(uiimpl::PlainNumbers());
    // The legend is never shown, yet its items would be laid out, text measured, on every redraw.
    setAutoAddPlottableToLegend(false);
    // Nothing is drawn on the overlay layer: its own buffer would only be cleared and copied each redraw.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    const QString background = placeholder->property("background").toString();
    setBackground(QColor(background.isEmpty() ? QStringLiteral("black") : background));
    // Every redraw paints the whole canvas over an opaque background: the panel and frames beneath it
    // need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    StyleAxis(xAxis);
    StyleAxis(yAxis);
    scaling_[VAL_XAXIS] = ScalingFromProperties(placeholder, "xMin", "xMax");
    scaling_[VAL_LEFT_YAXIS] = ScalingFromProperties(placeholder, "yMin", "yMax");
    if (placeholder->property("xAxis").toString() == u"time") {
        auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
        ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
        xAxis->setTicker(ticker);
    }
    if (stripChart_)
        SetUpStripChart(placeholder);
    // The ranges of the panel file are on the axes from the first paint, before anything is plotted.
    ApplyScaling(VAL_XAXIS, xAxis);
    ApplyScaling(VAL_LEFT_YAXIS, yAxis);
    connect(this, &QCustomPlot::afterReplot, this, [this] { drawn_ = Current(); });
    redrawPending_ = true;
}

// The point axis stays 0 .. points per screen - 1 and the value axis moves only when the values leave it:
// a new point moves only the traces, never the grid or the labels. QCustomPlot draws the grid and the
// labels into its buffer only when they change; a new point repaints the widget from an opaque copy of
// that buffer with the traces drawn over it.
void UiPlotCanvas::SetUpStripChart(const QWidget* placeholder)
{
    xAxis->setTicker(QSharedPointer<RepeatingTicker>::create());
    yAxis->setTicker(QSharedPointer<RepeatingTicker>::create());
    axisRect()->setAutoMargins(QCP::msNone);
    axisRect()->setMargins(StripChartMargins(yAxis, xAxis));
    const int traces =
        placeholder->property("traces").isValid() ? placeholder->property("traces").toInt() : kDefaultTraces;
    traces_.resize(static_cast<size_t>(std::max(1, traces)));
    const int points = placeholder->property("pointsPerScreen").toInt();
    pointsPerScreen_ = points > 0 ? points : kDefaultPointsPerScreen;
    // Before, not after: the replot may paint the widget itself before it returns.
    connect(this, &QCustomPlot::beforeReplot, this, [this] { axesCached_ = false; });
}

QCPAbstractPlottable* UiPlotCanvas::MakePlottable(const UiPlotRecord& plot)
{
    const QVector<double> x(plot.x.begin(), plot.x.end());
    const QVector<double> y(plot.y.begin(), plot.y.end());
    if (plot.kind == UiPlotKind::Waveform) {
        QCPGraph* graph = addGraph();
        graph->setPen(PlotPen(plot.color, plot.style));
        graph->setData(x, y, std::is_sorted(x.begin(), x.end()));
        return graph;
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
    return curve;
}

int UiPlotCanvas::AddPlot(UiPlotRecord record)
{
    record.handle = nextHandle_++;
    std::erase_if(plots_, [this, &record](const Plot& old) {
        if (!PlotCovers(record, old.record))
            return false;
        removePlottable(old.plottable);
        return true;
    });
    QCPAbstractPlottable* plottable = MakePlottable(record);
    plots_.push_back({std::move(record), plottable});
    Changed();
    return plots_.back().record.handle;
}

bool UiPlotCanvas::DeletePlot(int handle)
{
    const auto before = plots_.size();
    std::erase_if(plots_, [this, handle](const Plot& plot) {
        if (handle != VAL_ALL_PLOTS && plot.record.handle != handle)
            return false;
        removePlottable(plot.plottable);
        return true;
    });
    Changed();
    return handle == VAL_ALL_PLOTS || plots_.size() != before;
}

std::vector<UiPlotRecord> UiPlotCanvas::Plots() const
{
    std::vector<UiPlotRecord> records;
    records.reserve(plots_.size());
    for (const Plot& plot : plots_)
        records.push_back(plot.record);
    return records;
}

void UiPlotCanvas::SetScaling(int axis, AxisScaling scaling)
{
    scaling_[axis] = scaling;
    Changed();
}

void UiPlotCanvas::Append(const double* values, int points)
{
    for (int point = 0; point < points; ++point) {
        for (int trace = 0; trace < Traces(); ++trace) {
            const double value = values[point * Traces() + trace];
            auto& kept = traces_[static_cast<size_t>(trace)];
            kept.push_back(value);
            if (static_cast<int>(kept.size()) > pointsPerScreen_)
                kept.pop_front();
        }
    }
    QueueRedraw(false);
}

void UiPlotCanvas::ClearTraces()
{
    for (auto& kept : traces_)
        kept.clear();
    QueueRedraw(false);
}

void UiPlotCanvas::SetPointsPerScreen(int points)
{
    pointsPerScreen_ = std::max(1, points);
    for (auto& kept : traces_) {
        while (static_cast<int>(kept.size()) > pointsPerScreen_)
            kept.pop_front();
    }
    ApplyScaling(VAL_XAXIS, xAxis);
    Changed();
}

std::vector<std::vector<double>> UiPlotCanvas::TraceData() const
{
    std::vector<std::vector<double>> out;
    for (const auto& kept : traces_)
        out.emplace_back(kept.begin(), kept.end());
    return out;
}

void UiPlotCanvas::showEvent(QShowEvent* event)
{
    QCustomPlot::showEvent(event);
    if (redrawPending_)
        QueueRedraw(true);
}

UiPlotCanvas::Drawing UiPlotCanvas::Current() const
{
    return {viewport(), xAxis->range(), yAxis->range(), revision_};
}

void UiPlotCanvas::Changed()
{
    ++revision_;
    QueueRedraw(true);
}

// Strip charts get a point every 100 ms on twenty charts: many changes in one turn of the loop cost one
// redraw, and a chart on a hidden page costs nothing until it is shown. The charts queued in one turn
// are redrawn by one call, in the order they were queued.
void UiPlotCanvas::QueueRedraw(bool axesChanged)
{
    redrawPending_ = true;
    axesChanged_ = axesChanged_ || axesChanged;
    if (redrawQueued_ || !isVisible())
        return;
    redrawQueued_ = true;
    if (queued_.empty())
        QTimer::singleShot(0, &UiPlotCanvas::RedrawAllQueued);
    queued_.emplace_back(this);
}

void UiPlotCanvas::RedrawAllQueued()
{
    for (const QPointer<UiPlotCanvas>& canvas : std::exchange(queued_, {})) {
        if (canvas && canvas->redrawQueued_)
            canvas->RedrawQueued();
    }
}

void UiPlotCanvas::RedrawQueued(RefreshPriority refresh)
{
    redrawQueued_ = false;
    if (isVisible())
        Redraw(refresh);
}

void UiPlotCanvas::Redraw(RefreshPriority refresh)
{
    redrawPending_ = false;
    const QCPRange xRange = xAxis->range();
    const QCPRange yRange = yAxis->range();
    ApplyScaling(VAL_XAXIS, xAxis);
    if (stripChart_ && scaling_[VAL_LEFT_YAXIS].mode == VAL_AUTOSCALE)
        FitStripChartValues();
    else
        ApplyScaling(VAL_LEFT_YAXIS, yAxis);
    const bool full = axesChanged_ || !stripChart_ || xAxis->range() != xRange || yAxis->range() != yRange;
    axesChanged_ = false;
    ++replotCount_;
    if (full) {
        // QCustomPlot replots once by itself after it is made: at start-up, the same picture.
        if (drawn_ == Current())
            return;
        ++fullReplotCount_;
        replot(refresh);
    } else {
        // Only the traces moved: the labels around the plot area stay on the screen as they are.
        update(xAxis->axisRect()->rect());
    }
}

// QCustomPlot replots at once on every resize, and a panel being laid out resizes its charts several
// times before it is painted: the size it ends with is drawn once, by the redraw of this turn.
void UiPlotCanvas::resizeEvent(QResizeEvent*)
{
    setViewport(rect());
    QueueRedraw(true);
}

void UiPlotCanvas::paintEvent(QPaintEvent* event)
{
    // A paint that comes before this turn's redraw (a window the window system resized) shows the
    // chart as it is now, never a picture of another size. Qt refuses a repaint from inside a paint,
    // and the painter of this one with it: the redraw only asks for the next.
    if (redrawQueued_)
        RedrawQueued(rpQueuedRefresh);
    if (!stripChart_) {
        QCustomPlot::paintEvent(event);
        return;
    }
    CacheAxes();
    QPainter painter(this);
    QImage* window = WritableImage(painter);
    const std::optional<QPoint> origin =
        window ? PixelOrigin(painter, axes_.devicePixelRatio()) : std::nullopt;
    if (origin)
        PaintOver(painter, *window, *origin, event->region());
    else
        PaintThroughFrame(painter, event->rect());
}

// The axes copied onto the window's image and the traces drawn straight into it: one copy of the
// picture a repaint. The traces stay inside each rectangle of the region: the pixels around them were
// not repainted and keep what they showed.
void UiPlotCanvas::PaintOver(QPainter& painter, QImage& window, QPoint origin, const QRegion& region) const
{
    const double ratio = axes_.devicePixelRatio();
    const QRect dirty = region.boundingRect();
    painter.drawImage(dirty, axes_, DevicePixels(dirty, ratio).intersected(axes_.rect()));
    for (const QRect& rect : region)
        DrawTraces(window, origin, DevicePixels(rect, ratio));
}

// The axes and the traces put together in a picture of their own first, for a painter whose pixels are
// not the chart's: a printer, a scaled device, a clip of the painter's own.
void UiPlotCanvas::PaintThroughFrame(QPainter& painter, const QRect& dirty)
{
    if (frame_.size() != axes_.size())
        frame_ = QImage(axes_.size(), axes_.format());
    frame_.setDevicePixelRatio(axes_.devicePixelRatio());
    const double ratio = axes_.devicePixelRatio();
    const QRect pixels = DevicePixels(dirty, ratio).intersected(axes_.rect());
    const qsizetype stride = axes_.bytesPerLine();
    const qsizetype offset = pixels.left() * static_cast<qsizetype>(sizeof(QRgb));
    uchar* to = frame_.bits();
    for (int row = pixels.top(); row <= pixels.bottom(); ++row)
        std::memcpy(to + row * stride + offset, axes_.constBits() + row * stride + offset,
                    static_cast<size_t>(pixels.width()) * sizeof(QRgb));
    DrawTraces(frame_, QPoint(), pixels);
    painter.drawImage(dirty, frame_, pixels);
}

// The traces from their point buffers, the oldest point at 0 of the point axis: appending a point costs
// no copy into QCustomPlot's data containers, and a repaint no more than the lines themselves. The lines
// are those of the whole plot area whatever `part` of it is drawn. A value repeats until the next
// measurement comes: the level lines between equal values are drawn as one, the same pixels as each
// line on its own.
void UiPlotCanvas::DrawTraces(QImage& image, QPoint origin, const QRect& part) const
{
    const double ratio = axes_.devicePixelRatio();
    const QRect clip = DevicePixels(xAxis->axisRect()->rect(), ratio).intersected(axes_.rect());
    if (!part.intersects(clip))
        return;
    const double x0 = xAxis->coordToPixel(0.0) * ratio;
    const double dx = xAxis->coordToPixel(1.0) * ratio - x0;
    const double y0 = yAxis->coordToPixel(0.0) * ratio;
    const double dy = yAxis->coordToPixel(1.0) * ratio - y0;
    for (size_t trace = 0; trace < traces_.size(); ++trace) {
        TraceRaster raster(image, clip, ToQColor(kTraceColors[std::min<size_t>(trace, 3)]).rgb(), origin,
                           part);
        double x = x0;
        std::optional<QPointF> last;
        QPointF level;  // where the level line ending at `last` starts
        const auto drawLevel = [&raster, &level, &last] {
            if (level != *last)
                raster.Segment(level, *last);
        };
        for (const double value : traces_[trace]) {
            // A value that is not a number leaves a gap, as it would in a QCustomPlot graph.
            if (!std::isfinite(value)) {
                if (last)
                    drawLevel();
                last.reset();
            } else {
                const QPointF point(x, y0 + value * dy);
                if (!last) {
                    level = point;
                } else if (point.y() != last->y()) {
                    drawLevel();
                    raster.Segment(*last, point);
                    level = point;
                }
                last = point;
            }
            x += dx;
        }
        if (last)
            drawLevel();
    }
}

// The background and QCustomPlot's buffers in one opaque picture: copied onto the widget at each
// repaint instead of blending every buffer anew.
void UiPlotCanvas::CacheAxes()
{
    const QSize pixels = size() * devicePixelRatio();
    if (axesCached_ && axes_.size() == pixels)
        return;
    axes_ = QImage(pixels, QImage::Format_RGB32);
    axes_.setDevicePixelRatio(devicePixelRatio());
    axes_.fill(mBackgroundBrush.color());
    QCPPainter painter(&axes_);
    drawBackground(&painter);
    for (const QSharedPointer<QCPAbstractPaintBuffer>& buffer : std::as_const(mPaintBuffers))
        buffer->draw(&painter);
    axesCached_ = true;
}

void UiPlotCanvas::FitStripChartValues()
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const auto& kept : traces_) {
        for (const double value : kept) {
            if (std::isfinite(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    }
    if (low > high)
        return;  // nothing to fit: the axis stays as it is
    const QCPRange shown = yAxis->range();
    yAxis->setRange(ToRange(StripChartRange({shown.lower, shown.upper}, low, high)));
}

void UiPlotCanvas::ApplyScaling(int axis, QCPAxis* qAxis)
{
    const AxisScaling& scaling = scaling_[axis];
    if (scaling.mode == VAL_MANUAL) {
        qAxis->setRange(scaling.min, scaling.max);
    } else if (stripChart_ && axis == VAL_XAXIS) {
        qAxis->setRange(0, pointsPerScreen_ - 1);
    } else if (!stripChart_ && plottableCount() > 0) {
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
