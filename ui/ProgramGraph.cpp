/*
 * Draws the program preview graphs. A thin plot of each phase shown covers all points, and while
 * connected with the output on a fat plot of the first points up to the clamped progress goes over
 * it. ProgramGraphDrawFullView keeps the shown progress in view.lastProgress. When that value
 * falls, it clears and redraws the whole graph, because plotted overlay points stay until the
 * graph is emptied.
 */
#include "ui/ProgramGraph.h"

#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "programs/ProgramGraphProgress.h"

namespace {

struct PhasePlot {
    int32_t phase;
    int color;
    int32_t shownInMode;  // besides DIS_MODE_ALL
};

// U yellow, V green, W red.
const int kPhaseColors[3] = {MakeColor(255, 255, 0), MakeColor(0, 255, 0), MakeColor(255, 0, 0)};

// W first, U last so that U lies on top.
const PhasePlot kPlotOrder[] = {
    {2, kPhaseColors[2], DIS_MODE_W},
    {1, kPhaseColors[1], DIS_MODE_V},
    {0, kPhaseColors[0], DIS_MODE_U},
};

bool FullViewMode(int32_t disMode)
{
    // Relies on DIS_MODE_ALL through DIS_MODE_W being consecutive values.
    return disMode >= DIS_MODE_ALL && disMode <= DIS_MODE_W;
}

void PlotPhases(const ProgramGraphView& view, int32_t count, int32_t disMode, int style)
{
    if (!FullViewMode(disMode))
        return;
    for (const PhasePlot& plot : kPlotOrder)
        if (disMode == DIS_MODE_ALL || disMode == plot.shownInMode)
            PlotWaveform(view.panel, view.control, view.phase[plot.phase], count, 0.0, 1.0, plot.color,
                         style);
}

}  // namespace

void ProgramGraphDrawFullView(const ProgramGraphView& view, int64_t progress, bool overlay, int32_t redrawAll,
                              int32_t disMode)
{
    const bool running = gPowerInfo.connected != 0 && gPowerInfo.outputOn != 0;
    // While not running the progress counts as 0, so stopping the output lowers lastProgress and
    // forces a full redraw.
    const int64_t shown = ProgramGraphClampProgress(running ? progress : 0, view.points);
    if (*view.lastProgress > shown)
        redrawAll = 1;
    *view.lastProgress = shown;
    if (redrawAll) {
        DeleteGraphPlot(view.panel, view.control, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
        PlotPhases(view, view.points, disMode, VAL_THIN_LINE);
        if (view.afterPreview)
            view.afterPreview();
    }
    // The overlay is drawn again on each call, over what is already plotted.
    if (running && overlay)
        PlotPhases(view, static_cast<int32_t>(shown), disMode, VAL_FAT_LINE);
}

int ProgramGraphPhaseColor(int32_t phase)
{
    return kPhaseColors[phase];
}

int DrawDivisionLine(int panel, int control, double x)
{
    const int white = MakeColor(255, 255, 255);
    int result = 0;
    // Ten dashes 20 high every 30: y 0 to 20, 30 to 50, and so on up to 270 to 290; only the last
    // PlotLine result is returned.
    for (int y = 0; y < 300; y += 30)
        result = PlotLine(panel, control, x, y, x, y + 20, white);
    return result;
}

int DrawDivisionLineByFive(int panel, int control, double width)
{
    int result = 0;
    for (int slot = 1; slot < 5; slot++)
        result = DrawDivisionLine(panel, control, slot * width / 5);
    return result;
}
