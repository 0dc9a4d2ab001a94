#pragma once
// How much slack the tests' wall-clock bounds leave. A bound is what the program promises (a connect
// given up at its time-out, the exit's 3 s for the database) plus a slack; a call that must not wait
// gets the slack alone; a wait for something that may never come ends after a slack that only a hang
// runs past. A slack is written for this build on a machine whose every core is busy with other work,
// where a thread waits for its turn and a signal reaches a starved event loop late; the sanitized
// build, unoptimised and checking every access, takes several times longer again. Where a slack would
// cover the fault it is there for (a poll that waits out a short test time-out), a count proves it
// instead: of the polls, or the ticks, made meanwhile.
#include <chrono>

namespace busymachine {

#ifdef QORX_SANITIZED
inline constexpr int kSanitizerSlowdown = 5;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

// A slack that holds on a busy machine in the build under test.
constexpr std::chrono::milliseconds Slack(std::chrono::milliseconds onABusyMachine)
{
    return onABusyMachine * kSanitizerSlowdown;
}

}  // namespace busymachine
