// The application object, the event loop, the screen, and where the panel files are.
#include <QApplication>
#include <QScreen>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UserInterface.h"

namespace {

QString& PanelDirectoryOverride()
{
    static QString directory;
    return directory;
}

bool& LoopFlag()
{
    static bool running = false;
    return running;
}

}  // namespace

int UiInit(int& argc, char** argv)
{
    if (QApplication::instance())
        return 0;
    // Lives until the process ends: panels and timers may outlive main's own objects.
    auto* app = new QApplication(argc, argv);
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

void UiSetPanelDirectory(const char* directory)
{
    PanelDirectoryOverride() = directory ? QString::fromUtf8(directory) : QString();
}

namespace uiimpl {

bool LoopRunning()
{
    return LoopFlag();
}

bool Initialized()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString PanelDirectory()
{
    if (!PanelDirectoryOverride().isEmpty())
        return PanelDirectoryOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/panels");
}

}  // namespace uiimpl
