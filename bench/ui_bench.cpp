// Two figures of the user interface, each from a fresh process:
//   ui_bench start   milliseconds from the process start to the main window shown and the loop running
//   ui_bench tick    cost of one 50 ms tick with the output on and every strip chart appending
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/MainExit.h"
#include "ui/MeasureGraph.h"
#include "ui/PanelHandles.h"
#include "ui/Startup.h"
#include "ui/Tick.h"

namespace {

// Seconds since boot at which this process started, from /proc (clock ticks resolution).
double ProcessStartSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const std::string afterName = line.substr(line.rfind(')') + 2);
    unsigned long long start = 0;
    std::sscanf(afterName.c_str(),
                "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu", &start);
    return static_cast<double>(start) / sysconf(_SC_CLK_TCK);
}

double SecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

int StartFigure(int argc, char** argv)
{
    UiInit(argc, argv);
    QTimer::singleShot(0, [] {
        std::printf("start-up to main window shown: %.0f ms\n",
                    (SecondsSinceBoot() - ProcessStartSeconds()) * 1000);
        ExitMainPanel();
    });
    return QorxPowerControlSoftMain(argc, argv);
}

int TickFigure(int argc, char** argv)
{
    UiInit(argc, argv);
    if (!LoadStartupPanels() || !TakeTabPageHandles())
        return 1;
    DisplayPanel(gMainPanel);
    SetMeasureGraphSpeed(MEASURE_POINTS_PER_SCREEN);
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gPowerInfo.outputOn = 1;
    gPowerInfo.connected = 0;
    gPowerInfo.measureItemR1 = MEASURE_ITEM_VOL;
    gPowerInfo.measureItemR2 = MEASURE_ITEM_CURR;
    gPowerInfo.measureItemR3 = MEASURE_ITEM_FREQ;
    gPowerInfo.measureItemR4 = MEASURE_ITEM_POWER;
    std::vector<double> costs;
    for (int i = 0; i < 2000; i++) {
        const auto start = std::chrono::steady_clock::now();
        TIMER_50MS_CALLBACK(gMainPanel, 0, EVENT_TIMER_TICK, nullptr, 0, 0);
        // The queued replots run here, as they would before the next tick.
        QCoreApplication::processEvents();
        costs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(costs.begin(), costs.end());
    std::printf(
        "tick with the output on, 20 strip charts appending: median %.3f ms, 95th %.3f ms, max %.3f ms\n",
        costs[costs.size() / 2], costs[costs.size() * 95 / 100], costs.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "tick") == 0)
        return TickFigure(argc, argv);
    return StartFigure(argc, argv);
}
