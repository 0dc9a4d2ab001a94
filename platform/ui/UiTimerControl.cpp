// The timer control: a hidden placeholder whose precise QTimer ticks its callback. A timer enabled in
// the panel file starts when the event loop starts, so start-up work before the loop sees no tick. A
// tick runs when no code runs, or in the wait of a blocking pop-up (whose nested event loop keeps the
// timer firing): the code that raised the pop-up does nothing until the answer, and the instrument must
// stay watched meanwhile. A tick never runs inside a callback at work, nor inside another tick (a tick
// that paints spins the event loop): such a tick is dropped, and what counts in ticks waits with it.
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
        if (!control || !TickMayRun())
            return;
        const TickScope ticking;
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
