// The handler of the exit signals, as the thread it interrupts meets it.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include "platform/ui/ExitSignals.h"

namespace {

// A burst of signals fills the pipe that takes them to the event loop, and each one past it fails its
// write: the thread a signal interrupts finds errno as it left it, whatever the handler met.
TEST(ExitSignals, ASignalLeavesErrnoAsTheInterruptedCodeLeftIt)
{
    UiCatchExitSignals();
    for (int i = 0; i < 5000; ++i) {
        errno = EDOM;
        raise(i % 2 == 0 ? SIGTERM : SIGHUP);
        ASSERT_EQ(errno, EDOM) << "after signal " << i;
    }
}

}  // namespace
