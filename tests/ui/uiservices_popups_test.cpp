// Blocking pop-ups through the test responder, file-selection result codes, pages shown as modal
// pop-ups, and the real file dialog closed by the exit signals.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <csignal>

#include <gtest/gtest-spi.h>

#include "UiServicesFixture.h"
#include "UiTestIds.h"
#include "platform/ui/ExitSignals.h"

namespace {

class PopupsTest : public UiPanelTest { };

TEST_F(PopupsTest, MessagesAndQuestionsAreRecordedAndAnswered)
{
    PopupRecorder popups;
    popups.Answer(1);
    EXPECT_EQ(MessagePopup("警告", "电源处于运行态无法切换状态\n请停止输出后再退出!"), 0);
    EXPECT_EQ(ConfirmPopup("Tip", "Change the resolution?"), 1);
    EXPECT_EQ(ConfirmPopup("Tip", "Again?"), 0);  // nothing queued: the fallback says no
    ASSERT_EQ(popups.seen.size(), 3u);
    EXPECT_EQ(popups.seen[0].kind, UiPopupKind::Message);
    EXPECT_EQ(popups.seen[0].title, "警告");
    EXPECT_EQ(popups.seen[0].text, "电源处于运行态无法切换状态\n请停止输出后再退出!");
    EXPECT_EQ(popups.seen[1].kind, UiPopupKind::Confirm);
    EXPECT_EQ(popups.seen[2].text, "Again?");
}

// An empty file of that name in the folder, for a dialog to find there.
bool PutEmptyFile(const QTemporaryDir& dir, const char* name)
{
    QFile file(dir.filePath(QString::fromUtf8(name)));
    return file.open(QIODevice::WriteOnly);
}

struct FileCase {
    const char* name;
    int button;
    const char* chosen;  // relative to the folder; "" cancels
    int result;
    const char* path;  // expected, relative to the folder
};

TEST_F(PopupsTest, FileSelectionResultCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid() && PutEmptyFile(dir, "old.StepAll"));
    const FileCase cases[] = {
        {"cancelled", VAL_LOAD_BUTTON, "", VAL_NO_FILE_SELECTED, ""},
        {"load existing", VAL_LOAD_BUTTON, "old.StepAll", VAL_EXISTING_FILE_SELECTED, "old.StepAll"},
        {"load missing refused", VAL_LOAD_BUTTON, "new.StepAll", VAL_NO_FILE_SELECTED, ""},
        {"load a folder refused", VAL_LOAD_BUTTON, ".", VAL_NO_FILE_SELECTED, ""},
        {"save over existing", VAL_SAVE_BUTTON, "old.StepAll", VAL_EXISTING_FILE_SELECTED, "old.StepAll"},
        {"save new", VAL_SAVE_BUTTON, "new.StepAll", VAL_NEW_FILE_SELECTED, "new.StepAll"},
        {"save adds the extension", VAL_SAVE_BUTTON, "old", VAL_EXISTING_FILE_SELECTED, "old.StepAll"},
    };
    const std::string folder = dir.path().toStdString();
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        PopupRecorder popups;
        popups.AnswerFile(*c.chosen ? c.chosen : "");
        char path[512] = "unchanged";
        EXPECT_EQ(FileSelectPopup(folder.c_str(), "*.StepAll", "", "Save", c.button, 0, 1, 1, 0, path),
                  c.result);
        EXPECT_STREQ(path, *c.path ? QDir(dir.path()).filePath(c.path).toUtf8().constData() : "");
        ASSERT_EQ(popups.seen.size(), 1u);
        EXPECT_EQ(popups.seen[0].kind, UiPopupKind::FileSelect);
        EXPECT_EQ(popups.seen[0].directory, folder);
        EXPECT_EQ(popups.seen[0].buttonLabel, c.button);
    }
}

TEST_F(PopupsTest, APathLongerThanTheBufferIsNotCut)
{
    PopupRecorder popups;
    popups.AnswerFile("/tmp/a-name-that-does-not-fit.csv");
    char path[10];
    EXPECT_LT(FileSelectPopup("", "*.csv", "", "", VAL_SAVE_BUTTON, 0, 1, 1, 0, path), 0);
}

