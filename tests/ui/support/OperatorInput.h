#pragma once
// What the operator does with the keyboard, sent through Qt as real key presses, so the edit arrives
// with the events and in the order the running program gets them.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include "QorxPowerControlSoftIds.h"

#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

// Types text into a numeric control, replacing what it holds, and presses Enter.
inline void OperatorTypes(int panel, int control, const char* text)
{
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(panel, control));
    ASSERT_NE(spin, nullptr);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
    UiProcessEvents();
}

// The tab pages holding the control come to the front, so it can take the focus.
inline void BringIntoSight(QWidget* control)
{
    for (QWidget* page = control; page && page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
}

// The control in the operator's hands: its tab pages in front, its window active, the focus in it.
inline void TakeInHand(QAbstractSpinBox* spin)
{
    BringIntoSight(spin);
    QWidget* window = spin->window();
    // The offscreen platform keeps a hidden window as the focus window; it becomes active again only
    // once another window has had the focus.
    UiControlWidget(gMainPanel, MAIN_PANEL_NUM_VOL_U)->window()->activateWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }, 2000));
    spin->setFocus();
    ASSERT_TRUE(spin->hasFocus());
}
