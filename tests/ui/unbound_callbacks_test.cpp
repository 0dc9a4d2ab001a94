// Every callback named in the program's panel files is registered by the program: a control whose
// callback is missing would do nothing when the operator uses it.
#include <gtest/gtest.h>

#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "support/ProgramPanelFiles.h"
#include "ui/CallbackTable.h"

namespace {

TEST(UnboundCallbacks, EveryCallbackOfThePanelFilesIsRegistered)
{
    static int argc = 1;
    static char name[] = "unbound_callbacks_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(UiInit(argc, argv), 0);
    RegisterProgramCallbacks();
    std::vector<int> loaded;
    for (const ProgramPanelFile& entry : kProgramPanelFiles) {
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
