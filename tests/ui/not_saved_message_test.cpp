// A setting-file save that wrote nothing is told to the operator: which file and why, in the
// interface language, with the old file left byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "MenuPagesFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "platform/IniFile.h"
#include "programs/panel/CrossPage.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/RampPage.h"
#include "programs/panel/StepPage.h"
#include "programs/panel/THDPage.h"
#include "tests/core/TempWorkFolder.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    WriteBytes(path, bytes);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

mode_t ModeOf(const std::string& path)
{
    struct stat info { };
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// What stands at the path: a link and the name it holds, or a file's permissions and bytes.
std::string Standing(const std::string& path)
{
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path)))
        return "link to " + std::filesystem::read_symlink(path).string();
    return "file of mode " + std::to_string(ModeOf(path)) + ": " + ReadBytes(path);
}

std::string NotSavedText(int32_t language, const std::string& path, const char* reason)
{
    return (language == LANGUAGE_ENGLISH ? "The file was not saved:\n" : "文件未保存：\n") + path + "\n" +
        reason;
}

// A save over a file that is there but is no setting file (binary, and over the 1 MiB a setting file
// can be), answered to replace it, one over a write-protected file, which the program refuses even to
// root, and one through a link that leads back to itself.
TEST_F(MenuPages, SaveAllThatWritesNothingNamesTheFileAndWhy)
{
    std::string binary(INI_MAX_FILE_BYTES + 1, '\0');
    binary.replace(0, 8,
                   "\x7F"
                   "ELF\x02\x01\x01\x00",
                   8);
    const std::string operators = "[Operator]\r\nNote = 5\r\n\r\n";
    const auto file = [](const std::string& bytes, mode_t mode) {
        return [&bytes, mode](const std::string& path) { WriteFile(path, bytes, mode); };
    };
    const auto loop = [](const std::string& path) { std::filesystem::create_symlink(path, path); };
    const struct {
        const char* name;
        int32_t language;
        std::function<void(const std::string&)> make;
        const char* title;
        const char* reason;
    } cases[] = {
        {"not a setting file", LANGUAGE_ENGLISH, file(binary, 0644), "Error",
         "The existing file is too large to be a setting file."},
        {"not a setting file, Chinese", LANGUAGE_CHINESE, file(binary, 0644), "错误",
         "原有文件过大，不是设置文件。"},
        {"write-protected", LANGUAGE_ENGLISH, file(operators, 0444), "Error",
         "The file is write-protected or is not a regular file."},
        {"write-protected, Chinese", LANGUAGE_CHINESE, file(operators, 0444), "错误",
         "该文件为只读文件或不是普通文件。"},
        {"a link loop", LANGUAGE_ENGLISH, loop, "Error",
         "Its name is a symbolic link that leads round in a loop and names no file."},
        {"a link loop, Chinese", LANGUAGE_CHINESE, loop, "错误",
         "该文件名是循环的符号链接，不指向任何文件。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPowerInfo.Language = c.language;
        const std::string path = dir_ + "/bench.ZJNorAll";
        c.make(path);
        const std::string before = Standing(path);
        PopupRecorder answered;
        answered.AnswerFile(path);
        Menu(MAIN_MENU_FILE_SAVE_ALL);
        ASSERT_EQ(answered.seen.size(), 2u);
        EXPECT_EQ(answered.seen[1].kind, UiPopupKind::Message);
        EXPECT_EQ(answered.seen[1].title, c.title);
        EXPECT_EQ(answered.seen[1].text, NotSavedText(c.language, path, c.reason));
        EXPECT_TRUE(Standing(path) == before) << "what stands there stays byte for byte";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1)
            << "nothing left beside it";
        std::filesystem::remove(path);
    }
}

struct SaveItem {
    const char* name;
    void (*menuCallback)(int, int, void*, int);
    int* menuBar;
    int item;
    const char* extension;
};

const SaveItem kSaveItems[] = {
    {"main Save All", MAIN_MENU_ITEM_CALLBACK, &gMainMenu, MAIN_MENU_FILE_SAVE_ALL, ".ZJNorAll"},
    {"main Save Group", MAIN_MENU_ITEM_CALLBACK, &gMainMenu, MAIN_MENU_FILE_SAVE_ONE, ".ZJNorOne"},
    {"Step", STEP_MENU_ITEM_CALLBACK, &gStepMenu, STEP_MENU_FILE_SAVE, ".StepAll"},
    {"List all", LIST_MENU_ITEM_CALLBACK, &gListMenu, LIST_MENU_FILE_SAVE_ALL, ".ListAll"},
    {"List one", LIST_MENU_ITEM_CALLBACK, &gListMenu, LIST_MENU_FILE_SAVE_ONE, ".ListOne"},
    {"Ramp all", RAMP_MENU_ITEM_CALLBACK, &gRampMenu, RAMP_MENU_FILE_SAVE_ALL, ".RampAll"},
    {"Ramp one", RAMP_MENU_ITEM_CALLBACK, &gRampMenu, RAMP_MENU_FILE_SAVE_ONE, ".RampOne"},
    {"Cross all", CROSS_MENU_ITEM_CALLBACK, &gCrossMenu, CROSS_MENU_FILE_SAVE_ALL, ".CrossAll"},
    {"Cross one", CROSS_MENU_ITEM_CALLBACK, &gCrossMenu, CROSS_MENU_FILE_SAVE_ONE, ".CrossOne"},
    {"THD all", THD_MENU_ITEM_CALLBACK, &gTHDMenu, THD_MENU_FILE_SAVE_ALL, ".THDAll"},
    {"THD one", THD_MENU_ITEM_CALLBACK, &gTHDMenu, THD_MENU_FILE_SAVE_ONE, ".THDOne"},
};

// Every save item says nothing when its file is written and names it when it is not: here the file
// it wrote, write-protected since.
TEST_F(MenuPages, EverySaveItemTellsAWriteThatFailedAndOnlyThat)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    for (const SaveItem& save : kSaveItems) {
        SCOPED_TRACE(save.name);
        const std::string path = dir_ + "/" + save.name + save.extension;
        PopupRecorder answered;
        answered.AnswerFile(path);
        save.menuCallback(*save.menuBar, save.item, nullptr, 0);
        ASSERT_EQ(answered.seen.size(), 1u) << "a save that wrote its file tells nothing";
        ASSERT_TRUE(std::filesystem::exists(path));

        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        answered.AnswerFile(path);
        save.menuCallback(*save.menuBar, save.item, nullptr, 0);
        ASSERT_EQ(answered.seen.size(), 3u);
        EXPECT_EQ(answered.seen[2].title, "Error");
        EXPECT_EQ(
            answered.seen[2].text,
            NotSavedText(LANGUAGE_ENGLISH, path, "The file is write-protected or is not a regular file."));
    }
}

}  // namespace
