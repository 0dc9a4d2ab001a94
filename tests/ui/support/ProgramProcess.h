// The program's process as a test that started it watches it.
#pragma once

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

// Whether the process is still there; its status is left for the test's wait to take.
inline bool StillRunning(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Ends a process of the test's own (a server it started) with the signal and waits for it; pid is 0
// afterwards, and nothing is done when it is 0 already.
inline void EndAndReap(pid_t& pid, int signal)
{
    if (pid <= 0)
        return;
    kill(pid, signal);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
    pid = 0;
}
