// The program pages (Step, List, Ramp, Cross and the harmonic groups) as the display seam reaches
// them: one row a page, and the seam's entries that take a page look their work up in it.
#pragma once

#include <cstdint>

struct ProgramPageRow {
    int32_t page;
    void (*init)();
    void (*toPanel)();
    void (*leave)();
    void (*saveLoadDimmed)(int32_t dim);
    void (*graph)(int32_t rebuild, int32_t redrawAll, int32_t disMode);          // nullptr: no preview graph
    void (*setWaveMode)(int32_t singlePhase, int32_t running, int32_t disMode);  // nullptr: no step window
};

// The row of a PAGE_* number; nullptr for a page that is no program page.
const ProgramPageRow* ProgramPageRowOf(int32_t page);

// Fills the seam's entries that take a program page.
void InstallProgramPageDisplay();
