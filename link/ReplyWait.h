// How many 50 ms ticks the scheduler waits for a reply, by port, baud rate, model and request.
#pragma once

#include <cstdint>

// Ticks to wait after a request of kind and selector is sent, for the CommType, baud rate and
// model in PowerInfo; 0 for a port type it does not know.
int32_t CommGetInterval(int32_t kind, int32_t selector);
