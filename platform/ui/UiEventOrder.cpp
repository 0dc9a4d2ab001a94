// Operator events in the order the operator acted, never inside code. Qt reports some of the operator's
// acts while code runs: the commit of a half-typed value when a service call hides its page or installs
// a pop-up, or a click taken by a nested event loop. Such an event waits in a queue, and the event loop
// delivers the queue, in order, once no code is running.
//
// The tick is not an operator event: it runs whenever no code runs, and also in the wait of a blocking
// pop-up (its nested event loop), where the code that raised the pop-up only waits for the answer. So
// the link, the readouts and the logging go on behind a message left open, while the callback that
// raised it goes on only after it closes, and the operator's other events still wait their turn.
#include <QApplication>
#include <QPointer>
#include <deque>
#include <vector>

#include "platform/ui/UiInternal.h"

namespace uiimpl {
namespace {

struct Waiting {
    QPointer<QObject> source;  // an event of a control destroyed meanwhile is dropped
    std::function<void()> deliver;
};

int& Depth()
{
    static int depth = 0;
    return depth;
}

std::deque<Waiting>& Queue()
{
    static std::deque<Waiting> queue;
    return queue;
}

// The code depth at which each blocking pop-up that is open waits, innermost last.
std::vector<int>& PopupWaitDepths()
{
    static std::vector<int> depths;
    return depths;
}

bool gTickRunning = false;

bool& FlushPosted()
{
    static bool posted = false;
    return posted;
}

void Flush()
{
    while (!CodeRunning() && !Queue().empty()) {
        const Waiting next = std::move(Queue().front());
        Queue().pop_front();
        if (next.source)
            next.deliver();
    }
}

void PostFlush()
{
    if (FlushPosted() || Queue().empty() || !QCoreApplication::instance())
        return;
    FlushPosted() = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            FlushPosted() = false;
            Flush();
        },
        Qt::QueuedConnection);
}

}  // namespace

CodeScope::CodeScope()
{
    ++Depth();
}

CodeScope::~CodeScope()
{
    if (--Depth() == 0)
        PostFlush();
}

bool CodeRunning()
{
    return Depth() > 0;
}

PopupWait::PopupWait()
{
    PopupWaitDepths().push_back(Depth());
}

PopupWait::~PopupWait()
{
    PopupWaitDepths().pop_back();
}

TickScope::TickScope()
{
    gTickRunning = true;
}

TickScope::~TickScope()
{
    gTickRunning = false;
}

bool TickRunning()
{
    return gTickRunning;
}

bool TickMayRun()
{
    if (gTickRunning)
        return false;
    return !CodeRunning() || (!PopupWaitDepths().empty() && Depth() == PopupWaitDepths().back());
}

void DeliverOperatorEvent(QObject* source, std::function<void()> deliver)
{
    if (!CodeRunning() && Queue().empty()) {
        deliver();
        return;
    }
    Queue().push_back({source, std::move(deliver)});
    PostFlush();
}

}  // namespace uiimpl

void PostDeferredCall(std::function<void()> call)
{
    QObject* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [app, call = std::move(call)] {
            uiimpl::DeliverOperatorEvent(app, [call] {
                const uiimpl::CodeScope running;
                call();
            });
        },
        Qt::QueuedConnection);
}
