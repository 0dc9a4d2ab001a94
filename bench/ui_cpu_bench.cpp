// The processor time of the whole running program, as the operator runs it: the program starts as
// usual (its own start-up, panels, tick, link worker and database worker) against a simulated instrument
// that runs as a process of its own, connects over TCP, and once the output is on and the strip charts
// run, its processor time over the next 60 s is taken as a share of one core.
//   ui_cpu_bench <simulator TCP port> [seconds, default 60]
// Run it on the display to be measured (a real X server, e.g. under xvfb-run, for a true figure), in a
// working folder of its own.
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/Records.h"
#include "link/CommQueue.h"
#include "platform/ui/UserInterface.h"
#include "storage/SoftSet.h"
#include "ui/MainExit.h"
#include "ui/Startup.h"

namespace {

double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Window {
    double seconds = 60.0;
    bool outputAsked = false;
    double wallStart = -1.0;
    double cpuStart = 0.0;
    double share = -1.0;
};

Window gWindow;

// Plays the operator: switches the output on once connected, then times the window and closes the program.
void Watch()
{
    if (gPowerInfo.connected == 1 && !gWindow.outputAsked) {
        CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
        gWindow.outputAsked = true;
    }
    if (gPowerInfo.outputOn == 1 && gWindow.wallStart < 0) {
        gWindow.wallStart = Seconds(CLOCK_MONOTONIC);
        gWindow.cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    }
    if (gWindow.wallStart >= 0 && Seconds(CLOCK_MONOTONIC) - gWindow.wallStart >= gWindow.seconds) {
        const double wall = Seconds(CLOCK_MONOTONIC) - gWindow.wallStart;
        gWindow.share = 100.0 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - gWindow.cpuStart) / wall;
        ExitMainPanel();
        return;
    }
    QTimer::singleShot(std::chrono::milliseconds(500), Watch);
}

// Set.Dat of the working folder points the program at the simulator.
bool PointSettingsAtSimulator(int port)
{
    gPowerInfo = {};
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    gPowerInfo.SoftwareAddress = 1;
    gPowerInfo.CommType = COMM_TYPE_LAN;
    gPowerInfo.CommTypeLAN_IP1 = 127;
    gPowerInfo.CommTypeLAN_IP4 = 1;
    gPowerInfo.CommTypeLAN_Port = port;
    gPowerInfo.CommTypeRS232Port = 1;
    gPowerInfo.CommTypeRS232Baudrate = 38400;
    const int written = FileWriteSoftSet(SOFT_SET_FILE);
    gPowerInfo = {};
    return written == 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <simulator TCP port> [seconds]\n", argv[0]);
        return 2;
    }
    if (argc > 2)
        gWindow.seconds = std::max(5.0, std::atof(argv[2]));
    int programArgc = 1;
    if (!PointSettingsAtSimulator(std::atoi(argv[1])) || UiInit(programArgc, argv) < 0)
        return 1;
    QTimer::singleShot(0, Watch);
    const int result = QorxPowerControlSoftMain(programArgc, argv);
    if (result != 0 || gWindow.share < 0) {
        std::fprintf(stderr, "the program did not run with the output on for the whole window\n");
        return 1;
    }
    std::printf("the running program, connected to a simulated ZJW, output on, charts running: %.2f %% of a "
                "core over %.0f s of processor time (goal <= 1.5 %%)\n",
                gWindow.share, gWindow.seconds);
    return 0;
}
