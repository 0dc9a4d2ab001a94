// The application object, the event loop and the screen.
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <fontconfig/fontconfig.h>
#include <thread>

#include "platform/ui/UiDeferredPanels.h"
#include "platform/ui/UiInternal.h"
#include "platform/ui/UserInterface.h"

namespace {

// The window whose first paint let the waiting calls go.
QPointer<QWidget> gFirstPaintedWindow;

// Watches every event until a shown window has been painted once.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(void (*call)())
        : call_(call)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window()->isVisible()) {
            gFirstPaintedWindow = widget->window();
            QCoreApplication::instance()->removeEventFilter(this);
            // Posted from the paint, it runs once the paint is done and flushed.
            QTimer::singleShot(0, call_);
            deleteLater();
        }
        return false;
    }

private:
    void (*call_)();
};

bool& LoopFlag()
{
    static bool running = false;
    return running;
}

// X, whatever the session would pick (a Wayland session makes Qt choose its compositor, and some
// desktops ask for it by name): the screen mode is switched through XRandR and a lost display is met
// through the X connection, whereas a compositor that ends takes a Wayland program with it, unsaved. On
// a Wayland desktop the program runs through its XWayland. A headless platform asked for by name (the
// tests', a machine without a display) is kept.
QByteArray PlatformFor(const QByteArray& asked)
{
    static const QByteArrayList kept = {"xcb", "offscreen", "minimal"};
    return kept.contains(asked.split(':').constFirst()) ? asked : QByteArrayLiteral("xcb");
}

}  // namespace

int UiInit(int& argc, char** argv)
{
    if (QApplication::instance())
        return 0;
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", PlatformFor(asked));
    // Reading the font configuration is most of the first panel's cost before a text can be measured;
    // it needs no application object, so it is read while the application object is made.
    std::thread fontConfiguration([] { FcInit(); });
    // Qt's own dialogs everywhere: a GNOME, XFCE, MATE or Cinnamon session would otherwise give the
    // desktop's file dialog, whose replace question runs a loop that the exit cannot close, so a logout
    // would wait for its answer. Their words follow the interface's language (UiSetDialogLanguage).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Lives until the process ends: panels and timers may outlive main's own objects.
    auto* app = new QApplication(argc, argv);
    fontConfiguration.join();
    // The programs opened from ours (the help's viewer) run on the session's own platform.
    if (asked.isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", asked);
    // Only QuitUserInterface ends the loop: hiding the main window while a page is shown must not.
    app->setQuitOnLastWindowClosed(false);
    return QGuiApplication::primaryScreen() ? 0 : UIE_NOT_INITIALIZED;
}

int RunUserInterface()
{
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    LoopFlag() = true;
    uiimpl::StartTimersWaitingForLoop();
    const int result = QApplication::exec();
    LoopFlag() = false;
    return result;
}

int QuitUserInterface(int returnCode)
{
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    QApplication::exit(returnCode);
    return 0;
}

void CallAfterFirstPaint(void (*call)())
{
    if (uiimpl::Initialized())
        new FirstPaint(call);
}

int GetScreenSize(int* height, int* width)
{
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    if (!height || !width)
        return UIE_NULL_POINTER;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return UIE_NOT_INITIALIZED;
    *height = screen->size().height();
    *width = screen->size().width();
    return 0;
}

namespace uiimpl {

QWidget* FirstPaintedWindow()
{
    return gFirstPaintedWindow.data();
}

bool LoopRunning()
{
    return LoopFlag();
}

bool Initialized()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace uiimpl
