// Drawing what waits to be drawn before a piece of work that may take a while, so the operator
// never looks at an empty window.
#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UserInterface.h"

namespace {

// A display that never shows a window must not hold the program up.
constexpr int kExposeWaitMs = 500;
constexpr int kEventSliceMs = 10;

bool AllShownWindowsExposed()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QWindow* window = widget->windowHandle();
        if (widget->isVisible() && window && !window->isExposed())
            return false;
    }
    return true;
}

}  // namespace

int ProcessDrawEvents()
{
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    // Only drawing: no operator input and no signal notice is taken here, as the caller is in the
    // middle of its own work.
    constexpr auto kOnlyDrawing = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    const QDeadlineTimer deadline(kExposeWaitMs);
    do
        QCoreApplication::processEvents(kOnlyDrawing, kEventSliceMs);
    while (!AllShownWindowsExposed() && !deadline.hasExpired());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return 0;
}
