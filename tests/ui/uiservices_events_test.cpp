// The operator's actions reach the callbacks named in the panel file, with the right event; the same
// changes made by code reach nobody.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "UiServicesFixture.h"
#include "UiTestIds.h"

namespace {

// Fixture that shows the loaded panel so its widgets can take input, then empties the record of
// fired callbacks; each test compares Fired() with exactly the events the act should produce.
class EventsTest : public UiPanelTest {
protected:
    void SetUp() override
    {
        UiPanelTest::SetUp();
        DisplayPanel(panel);
        UiProcessEvents();
        // Clearing after processing events drops anything reported while the panel was being
        // shown, so every test starts with an empty record.
        Fired().clear();
    }

    // Looks up widgets on the main panel only; a tab page's controls need that page's handle, as
    // in TabPageControlsReportTheirPageHandle.
    QWidget* Widget(int control) { return UiControlWidget(panel, control); }
};

using Events = std::vector<FiredEvent>;

TEST_F(EventsTest, ButtonClickCommits)
{
    QTest::mouseClick(Widget(TEST_MAIN_BT), Qt::LeftButton);
    // A plain button reports a commit alone, with no value change before it.
    EXPECT_EQ(Fired(), (Events{{panel, TEST_MAIN_BT, EVENT_COMMIT}}));
}

TEST_F(EventsTest, ValueControlsReportChangeThenCommit)
{
    QTest::mouseClick(Widget(TEST_MAIN_CHECK), Qt::LeftButton);
    QTest::mouseClick(Widget(TEST_MAIN_TOGGLE), Qt::LeftButton);
    // Each value control reports its change before its commit, and the two pairs keep the order of
    // the clicks.
    EXPECT_EQ(Fired(),
              (Events{{panel, TEST_MAIN_CHECK, EVENT_VAL_CHANGED},
                      {panel, TEST_MAIN_CHECK, EVENT_COMMIT},
                      {panel, TEST_MAIN_TOGGLE, EVENT_VAL_CHANGED},
                      {panel, TEST_MAIN_TOGGLE, EVENT_COMMIT}}));
    int toggle = 0;
    GetCtrlVal(panel, TEST_MAIN_TOGGLE, &toggle);
    EXPECT_EQ(toggle, 1);
}

TEST_F(EventsTest, NumericStepAndRingChoiceFireOnce)
{
    auto* spin = static_cast<QSpinBox*>(Widget(TEST_MAIN_NUM_INT));
    spin->stepUp();                                                       // what the arrow does
    static_cast<QComboBox*>(Widget(TEST_MAIN_RING))->setCurrentIndex(3);  // what a choice in the list does
    // Changing the widget directly counts as the operator's act, unlike SetCtrlVal, so each
    // control fires one change and one commit.
    EXPECT_EQ(Fired(),
              (Events{{panel, TEST_MAIN_NUM_INT, EVENT_VAL_CHANGED},
                      {panel, TEST_MAIN_NUM_INT, EVENT_COMMIT},
                      {panel, TEST_MAIN_RING, EVENT_VAL_CHANGED},
                      {panel, TEST_MAIN_RING, EVENT_COMMIT}}));
    int ring = 0;
    GetCtrlVal(panel, TEST_MAIN_RING, &ring);
    // On a ring GetCtrlVal returns the chosen item's value, not its index: index 3 reads back as
    // 16 here.
    EXPECT_EQ(ring, 16);
}

TEST_F(EventsTest, TypingANumberFiresOnlyWhenCommitted)
{
    QWidget* spin = Widget(TEST_MAIN_NUM_INT);
    spin->setFocus();
    // Ctrl+A selects the current text so the typed digits replace it instead of being appended.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, "220");
    // Keystrokes only edit the text; nothing is reported until Return commits it.
    EXPECT_TRUE(Fired().empty());
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(
        Fired(),
        (Events{{panel, TEST_MAIN_NUM_INT, EVENT_VAL_CHANGED}, {panel, TEST_MAIN_NUM_INT, EVENT_COMMIT}}));
    int value = 0;
    GetCtrlVal(panel, TEST_MAIN_NUM_INT, &value);
    // The typed text has become the control's value once it is committed.
    EXPECT_EQ(value, 220);
}

TEST_F(EventsTest, EditedTextFiresOnReturn)
{
    auto* edit = static_cast<QLineEdit*>(Widget(TEST_MAIN_STRING));
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(
        Fired(),
        (Events{{panel, TEST_MAIN_STRING, EVENT_VAL_CHANGED}, {panel, TEST_MAIN_STRING, EVENT_COMMIT}}));
}

TEST_F(EventsTest, LedClickIsALeftClickAndKeepsTheProgramsValue)
{
    SetCtrlVal(panel, TEST_MAIN_LED, 1);
    QTest::mouseClick(Widget(TEST_MAIN_LED), Qt::LeftButton);
    // An LED reports a left click rather than a value change, and the click leaves the value the
    // program set.
    EXPECT_EQ(Fired(), (Events{{panel, TEST_MAIN_LED, EVENT_LEFT_CLICK}}));
    int led = 0;
    GetCtrlVal(panel, TEST_MAIN_LED, &led);
    EXPECT_EQ(led, 1);
}

TEST_F(EventsTest, PictureClickAndChartDoubleClick)
{
    QTest::mouseClick(Widget(TEST_MAIN_LOGO), Qt::LeftButton);
    QTest::mouseDClick(Widget(TEST_MAIN_CHART), Qt::LeftButton);
    // Only the first and last records are checked, so other events the double click may report
    // between them do not fail the test.
    ASSERT_FALSE(Fired().empty());
    EXPECT_EQ(Fired().front(), (FiredEvent{panel, TEST_MAIN_LOGO, EVENT_LEFT_CLICK}));
    EXPECT_EQ(Fired().back(), (FiredEvent{panel, TEST_MAIN_CHART, EVENT_LEFT_DOUBLE_CLICK}));
}

// Setters for values, indexes, attributes, the active page and a tab page's control must all stay
// silent.
TEST_F(EventsTest, EveryProgrammaticChangeFiresNothing)
{
    SetCtrlVal(panel, TEST_MAIN_NUM_INT, 7);
    SetCtrlVal(panel, TEST_MAIN_NUM_DBL, 7.5);
    SetCtrlVal(panel, TEST_MAIN_RING, 5);
    SetCtrlIndex(panel, TEST_MAIN_RING_PLAIN, 1);
    SetCtrlVal(panel, TEST_MAIN_TOGGLE, 1);
    SetCtrlVal(panel, TEST_MAIN_CHECK, 1);
    SetCtrlVal(panel, TEST_MAIN_RADIO, 1);
    SetCtrlVal(panel, TEST_MAIN_LED, 1);
    SetCtrlVal(panel, TEST_MAIN_STRING, "x");
    SetCtrlAttribute(panel, TEST_MAIN_NUM_INT, ATTR_MAX_VALUE, 3);
    SetCtrlAttribute(panel, TEST_MAIN_NUM_DBL, ATTR_PRECISION, 0);
    SetCtrlAttribute(panel, TEST_MAIN_BT, ATTR_DIMMED, 1);
    SetActiveTabPage(panel, TEST_MAIN_TAB_SET, 1);
    int page = 0;
    GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET, 0, &page);
    SetCtrlVal(page, TAB_ONE_NUM_A, 3.0);
    // Processing events lets any report queued by these changes be recorded before the check.
    UiProcessEvents();
    EXPECT_TRUE(Fired().empty());
}

