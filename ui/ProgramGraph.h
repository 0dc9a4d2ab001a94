// The drawing protocol shared by the preview graphs of the Step, List, Ramp and Cross pages: the full
// view with its progress overlay, and the dashed dividers.
#pragma once

#include <cstdint>

// One program graph's full view: its control, its three point buffers (U, V, W) and its last progress.
struct ProgramGraphView {
    int panel;
    int control;
    const double* phase[3];
    int32_t points;
    int64_t* lastProgress;
    // Drawn on every full redraw, between the preview and the overlay (the Cross graph's dividers).
    void (*afterPreview)() = nullptr;
};

// Draws the full view. progress is the graph's progress rule before the clamp (used only while the
// output runs); overlay false draws none although the output runs. A progress below the last one
// forces a full redraw. Modes other than DIS_MODE_ALL..DIS_MODE_W draw nothing but still empty the graph
// on a full redraw.
void ProgramGraphDrawFullView(const ProgramGraphView& view, int64_t progress, bool overlay, int32_t redrawAll,
                              int32_t disMode);

// The colour of phase 0 (U), 1 (V) or 2 (W).
int ProgramGraphPhaseColor(int32_t phase);

// A dashed white vertical line at x, from y 0 up to 290.
int DrawDivisionLine(int panel, int control, double x);
// The four inner borders of five equal slots over width.
int DrawDivisionLineByFive(int panel, int control, double width);
