#include "platform/ui/ExitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/ui/UiInternal.h"

namespace {

// A logout sends SIGTERM and SIGHUP together; closing the terminal the program was started from sends
// SIGHUP; Ctrl+C sends SIGINT.
constexpr int kExitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int gSignalPipe[2] = {-1, -1};
void (*gExitHandler)() = nullptr;
QSocketNotifier* gNotifier = nullptr;
bool gExitRequested = false;

// Only async-signal-safe work here: one byte into the pipe, read by the event loop. The thread it
// interrupts may be about to read errno, which a full pipe's write would leave at EAGAIN.
void OnSignal(int)
{
    const int interruptedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &byte, 1);
    errno = interruptedErrno;
}

void OnSignalNoticed()
{
    char byte;
    [[maybe_unused]] const ssize_t n = read(gSignalPipe[0], &byte, 1);
    // One exit is enough: a second signal during the exit path must not run it again.
    gNotifier->setEnabled(false);
    gExitRequested = true;
    // The exit must not run inside the code that waits on a pop-up (a callback half done, a link
    // exchange under way): the pop-up is closed, and the exit waits its turn behind that code.
    uiimpl::CloseBlockingPopups();
    uiimpl::DeliverOperatorEvent(gNotifier, [] {
        if (gExitHandler)
            gExitHandler();
    });
}

}  // namespace

void UiCatchExitSignals()
{
    if (gSignalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
        return;
    // The handler must never block: a burst of signals beyond the buffer is one exit all the same.
    fcntl(gSignalPipe[1], F_SETFL, fcntl(gSignalPipe[1], F_GETFL) | O_NONBLOCK);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t exitSignals;
    sigemptyset(&exitSignals);
    for (const int exitSignal : kExitSignals) {
        // Started under nohup, the program was asked to outlive its terminal: a hang-up stays ignored.
        struct sigaction inherited = {};
        if (exitSignal == SIGHUP && sigaction(SIGHUP, nullptr, &inherited) == 0 &&
            inherited.sa_handler == SIG_IGN)
            continue;
        sigaction(exitSignal, &action, nullptr);
        sigaddset(&exitSignals, exitSignal);
    }
    // A starter that left the signals blocked must not keep a logout from reaching the program; one
    // already waiting is taken now, into the pipe.
    sigprocmask(SIG_UNBLOCK, &exitSignals, nullptr);
}

void UiHandleExitSignals(void (*handler)())
{
    gExitHandler = handler;
    gExitRequested = false;
    if (gSignalPipe[0] < 0)
        UiCatchExitSignals();
    if (gSignalPipe[0] < 0)
        return;
    // Not before now: a signal caught during start-up waits in the pipe until the loop runs, so the
    // exit never finds the program half set up.
    if (!gNotifier) {
        gNotifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(gNotifier, &QSocketNotifier::activated, OnSignalNoticed);
    }
    gNotifier->setEnabled(true);
}

namespace uiimpl {

bool ExitRequested()
{
    return gExitRequested;
}

}  // namespace uiimpl
