// The program's own panel files, as copied beside the executable, load with every identifier the
// program was compiled with, and every menu bar is found in its panel.
#include <gtest/gtest.h>

#include "PanelIds.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"

namespace {

struct PanelFile {
    const char* file;
    int panel;
    int menuBar;  // 0: none
};

const PanelFile kPanels[] = {
    {"QorxPowerControlSoft.uir", ABOUT_PANEL, 0},
    {"QorxPowerControlSoft.uir", COMM_PANEL, 0},
    {"QorxPowerControlSoft.uir", MAIN_PANEL, MAIN_MENU},
    {"QorxPowerControlSoft.uir", WAIT_PANEL, 0},
    {"StepPanel.uir", STEP_PANEL, STEP_MENU},
    {"ListPanel.uir", LIST_PANEL, LIST_MENU},
    {"RampPanel.uir", RAMP_PANEL, RAMP_MENU},
    {"CrossPanel.uir", CROSS_PANEL, CROSS_MENU},
    {"THDPanel.uir", THD_PANEL, THD_MENU},
    {"QZGroupPanel.uir", QZ_G_PANEL, 0},
    {"ZJGroupPanel.uir", ZJ_G_PANEL, 0},
    {"MeasureDisplay.uir", MEASURE_PANEL, MEASURE_MENU},
};

TEST(RealPanels, EveryPanelAndMenuBarLoads)
{
    static int argc = 1;
    static char name[] = "uiservices_realpanels_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(UiInit(argc, argv), 0);
    for (const PanelFile& entry : kPanels) {
        SCOPED_TRACE(::testing::Message() << entry.file << " panel " << entry.panel);
        const int panel = LoadPanel(0, entry.file, entry.panel);
        ASSERT_GT(panel, 0);
        if (entry.menuBar) {
            EXPECT_GT(LoadMenuBar(panel, entry.file, entry.menuBar), 0);
        }
        EXPECT_EQ(DiscardPanel(panel), 0);
    }
    UiProcessEvents();
}

}  // namespace
