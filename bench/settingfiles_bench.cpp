// Times the largest setting file (a whole Ramp program) written and read back, and the full
// auto-save of the model that saves the most (YQ: six files and "Set.Dat"), in a scratch folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "common/Records.h"
#include "settings/Defaults.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"

namespace {

template <typename Work>
double MillisecondsPerRun(int runs, Work work)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    char pattern[] = "/tmp/qorx-bench-XXXXXX";
    if (!::mkdtemp(pattern) || ::chdir(pattern) != 0)
        return 1;

    DataZJInitNormalAll();
    DataZJInitStepAll();
    DataZJInitListAll();
    DataZJInitRampAll();
    DataZJInitCrossAll();
    DataZJInitTHDAll();
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;

    const double rampWrite = MillisecondsPerRun(runs, [] { FileWriteRampAll("bench.RampAll"); });
    const double rampRead = MillisecondsPerRun(runs, [] { FileReadRampAll("bench.RampAll"); });
    const double autoSave = MillisecondsPerRun(runs, [] { AutoSaveSetting(); });

    std::printf("runs: %d\n", runs);
    std::printf(".RampAll write (%ju bytes): %.3f ms\n",
                static_cast<uintmax_t>(std::filesystem::file_size("bench.RampAll")), rampWrite);
    std::printf(".RampAll read and check:       %.3f ms\n", rampRead);
    std::printf("auto-save of model 22 (7 files): %.3f ms\n", autoSave);

    std::filesystem::remove_all(pattern);
    return 0;
}
