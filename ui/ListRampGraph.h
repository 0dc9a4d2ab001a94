// The preview graphs of the List and Ramp pages: the full view of the run range with the progress
// overlay (display modes 1 to 4), or the five-step window around the step being edited (modes 5 to 7).
#pragma once

#include <cstdint>

void RefreshListSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode);
void RefreshRampSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode);
