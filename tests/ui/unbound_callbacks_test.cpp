// Every callback named in the program's panel files is registered by the program, except those of the
// features still to be built, listed in unbound_callbacks.txt. The list only shrinks: a name that the
// program now registers must leave it, and a new unbound name fails here.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelIds.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "support/NameList.h"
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

std::vector<std::string> Missing(const std::vector<std::string>& from, const std::vector<std::string>& in)
{
    std::vector<std::string> missing;
    for (const std::string& name : from) {
        if (std::find(in.begin(), in.end(), name) == in.end())
            missing.push_back(name);
    }
    return missing;
}

std::string Lines(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += "  " + name + "\n";
    return text;
}

TEST(UnboundCallbacks, OnlyTheListedCallbacksOfThePanelFilesAreUnbound)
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
    const std::vector<std::string> unbound = UiUnboundCallbackNames();
    const std::vector<std::string> listed = ReadNameList(TestSourceFile("unbound_callbacks.txt"));
    ASSERT_FALSE(listed.empty()) << "unbound_callbacks.txt not found";
    EXPECT_TRUE(Missing(unbound, listed).empty())
        << "callbacks named in the panel files that nothing registers:\n"
        << Lines(Missing(unbound, listed));
    EXPECT_TRUE(Missing(listed, unbound).empty())
        << "registered now, so remove them from tests/ui/unbound_callbacks.txt:\n"
        << Lines(Missing(listed, unbound));
    for (const int panel : loaded)
        DiscardPanel(panel);
    UiProcessEvents();
}

}  // namespace