TEST_F(EventsTest, TabPageControlsReportTheirPageHandle)
{
    // Both tab sets have a first page holding a control with the id TAB_ONE_NUM_A; the report must
    // carry the handle of the page that was stepped.
    int chinese = 0;
    int english = 0;
    ASSERT_EQ(GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET, 0, &chinese), 0);
    ASSERT_EQ(GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET_E, 0, &english), 0);
    static_cast<QAbstractSpinBox*>(UiControlWidget(english, TAB_ONE_NUM_A))->stepUp();
    ASSERT_FALSE(Fired().empty());
    EXPECT_EQ(Fired().front(), (FiredEvent{english, TAB_ONE_NUM_A, EVENT_VAL_CHANGED}));
}

TEST_F(EventsTest, CloseBoxCallsThePanelAndLeavesItToTheProgram)
{
    // Closing the window only reports EVENT_CLOSE, with control 0, to the panel; it stays visible,
    // since hiding or discarding it is left to the program.
    UiPanelWidget(panel)->close();
    EXPECT_EQ(Fired(), (Events{{panel, 0, EVENT_CLOSE}}));
    EXPECT_TRUE(UiPanelWidget(panel)->isVisible());
}

TEST_F(EventsTest, EscapeOnADialogIsItsCloseBox)
{
    const int dialog = LoadPanel(0, "UiTest.uir", TEST_DIALOG);
    ASSERT_GT(dialog, 0);
    DisplayPanel(dialog);
    // Escape gives the same close event as the close box and also leaves the dialog shown, so the
    // test discards it itself.
    QTest::keyClick(UiPanelWidget(dialog), Qt::Key_Escape);
    EXPECT_EQ(Fired(), (Events{{dialog, 0, EVENT_CLOSE}}));
    EXPECT_TRUE(UiPanelWidget(dialog)->isVisible());
    DiscardPanel(dialog);
}

