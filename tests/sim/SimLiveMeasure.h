#pragma once
// Measurements that follow the simulated output, for trying the program by hand and for pictures:
// while the output is on, the set voltages and frequency with a steady load that ripples slowly;
// zero while it is off. Tests that need exact values set the measurements themselves instead.
#include <cstdint>

#include "tests/sim/SimState.h"

namespace sim {

// second: a running count, which moves the ripple.
void SimLiveMeasure(SimState& state, bool qzFamily, int32_t second);

}  // namespace sim
