// The program's own panel files, as copied beside the executable, load with every identifier the
// program was compiled with, and every menu bar is found in its panel.
#include <gtest/gtest.h>

#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "support/ProgramPanelFiles.h"

namespace {

TEST(RealPanels, EveryPanelAndMenuBarLoads)
{
    static int argc = 1;
    static char name[] = "uiservices_realpanels_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(UiInit(argc, argv), 0);
    for (const ProgramPanelFile& entry : kProgramPanelFiles) {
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
