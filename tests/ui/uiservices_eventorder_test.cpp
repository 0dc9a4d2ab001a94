// Operator callbacks run in the order the operator acted and never inside code: a value typed and not
// yet committed is committed after a service call that moves the focus has returned, and before a
// click on something that takes no focus; the wheel acts only on the focused control; a held arrow is
// one change; no tick runs while a callback's pop-up is up.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "UiServicesFixture.h"
#include "UiTestIds.h"

namespace {

using Events = std::vector<FiredEvent>;

class EventOrderTest : public UiPanelTest {
protected:
    void SetUp() override
    {
        UiPanelTest::SetUp();
        DisplayPanel(panel);
        QWidget* window = UiPanelWidget(panel);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_EQ(GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET, 0, &page), 0);
        UiProcessEvents();
        Fired().clear();
    }

    // Types 12.5 into the page's numeric without committing it.
    void TypeHalfway()
    {
        QWidget* spin = UiControlWidget(page, TAB_ONE_NUM_A);
        spin->setFocus();
        ASSERT_TRUE(spin->hasFocus());
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, "12.5");
        ASSERT_TRUE(Fired().empty()) << "a keystroke committed the value";
    }

    Events Commit() const
    {
        return {{page, TAB_ONE_NUM_A, EVENT_VAL_CHANGED}, {page, TAB_ONE_NUM_A, EVENT_COMMIT}};
    }

    int page = 0;
};

struct ServiceCase {
    const char* name;
    std::function<int(int panel, int page, int dialog)> call;
    bool commits;  // the focus leaves the control and its panel remains: the commit arrives afterwards
};

TEST_F(EventOrderTest, AServiceCallThatMovesTheFocusCommitsTheTypedValueOnlyAfterItReturns)
{
    const ServiceCase cases[] = {
        {"switch the tab page", [](int p, int, int) { return SetActiveTabPage(p, TEST_MAIN_TAB_SET, 1); },
         true},
        {"hide the tab page",
         [](int p, int, int) { return SetTabPageAttribute(p, TEST_MAIN_TAB_SET, 0, ATTR_VISIBLE, 0); }, true},
        {"show another tab page",
         [](int p, int, int) {
             int other = 0;
             GetPanelHandleFromTabPage(p, TEST_MAIN_TAB_SET, 1, &other);
             return DisplayPanel(other);
         },
         true},
        {"dim the control",
         [](int, int pg, int) { return SetCtrlAttribute(pg, TAB_ONE_NUM_A, ATTR_DIMMED, 1); }, true},
        {"hide the control",
         [](int, int pg, int) { return SetCtrlAttribute(pg, TAB_ONE_NUM_A, ATTR_VISIBLE, 0); }, true},
        {"hide the panel", [](int p, int, int) { return HidePanel(p); }, true},
        {"install a pop-up", [](int, int, int d) { return InstallPopup(d); }, true},
        {"discard the panel", [](int p, int, int) { return DiscardPanel(p); }, false},
        {"dim another control",
         [](int p, int, int) { return SetCtrlAttribute(p, TEST_MAIN_NUM_INT, ATTR_DIMMED, 1); }, false},
        {"show the page already shown",
         [](int p, int, int) { return SetActiveTabPage(p, TEST_MAIN_TAB_SET, 0); }, false},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int dialog = LoadPanel(0, "UiTest.uir", TEST_DIALOG);
        ASSERT_GT(dialog, 0);
        TypeHalfway();
        ASSERT_GE(c.call(panel, page, dialog), 0);
        EXPECT_TRUE(Fired().empty()) << "a callback ran inside the service call";
        UiProcessEvents();
        if (c.commits) {
            EXPECT_EQ(Fired(), Commit());
            double value = 0;
            GetCtrlVal(page, TAB_ONE_NUM_A, &value);
            EXPECT_DOUBLE_EQ(value, 12.5);
        } else {
            EXPECT_TRUE(Fired().empty());
        }
        RemovePopup(1);
        DiscardPanel(dialog);
        UiProcessEvents();
        Fired().clear();
    }
}

// A tick that hides the page the operator is typing on: the commit comes after the tick.
int gTickPanel = 0;
int SwitchPageInTick(int panel, int control, int event, void*, int, int)
{
    if (event != EVENT_TIMER_TICK || gTickPanel == 0)
        return 0;
    SetCtrlAttribute(panel, control, ATTR_ENABLED, 0);
    Fired().push_back({panel, control, event});
    SetActiveTabPage(gTickPanel, TEST_MAIN_TAB_SET, 1);
    Fired().push_back({panel, control, -1});  // the tick's last act
    gTickPanel = 0;
    return 0;
}

TEST_F(EventOrderTest, ACommitCausedByATickArrivesAfterTheTick)
{
    RegisterCallback("TIMER_CALLBACK", SwitchPageInTick);
    TypeHalfway();
    gTickPanel = panel;
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return Fired().size() >= 4; }, 2000));
    const Events expected{{panel, TEST_MAIN_TIMER, EVENT_TIMER_TICK},
                          {panel, TEST_MAIN_TIMER, -1},
                          {page, TAB_ONE_NUM_A, EVENT_VAL_CHANGED},
                          {page, TAB_ONE_NUM_A, EVENT_COMMIT}};
    EXPECT_EQ(Fired(), expected);
}

