// A List program running for one simulated hour on the List page's graph, drawn by the List graph itself:
// the preview once, then on each state reply (one a second) the progress overlay of the three phases over
// what is drawn. Prints, for the first and the last minute, the median cost of one reply's
// drawing (plots, redraw and paint), the number of plots the graph holds and the memory of the process.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "ListPanelIds.h"
#include "common/Records.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "ui/ListRampGraph.h"
#include "ui/PanelHandles.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReplies = 3600;
constexpr int kSteps = 10;
constexpr int kStepSeconds = kReplies / kSteps;

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

struct Minute {
    std::vector<double> costs;
    size_t plots = 0;
    long kilobytes = 0;
};

void Print(const char* which, Minute minute)
{
    std::sort(minute.costs.begin(), minute.costs.end());
    std::printf(
        "%s minute: drawing one state reply median %.3f ms, max %.3f ms; %zu plots; %ld kB resident\n", which,
        minute.costs[minute.costs.size() / 2], minute.costs.back(), minute.plots, minute.kilobytes);
}

// Ten steps of six minutes per phase, each phase at its own levels, in separate mode.
void LoadProgram()
{
    gListSet = ListSet{.StartNo = 0, .StopNo = kSteps - 1, .OutMode = OUT_MODE_SEPARATE};
    for (int n = 0; n < kSteps; n++)
        for (int p = 0; p < MEASURE_PHASES; p++)
            gListListSet[n].phase[p] = {.Vol = 2000 + 100 * p + 50 * (n % 4), .TimeM = kStepSeconds / 60};
}

// The instrument's report of second `second` of the run, on every phase.
void Report(int second)
{
    gPowerState.stepNoU = gPowerState.stepNoV = gPowerState.stepNoW = second / kStepSeconds;
    gPowerState.stepElapsedU = gPowerState.stepElapsedV = gPowerState.stepElapsedW =
        (second % kStepSeconds) * 100;
}

// One state reply's drawing: the overlay of the three phases, the redraw and the paint; milliseconds.
double DrawReply(int panel, int second)
{
    Report(second);
    const Clock::time_point start = Clock::now();
    RefreshListSetGraph(0, 0, DIS_MODE_ALL);
    UiProcessEvents();
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(UiPanelWidget(panel), &paint);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (UiInit(argc, argv) < 0)
        return 1;
    const int panel = LoadPanel(0, "ListPanel.uir", LIST_PANEL);
    if (panel < 0)
        return 1;
    gListPanel = panel;
    DisplayPanel(panel);
    UiProcessEvents();
    LoadProgram();
    gPowerInfo.connected = 1;
    gPowerInfo.outputOn = 1;
    RefreshListSetGraph(1, 1, DIS_MODE_ALL);
    UiProcessEvents();

    Minute first;
    Minute last;
    for (int reply = 0; reply < kReplies; reply++) {
        const double cost = DrawReply(panel, reply);
        Minute* minute = reply < 60 ? &first : reply >= kReplies - 60 ? &last : nullptr;
        if (minute) {
            minute->costs.push_back(cost);
            minute->plots = GetGraphPlots(panel, LIST_PANEL_GRAPH_LIST).size();
            minute->kilobytes = ResidentKilobytes();
        }
    }
    Print("first", first);
    Print("last", last);
    // The bound: a graph that never held anything but the preview and the whole overlay.
    Report(kReplies);
    RefreshListSetGraph(0, 1, DIS_MODE_ALL);
    UiProcessEvents();
    Minute fresh;
    for (int i = 0; i < 60; i++)
        fresh.costs.push_back(DrawReply(panel, kReplies));
    fresh.plots = GetGraphPlots(panel, LIST_PANEL_GRAPH_LIST).size();
    fresh.kilobytes = ResidentKilobytes();
    Print("fresh graph, whole overlay,", fresh);
    DiscardPanel(panel);
    return 0;
}
