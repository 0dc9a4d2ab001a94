#include "link/THDPending.h"

#include "common/Codes.h"
#include "common/Records.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"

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

void THDReadBackAbandoned()
{
    if (AutoSaveTHDHeld() != 1)
        return;
    AutoSaveHoldTHD(0);
    FileReadTHDAll(AutoSaveFileName(gPowerInfo.LastPowerModel, FILE_EXT_THD_ALL));
}
