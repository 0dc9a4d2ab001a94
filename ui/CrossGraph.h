// The preview graph of the Cross page.
#pragma once

#include <cstdint>

void RefreshCrossSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode);
