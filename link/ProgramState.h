// State replies of the families with programs (ZJ and YQ): output on in normal mode or running a
// Step, List or Ramp program with its progress, alarm, or stopped. The ZJ reply carries the
// progress of all three phases, the YQ reply that of phase U only.
#pragma once

#include <cstdint>

struct ProgramStateLayout {
    // Phases whose progress the reply carries, from phase U on.
    int32_t phases;
    // A running Step program's phase U progress stands for all three phases.
    int32_t stepCopiesU;
};

// Stores the state, sets the output and alarm flags and refreshes what shows them. Every state is
// taken, the step numbers as reported: the graphs bound them where they index their tables.
void ProgramStateGet(const uint8_t* rx, const ProgramStateLayout& layout);

// Progress of phases U.. from frame byte pos: step number (16 bits), time elapsed and step time
// (24 bits each), a phase every 8 bytes.
void ProgramProgressGet(const uint8_t* rx, int32_t pos, int32_t phases);
