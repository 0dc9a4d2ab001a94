#include "platform/ui/UiTestAccess.h"

#include <QAction>
#include <QCoreApplication>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPlotCanvas.h"

QWidget* UiPanelWidget(int panel)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    return record ? record->widget.data() : nullptr;
}

QWidget* UiControlWidget(int panel, int control)
{
    int error = 0;
    return qobject_cast<QWidget*>(uiimpl::FindControl(panel, control, &error));
}

QAction* UiMenuItemAction(int menuBar, int item)
{
    int error = 0;
    return qobject_cast<QAction*>(uiimpl::FindMenuObject(menuBar, item, &error));
}

int UiReplotCount(int panel, int control)
{
    int error = 0;
    const auto* canvas = dynamic_cast<const UiPlotCanvas*>(uiimpl::FindControl(panel, control, &error));
    return canvas ? canvas->ReplotCount() : error;
}

void UiProcessEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
