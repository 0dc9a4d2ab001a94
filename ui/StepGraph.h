// The preview graph of the Step page.
#pragma once

#include <cstdint>

void RefreshStepSetGraph(int32_t rebuild, int32_t redrawAll, int32_t disMode);
