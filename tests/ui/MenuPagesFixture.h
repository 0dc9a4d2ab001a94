#pragma once
// Shared by the tests of the main menu, the pages and the group pop-ups: the program's panels with
// the display operations the program installs, a working folder of its own, every pop-up answered
// by the recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ProgramPanelsFixture.h"
#include "platform/ui/UiTestAccess.h"
#include "ui/DisplayInstall.h"
#include "ui/CallbackTable.h"
#include "ui/MainMenu.h"
#include "ui/PanelHandles.h"

// The command groups waiting in the queue, oldest first (CMD_GROUP_SINGLE for a single request).
inline std::vector<int32_t> QueuedGroups()
{
    std::vector<int32_t> groups;
    for (int32_t i = 0; i < gCommNewCmd.count; i++)
        groups.push_back(gCommNewCmd.group[(gCommNewCmd.head + i) % CMD_QUEUE_SLOTS]);
    return groups;
}

inline bool PanelShown(int panel)
{
    int visible = 0;
    GetPanelAttribute(panel, ATTR_VISIBLE, &visible);
    return visible != 0;
}

// The last page shown or left is put away, so each test starts on the main window.
inline void BackToMainWindow()
{
    for (const int panel : {gStepPanel, gListPanel, gRampPanel, gCrossPanel, gTHDPanel, gQZGroupPanel,
                            gZJGroupPanel, gMeasureDisplayPanel})
        HidePanel(panel);
    RemovePopup(1);
    DisplayPanel(gMainPanel);
    gCurrentPage = PAGE_NORMAL;
}

class MenuPages : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        char pattern[] = "/tmp/qorx-menu-XXXXXX";
        dir_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        InstallDisplayOps();
        BackToMainWindow();
    }
    void TearDown() override
    {
        BackToMainWindow();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
        ProgramPanels::TearDown();
    }
    std::string dir_;
    std::filesystem::path old_;
    PopupRecorder popups;
};

// The same with every callback of the program bound before the panels load, so that the operator's
// own edits on the pages reach the program.
class BoundMenuPages : public MenuPages {
protected:
    static void SetUpTestSuite()
    {
        RegisterProgramCallbacks();
        MenuPages::SetUpTestSuite();
    }
};

inline void Menu(int item)
{
    MAIN_MENU_ITEM_CALLBACK(gMainMenu, item, nullptr, gMainPanel);
}
