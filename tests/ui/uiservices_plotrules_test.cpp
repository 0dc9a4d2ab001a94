// The rules that keep plotting cheap: which plot a new one replaces, and when a strip chart's value
// axis moves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiPlotRules.h"

namespace {

// Builds a waveform whose x runs from firstX in steps of 1, one x per y; e.g. Wave({3, 4}, 2.0)
// gives x = {2, 3} and y = {3, 4}.
UiPlotRecord Wave(std::vector<double> y, double firstX = 0.0, int color = VAL_YELLOW,
                  int style = VAL_FAT_LINE)
{
    UiPlotRecord plot{
        .kind = UiPlotKind::Waveform, .color = color, .style = style, .x = {}, .y = std::move(y)};
    for (size_t i = 0; i < plot.y.size(); ++i)
        plot.x.push_back(firstX + static_cast<double>(i));
    return plot;
}

UiPlotRecord Box(double x1, double y1, double x2, double y2, int color, int fill)
{
    // The corners are kept in the order given, x = {x1, x2} and y = {y1, y2}, so the
    // swapped-corner case checks that PlotCovers does not rely on that order.
    return {.kind = UiPlotKind::Rectangle, .color = color, .fillColor = fill, .x = {x1, x2}, .y = {y1, y2}};
}

UiPlotRecord Line(double x1, double y1, double x2, double y2)
{
    // Every line is white, so two lines differ only by where they lie.
    return {.kind = UiPlotKind::Line, .color = VAL_WHITE, .x = {x1, x2}, .y = {y1, y2}};
}

struct CoverCase {
    const char* what;
    UiPlotRecord newer;
    UiPlotRecord older;
    // The result PlotCovers(newer, older) must give.
    bool covers;
};

TEST(PlotRules, ANewPlotReplacesOnlyWhatItHidesEntirely)
{
    // Worked cases: "a run further along" has older points (2,3) and (3,4), both on the newer
    // wave's x 0..3 and y 1..4, so it is covered; "shifted along x" puts y 1..4 at x 1..4, which
    // meets none of the older (0,1), (1,2), (2,3). A difference in colour or style, or a hollow
    // box, covers nothing, and neither does any plot over an empty waveform.
    const CoverCase cases[] = {
        {"longer overlay over a shorter one", Wave({1, 2, 3, 4}), Wave({1, 2, 3}), true},
        {"the same overlay again", Wave({1, 2, 3}), Wave({1, 2, 3}), true},
        {"a run further along", Wave({1, 2, 3, 4}), Wave({3, 4}, 2.0), true},
        {"shorter over longer", Wave({1, 2}), Wave({1, 2, 3}), false},
        {"other values", Wave({1, 2, 5, 4}), Wave({1, 2, 3}), false},
        {"shifted along x", Wave({1, 2, 3, 4}, 1.0), Wave({1, 2, 3}), false},
        {"other colour", Wave({1, 2, 3, 4}, 0.0, VAL_RED), Wave({1, 2, 3}), false},
        {"fat over thin", Wave({1, 2, 3, 4}), Wave({1, 2, 3}, 0.0, VAL_YELLOW, VAL_THIN_LINE), false},
        {"empty waveform", Wave({1, 2}), Wave({}), false},
        {"the same line", Line(20, 0, 20, 290), Line(20, 0, 20, 290), true},
        {"another line", Line(40, 0, 40, 290), Line(20, 0, 20, 290), false},
        {"line over a waveform", Line(0, 1, 1, 2), Wave({1, 2}, 0.0, VAL_WHITE), false},
        {"same box, corners swapped", Box(60, 223, 40, 217, VAL_GREEN, VAL_GREEN),
         Box(40, 217, 60, 223, VAL_GREEN, VAL_GREEN), true},
        {"solid box around a smaller one", Box(0, 0, 100, 100, VAL_GREEN, VAL_GREEN),
         Box(40, 40, 60, 60, VAL_GREEN, VAL_GREEN), true},
        {"hollow box around a smaller one", Box(0, 0, 100, 100, VAL_GREEN, VAL_TRANSPARENT),
         Box(40, 40, 60, 60, VAL_GREEN, VAL_TRANSPARENT), false},
        {"box over one it does not reach", Box(0, 0, 50, 100, VAL_GREEN, VAL_GREEN),
         Box(40, 40, 60, 60, VAL_GREEN, VAL_GREEN), false},
    };
    for (const CoverCase& c : cases)
        EXPECT_EQ(PlotCovers(c.newer, c.older), c.covers) << c.what;
}

struct RangeCase {
    const char* what;
    UiValueRange shown;
    double low, high;
    // shown is the range before the call, low and high the extremes of the new data, and expected
    // the range StripChartRange must return.
    UiValueRange expected;
};

TEST(PlotRules, StripChartValueAxisMovesOnlyWhenTheDataLeaveOrShrink)
{
    // Worked cases: 221.0 lies above 220.5, so the top moves, from 220.5 to 221.5; a shown span of
    // 400 against data 219.6 .. 220.4 shrinks to 219.5 .. 220.5, while a span of 2 for the same
    // data is kept; a flat 50 gets 46 .. 54; a NaN low leaves 0 .. 5 as it was.
    const RangeCase cases[] = {
        {"mains voltage from nothing", {0, 5}, 219.6, 220.4, {219.5, 220.5}},
        {"wandering inside", {219.5, 220.5}, 219.7, 220.3, {219.5, 220.5}},
        {"leaving it", {219.5, 220.5}, 219.7, 221.0, {219.5, 221.5}},
        {"much smaller than shown", {0, 400}, 219.6, 220.4, {219.5, 220.5}},
        {"twice the need is kept", {219.0, 221.0}, 219.6, 220.4, {219.0, 221.0}},
        {"flat at zero", {0, 5}, 0, 0, {-1, 1}},
        {"flat at a level", {0, 5}, 50, 50, {46, 54}},
        {"negative power", {0, 5}, -1.2, -0.8, {-1.4, -0.6}},
        {"not a number", {0, 5}, std::nan(""), 1.0, {0, 5}},
    };
    for (const RangeCase& c : cases) {
        const UiValueRange got = StripChartRange(c.shown, c.low, c.high);
        // A tolerance of 1e-9, since the bounds come from floating-point arithmetic.
        EXPECT_NEAR(got.min, c.expected.min, 1e-9) << c.what;
        EXPECT_NEAR(got.max, c.expected.max, 1e-9) << c.what;
    }
}

}  // namespace
