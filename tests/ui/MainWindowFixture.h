/*
 * Gives the main-window tests a gtest fixture that starts the UI once per suite and loads the
 * start-up panels and tab page handles only when gMainPanel is not yet positive. Before each test
 * it resets the global records, clears gDisplay and writes the settings defaults again. The free
 * helpers read a control value, a control attribute, a tab page's visibility or the active tab
 * page.
 */
#pragma once
// The program's own panels loaded once for a test suite, with the settings records at their defaults
// before every test, and read-back helpers.
#include <gtest/gtest.h>

#include "common/Display.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/Defaults.h"
#include "ui/PanelHandles.h"

inline int IntVal(int panel, int control)
{
    // Stays -1 if the read fails; EXPECT_GE records the failure without ending the test, so the
    // caller still gets a value.
    int value = -1;
    EXPECT_GE(GetCtrlVal(panel, control, &value), 0) << "control " << control;
    return value;
}
inline double DoubleVal(int panel, int control)
{
    double value = -1.0;
    EXPECT_GE(GetCtrlVal(panel, control, &value), 0) << "control " << control;
    return value;
}
inline int Attr(int panel, int control, int attribute)
{
    int value = -1;
    EXPECT_GE(GetCtrlAttribute(panel, control, attribute, &value), 0) << "control " << control;
    return value;
}
inline double DoubleAttr(int panel, int control, int attribute)
{
    double value = -1.0;
    EXPECT_GE(GetCtrlAttribute(panel, control, attribute, &value), 0) << "control " << control;
    return value;
}
inline int TabShown(int tabControl, int page)
{
    int value = -1;
    EXPECT_GE(GetTabPageAttribute(gMainPanel, tabControl, page, ATTR_VISIBLE, &value), 0);
    return value;
}
inline int ActiveTab(int tabControl)
{
    int page = -1;
    GetActiveTabPage(gMainPanel, tabControl, &page);
    return page;
}

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "main_window_test";
        static char* argv[] = {name, nullptr};
        ASSERT_GE(UiInit(argc, argv), 0);
        // UiInit runs on every suite, but a later suite in the same process that finds the main
        // panel already loaded skips reloading it.
        if (gMainPanel > 0)
            return;
        ASSERT_EQ(LoadStartupPanels(), 1);
        ASSERT_EQ(TakeTabPageHandles(), 1);
    }

    void SetUp() override
    {
        // The records are reset first and the defaults written after, so each test starts from the
        // same settings whatever the previous test changed.
        ResetGlobalRecords();
        gDisplay = {};
        DataQZInitAll();
        DataZJInitNormalAll();
        DataZJInitTHDAll();
    }

    // Display operations a test installs are dropped here so they do not reach the next test.
    void TearDown() override { gDisplay = {}; }
};