struct OperatorCase {
    const char* name;
    std::function<void(int panel)> act;
    FiredEvent last;  // what the act itself reports, after the typed value's commit
};

TEST_F(EventOrderTest, AClickOnSomethingThatTakesNoFocusCommitsTheTypedValueFirst)
{
    const int bar = LoadMenuBar(panel, "UiTest.uir", TEST_MENU);
    ASSERT_GT(bar, 0);
    const OperatorCase cases[] = {
        {"LED",
         [](int p) { QTest::mouseClick(UiControlWidget(p, TEST_MAIN_LED), Qt::LeftButton); },
         {panel, TEST_MAIN_LED, EVENT_LEFT_CLICK}},
        {"picture",
         [](int p) { QTest::mouseClick(UiControlWidget(p, TEST_MAIN_LOGO), Qt::LeftButton); },
         {panel, TEST_MAIN_LOGO, EVENT_LEFT_CLICK}},
        {"menu item",
         [bar](int) { UiMenuItemAction(bar, TEST_MENU_FILE_OPEN)->trigger(); },
         {bar, TEST_MENU_FILE_OPEN, panel}},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TypeHalfway();
        c.act(panel);
        UiProcessEvents();
        Events expected = Commit();
        expected.push_back(c.last);
        EXPECT_EQ(Fired(), expected);
        SetCtrlVal(page, TAB_ONE_NUM_A, 0.0);
        Fired().clear();
    }
}

void Wheel(QWidget* widget, int notches)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST_F(EventOrderTest, TheWheelChangesANumericOrRingOnlyWithTheFocus)
{
    const struct {
        const char* name;
        int control;
        bool focused;
        int expected;
    } cases[] = {
        {"numeric without the focus", TEST_MAIN_NUM_INT, false, 0},
        {"ring without the focus", TEST_MAIN_RING, false, 0},
        {"numeric with the focus", TEST_MAIN_NUM_INT, true, 1},
        {"ring with the focus", TEST_MAIN_RING, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCtrlIndex(panel, TEST_MAIN_RING, 0);
        SetCtrlVal(panel, TEST_MAIN_NUM_INT, 0);
        QWidget* widget = UiControlWidget(panel, c.control);
        if (c.focused)
            widget->setFocus();
        else
            UiControlWidget(panel, TEST_MAIN_STRING)->setFocus();
        Wheel(widget, c.control == TEST_MAIN_RING ? -1 : 1);  // towards the next item, the larger number
        UiProcessEvents();
        int index = 0;
        if (c.control == TEST_MAIN_RING)
            GetCtrlIndex(panel, TEST_MAIN_RING, &index);
        else
            GetCtrlVal(panel, TEST_MAIN_NUM_INT, &index);
        EXPECT_EQ(index, c.expected);
        EXPECT_EQ(Fired().size(), c.focused ? 2u : 0u);
        EXPECT_FALSE(!c.focused && widget->hasFocus()) << "the wheel took the focus";
        Fired().clear();
    }
}

TEST_F(EventOrderTest, AnArrowHeldDownIsOneChangeReportedOnRelease)
{
    auto* spin = static_cast<QSpinBox*>(UiControlWidget(panel, TEST_MAIN_NUM_INT));
    const QPoint upArrow(spin->width() - 4, 4);
    QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, upArrow);
    EXPECT_TRUE(QTest::qWaitFor([spin] { return spin->value() > 1; }, 5000)) << "the arrow did not repeat";
    EXPECT_TRUE(Fired().empty()) << "a step was reported while the arrow was held";
    QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, upArrow);
    EXPECT_EQ(
        Fired(),
        (Events{{panel, TEST_MAIN_NUM_INT, EVENT_VAL_CHANGED}, {panel, TEST_MAIN_NUM_INT, EVENT_COMMIT}}));
    Fired().clear();
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(Fired().size(), 4u) << "each key step is reported";
}

// ---- ticks and pop-ups

int gTicks = 0;
int gTicksDuringPopup = 0;

int CountTicks(int, int, int event, void*, int, int)
{
    if (event == EVENT_TIMER_TICK)
        ++gTicks;
    return 0;
}

// A button whose callback asks a question; the "operator" takes 100 ms to answer.
int AskAQuestion(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT)
        return 0;
    SetPopupResponder([](const UiPopupRequest&) {
        const int before = gTicks;
        QTest::qWait(100);
        gTicksDuringPopup = gTicks - before;
        return UiPopupAnswer{1, {}};
    });
    ConfirmPopup("Tip", "Go on?");
    SetPopupResponder({});
    return 0;
}

TEST_F(EventOrderTest, NoTickRunsWhileACallbacksPopupIsUp)
{
    gTicks = 0;
    gTicksDuringPopup = -1;
    RegisterCallback("TIMER_CALLBACK", CountTicks);
    RegisterCallback("BT_CALLBACK", AskAQuestion);
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return gTicks >= 2; }, 2000));
    QTest::mouseClick(UiControlWidget(panel, TEST_MAIN_BT), Qt::LeftButton);
    EXPECT_EQ(gTicksDuringPopup, 0);
    const int after = gTicks;
    EXPECT_TRUE(QTest::qWaitFor([after] { return gTicks >= after + 2; }, 2000)) << "ticks did not resume";
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 0);
}

}  // namespace
