// The timer control: a hidden placeholder whose precise QTimer ticks its callback. A tick whose callback
// runs a modal pop-up spins a nested event loop in which the timer keeps firing; those ticks are dropped
// so the callback is never re-entered.
#include <QTimer>

#include "platform/ui/UiConstants.h"
#include "platform/ui/UiInternal.h"

namespace uiimpl {

void StartTimerControl(QWidget* placeholder)
{
    auto* timer = new QTimer(placeholder);
    timer->setTimerType(Qt::PreciseTimer);
    const int interval = placeholder->property("interval").toInt();
    timer->setInterval(interval > 0 ? interval : 1000);
    placeholder->hide();
    const QPointer<QWidget> control(placeholder);
    QObject::connect(timer, &QTimer::timeout, placeholder, [control] {
        static constexpr const char* kBusy = "qorxTickRunning";
        if (!control || control->property(kBusy).toBool())
            return;
        control->setProperty(kBusy, true);
        DispatchControlEvent(control, EVENT_TIMER_TICK);
        if (control)
            control->setProperty(kBusy, false);
    });
    if (placeholder->isEnabled())
        timer->start();  // enabled=false in the panel file: starts stopped
}

}  // namespace uiimpl
