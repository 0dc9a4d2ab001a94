/*
 * Draws the preview graph of the List or Ramp page from a constant page descriptor. The descriptor
 * binds the shared drawing code to that page's graph tables, panel, graph control, indicators and
 * current-step renderer. RefreshListSetGraph and RefreshRampSetGraph pick the descriptor, and
 * RefreshListRampGraph then chooses by display mode. The full view optionally rebuilds the points
 * and draws through the program-graph helpers. The step window fetches the window slots from the
 * graph tables and plots them side by side.
 */
#include "ui/ListRampGraph.h"

#include "ListPanelIds.h"
#include "RampPanelIds.h"
#include "common/Codes.h"
#include "platform/ui/UserInterface.h"
#include "programs/ListRampGraphPoints.h"
#include "ui/PanelHandles.h"
#include "ui/ProgramGraph.h"

namespace {

// Each window slot spans 20 units of the x axis, so slot i runs from i*20 to i*20+20.
constexpr double SLOT_WIDTH = 20.0;
// The slot drawn by the page's drawCurrent renderer instead of a plain line; it covers x 40 to 60.
constexpr int32_t CURRENT_SLOT = 2;

// One page's graph: the program's tables, the controls, and how the step being edited is drawn.
struct ListRampGraphPage {
    const ListRampGraph* graph;
    // A pointer to the panel handle, read at each draw so the handle's value at that moment is
    // used.
    const int* panel;
    int control;
    int numberIndicators[LIST_RAMP_WINDOW_SLOTS];
    int timeIndicators[LIST_RAMP_WINDOW_SLOTS];
    // Chosen per page: List draws a filled band and Ramp draws a sloped bundle of lines.
    void (*drawCurrent)(int panel, int control, const ListRampWindowSlot& slot, int color);
};

// A List step holds one level: a filled band 6 V high.
void DrawCurrentListStep(int panel, int control, const ListRampWindowSlot& slot, int color)
{
    // For slot 2 the band runs from x 40 to 60; a start of 230 V fills 227 to 233.
    const double x0 = CURRENT_SLOT * SLOT_WIDTH;
    PlotRectangle(panel, control, x0, slot.startVolts - 3, x0 + SLOT_WIDTH, slot.startVolts + 3, color,
                  color);
}

// A Ramp step moves from its start to its stop level: seven lines one volt apart, a band 6 V high.
void DrawCurrentRampStep(int panel, int control, const ListRampWindowSlot& slot, int color)
{
    const double x0 = CURRENT_SLOT * SLOT_WIDTH;
    // Offsets -3 to 3 give the seven lines; with start 100 and stop 200, the first runs 97 to 197
    // and the last 103 to 203.
    for (int offset = -3; offset <= 3; offset++)
        PlotLine(panel, control, x0, slot.startVolts + offset, x0 + SLOT_WIDTH, slot.stopVolts + offset,
                 color);
}

const ListRampGraphPage kListPage = {
    .graph = &kListGraph,
    .panel = &gListPanel,
    .control = LIST_PANEL_GRAPH_LIST,
    .numberIndicators = {LIST_PANEL_NUM_WIN_NO_1, LIST_PANEL_NUM_WIN_NO_2, LIST_PANEL_NUM_WIN_NO_3,
                         LIST_PANEL_NUM_WIN_NO_4, LIST_PANEL_NUM_WIN_NO_5},
    .timeIndicators = {LIST_PANEL_NUM_WIN_TIME_1, LIST_PANEL_NUM_WIN_TIME_2, LIST_PANEL_NUM_WIN_TIME_3,
                       LIST_PANEL_NUM_WIN_TIME_4, LIST_PANEL_NUM_WIN_TIME_5},
    .drawCurrent = DrawCurrentListStep,
};

const ListRampGraphPage kRampPage = {
    .graph = &kRampGraph,
    .panel = &gRampPanel,
    .control = RAMP_PANEL_GRAPH_RAMP,
    .numberIndicators = {RAMP_PANEL_NUM_WIN_NO_1, RAMP_PANEL_NUM_WIN_NO_2, RAMP_PANEL_NUM_WIN_NO_3,
                         RAMP_PANEL_NUM_WIN_NO_4, RAMP_PANEL_NUM_WIN_NO_5},
    .timeIndicators = {RAMP_PANEL_NUM_WIN_TIME_1, RAMP_PANEL_NUM_WIN_TIME_2, RAMP_PANEL_NUM_WIN_TIME_3,
                       RAMP_PANEL_NUM_WIN_TIME_4, RAMP_PANEL_NUM_WIN_TIME_5},
    .drawCurrent = DrawCurrentRampStep,
};

// Rebuilds the point tables only when rebuild is nonzero. It then draws the first three point
// tables as the phase curves, together with the progress computed from the graph and the graph's
// lastProgress.
void DrawFullView(const ListRampGraphPage& page, int32_t rebuild, int32_t redrawAll, int32_t disMode)
{
    const ListRampGraph& g = *page.graph;
    if (rebuild)
        ListRampGraphRebuild(g);
    const ProgramGraphView view{.panel = *page.panel,
                                .control = page.control,
                                .phase = {g.points[0], g.points[1], g.points[2]},
                                .points = LIST_RAMP_GRAPH_POINTS,
                                .lastProgress = g.lastProgress};
    ProgramGraphDrawFullView(view, ListRampGraphComputeProgress(g), true, redrawAll, disMode);
}

void DrawStepWindow(const ListRampGraphPage& page, int32_t phase)
{
    const int panel = *page.panel;
    const int color = ProgramGraphPhaseColor(phase);
    ListRampWindowSlot slots[LIST_RAMP_WINDOW_SLOTS];
    ListRampGraphWindow(*page.graph, phase, slots);
    // Every old plot is removed before the slots are plotted, so the window never keeps steps from
    // an earlier draw.
    DeleteGraphPlot(panel, page.control, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    for (int32_t i = 0; i < LIST_RAMP_WINDOW_SLOTS; i++) {
        const ListRampWindowSlot& slot = slots[i];
        const double x0 = i * SLOT_WIDTH;
        if (i == CURRENT_SLOT)
            page.drawCurrent(panel, page.control, slot, color);
        else
            PlotLine(panel, page.control, x0, slot.startVolts, x0 + SLOT_WIDTH, slot.stopVolts, color);
        // Each slot also fills its step-number and time indicators, in the same order as the
        // plotted slots.
        SetCtrlVal(panel, page.numberIndicators[i], slot.number);
        SetCtrlVal(panel, page.timeIndicators[i], slot.seconds);
    }
    // The division lines span the whole window width: with five slots this is 5 × 20 = 100.
    DrawDivisionLineByFive(panel, page.control, LIST_RAMP_WINDOW_SLOTS * SLOT_WIDTH);
}

void RefreshListRampGraph(const ListRampGraphPage& page, int32_t rebuild, int32_t redrawAll, int32_t disMode)
{
    // Modes DIS_MODE_ALL to DIS_MODE_W take the full view. Modes DIS_MODE_WINDOW_U to
    // DIS_MODE_WINDOW_W become phases counted from 0, so DIS_MODE_WINDOW_V gives phase 1. Any
    // other mode draws nothing.
    if (disMode >= DIS_MODE_ALL && disMode <= DIS_MODE_W)
        DrawFullView(page, rebuild, redrawAll, disMode);
    else if (disMode >= DIS_MODE_WINDOW_U && disMode <= DIS_MODE_WINDOW_W)
        DrawStepWindow(page, disMode - DIS_MODE_WINDOW_U);
}

}  // namespace

void RefreshListSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode)
{
    RefreshListRampGraph(kListPage, rebuild, redrawAll, disMode);
}

void RefreshRampSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode)
{
    RefreshListRampGraph(kRampPage, rebuild, redrawAll, disMode);
}
