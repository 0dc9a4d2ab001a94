// The start-up figure of the user interface (the tick's is ui_tick_bench):
//   ui_bench start [runs]  median over fresh processes (21 unless given) of the time from starting the
//                          program to its main window's first paint finished, beside the same figure
//                          of an empty Qt window, measured in turns in the same run
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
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

constexpr const char* kProgramOnce = "start-program-once";
constexpr const char* kEmptyWindowOnce = "start-empty-window-once";

double MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Waits for the first paint of a window. The window is painted while Qt handles one event; what is posted
// from its Paint event runs once that event is done, when the window is painted and flushed. Posted ahead
// of everything else, so that work the program itself defers until after its first paint is not counted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(void (*then)())
        : then_(then)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

protected:
    void customEvent(QEvent*) override
    {
        std::printf("%.3f %.3f\n", MonotonicMs(), ProcessCpuMs());
        std::fflush(stdout);
        then_();
    }

private:
    void (*then_)();
};

int ProgramOnce(int argc, char** argv)
{
    UiInit(argc, argv);
    FirstPaint firstPaint(ExitMainPanel);
    return QorxPowerControlSoftMain(argc, argv);
}

int EmptyWindowOnce(int argc, char** argv)
{
    UiInit(argc, argv);
    FirstPaint firstPaint([] { QuitUserInterface(0); });
    QWidget window;
    window.resize(1010, 700);  // the main window's size
    window.show();
    return RunUserInterface();
}

struct Run {
    double wallMs = -1;  // from starting the process to its first paint finished
    double cpuMs = -1;   // the processor time the process had used by then, less disturbed by other load
};

// Runs this program again with one argument and reads what it prints at its first paint; negative
// figures when it printed nothing.
Run TimeOneRun(const char* mode)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const double start = MonotonicMs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(out[0]);
        execl("/proc/self/exe", "ui_bench", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string printed;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (printed.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    char* rest = nullptr;
    const double paintedAt = std::strtod(printed.c_str(), &rest);
    return {.wallMs = paintedAt - start, .cpuMs = std::strtod(rest, nullptr)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int StartFigure(int runs)
{
    std::vector<double> program, empty, programCpu, emptyCpu, ratios, cpuRatios;
    for (int i = 0; i < runs; i++) {
        const Run p = TimeOneRun(kProgramOnce);
        const Run e = TimeOneRun(kEmptyWindowOnce);
        if (p.wallMs < 0 || e.wallMs < 0) {
            std::fprintf(stderr, "run %d did not reach its first paint\n", i + 1);
            return 1;
        }
        program.push_back(p.wallMs);
        empty.push_back(e.wallMs);
        programCpu.push_back(p.cpuMs);
        emptyCpu.push_back(e.cpuMs);
        // Each pair ran back to back, under the same load of the machine.
        ratios.push_back(p.wallMs / e.wallMs);
        cpuRatios.push_back(p.cpuMs / e.cpuMs);
    }
    std::printf(
        "start-up to the first paint finished, median of %d runs: %.0f ms (fastest %.0f, slowest %.0f; "
        "goal <= 250 ms on a quiet machine)\n",
        runs, Median(program), *std::min_element(program.begin(), program.end()),
        *std::max_element(program.begin(), program.end()));
    std::printf(
        "an empty Qt window to its first paint finished, same runs: %.0f ms; ratio of each pair, median "
        "%.2f (goal <= 3)\n",
        Median(empty), Median(ratios));
    std::printf("the same in processor time: program %.0f ms, empty window %.0f ms, ratio %.2f (goal <= 3)\n",
                Median(programCpu), Median(emptyCpu), Median(cpuRatios));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "start";
    if (std::strcmp(mode, kProgramOnce) == 0)
        return ProgramOnce(argc, argv);
    if (std::strcmp(mode, kEmptyWindowOnce) == 0)
        return EmptyWindowOnce(argc, argv);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
    return StartFigure(std::max(runs, 1));
}
