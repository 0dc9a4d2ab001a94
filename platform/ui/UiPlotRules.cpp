/*
 * Decides whether a newer graph plot hides an older one and picks the value axis of an autoscaled
 * strip chart, using only the values passed in and no canvas state. PlotCovers first requires the
 * same kind, colours and style and equal x and y lengths, then hands rectangles to a box
 * comparison and every other kind to a search for a matching run of points. StripChartRange checks
 * the shown range against FittedRange, which pads the data and snaps the ends to a RoundStep grid.
 * Calls can come in any order.
 */
#include "platform/ui/UiPlotRules.h"

#include <algorithm>
#include <cmath>

namespace {

bool SameLook(const UiPlotRecord& a, const UiPlotRecord& b)
{
    return a.kind == b.kind && a.color == b.color && a.fillColor == b.fillColor && a.style == b.style;
}

// Whether the points of `inner` are a run of consecutive points of `outer`.
bool IsRunOf(const UiPlotRecord& inner, const UiPlotRecord& outer)
{
    const size_t n = inner.x.size();
    if (n == 0 || n > outer.x.size())
        return false;
    // Every start where inner still fits is tried, and the first point is a cheap filter before
    // the full compare. For example, inner x {2,3} inside outer x {1,2,3} matches at start 1. Both
    // records must have y as long as x, which PlotCovers checks before calling.
    for (size_t start = 0; start + n <= outer.x.size(); ++start) {
        if (outer.x[start] != inner.x[0] || outer.y[start] != inner.y[0])
            continue;
        if (std::equal(inner.x.begin(), inner.x.end(), outer.x.begin() + static_cast<long>(start)) &&
            std::equal(inner.y.begin(), inner.y.end(), outer.y.begin() + static_cast<long>(start)))
            return true;
    }
    return false;
}

struct Box {
    double left, right, bottom, top;
};

Box BoxOf(const UiPlotRecord& rectangle)
{
    // Corners may come in either order: (5,1) and (2,4) give left 2, right 5, bottom 1, top 4. The
    // caller makes sure there are exactly two corners.
    return {std::min(rectangle.x[0], rectangle.x[1]), std::max(rectangle.x[0], rectangle.x[1]),
            std::min(rectangle.y[0], rectangle.y[1]), std::max(rectangle.y[0], rectangle.y[1])};
}

bool RectangleCovers(const UiPlotRecord& newer, const UiPlotRecord& older)
{
    const Box outer = BoxOf(newer);
    const Box inner = BoxOf(older);
    const bool same = outer.left == inner.left && outer.right == inner.right &&
        outer.bottom == inner.bottom && outer.top == inner.top;
    // A larger rectangle hides a smaller one only when its fill is its outline colour. With
    // identical boxes, a hollow one hides it too, since SameLook already made the colours equal.
    const bool solid = newer.fillColor == newer.color;
    return same ||
        (solid && outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
         inner.top <= outer.top);
}

// 1, 2 or 5 times a power of ten, at least `step`.
double RoundStep(double step)
{
    // The step must be positive for log10. For 3.2, power is 1; factors 1 and 2 fall short, so 5
    // is returned. For 7, all three factors fall short and 10 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= step)
            return factor * power;
    }
    return 10.0 * power;
}

UiValueRange FittedRange(double low, double high)
{
    const double span = high - low;
    double pad = span * 0.1;
    // Equal ends would otherwise give zero padding and a zero step. For 20..20, pad is 1 and the
    // step is RoundStep(0.5) = 0.5, which gives 19..21.
    if (span <= 0.0)
        pad = high != 0.0 ? std::fabs(high) * 0.05 : 1.0;
    // The padded span is split into about four steps. For 0..10, pad is 1, the step is
    // RoundStep(3) = 5, and the range becomes -5..15.
    const double step = RoundStep((span + 2.0 * pad) / 4.0);
    return {std::floor((low - pad) / step) * step, std::ceil((high + pad) / step) * step};
}

}  // namespace

bool PlotCovers(const UiPlotRecord& newer, const UiPlotRecord& older)
{
    if (!SameLook(newer, older) || newer.x.size() != newer.y.size() || older.x.size() != older.y.size())
        return false;
    if (newer.kind == UiPlotKind::Rectangle)
        return newer.x.size() == 2 && older.x.size() == 2 && RectangleCovers(newer, older);
    return IsRunOf(older, newer);
}

UiValueRange StripChartRange(UiValueRange shown, double low, double high)
{
    // Non-finite or inverted data leave the axis as it is.
    if (!std::isfinite(low) || !std::isfinite(high) || low > high)
        return shown;
    const UiValueRange fitted = FittedRange(low, high);
    const bool holds = shown.min <= low && high <= shown.max;
    // With -5..15 shown and data now at 4..6, the fit is 3..7 (span 4). The shown span of 20 is
    // more than 8, so the axis is refitted.
    const bool tight = shown.max - shown.min <= 2.0 * (fitted.max - fitted.min);
    return holds && tight ? shown : fitted;
}
