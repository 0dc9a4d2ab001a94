// The keyboard alone works the controls that act: Tab reaches the output switch, the DC switch, Clear
// Alarm, connect and disconnect, a ring marks the one with the focus, whole and on the screen, and Space
// or Enter acts as a click does. Readouts are passed over.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <set>

#include "MenuPagesFixture.h"
#include "support/RecordedEvents.h"
#include "platform/ui/UiTestAccess.h"
#include "QorxPowerControlSoftIds.h"
#include "PanelIds.h"
#include "StepPanelIds.h"
#include "link/panel/CommSetPanel.h"
#include "settings/panel/GroupPopups.h"
#include "ui/CallbackTable.h"
#include "ui/Popups.h"

namespace {

struct ReachCase {
    const char* name;
    int control;
    const char* callback;
    int event;  // what Space and Enter deliver
};

class KeyboardReach : public MenuPages, public ::testing::WithParamInterface<ReachCase> {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        RegisterCallback(GetParam().callback, RecordEvent);
        RecordedEvents().clear();
    }
    void TearDown() override
    {
        UiClearCallbacks();
        MenuPages::TearDown();
    }
};

// Presses Tab from the focused control until the target has the focus; false when it never comes.
bool TabTo(QWidget* window, const QWidget* target)
{
    for (int presses = 0; presses < 400; ++presses) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == target)
            return true;
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
    return false;
}

bool RingColour(QRgb pixel)
{
    return qRed(pixel) > 0xd0 && qGreen(pixel) > 0x90 && qGreen(pixel) < 0xd0 && qBlue(pixel) < 0x60;
}

// What the operator sees: the ring's colour crosses each of the four sides of the control at its middle,
// on the window as painted. An empty answer is a whole ring; otherwise the sides it lacks.
std::string RingGaps(QWidget* window, const QWidget* control)
{
    const QImage image = window->grab().toImage();
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    const struct {
        const char* side;
        QPoint edge;
        QPoint across;
    } sides[] = {
        {"left ", {r.left(), r.center().y()}, {1, 0}},
        {"right ", {r.right(), r.center().y()}, {1, 0}},
        {"top ", {r.center().x(), r.top()}, {0, 1}},
        {"bottom ", {r.center().x(), r.bottom()}, {0, 1}},
    };
    std::string gaps;
    for (const auto& s : sides) {
        bool seen = false;
        for (int d = -4; d <= 4 && !seen; ++d) {
            const QPoint p = s.edge + d * s.across;
            seen = image.rect().contains(p) && RingColour(image.pixel(p));
        }
        if (!seen)
            gaps += s.side;
    }
    return gaps;
}

bool RingShown(QWidget* window, const QWidget* control)
{
    return RingGaps(window, control).empty();
}

TEST_P(KeyboardReach, TabReachesTheControlAndSpaceOrEnterActsOnIt)
{
    const ReachCase& c = GetParam();
    SetCtrlAttribute(gMainPanel, c.control, ATTR_VISIBLE, 1);
    SetCtrlAttribute(gMainPanel, c.control, ATTR_DIMMED, 0);
    QWidget* window = UiPanelWidget(gMainPanel);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* control = UiControlWidget(gMainPanel, c.control);
    int shown = -1;
    GetCtrlVal(gMainPanel, c.control, &shown);

    ASSERT_TRUE(TabTo(window, control)) << "Tab never reached " << c.name;
    EXPECT_EQ(RingGaps(window, control), "") << "the ring lacks these sides";

    QTest::keyClick(control, Qt::Key_Space);
    UiProcessEvents();
    EXPECT_EQ(RecordedEvents(), (std::vector<std::pair<int, int>>{{c.control, c.event}}));
    QTest::keyClick(control, Qt::Key_Return);
    UiProcessEvents();
    EXPECT_EQ(RecordedEvents().size(), 2u);
    int after = -1;
    GetCtrlVal(gMainPanel, c.control, &after);
    EXPECT_EQ(after, shown) << "the key changed what the control shows";

    // The ring goes with the focus.
    QTest::keyClick(control, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), control);
    EXPECT_FALSE(RingShown(window, control)) << "the ring stayed after the focus left";
}

INSTANTIATE_TEST_SUITE_P(
    MainPanel, KeyboardReach,
    ::testing::Values(
        ReachCase{"OutputSwitch", MAIN_PANEL_LED_OUTPUT, "LED_OUTPUT_CALLBACK", EVENT_LEFT_CLICK},
        ReachCase{"DcSwitch", MAIN_PANEL_LED_DC_OUTPUT, "LED_DC_OUTPUT_CALLBACK", EVENT_LEFT_CLICK},
        ReachCase{"ClearAlarm", MAIN_PANEL_BT_CLEAR_ALARM, "BT_CLEAR_ALARM_CALLBACK", EVENT_COMMIT},
        ReachCase{"Connect", MAIN_PANEL_BT_CONNECT, "BT_COMM_CONNECT_CALLBACK", EVENT_COMMIT},
        ReachCase{"Disconnect", MAIN_PANEL_BT_DISCONNECT, "BT_COMM_CONNECT_CALLBACK", EVENT_COMMIT}),
    [](const ::testing::TestParamInfo<ReachCase>& p) { return p.param.name; });

// The program's own callbacks behind the output switch.
class FocusAfterOutput : public MenuPages {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        RegisterProgramCallbacks();
        window_ = UiPanelWidget(gMainPanel);
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
        led_ = UiControlWidget(gMainPanel, MAIN_PANEL_LED_OUTPUT);
        ASSERT_TRUE(TabTo(window_, led_));
    }
    void TearDown() override
    {
        DisplayPanelWait(0);
        gPowerInfo = {};
        RefreshOutputState();
        UiClearCallbacks();
        MenuPages::TearDown();
    }
    QWidget* window_ = nullptr;
    QWidget* led_ = nullptr;
};

