#include "ui/NormalSetGraph.h"

void RefreshNormalSetGraph() { }
