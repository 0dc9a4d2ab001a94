// Loading panels by file and name, handles of tab pages, panel attributes and the screen.
#include <QWidget>
#include <algorithm>

#include "UiServicesFixture.h"
#include "UiStyledIds.h"
#include "UiTestIds.h"

namespace {

class PanelsTest : public UiPanelTest { };

TEST_F(PanelsTest, PanelsAreFoundByFileAndName)
{
    // The first argument is a parent panel handle: 0 is accepted here, while a handle no panel has
    // (panel + 1000 below) is refused with UIE_BAD_HANDLE.
    const int dialog = LoadPanel(0, "UiTest.uir", TEST_DIALOG);
    ASSERT_GT(dialog, 0);
    EXPECT_NE(dialog, panel);
    EXPECT_EQ(UiPanelWidget(panel)->objectName(), "TEST_MAIN");
    EXPECT_EQ(UiPanelWidget(dialog)->objectName(), "TEST_DIALOG");
    // Thirty-two bytes hold "Dialog" and its terminator; GetPanelAttribute writes the title into
    // this buffer.
    char title[32];
    GetPanelAttribute(dialog, ATTR_TITLE, title);
    EXPECT_STREQ(title, "Dialog");
    // A panel of another file, an identifier that is no panel, a file that holds no panels.
    EXPECT_EQ(LoadPanel(0, "UiTest.uir", STYLED_PANEL), UIE_FILE_NOT_FOUND);
    // All three misses give the same code, UIE_FILE_NOT_FOUND, so a caller cannot tell a wrong
    // file from a wrong identifier by the result.
    EXPECT_EQ(LoadPanel(0, "UiTest.uir", TEST_MAIN_NUM_INT), UIE_FILE_NOT_FOUND);
    EXPECT_EQ(LoadPanel(0, "NoSuchFile.uir", TEST_MAIN), UIE_FILE_NOT_FOUND);
    EXPECT_EQ(LoadPanel(panel + 1000, "UiTest.uir", TEST_MAIN), UIE_BAD_HANDLE);
    // Discarded so that the second panel does not outlive the test.
    DiscardPanel(dialog);
}

TEST_F(PanelsTest, CallbackNamesWithoutAFunctionAreListed)
{
    // Clears the registrations first, so that only the names registered in this test count as
    // bound.
    UiClearCallbacks();
    RegisterCallback("BT_CALLBACK", RecordCallback);
    // Loading a second copy of TEST_MAIN fills the list; it holds the callback names the file
    // refers to, menu callbacks included, for which no function is registered.
    const int other = LoadPanel(0, "UiTest.uir", TEST_MAIN);
    ASSERT_GT(other, 0);
    const std::vector<std::string> unbound = UiUnboundCallbackNames();
    EXPECT_NE(std::find(unbound.begin(), unbound.end(), "NUM_CALLBACK"), unbound.end());
    EXPECT_NE(std::find(unbound.begin(), unbound.end(), "TEST_MENU_CALLBACK"), unbound.end());
    EXPECT_EQ(std::find(unbound.begin(), unbound.end(), "BT_CALLBACK"), unbound.end());
    // A name registered after the load drops off the list without a reload.
    RegisterCallback("NUM_CALLBACK", RecordCallback);
    const std::vector<std::string> after = UiUnboundCallbackNames();
    EXPECT_EQ(std::find(after.begin(), after.end(), "NUM_CALLBACK"), after.end());
    DiscardPanel(other);
}

TEST_F(PanelsTest, TabPagesArePanelsWithStableHandles)
{
    // pages[copy][page]: copy 0 is the tab control TEST_MAIN_TAB_SET, copy 1 is
    // TEST_MAIN_TAB_SET_E, each read at page indices 0 and 1.
    int pages[2][2] = {};
    for (int copy = 0; copy < 2; ++copy) {
        for (int page = 0; page < 2; ++page) {
            const int tab = copy == 0 ? TEST_MAIN_TAB_SET : TEST_MAIN_TAB_SET_E;
            ASSERT_EQ(GetPanelHandleFromTabPage(panel, tab, page, &pages[copy][page]), 0);
        }
    }
    // Asking again for page 1 must give the handle returned the first time.
    int again = 0;
    GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET, 1, &again);
    EXPECT_EQ(again, pages[0][1]);
    // Page 0 of the two tab controls gives two different panels, even at the same index.
    EXPECT_NE(pages[0][0], pages[1][0]);
    // The same identifier names the Chinese and the English copy, each on its own page.
    SetCtrlVal(pages[0][0], TAB_ONE_NUM_A, 1.0);
    SetCtrlVal(pages[1][0], TAB_ONE_NUM_A, 2.0);
    double chinese = 0;
    double english = 0;
    GetCtrlVal(pages[0][0], TAB_ONE_NUM_A, &chinese);
    GetCtrlVal(pages[1][0], TAB_ONE_NUM_A, &english);
    EXPECT_DOUBLE_EQ(chinese, 1.0);
    EXPECT_DOUBLE_EQ(english, 2.0);
    // Page controls belong to the page, not to the panel.
    EXPECT_EQ(SetCtrlVal(panel, TAB_ONE_NUM_A, 1.0), UIE_BAD_CONTROL);
    // Index 2 lies past the two pages, so the call reports UIE_BAD_INDEX.
    EXPECT_EQ(GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET, 2, &again), UIE_BAD_INDEX);
}

