/*
 * Gives tests the Qt objects behind panel, control and menu identifiers, and the redraw counts and
 * shown axis ranges of plot canvases, found through the internal lookups. When a lookup fails, the
 * count and range calls return its error code.
 */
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
    // The lookup's error is discarded: a missing control, or one that is not a widget, gives null.
    return qobject_cast<QWidget*>(uiimpl::FindControl(panel, control, &error));
}

QAction* UiMenuItemAction(int menuBar, int item)
{
    int error = 0;
    return qobject_cast<QAction*>(uiimpl::FindMenuObject(menuBar, item, &error));
}

namespace {

const UiPlotCanvas* Canvas(int panel, int control, int* error)
{
    const auto* canvas = dynamic_cast<const UiPlotCanvas*>(uiimpl::FindControl(panel, control, error));
    // A control that exists but is not a plot canvas gets UIE_BAD_CONTROL, while a failed lookup
    // keeps its own code.
    if (!canvas && *error == 0)
        *error = UIE_BAD_CONTROL;
    return canvas;
}

}  // namespace

int UiReplotCount(int panel, int control)
{
    int error = 0;
    const UiPlotCanvas* canvas = Canvas(panel, control, &error);
    return canvas ? canvas->ReplotCount() : error;
}

int UiFullReplotCount(int panel, int control)
{
    int error = 0;
    const UiPlotCanvas* canvas = Canvas(panel, control, &error);
    return canvas ? canvas->FullReplotCount() : error;
}

int UiShownAxisRange(int panel, int control, int axis, double* min, double* max)
{
    int error = 0;
    const UiPlotCanvas* canvas = Canvas(panel, control, &error);
    if (!canvas)
        return error;
    if (!min || !max)
        return UIE_NULL_POINTER;
    // Only the x axis and the left y axis are read; any other axis is refused before a range is
    // touched.
    if (axis != VAL_XAXIS && axis != VAL_LEFT_YAXIS)
        return UIE_BAD_VALUE;
    const QCPRange range = (axis == VAL_XAXIS ? canvas->xAxis : canvas->yAxis)->range();
    *min = range.lower;
    *max = range.upper;
    return 0;
}

void UiProcessEvents()
{
    // Posted events are sent first, then waiting events are processed, then deferred deletions
    // run, since processEvents leaves them undone; objects passed to deleteLater are gone on
    // return.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
