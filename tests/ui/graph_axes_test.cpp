// The program's graphs show the axis ranges of their panel files from the moment they are loaded,
// before anything is plotted on them.
#include <gtest/gtest.h>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"

namespace {

// Describes one axis of one graph: the panel file and resource it loads from, and the range that
// axis must show.
struct GraphAxes {
    const char* file;
    int panel;
    int graph;
    int axis;
    double min, max;
};

// X ranges match each graph's point count, such as 0 to 799 for the 800 points of the Cross
// preview.
const GraphAxes kAxes[] = {
    {"QorxPowerControlSoft.uir", MAIN_PANEL, MAIN_PANEL_GRAPH_NORMAL, VAL_XAXIS, 0, 179},
    {"QorxPowerControlSoft.uir", MAIN_PANEL, MAIN_PANEL_GRAPH_NORMAL, VAL_LEFT_YAXIS, -450, 450},
    {"StepPanel.uir", STEP_PANEL, STEP_PANEL_GRAPH_STEP, VAL_XAXIS, 0, 399},
    {"StepPanel.uir", STEP_PANEL, STEP_PANEL_GRAPH_STEP, VAL_LEFT_YAXIS, 0, 300},
    {"ListPanel.uir", LIST_PANEL, LIST_PANEL_GRAPH_LIST, VAL_LEFT_YAXIS, 0, 300},
    {"RampPanel.uir", RAMP_PANEL, RAMP_PANEL_GRAPH_RAMP, VAL_LEFT_YAXIS, 0, 300},
    {"CrossPanel.uir", CROSS_PANEL, CROSS_PANEL_GRAPH_CROSS, VAL_XAXIS, 0, 799},
    {"CrossPanel.uir", CROSS_PANEL, CROSS_PANEL_GRAPH_CROSS, VAL_LEFT_YAXIS, 0, 300},
    {"THDPanel.uir", THD_PANEL, THD_PANEL_GRAPH_THD, VAL_XAXIS, 0, 359},
};

TEST(GraphAxes, PanelFileRangesHoldFromLoad)
{
    static int argc = 1;
    static char name[] = "graph_axes_test";
    static char* argv[] = {name, nullptr};
    // The user interface must be up before any panel loads.
    ASSERT_EQ(UiInit(argc, argv), 0);
    for (const GraphAxes& entry : kAxes) {
        SCOPED_TRACE(::testing::Message()
                     << entry.file << " graph " << entry.graph << " axis " << entry.axis);
        const int panel = LoadPanel(0, entry.file, entry.panel);
        ASSERT_GT(panel, 0);
        int mode = -1;
        double min = -1;
        double max = -1;
        // The axis must be in manual scaling, so its range comes from the panel file and not from
        // plotted data.
        ASSERT_EQ(GetAxisScalingMode(panel, entry.graph, entry.axis, &mode, &min, &max), 0);
        EXPECT_EQ(mode, VAL_MANUAL);
        // The range is checked once right after loading, before the panel is shown or anything is
        // plotted.
        ASSERT_EQ(UiShownAxisRange(panel, entry.graph, entry.axis, &min, &max), 0);
        EXPECT_EQ(min, entry.min);
        EXPECT_EQ(max, entry.max);
        // Showing the panel and letting events run must leave the range unchanged.
        DisplayPanel(panel);
        UiProcessEvents();
        UiShownAxisRange(panel, entry.graph, entry.axis, &min, &max);
        EXPECT_EQ(min, entry.min);
        EXPECT_EQ(max, entry.max);
        // Each panel is discarded before the next entry loads its file again.
        DiscardPanel(panel);
        UiProcessEvents();
    }
}

}  // namespace
