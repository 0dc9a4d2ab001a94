/*
 * Turns a setting-file write failure into a reason in English and Chinese and shows it. ReasonOf
 * looks the failure up in kReasons. TellIfNotSaved gets the failure from SettingFileWriteFailure
 * and builds the popup text, and InLanguage picks the interface language.
 */
#include "ui/NotSavedMessage.h"

#include <iterator>

#include "common/InLanguage.h"
#include "platform/ui/UserInterface.h"
#include "storage/SettingFiles.h"

namespace {

struct ReasonText {
    SettingWriteFailure failure;
    const char* english;
    const char* chinese;
};

// The last row stands for any failure without a row of its own.
const ReasonText kReasons[] = {
    {SETTING_WRITE_UNREADABLE, "The existing file cannot be read, so the settings cannot be merged into it.",
     "原有文件无法读取，设置无法并入其中。"},
    {SETTING_WRITE_TOO_LARGE, "The existing file is too large to be a setting file.",
     "原有文件过大，不是设置文件。"},
    {SETTING_WRITE_PROTECTED, "The file is write-protected or is not a regular file.",
     "该文件为只读文件或不是普通文件。"},
    {SETTING_WRITE_FOLDER_REFUSED, "Its folder does not exist or cannot be written.",
     "所在文件夹不存在或不可写入。"},
    {SETTING_WRITE_DISK_FULL, "The disk is full.", "磁盘已满。"},
    {SETTING_WRITE_LINK_LOOP, "Its name is a symbolic link that leads round in a loop and names no file.",
     "该文件名是循环的符号链接，不指向任何文件。"},
    {SETTING_WRITE_ERROR, "The file could not be written.", "文件写入出错。"},
};

// Linear scan where the first matching row wins. Any code with no row gets the last row, the text
// for SETTING_WRITE_ERROR.
const ReasonText& ReasonOf(SettingWriteFailure failure)
{
    for (const ReasonText& reason : kReasons)
        if (reason.failure == failure)
            return reason;
    return kReasons[std::size(kReasons) - 1];
}

}  // namespace

const char* NotSavedReason(SettingWriteFailure failure)
{
    const ReasonText& reason = ReasonOf(failure);
    return InLanguage(reason.english, reason.chinese);
}

void TellIfNotSaved(int32_t written, const std::string& path)
{
    // Only exactly 1 counts as saved: 0, negative or any other result shows the message.
    if (written == 1)
        return;
    const ReasonText& reason = ReasonOf(SettingFileWriteFailure());
    // Both strings are built before InLanguage picks one, so the chosen c_str pointer stays valid
    // until MessagePopup returns.
    const std::string english = "The file was not saved:\n" + path + "\n" + reason.english;
    const std::string chinese = "文件未保存：\n" + path + "\n" + reason.chinese;
    MessagePopup(InLanguage("Error", "错误"), InLanguage(english.c_str(), chinese.c_str()));
}
