#include "settings/NormalGraphPoints.h"

double gNormalGraphU[NORMAL_GRAPH_POINTS];
double gNormalGraphV[NORMAL_GRAPH_POINTS];
double gNormalGraphW[NORMAL_GRAPH_POINTS];

double FindMaxPeakScaleByNormalCurrentSet(int32_t, int32_t, int32_t)
{
    return 450.0;
}
