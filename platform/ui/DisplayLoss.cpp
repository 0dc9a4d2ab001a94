#include "platform/ui/DisplayLoss.h"

#include <QGuiApplication>
#include <QThread>
#include <atomic>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

void (*gDisplayLostHandler)() = nullptr;
std::atomic<QtMessageHandler> gQtMessageHandler = nullptr;

void DisplayLost()
{
    void (*handler)() = gDisplayLostHandler;
    gDisplayLostHandler = nullptr;
    if (handler)
        handler();
}

bool QtConnectionBroken()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
}

// Qt finds its connection broken while it handles events, says so and calls exit(): the saying is
// the one moment the program is given before the process's statics start to go. A message of another
// thread is only passed on; the user-interface thread's own follows.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    gQtMessageHandler.load()(type, context, message);
    if (qGuiApp && QThread::currentThread() == qGuiApp->thread() && QtConnectionBroken())
        DisplayLost();
}

// The desktop's theme brings a toolkit with an X connection of its own, whose handler for a lost
// connection ends the process with _exit(1). Returning from here lets the X library end it with exit(1).
int OnXConnectionLost(Display*)
{
    DisplayLost();
    return 0;
}

}  // namespace

void UiOnDisplayLost(void (*handler)())
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    gDisplayLostHandler = handler;
    // Kept before the program's handler is in place: a message of another thread may reach it at once.
    // Meanwhile Qt's default takes what comes.
    if (!gQtMessageHandler) {
        gQtMessageHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(OnQtMessage);
    }
    XSetIOErrorHandler(OnXConnectionLost);
}
