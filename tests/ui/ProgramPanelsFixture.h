/*
 * Gives the panel tests a gtest fixture that loads the start-up panels once per process, zeroes
 * the live records and then sets a few starting values before each test, and clears gDisplay after
 * each test. Queued walks the command queue's ring from head for count entries. The control and
 * menu readers do not check the call's result, so -1 comes back when no value was written.
 */
#pragma once
// Shared by the tests of the program's own panels: the start-up panels loaded once on the offscreen
// platform, the live records reset before each test, and read-back helpers for controls, menus and
// the request queue.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "common/Display.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/OutputStateDisplay.h"
#include "ui/PanelHandles.h"

struct QueuedRequest {
    int32_t kind;
    int32_t selector;
    int32_t param;
    // The defaulted comparison checks all three fields, so tests can compare whole vectors of
    // requests with EXPECT_EQ.
    bool operator==(const QueuedRequest&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const QueuedRequest& r)
{
    // std::dec restores decimal before param so the stream is not left in hex; {0x1A, 3, 12}
    // prints as "(1a, 3, 12)".
    return out << "(" << std::hex << r.kind << ", " << r.selector << ", " << std::dec << r.param << ")";
}

// The requests waiting in the queue, oldest first.
inline std::vector<QueuedRequest> Queued()
{
    std::vector<QueuedRequest> requests;
    const CommNewCmdQueue& q = gCommNewCmd;
    for (int32_t i = 0; i < q.count; i++) {
        // The slot wraps around the ring; with head at CMD_QUEUE_SLOTS - 1 and count 2, the slots
        // read are the last one and then 0.
        const int32_t slot = (q.head + i) % CMD_QUEUE_SLOTS;
        requests.push_back({q.kind[slot], q.selector[slot], q.param[slot]});
    }
    return requests;
}

inline int CtrlVisible(int panel, int control)
{
    int value = -1;
    GetCtrlAttribute(panel, control, ATTR_VISIBLE, &value);
    return value;
}

inline int CtrlDimmed(int panel, int control)
{
    int value = -1;
    GetCtrlAttribute(panel, control, ATTR_DIMMED, &value);
    return value;
}

inline int CtrlInt(int panel, int control)
{
    int value = -1;
    GetCtrlVal(panel, control, &value);
    return value;
}

inline int MenuDimmed(int item)
{
    int value = -1;
    GetMenuBarAttribute(gMainMenu, item, ATTR_DIMMED, &value);
    return value;
}

inline int MenuChecked(int item)
{
    int value = -1;
    GetMenuBarAttribute(gMainMenu, item, ATTR_CHECKED, &value);
    return value;
}

inline void ResetLiveRecords()
{
    // Everything is zeroed first; the assignments below then set the values that must not start at
    // zero.
    std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
    std::memset(&gPowerState, 0, sizeof gPowerState);
    std::memset(&gCommInfo, 0, sizeof gCommInfo);
    std::memset(&gCommNewCmd, 0, sizeof gCommNewCmd);
    std::memset(gNormalZJSet, 0, sizeof gNormalZJSet);
    std::memset(gNormalQZSet, 0, sizeof gNormalQZSet);
    std::memset(&gSystemSet, 0, sizeof gSystemSet);
    std::memset(gArrMeasureOutput, 0, sizeof gArrMeasureOutput);
    std::memset(&gListSet, 0, sizeof gListSet);
    std::memset(&gRampSet, 0, sizeof gRampSet);
    gCurrentNormalGroup = 0;
    gCurrentPage = PAGE_NORMAL;
    gListSetDisMode = DIS_MODE_ALL;
    gRampSetDisMode = DIS_MODE_ALL;
    gLastOutputOn = 255;
    gLastAlarm = 255;
    gDisplay = DisplayOps{};
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gPowerInfo.measureItemR2 = MEASURE_ITEM_CURR;
    gPowerInfo.measureItemR3 = MEASURE_ITEM_FREQ;
    gPowerInfo.measureItemR4 = MEASURE_ITEM_POWER;
}

class ProgramPanels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "program_panels_test";
        static char* argv[] = {name, nullptr};
        // A static flag keeps the panels from loading twice when several suites use this fixture;
        // if an ASSERT fails before it is set, the next suite tries again.
        static bool loaded = false;
        if (loaded)
            return;
        ASSERT_GE(UiInit(argc, argv), 0);
        ASSERT_EQ(LoadStartupPanels(), 1);
        ASSERT_EQ(TakeTabPageHandles(), 1);
        loaded = true;
    }
    void SetUp() override { ResetLiveRecords(); }
    void TearDown() override { gDisplay = DisplayOps{}; }
};
