/*
 * Shows message and confirm pop-ups without making the caller wait. Post either shows a request at
 * once or, while pop-ups are held, queues it until the first paint runs ShowWaiting, which lifts
 * the hold and shows the queue in arrival order. Show gives the request to the responder first;
 * otherwise it opens an application-modal box, keeps it in Open until it finishes, and delivers
 * any answer as an operator event.
 */
#include "platform/ui/UiPostedPopups.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/UiDeferredPanels.h"
#include "platform/ui/UiInternal.h"

namespace {

struct Posted {
    UiPopupRequest request;
    std::function<void(int)> answered;  // empty for a message
};

// True from HoldPopupsUntilPainted until ShowWaiting runs; while it is true, Post queues requests
// instead of showing them.
bool gHeld = false;

std::vector<Posted>& Waiting()
{
    static std::vector<Posted> waiting;
    return waiting;
}

// Boxes shown and not yet finished. A QPointer turns null if its box is deleted before its
// finished handler erases it.
std::vector<QPointer<QMessageBox>>& Open()
{
    static std::vector<QPointer<QMessageBox>> open;
    return open;
}

void Answered(const std::function<void(int)>& answered, int yes)
{
    if (answered)
        uiimpl::DeliverOperatorEvent(QCoreApplication::instance(), [answered, yes] { answered(yes); });
}

// The window that lives as long as the program, never a pop-up: the wait pop-up is discarded, and a
// blocking message closes, while a box posted over them would go with them unanswered.
QWidget* Owner()
{
    if (QWidget* window = uiimpl::FirstPaintedWindow())
        return window;
    QWidget* active = QApplication::activeWindow();
    return active && uiimpl::IsScope(active) ? active : nullptr;
}

void Show(const Posted& posted)
{
    UiPopupAnswer answer;
    if (uiimpl::Respond(posted.request, &answer)) {
        // The responder's result is reduced to 1 or 0, so a result of 2 gives 1.
        Answered(posted.answered, answer.result != 0 ? 1 : 0);
        return;
    }
    auto* box = new QMessageBox(Owner());
    uiimpl::DressMessageBox(*box, posted.request.kind, QString::fromStdString(posted.request.title),
                            QString::fromStdString(posted.request.text));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    Open().emplace_back(box);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = posted.answered] {
        std::erase(Open(), QPointer<QMessageBox>(box));
        // Any button other than Yes gives 0.
        Answered(answered, box->standardButton(box->clickedButton()) == QMessageBox::Yes ? 1 : 0);
    });
    box->show();  // open() would make it modal to its owner alone
}

void ShowWaiting()
{
    gHeld = false;
    // The queue is moved out and cleared, so the loop walks its own copy. gHeld is already false,
    // so a request posted while these are shown goes straight to Show.
    const std::vector<Posted> waiting = std::move(Waiting());
    Waiting().clear();
    for (const Posted& posted : waiting)
        Show(posted);
}

void Post(Posted posted)
{
    // Without an application object, a posted pop-up is dropped rather than queued.
    if (!uiimpl::Initialized())
        return;
    if (gHeld)
        Waiting().push_back(std::move(posted));
    else
        Show(posted);
}

}  // namespace

void HoldPopupsUntilPainted()
{
    // A second call while pop-ups are held does nothing, so only one first-paint hook is
    // installed.
    if (gHeld || !uiimpl::Initialized())
        return;
    gHeld = true;
    CallAfterFirstPaint(ShowWaiting);
}

void PostMessagePopup(const char* title, const char* message)
{
    Post({{UiPopupKind::Message, title ? title : "", message ? message : "", {}, 0}, {}});
}

void PostConfirmPopup(const char* title, const char* message, std::function<void(int yes)> answered)
{
    Post({{UiPopupKind::Confirm, title ? title : "", message ? message : "", {}, 0}, std::move(answered)});
}

namespace uiimpl {

bool PopupsHeld()
{
    return gHeld;
}

std::vector<QDialog*> OpenPostedPopups()
{
    std::vector<QDialog*> open;
    for (const QPointer<QMessageBox>& box : Open())
        if (box)
            open.push_back(box);
    return open;
}

}  // namespace uiimpl
