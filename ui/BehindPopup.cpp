/*
 * Lets a callback that goes on after its pop-up tell whether the world changed behind it.
 * WatchBehindPopup notes the link-change and landed-read counters before the pop-up opens.
 * ChangedBehindPopup compares them, with the alarm and output flags, for the RECHECK_ bits asked.
 * TellNotDoneBehindPopup turns the change found into the alarm refusal or a warning.
 * RefusedBehindPopup runs the two in that order and returns 1 when something was refused.
 */
#include "ui/BehindPopup.h"

#include <string>

#include "common/InLanguage.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "platform/ui/UserInterface.h"
#include "ui/AlarmRefusal.h"

namespace {

struct TextPair {
    const char* english;
    const char* chinese;
};

// In the order of PopupOutcome.
const TextPair kOutcomes[] = {
    {"the file was not loaded.", "文件未加载！"},
    {"the file was not saved.", "文件未保存！"},
    {"the group was not changed.", "组别未更改！"},
    {"the change was not made.", "设置未更改！"},
    {"the changed THD groups did not reach the instrument.", "更改的谐波数据未写入电源！"},
};

// A moved counter means the link opened, dropped or reopened meanwhile; an opening under way
// counts as changed even when the counter has not moved.
int32_t LinkChanged(const PopupWatch& watch)
{
    return CommLinkChanges() != watch.linkChanges || CommConnectOpening() == 1 ? 1 : 0;
}

// The link as it stands now says what became of the one the operator saw.
TextPair LinkReason()
{
    if (CommConnectOpening() == 1)
        return {"The instrument is being connected", "正在连接电源"};
    if (gPowerInfo.connected == 1)
        return {"The instrument was connected meanwhile", "与电源的通讯已重新建立"};
    return {"The link to the instrument was lost", "与电源的通讯已断开"};
}

// Reached only with OUTPUT, LINK or READ; READ falls to the last two cases, split on whether the
// read is still running.
TextPair Reason(uint32_t changed)
{
    if (changed == RECHECK_OUTPUT)
        return {"The output is on", "电源正在输出"};
    if (changed == RECHECK_LINK)
        return LinkReason();
    if (CommReadUnderWay() == 1)
        return {"The instrument's settings are being read", "正在读取电源设置"};
    return {"The instrument's settings were read meanwhile", "电源设置已重新读取"};
}

// A read that landed while the pop-up was open has replaced what the operator saw, even one that
// started and ended behind it.
int32_t ReadChanged(const PopupWatch& watch)
{
    return CommReadUnderWay() == 1 || CommReadsLanded() != watch.readsLanded ? 1 : 0;
}

}  // namespace

PopupWatch WatchBehindPopup()
{
    return PopupWatch{.linkChanges = CommLinkChanges(), .readsLanded = CommReadsLanded()};
}

// The checks run in a fixed order (alarm, output, link, read) and only the first failing one is
// returned; with checks 15, the output on and a read landed, the result is RECHECK_OUTPUT (2).
uint32_t ChangedBehindPopup(const PopupWatch& watch, uint32_t checks)
{
    if ((checks & RECHECK_ALARM) && gPowerInfo.alarmOn == 1)
        return RECHECK_ALARM;
    if ((checks & RECHECK_OUTPUT) && gPowerInfo.outputOn == 1)
        return RECHECK_OUTPUT;
    if ((checks & RECHECK_LINK) && LinkChanged(watch))
        return RECHECK_LINK;
    if ((checks & RECHECK_READ) && ReadChanged(watch))
        return RECHECK_READ;
    return 0;
}

void TellNotDoneBehindPopup(uint32_t changed, PopupOutcome outcome)
{
    if (changed == 0)
        return;
    if (changed == RECHECK_ALARM) {
        ShowAlarmRefusal();
        return;
    }
    const TextPair reason = Reason(changed);
    const TextPair& what = kOutcomes[outcome];
    // English joins with a colon and a space, Chinese with a full-width comma, e.g. "The output is
    // on: the file was not loaded."
    const std::string english = std::string(reason.english) + ": " + what.english;
    const std::string chinese = std::string(reason.chinese) + "，" + what.chinese;
    MessagePopup(InLanguage("Warning", "警告"), InLanguage(english.c_str(), chinese.c_str()));
}

int32_t RefusedBehindPopup(const PopupWatch& watch, uint32_t checks, PopupOutcome outcome)
{
    const uint32_t changed = ChangedBehindPopup(watch, checks);
    TellNotDoneBehindPopup(changed, outcome);
    return changed != 0 ? 1 : 0;
}