TEST_F(PopupsTest, APopupWithNoResponderFailsTheTestNamingIt)
{
    EXPECT_NONFATAL_FAILURE(MessagePopup("Warning", "Port error"), "title \"Warning\", text \"Port error\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ConfirmPopup("Tip", "Change?"), 0), "yes/no question");
}

TEST_F(PopupsTest, PagesInstalledAsModalPopupsAndRemoved)
{
    const int dialog = LoadPanel(0, "UiTest.uir", TEST_DIALOG);
    ASSERT_GT(dialog, 0);
    ASSERT_EQ(InstallPopup(panel), 0);
    ASSERT_EQ(InstallPopup(dialog), 0);
    EXPECT_EQ(UiInstalledPopup(), dialog);
    EXPECT_TRUE(UiPanelWidget(dialog)->isModal());
    ASSERT_EQ(RemovePopup(0), 0);
    EXPECT_EQ(UiInstalledPopup(), panel);
    EXPECT_FALSE(UiPanelWidget(dialog)->isVisible());
    ASSERT_EQ(HidePanel(panel), 0);  // hiding an installed pop-up removes it
    EXPECT_EQ(UiInstalledPopup(), 0);
    InstallPopup(panel);
    InstallPopup(dialog);
    RemovePopup(1);
    EXPECT_EQ(UiInstalledPopup(), 0);
    EXPECT_FALSE(UiPanelWidget(panel)->isModal());
    DiscardPanel(dialog);
}

int gExits = 0;
bool gFileDialogReturned = false;
bool gExitAfterFileDialog = false;

// The real dialogs answer, and a signal runs the exit handler below, for one test.
class ExitHandled {
public:
    ExitHandled()
    {
        gExits = 0;
        gFileDialogReturned = false;
        gExitAfterFileDialog = false;
        UiSetUnansweredPopupHandler({});
        UiHandleExitSignals([] {
            ++gExits;
            gExitAfterFileDialog = gFileDialogReturned;
        });
    }
    ~ExitHandled()
    {
        UiHandleExitSignals(nullptr);
        UiSetUnansweredPopupHandler([](const UiPopupRequest& request) {
            ADD_FAILURE() << "pop-up with no responder: " << request.title;
        });
    }
    ExitHandled(const ExitHandled&) = delete;
    ExitHandled& operator=(const ExitHandled&) = delete;
};

// Should the exit leave a dialog or a menu waiting after all, closes it once the time has passed, so
// the test fails instead of hanging.
class Backstop {
public:
    explicit Backstop(std::chrono::milliseconds after)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            used = true;
            while (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                    dialog->reject();
        });
        timer_.start(after);
    }
    bool used = false;

private:
    QTimer timer_;
};

// Calls act once, from an event of its own, when the file dialog is up, and raises sig once ready()
// holds, checked on a timer of the dialog's loops.
class WhenFileDialogUp {
public:
    WhenFileDialogUp(void (*act)(QFileDialog*), bool (*ready)(), int sig)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, act, ready, sig] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!acted_ && dialog) {
                acted_ = true;
                // A dialog's loop opened in this timer's call would hold the timer until it closed.
                QTimer::singleShot(0, dialog, [dialog, act] { act(dialog); });
            } else if (acted_ && ready()) {
                timer_.stop();
                raise(sig);
            }
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
    bool acted_ = false;
};

// The operator types the name into the dialog and presses Enter.
void SaveAs(QFileDialog* dialog, const char* name)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromUtf8(name));
    QTest::keyClick(field, Qt::Key_Return);
}

// A right click on the dialog's view of that name, as the operator opens its menu.
void RightClick(QFileDialog* dialog, const char* view)
{
    for (auto* v : dialog->findChildren<QAbstractItemView*>(QString::fromLatin1(view))) {
        if (!v->isVisible())
            continue;
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                v->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(v->viewport(), &click);
        return;
    }
    ADD_FAILURE() << "the file dialog shows no " << view;
}

bool ReplaceQuestionUp()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && qobject_cast<QFileDialog*>(box->parentWidget());
}

bool MenuUp()
{
    return QApplication::activePopupWidget() != nullptr;
}

struct InsideCase {
    const char* name;
    void (*open)(QFileDialog*);
    bool (*up)();
};

