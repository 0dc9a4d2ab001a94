// The program's 50 ms tick starts with the event loop, not when the main panel is loaded: start-up work
// done between the two (model profile, the silent connect) never sees a tick.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "QorxPowerControlSoftIds.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"

namespace {

int gTicks = 0;

int CountTicks(int, int, int event, void*, int, int)
{
    if (event == EVENT_TIMER_TICK)
        ++gTicks;
    return 0;
}

TEST(TickStart, TheTimerOfThePanelFileStartsWithTheEventLoop)
{
    static int argc = 1;
    static char name[] = "tick_start_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(UiInit(argc, argv), 0);
    RegisterCallback("TIMER_50MS_CALLBACK", CountTicks);
    const int panel = LoadPanel(0, "QorxPowerControlSoft.uir", MAIN_PANEL);
    ASSERT_GT(panel, 0);
    QTest::qWait(200);  // four intervals of events processed before the loop runs
    EXPECT_EQ(gTicks, 0);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (gTicks >= 2)
            QuitUserInterface(0);
    });
    poll.start(5);
    QTimer::singleShot(5000, [] { QuitUserInterface(1); });
    EXPECT_EQ(RunUserInterface(), 0) << "no tick within 5 s of the loop starting";
    EXPECT_GE(gTicks, 2);
    DiscardPanel(panel);
    UiProcessEvents();
}

}  // namespace
