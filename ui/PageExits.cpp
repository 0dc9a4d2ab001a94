#include "ui/PageExits.h"

#include "common/InLanguage.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/CommQueue.h"
#include "link/THDPending.h"
#include "platform/ui/UserInterface.h"
#include "storage/AutoSave.h"
#include "ui/BehindPopup.h"
#include "ui/NormalSetGraph.h"
#include "ui/PanelHandles.h"
#include "ui/Pages.h"

namespace {

int32_t HasPrograms(int32_t model)
{
    return ModelRowOf(model).hasPrograms;
}

// A program ran from the page: the instrument goes back to normal group 0 (gCurrentNormalGroup stays).
void QueueNormalGroupZero(int32_t modelOffersPage)
{
    if (modelOffersPage && gPowerInfo.connected == 1)
        CommSetNewCmdSingleGroup(CMD_WRITE, SEL_CURRENT_GROUP, 0);
}

void LeaveProgramPage(int panel, int32_t modelOffersPage)
{
    if (gPowerInfo.outputOn != 0) {
        ShowRunningRefusal();
        return;
    }
    ReturnToMainPanel(panel);
    QueueNormalGroupZero(modelOffersPage);
}

// Harmonic groups changed on the page and not yet written: write them now, or read the
// instrument's back over the changes. 1 when the changes are discarded. The tick runs while the
// question is open: a link lost or reopened by the answer, a read under way or landed meanwhile, or an
// alarm leaves the changes unwritten, and the operator is told; a new link's initial read replaces them
// as any does.
int32_t OfferTHDDownload()
{
    if (CheckTHDNeedToDownload() != 1 || gPowerInfo.connected != 1)
        return 0;
    const PopupWatch watch = WatchBehindPopup();
    const int yes = ConfirmPopup(InLanguage("Note", "提示"),
                                 InLanguage("If save changed THD data?", "谐波数据已更改，是否保存？"));
    if (yes != 1) {
        if (gPowerInfo.connected == 1)
            CommSetNewCmdGroup(CMD_GROUP_READ_THD);
        return 1;
    }
    if (!RefusedBehindPopup(watch, RECHECK_ALARM | RECHECK_LINK | RECHECK_READ, OUTCOME_THD_NOT_WRITTEN))
        CommSetNewCmdGroup(CMD_GROUP_WRITE_THD_PENDING);
    return 0;
}

// Discarded changes are still in the records until the read-back ends: the settings are saved then.
void LeaveTHDPage(int32_t autoSave)
{
    ReturnToMainPanel(gTHDPanel);
    if (OfferTHDDownload() == 1) {
        THDSaveAfterReadBack();
        // Without the link the read-back cannot start: the changes are undone, and the operator told, as
        // when a cut stops the read-back.
        if (gPowerInfo.connected != 1)
            THDReadBackAbandoned();
    } else if (autoSave)
        AutoSaveSetting();
    QueueNormalGroupZero(HasPrograms(gPowerInfo.LastPowerModel));
    RefreshNormalSetGraph();
}

int OnClose(int event, void (*exit)(), int32_t autoSave)
{
    if (event != EVENT_CLOSE)
        return 0;
    if (autoSave)
        AutoSaveSetting();
    exit();
    return 0;
}

}  // namespace

void ExitStepToNormalPanel()
{
    LeaveProgramPage(gStepPanel, HasPrograms(gPowerInfo.LastPowerModel));
}

void ExitListToNormalPanel()
{
    LeaveProgramPage(gListPanel, HasPrograms(gPowerInfo.LastPowerModel));
}

void ExitRampToNormalPanel()
{
    LeaveProgramPage(gRampPanel, HasPrograms(gPowerInfo.LastPowerModel));
}

void ExitCrossToNormalPanel()
{
    LeaveProgramPage(gCrossPanel, ModelRowInUse().hasCross);
}

void ExitTHDToNormalPanel()
{
    LeaveTHDPage(0);
}

void LeaveTHDPageSaving()
{
    LeaveTHDPage(1);
}

void CloseTHDPageLacking()
{
    ReturnToMainPanel(gTHDPanel);
    RefreshNormalSetGraph();
}

void ExitMearsureDisplayToNormalPanel()
{
    ReturnToMainPanel(gMeasureDisplayPanel);
}

int STEP_PANEL_CALLBACK(int, int event, void*, int, int)
{
    return OnClose(event, ExitStepToNormalPanel, 1);
}

int LIST_PANEL_CALLBACK(int, int event, void*, int, int)
{
    return OnClose(event, ExitListToNormalPanel, 1);
}

int RAMP_PANEL_CALLBACK(int, int event, void*, int, int)
{
    return OnClose(event, ExitRampToNormalPanel, 1);
}

int CROS_PANEL_CALLBACK(int, int event, void*, int, int)
{
    return OnClose(event, ExitCrossToNormalPanel, 1);
}

int THD_PANEL_CALLBACK(int, int event, void*, int, int)
{
    return OnClose(event, LeaveTHDPageSaving, 0);
}

int MEA_PANEL_CALLBACK(int, int event, void*, int, int)
{
    return OnClose(event, ExitMearsureDisplayToNormalPanel, 0);
}
