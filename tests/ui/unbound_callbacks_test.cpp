// Every callback named in the program's panel files is registered by the program: a control whose
// callback is missing would do nothing when the operator uses it.
#include <gtest/gtest.h>

#include "PanelIds.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "ui/CallbackTable.h"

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

TEST(UnboundCallbacks, EveryCallbackOfThePanelFilesIsRegistered)
{
    static int argc = 1;
    static char name[] = "unbound_callbacks_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(UiInit(argc, argv), 0);
    RegisterProgramCallbacks();
    std::vector<int> loaded;
    for (const PanelFile& entry : kPanels) {
        const int panel = LoadPanel(0, entry.file, entry.panel);
        ASSERT_GT(panel, 0) << entry.file << " panel " << entry.panel;
        if (entry.menuBar) {
            ASSERT_GT(LoadMenuBar(panel, entry.file, entry.menuBar), 0);
        }
        loaded.push_back(panel);
    }
    EXPECT_EQ(UiUnboundCallbackNames(), std::vector<std::string>{});
    for (const int panel : loaded)
        DiscardPanel(panel);
    UiProcessEvents();
}

}  // namespace
