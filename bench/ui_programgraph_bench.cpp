// A List program running for one simulated hour on the List page's graph, drawn as the program graphs
// draw it: the preview once, then on each state reply (one a second) the progress overlay of the three
// phases over what is drawn. Prints, for the first and the last minute, the median cost of one reply's
// drawing (plots, redraw and paint), the number of plots the graph holds and the memory of the process.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "PanelIds.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPoints = 1000;
constexpr int kReplies = 3600;
constexpr int kColors[] = {VAL_RED, VAL_GREEN, VAL_YELLOW};  // W, V, U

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

// One state reply's drawing: the overlay of the three phases, the redraw and the paint; milliseconds.
double DrawReply(int panel, const std::vector<double> phases[3], int progress)
{
    const Clock::time_point start = Clock::now();
    for (int p = 0; p < 3; p++)
        PlotY(panel, LIST_PANEL_GRAPH_LIST, phases[p].data(), progress, kColors[p], VAL_FAT_LINE);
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
    DisplayPanel(panel);
    UiProcessEvents();
    // Ten steps per phase at their own levels, as a rebuild leaves the point buffers.
    std::vector<double> phases[3];
    for (int p = 0; p < 3; p++)
        for (int i = 0; i < kPoints; i++)
            phases[p].push_back(200.0 + 10.0 * p + 5.0 * ((i / 100) % 4));
    DeleteGraphPlot(panel, LIST_PANEL_GRAPH_LIST, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    for (int p = 0; p < 3; p++)
        PlotY(panel, LIST_PANEL_GRAPH_LIST, phases[p].data(), kPoints, kColors[p], VAL_THIN_LINE);
    UiProcessEvents();

    Minute first;
    Minute last;
    for (int reply = 0; reply < kReplies; reply++) {
        const int progress = std::clamp(kPoints * reply / kReplies, 1, kPoints - 1);
        const double cost = DrawReply(panel, phases, progress);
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
    DeleteGraphPlot(panel, LIST_PANEL_GRAPH_LIST, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    for (int p = 0; p < 3; p++)
        PlotY(panel, LIST_PANEL_GRAPH_LIST, phases[p].data(), kPoints, kColors[p], VAL_THIN_LINE);
    UiProcessEvents();
    Minute fresh;
    for (int i = 0; i < 60; i++)
        fresh.costs.push_back(DrawReply(panel, phases, kPoints - 1));
    fresh.plots = GetGraphPlots(panel, LIST_PANEL_GRAPH_LIST).size();
    fresh.kilobytes = ResidentKilobytes();
    Print("fresh graph, whole overlay,", fresh);
    DiscardPanel(panel);
    return 0;
}
