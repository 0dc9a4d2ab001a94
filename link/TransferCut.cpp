/*
 * Builds the one warning posted when the link drops while a program or the harmonic groups are
 * moving. The present request and each queued request are looked up in a table of such transfers.
 * Each match adds an English and a Chinese line saying how many steps or groups got through. The
 * text THDReadBackGiveUp returns is then added when a read-back was owed. Requests that are not
 * reads or writes, or whose group is not in the table, add nothing, and when nothing at all was
 * added no popup is posted.
 */
#include "link/TransferCut.h"

#include <string>

#include "common/Codes.h"
#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/Records.h"
#include "link/CmdGroupSequences.h"
#include "link/THDPending.h"

namespace {

// The requests that move a program or the harmonic groups, and what the operator calls them. The
// Step program is one request, so it has no count.
struct Transfer {
    // Command group of the request this row describes, compared with the present or queued
    // request's group.
    int32_t group;
    int32_t selector;  // of a single request; 0 for a group
    const char* english;
    const char* chinese;
    // Null for a transfer made of one request; a null unit makes both lines say only that it did
    // not complete, with no count.
    const char* unitEnglish;
    const char* unitChinese;
};

// List, Ramp and Cross appear twice because reading and writing are separate command groups; the
// wording for the direction comes from the request's kind, not from the row.
const Transfer kTransfers[] = {
    {CMD_GROUP_SINGLE, SEL_STEP, "the Step program", "步进程序", nullptr, nullptr},
    {CMD_GROUP_READ_LIST, 0, "the List program", "列表程序", "steps", "步"},
    {CMD_GROUP_WRITE_LIST, 0, "the List program", "列表程序", "steps", "步"},
    {CMD_GROUP_READ_RAMP, 0, "the Ramp program", "渐变程序", "steps", "步"},
    {CMD_GROUP_WRITE_RAMP, 0, "the Ramp program", "渐变程序", "steps", "步"},
    {CMD_GROUP_READ_CROSS, 0, "the Cross program", "跌落程序", "steps", "步"},
    {CMD_GROUP_WRITE_CROSS, 0, "the Cross program", "跌落程序", "steps", "步"},
    {CMD_GROUP_READ_THD, 0, "the harmonic groups", "谐波组", "groups", "组"},
    {CMD_GROUP_WRITE_THD_PENDING, 0, "the harmonic groups", "谐波组", "groups", "组"},
};

// Gives the row for a read or write request, or null for any other kind or an unlisted group.
// Single requests must also match the selector, so among them only SEL_STEP yields a row.
const Transfer* FindTransfer(int32_t group, int32_t kind, int32_t selector)
{
    if (kind != CMD_READ && kind != CMD_WRITE)
        return nullptr;
    for (const Transfer& t : kTransfers)
        if (t.group == group && (group != CMD_GROUP_SINGLE || t.selector == selector))
            return &t;
    return nullptr;
}

// A List write with done 3 and total 10 gives: "The download of the List program did not complete:
// 3 of 10 steps reached the instrument."
std::string EnglishLine(const Transfer& t, int32_t write, int32_t done, int32_t total)
{
    std::string line =
        std::string("The ") + (write ? "download of " : "read of ") + t.english + " did not complete: ";
    if (!t.unitEnglish)
        return line + (write ? "the instrument did not confirm it." : "it was not read.");
    return line + std::to_string(done) + " of " + std::to_string(total) + " " + t.unitEnglish +
        (write ? " reached the instrument." : " were read.");
}

std::string ChineseLine(const Transfer& t, int32_t write, int32_t done, int32_t total)
{
    std::string line = std::string(t.chinese) + (write ? "下载未完成：" : "读取未完成：");
    if (!t.unitChinese)
        return line + (write ? "电源未确认收到。" : "程序未读取。");
    // The total with its unit comes before the done count, so the Chinese line reads in its own
    // word order rather than following the English one.
    const std::string of = std::to_string(total) + " " + t.unitChinese + "中";
    if (write)
        return line + of + "有 " + std::to_string(done) + " " + t.unitChinese + "已送达电源。";
    return line + of + "已读取 " + std::to_string(done) + " " + t.unitChinese + "。";
}

// One line for a transfer under way or waiting; nothing for any other request.
void AddLine(std::string* english, std::string* chinese, int32_t group, int32_t kind, int32_t selector,
             int32_t done, int32_t total)
{
    const Transfer* t = FindTransfer(group, kind, selector);
    if (!t)
        return;
    // FindTransfer has already refused every kind but read and write, so anything not a write here
    // is a read.
    const int32_t write = kind == CMD_WRITE ? 1 : 0;
    *english += "\n" + EnglishLine(*t, write, done, total);
    *chinese += "\n" + ChineseLine(*t, write, done, total);
}

}  // namespace

void CommReportCutTransfers()
{
    const CommInfo& c = gCommInfo;
    std::string english;
    std::string chinese;
    // Only an active present request is reported; done and total start at 0 of 1 and are then
    // filled in by CmdGroupProgress from the request's group and step.
    if (c.presentActive == 1) {
        int32_t done = 0;
        int32_t total = 1;
        CmdGroupProgress(c.presentGroup, c.presentStep, &done, &total);
        AddLine(&english, &chinese, c.presentGroup, c.presentKind, c.presentSelector, done, total);
    }
    const CommNewCmdQueue& q = gCommNewCmd;
    // Queued entries are read in ring order from head and wrap around: with 8 slots, head 6 and
    // count 3 the slots read are 6, 7 and 0. A head outside the slots starts at 0, and no more
    // than CMD_QUEUE_SLOTS entries are read. Queued requests have not started, so each is reported
    // as 0 done out of CmdGroupItems for its group.
    const int32_t head = q.head >= 0 && q.head < CMD_QUEUE_SLOTS ? q.head : 0;
    for (int32_t n = 0; n < q.count && n < CMD_QUEUE_SLOTS; ++n) {
        const int32_t slot = (head + n) % CMD_QUEUE_SLOTS;
        AddLine(&english, &chinese, q.group[slot], q.kind[slot], q.selector[slot], 0,
                CmdGroupItems(q.group[slot]));
    }
    // Changed harmonic groups whose read-back the cut stops are given up here, so the operator reads
    // of them in this one message and the close that follows has nothing more to tell.
    const char* droppedEnglish = nullptr;
    const char* droppedChinese = nullptr;
    if (THDReadBackGiveUp(&droppedEnglish, &droppedChinese) == 1) {
        english += std::string("\n") + droppedEnglish;
        chinese += std::string("\n") + droppedChinese;
    }
    // The Chinese text grows in step with the English one, so testing the English text is enough.
    if (english.empty())
        return;
    // Every collected line begins with a newline, so the heading sits on its own line above them.
    english = "The link to the instrument was lost." + english;
    chinese = "与电源的通讯已中断。" + chinese;
    DisplayCall(&DisplayOps::PostMessagePopup, InLanguage("Warning", "警告"),
                InLanguage(english.c_str(), chinese.c_str()));
}
