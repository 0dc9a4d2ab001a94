// The simulated instrument as a program of its own, to try the program without an instrument:
//   qorx_simulator [QZK|QZY|XVW|XVH|ZJW|ZJH|YQ|JX] [TCP port]
// It prints the loopback address and port and the pseudo-terminal it serves, until Ctrl+C.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

#include "common/Codes.h"
#include "tests/sim/SimInstrument.h"

namespace {

int32_t ModelByName(const char* name)
{
    static const struct {
        const char* name;
        int32_t model;
    } models[] = {{"QZK", POWER_MODEL_QZK}, {"QZY", POWER_MODEL_QZY}, {"XVW", POWER_MODEL_XVW},
                  {"XVH", POWER_MODEL_XVH}, {"ZJW", POWER_MODEL_ZJW}, {"ZJH", POWER_MODEL_ZJH},
                  {"YQ", POWER_MODEL_YQ},   {"JX", POWER_MODEL_JX}};
    for (const auto& m : models)
        if (std::strcmp(m.name, name) == 0)
            return m.model;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t model = ModelByName(argc > 1 ? argv[1] : "ZJW");
    if (model == 0) {
        std::fprintf(stderr, "usage: %s [QZK|QZY|XVW|XVH|ZJW|ZJH|YQ|JX] [TCP port]\n", argv[0]);
        return 2;
    }
    // Blocked before the serving threads start, so that only sigwait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    sim::SimInstrument tcp(model);
    sim::SimInstrument serial(model);
    const uint16_t port =
        tcp.StartTcp(INADDR_LOOPBACK, argc > 2 ? static_cast<uint16_t>(std::atoi(argv[2])) : 0);
    const std::string tty = serial.StartPty();
    std::printf("simulated instrument, address %d\n  TCP 127.0.0.1:%u\n  serial %s (QORX_COM1=%s)\n",
                tcp.Address(), static_cast<unsigned>(port), tty.c_str(), tty.c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    return 0;
}
