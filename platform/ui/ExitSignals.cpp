#include "platform/ui/ExitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};
void (*gExitHandler)() = nullptr;

// Only async-signal-safe work here: one byte into the pipe, read by the event loop.
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &byte, 1);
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
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void UiHandleExitSignals(void (*handler)())
{
    gExitHandler = handler;
    if (gSignalPipe[0] < 0)
        UiCatchExitSignals();
    if (gSignalPipe[0] < 0)
        return;
    // Not before now: a pop-up during start-up runs an event loop of its own, in which the exit
    // would find the program half set up.
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        char byte;
        [[maybe_unused]] const ssize_t n = read(gSignalPipe[0], &byte, 1);
        // One exit is enough: a second signal during the exit path must not run it again.
        notifier->setEnabled(false);
        if (gExitHandler)
            gExitHandler();
    });
}
