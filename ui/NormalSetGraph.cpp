/*
 * Redraws the main panel's normal-settings preview from the plan given by
 * NormalGraphComputeCurrent. When plan.draw is false the graph is left as it is. Otherwise every
 * plot is deleted, the left Y axis is fixed to ±yHalfRange if asked, and each listed phase's
 * buffer is plotted in that phase's colour.
 */
#include "ui/NormalSetGraph.h"

#include "QorxPowerControlSoftIds.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

namespace {

// The same phase colours in every graph of the program.
const int kPhaseColors[MEASURE_PHASES] = {MakeColor(255, 255, 0), MakeColor(0, 255, 0), MakeColor(255, 0, 0)};

}  // namespace

void RefreshNormalSetGraph()
{
    const NormalGraphPlan plan = NormalGraphComputeCurrent();
    if (!plan.draw)
        return;
    DeleteGraphPlot(gMainPanel, MAIN_PANEL_GRAPH_NORMAL, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    if (plan.setYRange)
        SetAxisScalingMode(gMainPanel, MAIN_PANEL_GRAPH_NORMAL, VAL_LEFT_YAXIS, VAL_MANUAL, -plan.yHalfRange,
                           plan.yHalfRange);
    for (int32_t i = 0; i < plan.count; i++) {
        const int32_t phase = plan.phases[i];
        // The x axis starts at 0 with one unit per sample.
        PlotWaveform(gMainPanel, MAIN_PANEL_GRAPH_NORMAL, NormalGraphBuffer(phase), NORMAL_GRAPH_POINTS, 0.0,
                     1.0, kPhaseColors[phase], VAL_FAT_LINE);
    }
}
