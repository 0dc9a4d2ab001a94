// The save items through Qt's real file dialog, as the operator meets it: a name typed and Enter
// pressed, the question whether to replace a file answered. The extension a save adds to a typed name
// is in the name before the dialog looks for the file, so the question comes, and names the file,
// whenever the file to be written exists.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "MenuPagesFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "StepPanelIds.h"
#include "programs/panel/StepPage.h"
#include "storage/panel/MeasureRecordPage.h"
#include "tests/core/TempWorkFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOldBytes = "the operator's own file\r\n";

// The operator at the dialog: types the name and presses Enter, answers the replace question, if it
// comes, with the answer given, and cancels a dialog still open after a No. Any other message is read
// and closed.
class OperatorAtTheDialog {
public:
    OperatorAtTheDialog(const char* typed, QMessageBox::StandardButton answer)
        : typed_(QString::fromUtf8(typed))
        , answer_(answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start(5);
    }

    QStringList questions;
    QStringList messages;

private:
    void Act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const bool replace = qobject_cast<QFileDialog*>(box->parentWidget()) != nullptr;
            (replace ? questions : messages).append(box->text());
            QAbstractButton* button = box->button(replace ? answer_ : QMessageBox::Ok);
            // From an event of its own: the dialog's loop would hold this timer until it closed.
            QTimer::singleShot(0, box, [button] { button->click(); });
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (!typedIn_)
                QTimer::singleShot(0, dialog, [dialog, text = typed_] { TypeAndEnter(dialog, text); });
            else
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            typedIn_ = true;
        }
    }

    static void TypeAndEnter(QFileDialog* dialog, const QString& text)
    {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QString typed_;
    QMessageBox::StandardButton answer_;
    bool typedIn_ = false;
    QTimer timer_;
};

ino_t InodeOf(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

void SaveAllGroups()
{
    MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_FILE_SAVE_ALL, nullptr, 0);
}

void SaveStepProgram()
{
    STEP_MENU_ITEM_CALLBACK(gStepMenu, STEP_MENU_FILE_SAVE, nullptr, 0);
}

void ChooseExportFile()
{
    BT_DATA_TO_FILE_CALLBACK(gMeasureDisplayPanel, 0, EVENT_COMMIT, nullptr, 0, 0);
}

struct SaveCase {
    const char* name;
    void (*save)();
    const char* existing;  // the operator's file in the folder
    const char* typed;
    QMessageBox::StandardButton answer;
    const char* asked;    // the file the question names, or nullptr for no question
    const char* written;  // the file the item writes (or, for the export, takes), or nullptr for none
};

// The program's save items meet the real dialog: no responder answers for the operator.
class SaveDialog : public MenuPages {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        SetPopupResponder({});
        UiSetUnansweredPopupHandler({});
        gPowerInfo.Language = LANGUAGE_ENGLISH;
        UiSetDialogLanguage("en");
        gExportFileName.clear();
        gExportFileNameGet = 0;
    }
    void TearDown() override
    {
        UiSetUnansweredPopupHandler([](const UiPopupRequest& request) {
            ADD_FAILURE() << "pop-up with no responder: " << request.title;
        });
        MenuPages::TearDown();
    }
    std::string In(const char* name) const { return dir_ + "/" + name; }
};

TEST_F(SaveDialog, TheQuestionNamesTheFileWrittenAndNoLeavesItAlone)
{
    using QMessageBox::No, QMessageBox::Yes;
    const SaveCase cases[] = {
        {"main, no extension typed, No", SaveAllGroups, "keep.ZJNorAll", "keep", No, "keep.ZJNorAll",
         nullptr},
        {"main, no extension typed, Yes", SaveAllGroups, "keep.ZJNorAll", "keep", Yes, "keep.ZJNorAll",
         "keep.ZJNorAll"},
        {"main, extension typed, No", SaveAllGroups, "keep.ZJNorAll", "keep.ZJNorAll", No, "keep.ZJNorAll",
         nullptr},
        {"Step, no extension typed, No", SaveStepProgram, "results.StepAll", "results", No, "results.StepAll",
         nullptr},
        {"Step, no extension typed, Yes", SaveStepProgram, "results.StepAll", "results", Yes,
         "results.StepAll", "results.StepAll"},
        {"Step, another kind's name over its own file", SaveStepProgram, "prot.ZJNorAll.StepAll",
         "prot.ZJNorAll", No, "prot.ZJNorAll.StepAll", nullptr},
        {"Step, another kind's file is not the one written", SaveStepProgram, "prot.ZJNorAll",
         "prot.ZJNorAll", No, nullptr, "prot.ZJNorAll.StepAll"},
        {"export, no extension typed, No", ChooseExportFile, "exp1.csv", "exp1", No, "exp1.csv", nullptr},
        {"export, no extension typed, Yes", ChooseExportFile, "exp1.csv", "exp1", Yes, "exp1.csv",
         "exp1.csv"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
        gExportFileName.clear();
        WriteBytes(In(c.existing), kOldBytes);
        const ino_t inode = InodeOf(In(c.existing));
        OperatorAtTheDialog operatorActs(c.typed, c.answer);
        c.save();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(operatorActs.messages.isEmpty()) << operatorActs.messages.join(u'\n').toStdString();
        if (c.asked) {
            ASSERT_EQ(operatorActs.questions.size(), 1) << "no question before the file was replaced";
            EXPECT_TRUE(operatorActs.questions[0].startsWith(QString::fromUtf8(c.asked) + " already exists"))
                << operatorActs.questions[0].toStdString();
        } else {
            EXPECT_TRUE(operatorActs.questions.isEmpty()) << operatorActs.questions.join(u'\n').toStdString();
        }
        const bool existingWritten = c.written && std::string(c.written) == c.existing;
        const bool exporting = c.save == ChooseExportFile;
        if (!existingWritten || exporting) {
            EXPECT_EQ(InodeOf(In(c.existing)), inode) << "the operator's file was replaced";
            EXPECT_EQ(ReadBytes(In(c.existing)), kOldBytes);
        } else {
            EXPECT_NE(InodeOf(In(c.existing)), inode) << "the file agreed to was not replaced";
            EXPECT_NE(ReadBytes(In(c.existing)), kOldBytes);
        }
        if (exporting) {
            EXPECT_EQ(gExportFileName, c.written ? In(c.written) : "");
        } else if (c.written) {
            EXPECT_TRUE(fs::exists(In(c.written)));
        }
        const auto files = std::distance(fs::directory_iterator(dir_), {});
        EXPECT_EQ(files, c.written && !existingWritten && !exporting ? 2 : 1) << "another file was written";
    }
}

// A FIFO under the name, agreed to be replaced, is no file the program writes: the operator is told that
// nothing was saved and why, and the FIFO stays.
TEST_F(SaveDialog, AFifoAgreedToBeReplacedIsToldAsNotSaved)
{
    const std::string fifo = In("pipe.ZJNorAll");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    OperatorAtTheDialog operatorActs("pipe", QMessageBox::Yes);
    SaveAllGroups();
    ASSERT_EQ(operatorActs.questions.size(), 1);
    ASSERT_EQ(operatorActs.messages.size(), 1) << "the save that wrote nothing said nothing";
    EXPECT_EQ(operatorActs.messages[0].toStdString(),
              "The file was not saved:\n" + fifo + "\nThe file is write-protected or is not a regular file.");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
