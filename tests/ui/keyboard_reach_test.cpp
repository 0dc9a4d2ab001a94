// The keyboard alone works the controls that act: Tab reaches the output switch, the DC switch, Clear
// Alarm and connect, a ring marks the one with the focus, and Space or Enter acts as a click does.
#include <QApplication>
#include <QTest>

#include "MenuPagesFixture.h"
#include "support/RecordedEvents.h"
#include "platform/ui/UiTestAccess.h"
#include "QorxPowerControlSoftIds.h"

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

const QWidget* FocusRing(const QWidget* control)
{
    return control->parentWidget()->findChild<QWidget*>(QStringLiteral("qorxFocusRing"),
                                                        Qt::FindDirectChildrenOnly);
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
    const QWidget* ring = FocusRing(control);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(ring->geometry().contains(control->geometry()));

    QTest::keyClick(control, Qt::Key_Space);
    UiProcessEvents();
    EXPECT_EQ(RecordedEvents(), (std::vector<std::pair<int, int>>{{c.control, c.event}}));
    QTest::keyClick(control, Qt::Key_Return);
    UiProcessEvents();
    EXPECT_EQ(RecordedEvents().size(), 2u);
    int after = -1;
    GetCtrlVal(gMainPanel, c.control, &after);
    EXPECT_EQ(after, shown) << "the key changed what the control shows";

    // The ring goes with the focus: gone, or round the next control that acts.
    QTest::keyClick(control, Qt::Key_Tab);
    const QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, control);
    if (ring->isVisible()) {
        EXPECT_EQ(ring->parentWidget(), next->parentWidget());
        EXPECT_TRUE(ring->geometry().contains(next->geometry())) << "the ring stayed after the focus left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    MainPanel, KeyboardReach,
    ::testing::Values(
        ReachCase{"OutputSwitch", MAIN_PANEL_LED_OUTPUT, "LED_OUTPUT_CALLBACK", EVENT_LEFT_CLICK},
        ReachCase{"DcSwitch", MAIN_PANEL_LED_DC_OUTPUT, "LED_DC_OUTPUT_CALLBACK", EVENT_LEFT_CLICK},
        ReachCase{"ClearAlarm", MAIN_PANEL_BT_CLEAR_ALARM, "BT_CLEAR_ALARM_CALLBACK", EVENT_COMMIT},
        ReachCase{"Connect", MAIN_PANEL_BT_CONNECT, "BT_COMM_CONNECT_CALLBACK", EVENT_COMMIT}),
    [](const ::testing::TestParamInfo<ReachCase>& p) { return p.param.name; });

}  // namespace
