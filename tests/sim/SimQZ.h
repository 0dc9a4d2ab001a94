// How a QZ-family instrument (QZK, QZY) answers each request, over the simulated state.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/sim/SimState.h"

namespace sim {

// The reply frame to one whole, checked request frame, or empty when the instrument keeps silent.
std::vector<uint8_t> SimQZAnswer(SimState& state, int32_t model, int address, const uint8_t* frame,
                                 int length);

}  // namespace sim