TEST_F(EventsTest, MenuItemsCallTheirOwnOrTheBarsCallbackAndKeepTheProgramsCheckMark)
{
    const int bar = LoadMenuBar(panel, "UiTest.uir", TEST_MENU);
    ASSERT_GT(bar, 0);
    // The program sets the check mark first; triggering the item must not toggle it, so it still
    // reads 1 afterwards.
    ASSERT_EQ(SetMenuBarAttribute(bar, TEST_MENU_FILE_CHECK, ATTR_CHECKED, 1), 0);
    UiMenuItemAction(bar, TEST_MENU_FILE_OPEN)->trigger();
    UiMenuItemAction(bar, TEST_MENU_FILE_CHECK)->trigger();
    // The menu callback records (menu bar, item, panel).
    EXPECT_EQ(Fired(), (Events{{bar, TEST_MENU_FILE_OPEN, panel}, {bar, TEST_MENU_FILE_CHECK, panel}}));
    int checked = 0;
    GetMenuBarAttribute(bar, TEST_MENU_FILE_CHECK, ATTR_CHECKED, &checked);
    EXPECT_EQ(checked, 1);
}

TEST_F(EventsTest, MenuAttributes)
{
    const int bar = LoadMenuBar(panel, "UiTest.uir", TEST_MENU);
    // Loading the same bar again on the same panel returns the handle already loaded.
    EXPECT_EQ(LoadMenuBar(panel, "UiTest.uir", TEST_MENU), bar);
    ASSERT_EQ(SetMenuBarAttribute(bar, TEST_MENU_FILE_OPEN, ATTR_DIMMED, 1), 0);
    ASSERT_EQ(SetMenuBarAttribute(bar, TEST_MENU_FILE_OPEN, ATTR_ITEM_NAME, "打开"), 0);
    ASSERT_EQ(SetMenuBarAttribute(bar, TEST_MENU_FILE, ATTR_MENU_NAME, "File"), 0);
    int dimmed = 0;
    char name[32];
    GetMenuBarAttribute(bar, TEST_MENU_FILE_OPEN, ATTR_DIMMED, &dimmed);
    EXPECT_EQ(dimmed, 1);
    GetMenuBarAttribute(bar, TEST_MENU_FILE_OPEN, ATTR_ITEM_NAME, name);
    EXPECT_STREQ(name, "打开");
    GetMenuBarAttribute(bar, TEST_MENU_FILE, ATTR_MENU_NAME, name);
    EXPECT_STREQ(name, "File");
    // A menu, unlike an item, rejects ATTR_CHECKED; a panel control's id is refused both as a menu
    // item and as a bar to load.
    EXPECT_EQ(SetMenuBarAttribute(bar, TEST_MENU_FILE, ATTR_CHECKED, 1), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetMenuBarAttribute(bar, TEST_MAIN_BT, ATTR_DIMMED, 1), UIE_BAD_CONTROL);
    EXPECT_EQ(LoadMenuBar(panel, "UiTest.uir", TEST_MAIN_BT), UIE_BAD_CONTROL);
    EXPECT_TRUE(Fired().empty());
}

