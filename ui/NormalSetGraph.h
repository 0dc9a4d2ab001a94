// The preview graph of the normal settings on the main panel.
#pragma once

#include <cstdint>

#include "settings/NormalGraphPoints.h"

// Redraws the graph from the current normal group of the current model's family.
void RefreshNormalSetGraph();
