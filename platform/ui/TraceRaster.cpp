#include "platform/ui/TraceRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The pixels of the picture that the image holds.
QRect HeldPixels(const QImage& image, QPoint origin)
{
    return image.rect().translated(-origin);
}

// A picture has no pixels left of or above its pixel (0, 0): every pixel walked lies at or above zero.
QRect InPicture(const QRect& rect)
{
    return rect.intersected(QRect(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

QRect Transposed(const QRect& rect)
{
    return {rect.top(), rect.left(), rect.height(), rect.width()};
}

}  // namespace

TraceRaster::TraceRaster(QImage& image, const QRect& clip, QRgb color)
    : TraceRaster(image, clip.intersected(image.rect()), color, QPoint(), image.rect())
{
}

TraceRaster::TraceRaster(QImage& image, const QRect& clip, QRgb color, QPoint origin, const QRect& part)
    : pixels_(reinterpret_cast<QRgb*>(image.bits()))
    , clip_(InPicture(clip))
    , left_(clip_.left())
    , top_(clip_.top())
    , right_(clip_.right() + 1.0)
    , bottom_(clip_.bottom() + 1.0)
    , part_(part.intersected(clip_).intersected(HeldPixels(image, origin)))
    , color_(color)
{
    const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    origin_ = origin.y() * stride + origin.x();
    columns_ = {clip_.left(), clip_.right(), part_, 1, stride};
    rows_ = {clip_.top(), clip_.bottom(), Transposed(part_), stride, 1};
}

// The part of the segment inside the clip rectangle (Liang-Barsky), so that a value far off the axis
// costs no more than one on it and no pixel index leaves the range of an int. The ends are first
// brought within ten million pixels, where the arithmetic stays exact to far below a pixel; a line
// towards a point further away crosses the picture where it did, to a millionth of its width.
bool TraceRaster::ClipToImage(QPointF& from, QPointF& to) const
{
    constexpr double kReach = 1e7;
    for (QPointF* end : {&from, &to})
        *end = QPointF(std::clamp(end->x(), -kReach, kReach), std::clamp(end->y(), -kReach, kReach));
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.x() - left_, right_ - from.x(), from.y() - top_, bottom_ - from.y()};
    double enter = 0.0;
    double leave = 1.0;
    for (int side = 0; side < 4; ++side) {
        if (p[side] == 0.0) {
            if (q[side] < 0.0)
                return false;
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave)
        return false;
    const QPointF start = from;
    from = start + enter * QPointF(dx, dy);
    to = start + leave * QPointF(dx, dy);
    return true;
}

void TraceRaster::Segment(QPointF from, QPointF to)
{
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
        !std::isfinite(to.y()) || part_.isEmpty())
        return;
    if (!(Inside(from) && Inside(to)) && !ClipToImage(from, to))
        return;
    if (std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y()))
        Walk(from.x(), from.y(), to.x(), to.y(), columns_);
    else
        Walk(from.y(), from.x(), to.y(), to.x(), rows_);
}

// One pixel at each step along the longer axis, the other coordinate taken at the step's middle (the
// segment's end where the middle lies beyond it). Both coordinates lie inside the clip rectangle, at or
// above zero, where truncating is flooring. Steps before the part are taken without drawing, so that
// each step's coordinate is summed as in a walk of the whole line.
void TraceRaster::Walk(double along0, double across0, double along1, double across1, const Axes& axes)
{
    if (along1 < along0) {
        std::swap(along0, along1);
        std::swap(across0, across1);
    }
    const double length = along1 - along0;
    const double slope = length > 0.0 ? (across1 - across0) / length : 0.0;
    const int first = std::max(static_cast<int>(along0), axes.alongLow);
    const int last = std::min(static_cast<int>(along1), axes.alongHigh);
    const int drawnFirst = std::max(first, axes.part.left());
    const int drawnLast = std::min(last, axes.part.right());
    if (drawnFirst > drawnLast)
        return;
    const auto plot = [this, &axes](int along, double across) {
        const int at = static_cast<int>(across);
        if (at >= axes.part.top() && at <= axes.part.bottom())
            pixels_[origin_ + along * axes.alongStride + at * axes.acrossStride] = color_;
    };
    const auto atEnd = [=](int along) {
        return across0 + (std::clamp(along + 0.5, along0, along1) - along0) * slope;
    };
    if (drawnFirst == first)
        plot(first, atEnd(first));
    double across = across0 + (first + 1.5 - along0) * slope;
    int step = first + 1;
    for (; step < drawnFirst; ++step)
        across += slope;
    for (; step <= drawnLast && step < last; ++step, across += slope)
        plot(step, across);
    if (drawnLast == last && last > first)
        plot(last, atEnd(last));
}
