// Operator events in the order the operator acted, never inside code. Qt reports some of the operator's
// acts while code runs: the commit of a half-typed value when a service call hides its page or installs
// a pop-up, or a click taken by a nested event loop. Such an event waits in a queue, and the event loop
// delivers the queue, in order, once no code is running.
#include <QApplication>
#include <QPointer>
#include <deque>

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
