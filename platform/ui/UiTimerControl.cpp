// The timer control: a hidden placeholder whose precise QTimer ticks its callback. A timer enabled in
// the panel file starts when the event loop starts, so start-up work before the loop sees no tick. A
// tick never runs inside code: while a callback, another tick or a blocking pop-up runs (a modal pop-up
// spins a nested event loop in which the timer keeps firing), the tick is dropped, so what counts in
// ticks (the scheduler's waits) pauses with it.
#include <QTimer>
#include <vector>

#include "platform/ui/UiConstants.h"
#include "platform/ui/UiInternal.h"

namespace uiimpl {
namespace {

std::vector<QPointer<QTimer>>& WaitingForLoop()
{
    static std::vector<QPointer<QTimer>> timers;
    return timers;
}

}  // namespace

void StartTimerControl(QWidget* placeholder)
{
    auto* timer = new QTimer(placeholder);
    timer->setTimerType(Qt::PreciseTimer);
    const int interval = placeholder->property("interval").toInt();
    timer->setInterval(interval > 0 ? interval : 1000);
    placeholder->hide();
    const QPointer<QWidget> control(placeholder);
    QObject::connect(timer, &QTimer::timeout, placeholder, [control] {
        if (control && !CodeRunning())
            DispatchControlEvent(control, EVENT_TIMER_TICK);
    });
    if (!placeholder->isEnabled())
        return;  // enabled=false in the panel file: starts stopped
    if (LoopRunning())
        timer->start();
    else
        WaitingForLoop().emplace_back(timer);
}

void StartTimersWaitingForLoop()
{
    for (const QPointer<QTimer>& timer : WaitingForLoop()) {
        if (timer)
            timer->start();
    }
    WaitingForLoop().clear();
}

void StopWaitingForLoop(QTimer* timer)
{
    std::erase(WaitingForLoop(), QPointer<QTimer>(timer));
}

}  // namespace uiimpl
