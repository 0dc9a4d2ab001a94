/*
 * Clamps a graph's progress; with two points or fewer the result is always 1.
 */
#include "programs/ProgramGraphProgress.h"

#include <algorithm>

int64_t ProgramGraphClampProgress(int64_t progress, int32_t points)
{
    return std::max<int64_t>(1, std::min<int64_t>(progress, points - 1));
}
