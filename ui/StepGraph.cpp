/*
 * Redraws the Step page's preview graph, first rebuilding the step points when asked. It computes
 * the progress and passes the page's graph control, the three phase buffers and the point count to
 * the shared program-graph drawer.
 */
#include "ui/StepGraph.h"

#include "StepPanelIds.h"
#include "programs/StepGraphPoints.h"
#include "ui/PanelHandles.h"
#include "ui/ProgramGraph.h"

void RefreshStepSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode)
{
    if (rebuild)
        StepGraphRebuild();
    const StepGraphProgress progress = StepGraphComputeProgress();
    const ProgramGraphView view{.panel = gStepPanel,
                                .control = STEP_PANEL_GRAPH_STEP,
                                .phase = {gStepGraphU, gStepGraphV, gStepGraphW},
                                .points = STEP_GRAPH_POINTS,
                                .lastProgress = &gStepGraphLastProgress};
    ProgramGraphDrawFullView(view, progress.points, progress.overlay, redrawAll, disMode);
}
