#include "platform/ui/DisplayLoss.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

void (*gDisplayLostHandler)() = nullptr;
QtMessageHandler gQtMessageHandler = nullptr;

void DisplayLost()
{
    void (*handler)() = gDisplayLostHandler;
    gDisplayLostHandler = nullptr;
    if (handler)
        handler();
}

bool QtConnectionBroken()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
}

// Qt finds its connection broken while it handles events, says so and calls exit(): the saying is
// the one moment the program is given before the process's statics start to go.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    gQtMessageHandler(type, context, message);
    if (QtConnectionBroken())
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
    if (!gQtMessageHandler)
        gQtMessageHandler = qInstallMessageHandler(OnQtMessage);
    XSetIOErrorHandler(OnXConnectionLost);
}
