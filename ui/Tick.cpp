#include "ui/Tick.h"

#include <cstring>

#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "platform/ui/UserInterface.h"
#include "storage/MeasureRecordTick.h"
#include "storage/panel/MeasureLogNotice.h"
#include "storage/panel/MeasureRecordPage.h"
#include "ui/LogoAnimation.h"
#include "ui/MainExit.h"
#include "ui/MeasureGraph.h"
#include "ui/PanelHandles.h"
#include "ui/StartupConnect.h"

namespace {

void AppendMeasurementsToCharts()
{
    // The output flag can be set by hand while disconnected; the charts then run at zero.
    if (gPowerInfo.connected == 0)
        std::memset(gArrMeasureOutput, 0, sizeof gArrMeasureOutput);
    if (ModelRowInUse().family == ModelFamily::QZ)
        DataQZFromMeasureToGraph();
    else
        DataZJFromMeasureToGraph();
}

// A burst of program edits redraws the open page's graph once, a second after the last edit.
void CountDownProgramGraphRedraw()
{
    if (gRefreshProWaveDelay <= 0)
        return;
    gRefreshProWaveDelay -= 1;
    if (gRefreshProWaveDelay != 0)
        return;
    const struct {
        int32_t page;
        const int32_t* disMode;
    } graphs[] = {{PAGE_STEP, &gStepSetDisMode},
                  {PAGE_LIST, &gListSetDisMode},
                  {PAGE_RAMP, &gRampSetDisMode},
                  {PAGE_CROSS, &gCrossSetDisMode}};
    for (const auto& g : graphs)
        if (gCurrentPage == g.page)
            DisplayCall(&DisplayOps::RefreshProgramSetGraph, g.page, 1, 1, *g.disMode);
}

}  // namespace

int TIMER_50MS_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_TIMER_TICK || ExitBegun())
        return 0;
    gTimerTick += 1;
    const int64_t t = gTimerTick;
    if (gPowerInfo.logoAnimation == 1 && t % 2 == 0)
        TavexLogoOrvinate();
    if (gStartupConnectDue == 1)
        StartupConnect();
    // After the start-up connect has painted the main window, should this tick come before its first paint.
    FinishLoadingPages();
    CommConnectPoll();
    if (gPowerInfo.connected == 1)
        CommTimerDeal();
    if (t % 2 == 0 && gPowerInfo.outputOn == 1)
        AppendMeasurementsToCharts();
    if (t % 20 == 0 && gPowerInfo.outputOn == 1 && gPowerInfo.riseCountdown > 0)
        gPowerInfo.riseCountdown -= 1;
    CountDownProgramGraphRedraw();
    if (t % 2 == 0) {
        PollMeasureExport();
        PollMeasureRecordDatabase();
    }
    if (t % 10 == 3) {
        SaveMeasureRecordOncePerSecond();
        ShowMeasureLogNotices();
    }
    return 0;
}
