// Blocking pop-ups through the test responder, file-selection result codes, and pages shown as modal
// pop-ups.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest-spi.h>

#include "UiServicesFixture.h"
#include "UiTestIds.h"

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
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath("old.StepAll"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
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

}  // namespace
