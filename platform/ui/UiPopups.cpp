// Message, yes/no and file-selection pop-ups, or the responder that answers them in tests. The code
// that raised one waits for the answer, and no other operator event runs meanwhile; the tick runs in the
// wait (a PopupWait), so the instrument stays watched behind the pop-up. A tick itself never waits on the
// operator: a message it raises is posted, shown without blocking.
#include "platform/ui/UiPopups.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPostedPopups.h"
#include "platform/ui/UiTestAccess.h"

namespace {

UiPopupResponder& Responder()
{
    static UiPopupResponder responder;
    return responder;
}

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

std::function<void(const UiPopupRequest&)>& UnansweredHandler()
{
    static std::function<void(const UiPopupRequest&)> handler;
    return handler;
}

std::vector<QPointer<QDialog>>& OpenBlockingDialogs()
{
    static std::vector<QPointer<QDialog>> dialogs;
    return dialogs;
}

std::vector<QPointer<QWidget>>& DiscardedUnderDialogs()
{
    static std::vector<QPointer<QWidget>> panels;
    return panels;
}

bool OwnsOpenDialog(const QWidget* panel)
{
    for (const QPointer<QDialog>& dialog : OpenBlockingDialogs())
        for (const QWidget* w = dialog; w; w = w->parentWidget())
            if (w == panel)
                return true;
    return false;
}

void DeleteDiscardedUnderDialogs()
{
    std::erase_if(DiscardedUnderDialogs(), [](const QPointer<QWidget>& panel) {
        if (panel && OwnsOpenDialog(panel))
            return false;
        if (panel)
            panel->deleteLater();
        return true;
    });
}

}  // namespace

namespace uiimpl {

// Hands the request to the responder, if one is installed; in a test without one, reports it and
// answers no or cancel rather than blocking on a dialog nobody sees. Once the program is asked to
// end, nobody is asked anything: the answer is no or cancel.
bool Respond(const UiPopupRequest& request, UiPopupAnswer* answer)
{
    if (ExitRequested()) {
        *answer = {};
        return true;
    }
    if (Responder()) {
        *answer = Responder()(request);
        return true;
    }
    if (UnansweredHandler()) {
        UnansweredHandler()(request);
        *answer = {};
        return true;
    }
    return false;
}

int RunBlockingDialog(QDialog& dialog)
{
    OpenBlockingDialogs().emplace_back(&dialog);
    const int result = dialog.exec();
    std::erase(OpenBlockingDialogs(), QPointer<QDialog>(&dialog));
    DeleteDiscardedUnderDialogs();
    // A dialog that the exit closed can still take an answer before its loop returns (an Enter already
    // on its way): nothing it offers then is acted on.
    return ExitRequested() ? QDialog::Rejected : result;
}

void DeleteOutsideBlockingDialogs(QWidget* panel)
{
    if (OwnsOpenDialog(panel))
        DiscardedUnderDialogs().emplace_back(panel);
    else
        panel->deleteLater();
}

// A platform dialog runs loops of its own inside its wait: a menu popped up in it (a file dialog's side
// bar's has no owner), and the questions it asks (a file dialog's "replace it?"), which it owns. A loop
// returns only once every loop inside it has, so all of them close, the later and the deeper first, or
// the exit would wait for the operator's answer.
void CloseBlockingPopups()
{
    while (QWidget* menu = QApplication::activePopupWidget())
        if (!menu->close())
            break;
    const std::vector<QPointer<QDialog>> open = OpenBlockingDialogs();
    for (auto dialog = open.rbegin(); dialog != open.rend(); ++dialog) {
        if (!*dialog)
            continue;
        const QList<QDialog*> asked = (*dialog)->findChildren<QDialog*>();
        for (auto question = asked.rbegin(); question != asked.rend(); ++question)
            if ((*question)->isVisible())
                (*question)->reject();
        (*dialog)->reject();
    }
}

// The dialog becomes a transient of the panel: Qt then lets the panel's modality block the windows
// under it, not the dialog, and a window manager keeps the dialog over the panel.
void KeepPopupsAbove(QWidget* installed)
{
    std::vector<QDialog*> dialogs = OpenPostedPopups();
    for (const QPointer<QDialog>& dialog : OpenBlockingDialogs())
        if (dialog)
            dialogs.push_back(dialog);
    for (QDialog* dialog : dialogs) {
        if (!dialog->isVisible() || !dialog->windowHandle())
            continue;
        dialog->windowHandle()->setTransientParent(installed->windowHandle());
        dialog->raise();
        dialog->activateWindow();
    }
}

}  // namespace uiimpl

