/*
 * Draws the Cross page's preview graph through the shared program-graph drawer, rebuilding its
 * points first when asked, and adds the step dividers after the preview.
 */
#include "ui/CrossGraph.h"

#include "CrossPanelIds.h"
#include "programs/CrossGraphPoints.h"
#include "ui/PanelHandles.h"
#include "ui/ProgramGraph.h"

namespace {

void DrawCrossDividers()
{
    // Holds CROSS_STEPS entries; CrossGraphDividers fills it and returns how many to draw.
    double x[CROSS_STEPS];
    const int32_t count = CrossGraphDividers(x);
    for (int32_t i = 0; i < count; i++)
        DrawDivisionLine(gCrossPanel, CROSS_PANEL_GRAPH_CROSS, x[i]);
}

}  // namespace

void RefreshCrossSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode)
{
    if (rebuild)
        CrossGraphRebuild();
    const ProgramGraphView view{.panel = gCrossPanel,
                                .control = CROSS_PANEL_GRAPH_CROSS,
                                .phase = {gCrossGraphU, gCrossGraphV, gCrossGraphW},
                                .points = CROSS_GRAPH_POINTS,
                                .lastProgress = &gCrossGraphLastProgress,
                                .afterPreview = DrawCrossDividers};
    ProgramGraphDrawFullView(view, CrossGraphComputeProgress(), true, redrawAll, disMode);
}
