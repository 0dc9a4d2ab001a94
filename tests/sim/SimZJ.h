// How a ZJW, ZJH or YQ instrument answers each request, over the simulated state. The YQ adds the
// Cross program and the DC output, sends a shorter state reply and an on-line block without the
// channel byte.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/sim/SimState.h"

namespace sim {

// Answers one whole, checked request frame addressed to the instrument. The reply frame, or an
// empty vector when the instrument keeps silent (a request it does not know).
std::vector<uint8_t> SimZJAnswer(SimState& state, int32_t model, int address, const uint8_t* frame,
                                 int length);

}  // namespace sim