namespace {

using uiimpl::Respond;

// "*.StepAll" -> "StepAll"; "" for a pattern without a plain extension.
QString PatternExtension(const QString& pattern)
{
    if (!pattern.startsWith(QStringLiteral("*.")))
        return {};
    const QString extension = pattern.mid(2);
    return extension.contains(u'*') || extension.contains(u'?') ? QString() : extension;
}

QStringList Patterns(const QString& defaultFileSpec, const QString& fileTypeList)
{
    QStringList patterns;
    if (defaultFileSpec.contains(u'*'))
        patterns.append(defaultFileSpec);
    for (const QString& type : fileTypeList.split(u';', Qt::SkipEmptyParts)) {
        if (!patterns.contains(type.trimmed()))
            patterns.append(type.trimmed());
    }
    return patterns;
}

// The path with the extension that the program writes a save under: one typed without it, or with
// another kind's ("prot.ZJNorAll" on the Step page), gets it.
QString WithExtension(const QString& path, const QString& extension)
{
    if (extension.isEmpty() || QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + u'.' + extension;
}

// The result code of a chosen path, the same for the real dialog and the responder: a load dialog
// takes only a file that exists; a save dialog says whether the file exists already. A save over a
// file that is not a regular one (a FIFO, a device) goes to the writer, which refuses it and says why.
int FileResult(int buttonLabel, const QString& path)
{
    if (path.isEmpty())
        return VAL_NO_FILE_SELECTED;
    const QFileInfo info(path);
    if (buttonLabel == VAL_SAVE_BUTTON)
        return info.exists() ? VAL_EXISTING_FILE_SELECTED : VAL_NEW_FILE_SELECTED;
    return info.isFile() ? VAL_EXISTING_FILE_SELECTED : VAL_NO_FILE_SELECTED;
}

// Qt's dialog asks whether to replace a file that exists, but about the name as typed: the extension
// the program adds goes into the name first, so that the question names, and comes whenever there is,
// the file that will be written.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& title, const QString& directory, QString extension)
        : QFileDialog(parent, title, directory)
        , extension_(std::move(extension))
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    // The file to write, or empty when none was chosen.
    const QString& Chosen() const { return chosen_; }

    void accept() override
    {
        const QStringList typed = selectedFiles();
        // A folder typed or picked is opened, as Qt does.
        if (typed.size() != 1 || QFileInfo(typed.first()).isDir()) {
            QFileDialog::accept();
            return;
        }
        const QString path = WithExtension(typed.first(), extension_);
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(path);
            return;
        }
        if (info.exists() && !ReplaceAgreed(info.fileName()))
            return;
        chosen_ = path;
        QFileDialog::accept();
    }

private:
    // Qt's own question, in Qt's words, which follow the interface language.
    bool ReplaceAgreed(const QString& name)
    {
        const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(name);
        return QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }

    QString extension_;
    QString chosen_;
};

// What a load and a save dialog share: the filter, the name offered, and whether a folder may be made.
void Dress(QFileDialog& dialog, const QString& defaultFileSpec, const QStringList& patterns,
           bool allowMakeDirectory)
{
    dialog.setOption(QFileDialog::ReadOnly, !allowMakeDirectory);
    if (!patterns.isEmpty())
        dialog.setNameFilter(patterns.join(u' '));
    if (!defaultFileSpec.contains(u'*'))
        dialog.selectFile(defaultFileSpec);
}

