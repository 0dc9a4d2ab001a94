// The program pages as one table: the display seam's page-number entries reach each page's own work,
// and every page's file items open the one file dialog with the page's own pattern.
#include <string>
#include <vector>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "programs/panel/CrossPage.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/RampPage.h"
#include "programs/panel/StepPage.h"
#include "programs/panel/THDPage.h"
#include "ui/ProgramPageTable.h"

namespace {

using ProgramPageTable = ProgramPanels;

// Walks PROGRAM_PAGES. Each page must find a row whose page field is itself and whose init,
// toPanel, leave and saveLoadDimmed handlers are all set. The optional columns split the pages:
// every page but THD has a graph, and only List and Ramp take setWaveMode. Pages outside the
// table, such as the normal page, the two group pages and the measure display, must find no row.
TEST_F(ProgramPageTable, EveryProgramPageHasItsRowAndOnlyTheyDo)
{
    for (int32_t page : PROGRAM_PAGES) {
        const ProgramPageRow* row = ProgramPageRowOf(page);
        ASSERT_NE(row, nullptr) << page;
        EXPECT_EQ(row->page, page);
        EXPECT_TRUE(row->init && row->toPanel && row->leave && row->saveLoadDimmed) << page;
        EXPECT_EQ(row->graph != nullptr, page != PAGE_THD) << page;
        EXPECT_EQ(row->setWaveMode != nullptr, page == PAGE_LIST || page == PAGE_RAMP) << page;
    }
    for (int32_t page : {PAGE_NORMAL, PAGE_QZ_GROUP, PAGE_ZJ_GROUP, PAGE_MEASURE_DISPLAY})
        EXPECT_EQ(ProgramPageRowOf(page), nullptr) << page;
}

// Reads one menu item's dimmed attribute, and returns -1 if the read leaves the value untouched.
int MenuItemDimmed(int menuBar, int item)
{
    int value = -1;
    GetMenuBarAttribute(menuBar, item, ATTR_DIMMED, &value);
    return value;
}

// The seam's entry dims the file items of the page it names, and of no other page.
TEST_F(ProgramPageTable, TheSeamReachesThePageItNames)
{
    // Installs the page display so the DisplayCall entries below dispatch by page number through
    // the table.
    InstallProgramPageDisplay();
    const struct {
        int32_t page;
        int* menuBar;
        int saveItem;
    } pages[] = {{PAGE_STEP, &gStepMenu, STEP_MENU_FILE_SAVE},
                 {PAGE_LIST, &gListMenu, LIST_MENU_FILE_SAVE_ALL},
                 {PAGE_RAMP, &gRampMenu, RAMP_MENU_FILE_SAVE_ALL},
                 {PAGE_CROSS, &gCrossMenu, CROSS_MENU_FILE_SAVE_ALL},
                 {PAGE_THD, &gTHDMenu, THD_MENU_FILE_SAVE_ALL}};
    // Each round first clears the dim on every page and then dims only the named page, so a dim
    // left by an earlier round cannot pass the check. Of the five save items, exactly the named
    // page's must read 1.
    for (const auto& named : pages) {
        for (const auto& p : pages)
            DisplayCall(&DisplayOps::MenuProgramSaveLoadDimmed, p.page, 0);
        DisplayCall(&DisplayOps::MenuProgramSaveLoadDimmed, named.page, 1);
        for (const auto& p : pages)
            EXPECT_EQ(MenuItemDimmed(*p.menuBar, p.saveItem), p.page == named.page ? 1 : 0)
                << "named " << named.page << ", page " << p.page;
    }
}

TEST_F(ProgramPageTable, EveryFileItemOffersItsPagesPattern)
{
    // Two file items per page, one that saves and one that loads, covering both the All and the
    // One patterns where a page has both.
    const struct {
        void (*menuCallback)(int, int, void*, int);
        int* menuBar;
        int item;
        int button;
        const char* pattern;
    } items[] = {
        {STEP_MENU_ITEM_CALLBACK, &gStepMenu, STEP_MENU_FILE_SAVE, VAL_SAVE_BUTTON, "*.StepAll"},
        {STEP_MENU_ITEM_CALLBACK, &gStepMenu, STEP_MENU_FILE_LOAD, VAL_LOAD_BUTTON, "*.StepAll"},
        {LIST_MENU_ITEM_CALLBACK, &gListMenu, LIST_MENU_FILE_SAVE_ALL, VAL_SAVE_BUTTON, "*.ListAll"},
        {LIST_MENU_ITEM_CALLBACK, &gListMenu, LIST_MENU_FILE_LOAD_ONE, VAL_LOAD_BUTTON, "*.ListOne"},
        {RAMP_MENU_ITEM_CALLBACK, &gRampMenu, RAMP_MENU_FILE_LOAD_ALL, VAL_LOAD_BUTTON, "*.RampAll"},
        {RAMP_MENU_ITEM_CALLBACK, &gRampMenu, RAMP_MENU_FILE_SAVE_ONE, VAL_SAVE_BUTTON, "*.RampOne"},
        {CROSS_MENU_ITEM_CALLBACK, &gCrossMenu, CROSS_MENU_FILE_SAVE_ALL, VAL_SAVE_BUTTON, "*.CrossAll"},
        {CROSS_MENU_ITEM_CALLBACK, &gCrossMenu, CROSS_MENU_FILE_LOAD_ONE, VAL_LOAD_BUTTON, "*.CrossOne"},
        {THD_MENU_ITEM_CALLBACK, &gTHDMenu, THD_MENU_FILE_SAVE_ALL, VAL_SAVE_BUTTON, "*.THDAll"},
        {THD_MENU_ITEM_CALLBACK, &gTHDMenu, THD_MENU_FILE_LOAD_ONE, VAL_LOAD_BUTTON, "*.THDOne"},
    };
    // Each item must raise exactly one file-select pop-up whose text and file-type filter are both
    // the page's pattern and whose button matches save or load. The cancelled dialog must leave
    // the request queue empty.
    for (const auto& c : items) {
        PopupRecorder popups;  // every dialog cancelled: nothing is read or written
        c.menuCallback(*c.menuBar, c.item, nullptr, 0);
        ASSERT_EQ(popups.seen.size(), 1u) << c.pattern;
        const UiPopupRequest& dialog = popups.seen[0];
        EXPECT_EQ(dialog.kind, UiPopupKind::FileSelect) << c.pattern;
        EXPECT_EQ(dialog.text, c.pattern);
        EXPECT_EQ(dialog.fileTypes, c.pattern);
        EXPECT_EQ(dialog.buttonLabel, c.button) << c.pattern;
        EXPECT_TRUE(Queued().empty()) << c.pattern;
    }
}

}  // namespace
