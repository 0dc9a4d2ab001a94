#pragma once
// What the operator does with the keyboard, sent through Qt as real key presses, so the edit arrives
// with the events and in the order the running program gets them.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QTest>

#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"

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
