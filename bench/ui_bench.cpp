// A figure of the user interface, from a fresh process (the tick's is ui_tick_bench):
//   ui_bench start   milliseconds from the process start to the main window shown and the loop running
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
    return static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double SecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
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

}  // namespace

int main(int argc, char** argv)
{
    return StartFigure(argc, argv);
}
