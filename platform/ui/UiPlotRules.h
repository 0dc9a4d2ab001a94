#pragma once
// The two decisions that keep plotting cheap, apart from the drawing so that they can be checked alone.
#include "platform/ui/UiPlots.h"

// Whether `newer`, drawn after `older`, hides every pixel of it: the same kind in the same colours and
// line style, over the same points (a waveform or line whose points are a run of the newer one's; a
// rectangle with the same corners, or inside a solid one). The newer plot then takes the older one's
// place, so the progress overlay that a program graph draws over the last one on every state reply
// never adds up.
bool PlotCovers(const UiPlotRecord& newer, const UiPlotRecord& older);

struct UiValueRange {
    double min = 0.0;
    double max = 0.0;
    bool operator==(const UiValueRange&) const = default;
};

// The value axis of an autoscaled strip chart showing `shown` for data from low to high: kept while
// it holds the data and is at most twice the size they need, otherwise the data padded by a tenth of
// their span and rounded out to a step of 1, 2 or 5 times a power of ten. Values that wander within
// the range leave the axis, its labels and the grid as they are.
UiValueRange StripChartRange(UiValueRange shown, double low, double high);
