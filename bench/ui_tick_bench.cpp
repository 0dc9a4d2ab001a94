// The cost of the 50 ms tick that appends a point to the strip charts, as the operator's display pays
// it: the program's panels on the display given (a real X server for a true figure), connected over
// loopback TCP to the simulated instrument with the output on, every measurement changing on every poll.
// A tick is timed from its start through the redraws it queued and the paint of the window. Only the ticks that append are counted.
//   ui_tick_bench [append ticks, default 400]
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "QorxPowerControlSoftIds.h"
#include "settings/ModelChoice.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"
#include "ui/CallbackTable.h"
#include "ui/DisplayInstall.h"
#include "ui/MeasureGraph.h"
#include "ui/PanelHandles.h"
#include "ui/Tick.h"

namespace {

using Clock = std::chrono::steady_clock;

sim::SimInstrument* gInstrument = nullptr;
std::vector<double> gCosts;
std::vector<double> gCpuCosts;  // the user-interface thread's processor time, less disturbed by other load
size_t gWanted = 400;
Clock::time_point gTickStart;
double gTickCpuStart = 0.0;
std::mt19937 gNoise(7);

// What a loaded instrument reports: each quantity near its level, moving a little on every poll.
void MoveMeasurements()
{
    static const int32_t kLevel[MEASURE_ITEM_COUNT] = {2200, 125, 5000, 2750, 2760, 996, 1414, 177, 0, 0};
    std::uniform_int_distribution<int32_t> jitter(-15, 15);
    gInstrument->Update([&jitter](sim::SimState& state) {
        for (int item = 0; item < MEASURE_ITEM_COUNT; item++)
            for (int phase = 0; phase < MEASURE_PHASES; phase++)
                state.status.measure[item][phase] = kLevel[item] + phase * 7 + jitter(gNoise);
    });
}

// The paint that the tick's redraws asked for, done now instead of at the window's next update, so that
// the figure holds it.
double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void PaintAndRecord()
{
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(UiPanelWidget(gMainPanel), &paint);
    gCosts.push_back(std::chrono::duration<double, std::milli>(Clock::now() - gTickStart).count());
    gCpuCosts.push_back(ThreadCpuMilliseconds() - gTickCpuStart);
    if (gCosts.size() == gWanted)
        QuitUserInterface(0);
}

int BenchTick(int panel, int control, int event, void* data, int eventData1, int eventData2)
{
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuMilliseconds();
    const int result = TIMER_50MS_CALLBACK(panel, control, event, data, eventData1, eventData2);
    MoveMeasurements();
    const bool appended = event == EVENT_TIMER_TICK && gPowerInfo.outputOn == 1 && gTimerTick % 2 == 0;
    if (appended && gCosts.size() < gWanted) {
        gTickStart = start;
        gTickCpuStart = cpuStart;
        // Queued after the redraws that the tick queued, so it runs when they are done.
        QTimer::singleShot(0, PaintAndRecord);
    }
    return result;
}

// The charts start full, as after a minute of running, so every tick draws a whole screen.
void FillCharts()
{
    for (int i = 0; i < MEASURE_POINTS_PER_SCREEN; i++) {
        for (int item = 0; item < MEASURE_ITEM_COUNT; item++)
            for (int phase = 0; phase < MEASURE_PHASES; phase++)
                gArrMeasureOutput[item][phase] = 2200 + static_cast<int32_t>(30 * std::sin(i / 20.0 + phase));
        DataZJFromMeasureToGraph();
    }
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(share * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        gWanted = static_cast<size_t>(std::max(10, std::atoi(argv[1])));
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    gInstrument = &instrument;
    const uint16_t port = instrument.StartTcp();
    if (port == 0 || UiInit(argc, argv) < 0)
        return 1;
    RegisterProgramCallbacks();
    RegisterCallback("TIMER_50MS_CALLBACK", BenchTick);
    InstallDisplayOps();
    if (!LoadStartupPanels() || !TakeTabPageHandles())
        return 1;
    gPowerInfo.logoAnimation = 1;
    gPowerInfo.measureItemR1 = MEASURE_ITEM_VOL;
    gPowerInfo.measureItemR2 = MEASURE_ITEM_CURR;
    gPowerInfo.measureItemR3 = MEASURE_ITEM_FREQ;
    gPowerInfo.measureItemR4 = MEASURE_ITEM_POWER;
    DisplayPanel(gMainPanel);
    SetMeasureGraphSpeed(MEASURE_POINTS_PER_SCREEN);
    ModelTypeChoose(1);
    FillCharts();
    MoveMeasurements();
    sim::PointLinkAtLan(port);
    CommConnectDeal(1);
    if (gPowerInfo.connected != 1) {
        std::fprintf(stderr, "no link to the simulated instrument\n");
        return 1;
    }
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
    QTimer::singleShot(std::chrono::minutes(5), [] {
        std::fprintf(stderr, "the output did not come on\n");
        QuitUserInterface(1);
    });
    const int result = RunUserInterface();
    CommConnectDeal(0);
    if (result != 0 || gCosts.size() < gWanted)
        return 1;
    std::printf("tick appending to 20 strip charts (4 shown), output on, simulated instrument, %s: "
                "median %.3f ms (goal <= 0.7 ms), 95th percentile %.3f ms, max %.3f ms over %zu ticks\n",
                qPrintable(QGuiApplication::platformName()), Percentile(gCosts, 0.5),
                Percentile(gCosts, 0.95), Percentile(gCosts, 1.0), gCosts.size());
    std::printf(
        "the same ticks in processor time of the user-interface thread: median %.3f ms (goal <= 0.7 ms), "
        "95th percentile %.3f ms\n",
        Percentile(gCpuCosts, 0.5), Percentile(gCpuCosts, 0.95));
    const QWidget* chart = UiControlWidget(gMainPanel, MAIN_PANEL_SCHART_MEA_R1);
    std::printf("chart R1 of the main panel: %dx%d pixels, %d redraws, %d of them full\n", chart->width(),
                chart->height(), UiReplotCount(gMainPanel, MAIN_PANEL_SCHART_MEA_R1),
                UiFullReplotCount(gMainPanel, MAIN_PANEL_SCHART_MEA_R1));
    return 0;
}