// ---- the timer control

int gTicks = 0;
// Counts ticks that began while an earlier ModalTick call was still running; stays 0 when no tick
// nests.
int gNestedTicks = 0;
// Set for the whole span of a ModalTick call, so a tick arriving while it is set is a nested one.
bool gInTick = false;
// ModalTick ignores its panel argument and restarts the timer on this panel instead.
int gTimerPanel = 0;

// Counts ticks and ignores any other event the timer callback receives.
int CountTick(int, int, int event, void*, int, int)
{
    if (event == EVENT_TIMER_TICK)
        ++gTicks;
    return 0;
}

// A tick that restarts its timer and then opens a "modal pop-up": a nested event loop long enough for
// several intervals. (Qt alone keeps one running timer from re-entering; a restarted one it does not.)
int ModalTick(int, int, int event, void*, int, int)
{
    if (event != EVENT_TIMER_TICK)
        return 0;
    if (gInTick)
        ++gNestedTicks;
    gInTick = true;
    ++gTicks;
    // Only the first tick restarts the timer and waits, so later ticks return at once.
    if (gTicks == 1) {
        // Re-enabling during the tick restarts the timer, the case that could deliver a tick into
        // the loop below.
        SetCtrlAttribute(gTimerPanel, TEST_MAIN_TIMER, ATTR_ENABLED, 1);
        QEventLoop loop;
        // The 60 ms local loop runs events as a modal pop-up would; a tick delivered inside it
        // would find gInTick still set.
        QTimer::singleShot(60, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Cleared only after the loop returns, so every tick run during the loop counts as nested.
    gInTick = false;
    return 0;
}

class TimerTest : public UiPanelTest {
protected:
    // The counters are globals shared by every test, so each test starts from zero and records its
    // panel for ModalTick.
    void SetUp() override
    {
        UiPanelTest::SetUp();
        gTicks = gNestedTicks = 0;
        gInTick = false;
        gTimerPanel = panel;
    }
};

TEST_F(TimerTest, TicksReachTheCallbackWhileEnabled)
{
    RegisterCallback("TIMER_CALLBACK", CountTick);
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 1), 0);
    // Waiting up to 2 s for three ticks shows the timer keeps firing, not just once.
    EXPECT_TRUE(QTest::qWaitFor([] { return gTicks >= 3; }, 2000));
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 0);
    // The count right after disabling must still hold 30 ms later, so no tick is delivered after
    // the timer is disabled.
    const int stopped = gTicks;
    QTest::qWait(30);
    EXPECT_EQ(gTicks, stopped);
}

TEST_F(TimerTest, ATickInsideAModalLoopIsNotReentered)
{
    RegisterCallback("TIMER_CALLBACK", ModalTick);
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 1);
    // Three ticks must pass, the first of them spending 60 ms in its own event loop.
    EXPECT_TRUE(QTest::qWaitFor([] { return gTicks >= 3; }, 2000));
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 0);
    // Any tick run inside the first one's loop would have raised gNestedTicks.
    EXPECT_EQ(gNestedTicks, 0);
}

}  // namespace
