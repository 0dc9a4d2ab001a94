#include "link/THDPending.h"

#include <algorithm>
#include <iterator>

#include "common/Codes.h"
#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/Records.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"

namespace {

struct DropNotice {
    const char* english;
    const char* chinese;
};

// Indexed by whether every group had a report.
const DropNotice kDropNotices[] = {
    {"The changed THD groups were dropped without being read back from the instrument: they show what "
     "the instrument last reported, and the saved settings for a group it has not reported yet.",
     "已更改的谐波数据未能从电源读回，更改已放弃：各谐波组为电源最近一次报告的数据，"
     "电源尚未报告的谐波组为已保存的设置。"},
    {"The changed THD groups were dropped without being read back from the instrument: they show what "
     "the instrument last reported.",
     "已更改的谐波数据未能从电源读回，更改已放弃：各谐波组为电源最近一次报告的数据。"},
};

int32_t IsGroup(int32_t group)
{
    return group >= 0 && group < THD_GROUPS ? 1 : 0;
}

// 1 when the instrument in use reported every group. A group it has not reported since the program
// started (the link lost before a read reached it; an instrument of another model says nothing of this
// one) has nothing newer than the model's saved settings, which the hold keeps discarded changes out
// of: they hold the group as it stood before the changes, which is what the operator went back to.
int32_t RestoreReportedGroups()
{
    const int32_t model = gPowerInfo.LastPowerModel;
    int32_t allReported = 1;
    for (const THDReport& report : gTHDReported)
        if (report.model != model)
            allReported = 0;
    if (!allReported)
        FileReadTHDAll(AutoSaveFileName(model, FILE_EXT_THD_ALL));
    for (int32_t g = 0; g < THD_GROUPS; ++g) {
        const THDReport& report = gTHDReported[g];
        if (report.model == model) {
            std::copy(std::begin(report.Percent), std::end(report.Percent), gTHDSet[g].Percent);
            std::copy(std::begin(report.Angle), std::end(report.Angle), gTHDSet[g].Angle);
        }
        gTHDSet[g].waveValid = 0;
    }
    return allReported;
}

}  // namespace

int32_t CheckTHDNeedToDownload()
{
    return CheckTHDNeedToDownloadFirst() < THD_GROUPS ? 1 : 0;
}

int32_t CheckTHDNeedToDownloadFirst()
{
    for (int32_t g = 0; g < THD_GROUPS; ++g)
        if (gCommInfo.thdNeedDownload[g] == 1)
            return g;
    return THD_GROUPS;
}

int32_t CheckTHDNeedToDownloadCount()
{
    int32_t count = 0;
    for (int32_t mark : gCommInfo.thdNeedDownload)
        count += mark == 1 ? 1 : 0;
    return count;
}

// The copy is taken as the orders go over the wire, so an edit made while a write awaits its
// acknowledgement is not taken for what the instrument holds.
void THDNoteCarried(int32_t group, int32_t first, int32_t last)
{
    CommInfo& c = gCommInfo;
    if (first == 1) {
        c.thdCarriedGroup = group;
        c.thdCarriedThrough = 0;
    }
    // A second half with no first half of the same group before it completes nothing.
    if (!IsGroup(group) || group != c.thdCarriedGroup || first != c.thdCarriedThrough + 1 ||
        last >= THD_HARMONICS) {
        c.thdCarriedThrough = 0;
        return;
    }
    for (int32_t i = first; i <= last; ++i) {
        c.thdCarried.Percent[i] = gTHDSet[group].Percent[i];
        c.thdCarried.Angle[i] = gTHDSet[group].Angle[i];
    }
    c.thdCarriedThrough = last;
}

void THDNoteReported(int32_t group)
{
    CommInfo& c = gCommInfo;
    if (!IsGroup(group) || group != c.thdCarriedGroup || c.thdCarriedThrough != THD_HARMONICS - 1)
        return;
    gTHDReported[group] = c.thdCarried;
    gTHDReported[group].model = gPowerInfo.LastPowerModel;
    c.thdCarriedThrough = 0;
}

void THDSaveAfterReadBack()
{
    AutoSaveHoldTHD(1);
}

void THDReadBackEnded()
{
    if (AutoSaveTHDHeld() != 1)
        return;
    AutoSaveHoldTHD(0);
    AutoSaveSetting();
}

int32_t THDReadBackGiveUp(const char** english, const char** chinese)
{
    if (AutoSaveTHDHeld() != 1)
        return 0;
    const DropNotice& notice = kDropNotices[RestoreReportedGroups()];
    THDReadBackEnded();
    DisplayCall(&DisplayOps::DataZJFromTHDVarToPanel);
    *english = notice.english;
    *chinese = notice.chinese;
    return 1;
}

void THDReadBackAbandoned()
{
    const char* english = nullptr;
    const char* chinese = nullptr;
    if (THDReadBackGiveUp(&english, &chinese) == 1)
        DisplayCall(&DisplayOps::PostMessagePopup, InLanguage("Note", "提示"), InLanguage(english, chinese));
}