TEST_F(FocusAfterOutput, TheRingStaysOnTheSwitchAfterSpaceOrEnterSwitchesTheOutput)
{
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        const int32_t before = gPowerInfo.outputOn;
        QTest::keyClick(led_, key);
        UiProcessEvents();
        ASSERT_NE(gPowerInfo.outputOn, before) << "the key did not switch the output";
        EXPECT_EQ(QApplication::focusWidget(), led_);
        EXPECT_EQ(RingGaps(window_, led_), "") << "after key " << key;
    }
}

// Connected, the switch waits behind the wait pop-up until the instrument answers; the focus and its
// ring come back to the switch when it closes.
TEST_F(FocusAfterOutput, TheRingComesBackAfterTheWaitPopUp)
{
    DisplayPanelWait(1);
    UiProcessEvents();
    DisplayPanelWait(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    UiProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), led_);
    EXPECT_EQ(RingGaps(window_, led_), "");
}

// A trip hides the output switch and shows the alarm lamp in its place: the focus moves on, and the ring
// marks where it went.
TEST_F(FocusAfterOutput, ATripMovesTheFocusAndTheRingWithIt)
{
    gPowerInfo.alarmOn = 1;
    RefreshOutputState();
    UiProcessEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(focus, led_);
    EXPECT_EQ(focus, UiControlWidget(gMainPanel, MAIN_PANEL_BT_CLEAR_ALARM))
        << "the alarm is to be cleared next";
    EXPECT_EQ(RingGaps(window_, focus), "");
}

// Tab goes round every control of a window that takes the operator's input, and passes over what only
// shows a value.
TEST_F(MenuPages, ReadoutsAreNoTabStops)
{
    const struct {
        const char* name;
        const int* panel;
        int reached;  // a control the operator works with, which Tab must come to
    } windows[] = {
        {"main window", &gMainPanel, MAIN_PANEL_LED_OUTPUT},
        {"Step page", &gStepPanel, STEP_PANEL_LED_OUTPUT},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        QWidget* window = UiPanelWidget(*w.panel);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        std::set<QWidget*> stops;
        for (int presses = 0; presses < 400; ++presses) {
            QWidget* focus = QApplication::focusWidget();
            if (focus)
                stops.insert(focus);
            QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        }
        EXPECT_EQ(stops.count(UiControlWidget(*w.panel, w.reached)), 1u);
        for (QWidget* stop : stops) {
            const auto* spin = qobject_cast<QAbstractSpinBox*>(stop);
            EXPECT_FALSE(spin && spin->isReadOnly())
                << "Tab stops at the readout " << qPrintable(stop->objectName());
        }
        if (*w.panel != gMainPanel)
            window->hide();
    }
}

// Escape on a pop-up that has a Cancel or a close does what that button does, wherever in the pop-up
// the focus is; on the main window it does nothing (its close ends the program).
TEST_F(MenuPages, EscapeClosesEachPopUpAsItsCancelOrCloseDoes)
{
    RegisterProgramCallbacks();
    const struct {
        const char* name;
        int32_t model;
        void (*open)();
        const int* panel;
        const int* focusPanel;  // the control given the focus first, on this panel or tab page
        int focusControl;
    } closable[] = {
        {"About", POWER_MODEL_ZJW, [] { Menu(MAIN_MENU_HELP_ABOUT); }, &gAboutPanel, &gAboutPanel,
         ABOUT_PANEL_BT_OK},
        {"communication settings", POWER_MODEL_ZJW, [] { Menu(MAIN_MENU_SET_COMM); }, &gCommPanel,
         &gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT},
        {"ZJ groups", POWER_MODEL_ZJW,
         [] {
             BT_GROUP_CHOOSE_CALLBACK(gTabNormalSet, TAB_NORMAL_BT_GROUP_CHOOSE, EVENT_COMMIT, nullptr, 0, 0);
         },
         &gZJGroupPanel, &gZJGroupPanel, ZJ_G_PANEL_RB_GROUP_3},
        {"QZ groups", POWER_MODEL_QZY,
         [] {
             BT_GROUP_CHOOSE_CALLBACK(gTabQZNormalSet, TAB_QZ_NORMAL_BT_GROUP_CHOOSE, EVENT_COMMIT, nullptr,
                                      0, 0);
         },
         &gQZGroupPanel, &gQZGroupPanel, QZ_G_PANEL_BT_CANCEL},
    };
    for (const auto& p : closable) {
        SCOPED_TRACE(p.name);
        gPowerInfo.LastPowerModel = p.model;
        p.open();
        ASSERT_EQ(UiInstalledPopup(), *p.panel);
        QWidget* popup = UiPanelWidget(*p.panel);
        ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
        QWidget* focus = UiControlWidget(*p.focusPanel, p.focusControl);
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, Qt::Key_Escape);
        UiProcessEvents();
        EXPECT_EQ(UiInstalledPopup(), 0) << "Escape left the pop-up open";
        EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
        EXPECT_TRUE(PanelShown(gMainPanel));
    }
    QTest::keyClick(UiPanelWidget(gMainPanel), Qt::Key_Escape);
    UiProcessEvents();
    EXPECT_TRUE(PanelShown(gMainPanel));
    UiClearCallbacks();
}

}  // namespace