TEST_F(PanelsTest, TabPageAttributesAndActivePage)
{
    ASSERT_EQ(SetActiveTabPage(panel, TEST_MAIN_TAB_SET, 1), 0);
    int active = -1;
    GetActiveTabPage(panel, TEST_MAIN_TAB_SET, &active);
    EXPECT_EQ(active, 1);
    int page0 = 0;
    GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET, 0, &page0);
    DisplayPanel(page0);  // showing a page makes it the active page
    GetActiveTabPage(panel, TEST_MAIN_TAB_SET, &active);
    EXPECT_EQ(active, 0);
    // The value type follows the attribute: ATTR_VISIBLE takes an int here, while ATTR_LABEL_TEXT
    // below takes a string.
    ASSERT_EQ(SetTabPageAttribute(panel, TEST_MAIN_TAB_SET, 1, ATTR_VISIBLE, 0), 0);
    int visible = 1;
    GetTabPageAttribute(panel, TEST_MAIN_TAB_SET, 1, ATTR_VISIBLE, &visible);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(SetTabPageAttribute(panel, TEST_MAIN_TAB_SET, 0, ATTR_LABEL_TEXT, "Normal"), 0);
}

TEST_F(PanelsTest, PanelAttributesAndPosition)
{
    // SetPanelPos takes top before left, so 30 is the top and 5 the left; QPoint puts x first,
    // hence QPoint(5, 30).
    ASSERT_EQ(SetPanelPos(panel, 30, 5), 0);
    // The non-ASCII title must come back unchanged through the char buffer.
    ASSERT_EQ(SetPanelAttribute(panel, ATTR_TITLE, "程控电源"), 0);
    int top = 0;
    int left = 0;
    char title[32];
    GetPanelAttribute(panel, ATTR_TOP, &top);
    GetPanelAttribute(panel, ATTR_LEFT, &left);
    GetPanelAttribute(panel, ATTR_TITLE, title);
    EXPECT_EQ(top, 30);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(UiPanelWidget(panel)->geometry().topLeft(), QPoint(5, 30)) << "the client area, not the frame";
    EXPECT_STREQ(title, "程控电源");
    int visible = 1;
    GetPanelAttribute(panel, ATTR_VISIBLE, &visible);
    EXPECT_EQ(visible, 0);  // panels load hidden
    DisplayPanel(panel);
    GetPanelAttribute(panel, ATTR_VISIBLE, &visible);
    EXPECT_EQ(visible, 1);
}

TEST_F(PanelsTest, APopupOpensCentredOverTheWindowShown)
{
    // Places the main window away from the origin, so that a pop-up left at a default place would
    // not pass as centred.
    SetPanelPos(panel, 200, 300);
    DisplayPanel(panel);
    const int dialog = LoadPanel(0, "UiTest.uir", TEST_DIALOG);
    ASSERT_EQ(InstallPopup(dialog), 0);
    // Up to 2 pixels between the two centres are allowed, summed over x and y.
    const QPoint offset =
        UiPanelWidget(dialog)->geometry().center() - UiPanelWidget(panel)->geometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << "the pop-up is not centred over the window";
    RemovePopup(0);
    DiscardPanel(dialog);
}

TEST_F(PanelsTest, DiscardedPanelsLoseTheirHandles)
{
    const int other = LoadPanel(0, "UiTest.uir", TEST_MAIN);
    int page = 0;
    // The page handle and the menu bar are taken before the discard, so the test can check that
    // both go with their panel.
    GetPanelHandleFromTabPage(other, TEST_MAIN_TAB_SET, 0, &page);
    const int bar = LoadMenuBar(other, "UiTest.uir", TEST_MENU);
    ASSERT_EQ(DiscardPanel(other), 0);
    // Pending events are run first, so the checks see the state after the discard has been fully
    // handled.
    UiProcessEvents();
    EXPECT_EQ(SetCtrlVal(other, TEST_MAIN_NUM_INT, 1), UIE_BAD_HANDLE);
    EXPECT_EQ(SetCtrlVal(page, TAB_ONE_NUM_A, 1.0), UIE_BAD_HANDLE);
    EXPECT_EQ(SetMenuBarAttribute(bar, TEST_MENU_FILE_OPEN, ATTR_DIMMED, 1), UIE_BAD_HANDLE);
    // A second discard of the same handle is refused.
    EXPECT_EQ(DiscardPanel(other), UIE_BAD_HANDLE);
}

TEST_F(PanelsTest, ScreenSizeOfTheTestScreen)
{
    int height = 0;
    int width = 0;
    ASSERT_EQ(GetScreenSize(&height, &width), 0);
    // GetScreenSize takes height before width; the test screen is 1280 wide and 1024 high.
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);
}

// ---- the event loop

int QuitFromTick(int, int, int event, void*, int, int)
{
    // Only timer ticks quit; any other event reaching this callback does nothing and returns 0.
    if (event == EVENT_TIMER_TICK)
        QuitUserInterface(7);
    return 0;
}

TEST_F(PanelsTest, RunUserInterfaceReturnsTheQuitCode)
{
    // The panel's timer refers to TIMER_CALLBACK; once enabled, its tick calls QuitFromTick, and
    // RunUserInterface returns the 7 passed to QuitUserInterface.
    RegisterCallback("TIMER_CALLBACK", QuitFromTick);
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 1);
    EXPECT_EQ(RunUserInterface(), 7);
    // The timer is turned off once the loop has returned, so it stops calling QuitFromTick.
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 0);
}

}  // namespace
