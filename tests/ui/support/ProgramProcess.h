// The program's process as a test that started it watches it.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

// Whether the process is still there; its status is left for the test's wait to take.
inline bool StillRunning(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}