// extension: what a save adds to a name typed without it; empty for none.
QString RunFileDialog(const QString& directory, const QString& defaultFileSpec, const QStringList& patterns,
                      const QString& title, bool save, bool allowMakeDirectory, const QString& extension)
{
    QWidget* owner = uiimpl::PopupOwner(nullptr);
    if (save) {
        SaveFileDialog dialog(owner, title, directory, extension);
        Dress(dialog, defaultFileSpec, patterns, allowMakeDirectory);
        return uiimpl::RunBlockingDialog(dialog) == QDialog::Accepted ? dialog.Chosen() : QString();
    }
    QFileDialog dialog(owner, title, directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    Dress(dialog, defaultFileSpec, patterns, allowMakeDirectory);
    if (uiimpl::RunBlockingDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace

void SetPopupResponder(UiPopupResponder responder)
{
    Responder() = std::move(responder);
}

void UiSetUnansweredPopupHandler(std::function<void(const UiPopupRequest&)> handler)
{
    UnansweredHandler() = std::move(handler);
}

PopupRecorder::PopupRecorder()
{
    SetPopupResponder([this](const UiPopupRequest& request) {
        seen.push_back(request);
        if (whileOpen)
            whileOpen(request);
        if (request.kind == UiPopupKind::Message || answers.empty())
            return fallback;
        UiPopupAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

PopupRecorder::~PopupRecorder()
{
    SetPopupResponder({});
}

int MessagePopup(const char* title, const char* message)
{
    if (uiimpl::PopupsHeld() || uiimpl::TickRunning()) {
        PostMessagePopup(title, message);
        return 0;
    }
    const uiimpl::PopupWait waiting;
    UiPopupAnswer answer;
    if (Respond({UiPopupKind::Message, Text(title).toStdString(), Text(message).toStdString(), {}, 0},
                &answer)) {
        return 0;
    }
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    QMessageBox box(uiimpl::PopupOwner(nullptr));
    uiimpl::DressMessageBox(box, UiPopupKind::Message, Text(title), Text(message));
    uiimpl::RunBlockingDialog(box);
    return 0;
}

int ConfirmPopup(const char* title, const char* message)
{
    if (uiimpl::TickRunning())
        return uiimpl::Noted("ConfirmPopup", 0, 0, UIE_IN_TICK);
    const uiimpl::PopupWait waiting;
    UiPopupAnswer answer;
    if (Respond({UiPopupKind::Confirm, Text(title).toStdString(), Text(message).toStdString(), {}, 0},
                &answer)) {
        return answer.result != 0 ? 1 : 0;
    }
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    QMessageBox box(uiimpl::PopupOwner(nullptr));
    uiimpl::DressMessageBox(box, UiPopupKind::Confirm, Text(title), Text(message));
    return uiimpl::RunBlockingDialog(box) == QMessageBox::Yes ? 1 : 0;
}

namespace {

// The chosen absolute path into path; the result code as FileSelectPopup gives it.
int SelectFile(const char* defaultDirectory, const char* defaultFileSpec, const char* fileTypeList,
               const char* title, int buttonLabel, int restrictExtension, int allowMakeDirectory,
               QString* path)
{
    if (uiimpl::TickRunning())
        return uiimpl::Noted("FileSelectPopup", 0, 0, UIE_IN_TICK);
    const uiimpl::PopupWait waiting;
    const QString directory = QDir(Text(defaultDirectory)).absolutePath();  // "" is the working directory
    const QString spec = Text(defaultFileSpec);
    const bool save = buttonLabel == VAL_SAVE_BUTTON;
    const QString extension = save && restrictExtension ? PatternExtension(spec) : QString();
    UiPopupAnswer answer;
    const UiPopupRequest request{UiPopupKind::FileSelect,
                                 Text(title).toStdString(),
                                 spec.toStdString(),
                                 directory.toStdString(),
                                 buttonLabel,
                                 Text(fileTypeList).toStdString()};
    if (Respond(request, &answer)) {
        *path = QString::fromStdString(answer.path);
    } else if (!uiimpl::Initialized()) {
        return UIE_NOT_INITIALIZED;
    } else {
        *path = RunFileDialog(directory, spec, Patterns(spec, Text(fileTypeList)), Text(title), save,
                              allowMakeDirectory != 0, extension);
    }
    if (path->isEmpty())
        return VAL_NO_FILE_SELECTED;
    *path = WithExtension(QDir(directory).absoluteFilePath(*path), extension);
    return FileResult(buttonLabel, *path);
}

}  // namespace

int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec, const char* fileTypeList,
                    const char* title, int buttonLabel, int /*restrictDirectory*/, int restrictExtension,
                    int /*allowCancel: every dialog can be cancelled*/, int allowMakeDirectory,
                    char* pathName, int pathSize)
{
    if (!pathName || pathSize <= 0)
        return uiimpl::Noted("FileSelectPopup", 0, 0, UIE_NULL_POINTER);
    pathName[0] = '\0';
    QString path;
    const int result = SelectFile(defaultDirectory, defaultFileSpec, fileTypeList, title, buttonLabel,
                                  restrictExtension, allowMakeDirectory, &path);
    if (result == VAL_NO_FILE_SELECTED || result < 0)
        return result;
    const QByteArray utf8 = path.toUtf8();
    if (utf8.size() >= pathSize)
        return uiimpl::Noted("FileSelectPopup", 0, 0, UIE_BAD_VALUE);  // a cut path would name another file
    uiimpl::ToText(0, path, pathName, pathSize);
    return result;
}

int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec, const char* fileTypeList,
                    const char* title, int buttonLabel, int /*restrictDirectory*/, int restrictExtension,
                    int /*allowCancel: every dialog can be cancelled*/, int allowMakeDirectory,
                    std::string* pathName)
{
    if (!pathName)
        return uiimpl::Noted("FileSelectPopup", 0, 0, UIE_NULL_POINTER);
    pathName->clear();
    QString path;
    const int result = SelectFile(defaultDirectory, defaultFileSpec, fileTypeList, title, buttonLabel,
                                  restrictExtension, allowMakeDirectory, &path);
    if (result != VAL_NO_FILE_SELECTED && result >= 0)
        *pathName = path.toStdString();
    return result;
}
