#pragma once
// Shared by the tests of the user-interface services: the application on the offscreen platform, the
// tests' own panels, and a recorder of the callbacks that fire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestIds.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"

struct FiredEvent {
    int panel;
    int control;
    int event;
    bool operator==(const FiredEvent&) const = default;
};

inline std::vector<FiredEvent>& Fired()
{
    static std::vector<FiredEvent> fired;
    return fired;
}

inline int RecordCallback(int panel, int control, int event, void*, int, int)
{
    Fired().push_back({panel, control, event});
    return 0;
}

inline int RecordPanelCallback(int panel, int event, void*, int, int)
{
    Fired().push_back({panel, 0, event});
    return 0;
}

inline void RecordMenuCallback(int menuBar, int item, void*, int panel)
{
    Fired().push_back({menuBar, item, panel});
}

inline void StartUi()
{
    static int argc = 1;
    static char name[] = "uiservices_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(UiInit(argc, argv), 0);
}

// The main test panel loaded with every callback of the test panels recording into Fired().
class UiPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartUi();
        for (const char* name : {"NUM_CALLBACK", "RING_CALLBACK", "BT_CALLBACK", "TOGGLE_CALLBACK",
                                 "LED_CALLBACK", "STRING_CALLBACK", "PIC_CALLBACK", "GRAPH_CALLBACK",
                                 "CHART_CALLBACK", "TIMER_CALLBACK", "TAB_NUM_CALLBACK"}) {
            RegisterCallback(name, RecordCallback);
        }
        RegisterCallback("TEST_MAIN_CALLBACK", RecordPanelCallback);
        RegisterCallback("TEST_DIALOG_CALLBACK", RecordPanelCallback);
        RegisterCallback("TEST_MENU_CALLBACK", RecordMenuCallback);
        RegisterCallback("OPEN_ITEM_CALLBACK", RecordMenuCallback);
        panel = LoadPanel(0, "UiTest.uir", TEST_MAIN);
        ASSERT_GT(panel, 0);
        Fired().clear();
        UiClearFailedCalls();
    }

    void TearDown() override
    {
        DiscardPanel(panel);
        UiProcessEvents();
        UiClearCallbacks();
        Fired().clear();
    }

    int panel = 0;
};
