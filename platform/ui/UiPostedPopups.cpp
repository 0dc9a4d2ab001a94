#include "platform/ui/UiPostedPopups.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>
#include <vector>

#include "platform/ui/UiDeferredPanels.h"
#include "platform/ui/UiInternal.h"

namespace {

struct Posted {
    UiPopupRequest request;
    std::function<void(int)> answered;  // empty for a message
};

bool gHeld = false;

std::vector<Posted>& Waiting()
{
    static std::vector<Posted> waiting;
    return waiting;
}

void Answered(const std::function<void(int)>& answered, int yes)
{
    if (answered)
        uiimpl::DeliverOperatorEvent(QCoreApplication::instance(), [answered, yes] { answered(yes); });
}

void Show(const Posted& posted)
{
    UiPopupAnswer answer;
    if (uiimpl::Respond(posted.request, &answer)) {
        Answered(posted.answered, answer.result != 0 ? 1 : 0);
        return;
    }
    const bool question = posted.request.kind == UiPopupKind::Confirm;
    // Never over a dialog: one posted by the tick while a blocking pop-up waits would go with that pop-up.
    QWidget* over = QApplication::activeWindow();
    if (!over || qobject_cast<QDialog*>(over))
        over = uiimpl::PopupOwner(nullptr);
    if (!over)
        over = uiimpl::FirstPaintedWindow();
    auto* box = new QMessageBox(question ? QMessageBox::Question : QMessageBox::Information,
                                QString::fromStdString(posted.request.title),
                                QString::fromStdString(posted.request.text),
                                question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, over);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = posted.answered] {
        Answered(answered, box->standardButton(box->clickedButton()) == QMessageBox::Yes ? 1 : 0);
    });
    box->open();
}

void ShowWaiting()
{
    gHeld = false;
    const std::vector<Posted> waiting = std::move(Waiting());
    Waiting().clear();
    for (const Posted& posted : waiting)
        Show(posted);
}

void Post(Posted posted)
{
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

}  // namespace uiimpl
