// How an XV or JX instrument (XVW, XVH, JX) answers each request, over the simulated state.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/sim/SimState.h"

namespace sim {

// The reply frame to one whole, checked request frame, or empty when the instrument keeps silent
// (a request it does not know, such as the selection of the current group).
std::vector<uint8_t> SimXVAnswer(SimState& state, int32_t model, int address, const uint8_t* frame,
                                 int length);

}  // namespace sim