// A file dialog runs loops of its own inside its wait, for its replace question and for its menus (the
// side bar's has no owner): a logout, Ctrl+C or a closed terminal closes them with the dialog, which
// gives no file, and the exit runs once, after the code that asked.
TEST_F(PopupsTest, ASignalClosesWhatAFileDialogOpenedInItsWaitAndGivesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid() && PutEmptyFile(dir, "old.csv"));
    const InsideCase cases[] = {
        {"replace question", [](QFileDialog* d) { SaveAs(d, "old.csv"); }, ReplaceQuestionUp},
        {"file list menu", [](QFileDialog* d) { RightClick(d, "treeView"); }, MenuUp},
        {"side bar menu", [](QFileDialog* d) { RightClick(d, "sidebar"); }, MenuUp},
    };
    for (const InsideCase& c : cases) {
        for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(c.name) + ", " + sigabbrev_np(sig));
            const ExitHandled exit;
            const WhenFileDialogUp operatorActs(c.open, c.up, sig);
            Backstop backstop(std::chrono::seconds(10));
            std::string path = "unchanged";
            EXPECT_EQ(FileSelectPopup(dir.path().toUtf8().constData(), "*.csv", "*.csv", "Save",
                                      VAL_SAVE_BUTTON, 0, 1, 1, 0, &path),
                      VAL_NO_FILE_SELECTED);
            gFileDialogReturned = true;
            EXPECT_FALSE(backstop.used) << "the exit left the program waiting";
            EXPECT_EQ(path, "");
            EXPECT_EQ(gExits, 0) << "the exit ran inside the code waiting on the file dialog";
            EXPECT_TRUE(QTest::qWaitFor([] { return gExits > 0; }, 5000));
            EXPECT_EQ(gExits, 1);
            EXPECT_TRUE(gExitAfterFileDialog);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

// The dialog takes an answer after the exit closed it, in the same turn of its loop: the answer is
// not acted on.
TEST_F(PopupsTest, AFileDialogClosedByTheExitGivesNoFileWhateverItTookAfter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ExitHandled exit;
    const WhenFileDialogUp operatorActs(
        [](QFileDialog* dialog) {
            raise(SIGTERM);
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
            SaveAs(dialog, "new.csv");
        },
        [] { return false; }, SIGTERM);
    Backstop backstop(std::chrono::seconds(10));
    std::string path = "unchanged";
    EXPECT_EQ(FileSelectPopup(dir.path().toUtf8().constData(), "*.csv", "*.csv", "Save", VAL_SAVE_BUTTON, 0,
                              1, 1, 0, &path),
              VAL_NO_FILE_SELECTED);
    EXPECT_FALSE(backstop.used);
    EXPECT_EQ(path, "");
}

struct DialogWords {
    QString fileNameLabel;
    QString acceptButton;
    QString question;
    QStringList questionButtons;
};

DialogWords gSeen;

// What the operator reads in the save dialog, and in its question once the name of an existing file is
// entered; then the question is answered no and the dialog cancelled.
void ReadTheDialogAndItsQuestion(QFileDialog* dialog)
{
    gSeen = {};
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
        gSeen.fileNameLabel = label->text();
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        gSeen.acceptButton = buttons->button(QDialogButtonBox::Save)->text();
    QTimer::singleShot(50, dialog, [dialog] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->parentWidget() == dialog) {
            gSeen.question = box->text();
            for (QAbstractButton* button : box->buttons())
                gSeen.questionButtons.append(button->text());
            box->reject();
        }
        dialog->reject();
    });
    SaveAs(dialog, "old.csv");
}

bool HasChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Qt's own file dialog, which the program asks for on every desktop, speaks the interface's language as
// the desktop's own dialog would have spoken the desktop's: its labels, its buttons and its question
// whether to replace a file.
TEST_F(PopupsTest, TheFileDialogAndItsQuestionSpeakTheLanguageSet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid() && PutEmptyFile(dir, "old.csv"));
    UiSetUnansweredPopupHandler({});
    for (const bool chinese : {true, false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        UiSetDialogLanguage(chinese ? "zh_CN" : "en");
        const WhenFileDialogUp operatorActs(
            ReadTheDialogAndItsQuestion, [] { return false; }, 0);
        Backstop backstop(std::chrono::seconds(10));
        std::string path;
        EXPECT_EQ(FileSelectPopup(dir.path().toUtf8().constData(), "*.csv", "*.csv", "Save", VAL_SAVE_BUTTON,
                                  0, 1, 1, 0, &path),
                  VAL_NO_FILE_SELECTED);
        EXPECT_FALSE(backstop.used);
        const QStringList words =
            QStringList{gSeen.fileNameLabel, gSeen.acceptButton, gSeen.question} + gSeen.questionButtons;
        ASSERT_EQ(gSeen.questionButtons.size(), 2) << "the replace question never came up";
        for (const QString& word : words) {
            EXPECT_EQ(HasChinese(word), chinese) << word.toStdString();
        }
        if (!chinese) {
            EXPECT_TRUE(gSeen.question.contains(QStringLiteral("already exists")))
                << gSeen.question.toStdString();
        }
    }
    UiSetDialogLanguage("en");
    UiSetUnansweredPopupHandler([](const UiPopupRequest& request) {
        ADD_FAILURE() << "pop-up with no responder: " << request.title;
    });
}

}  // namespace
