// What every program graph shares about its progress overlay: the clamp of the progress that the
// instrument's state replies give.
#pragma once

#include <cstdint>

// A progress at or past the end of an N-point graph becomes N - 1, one below 1 becomes 1. One step:
// the reported values are the instrument's and may be huge.
int64_t ProgramGraphClampProgress(int64_t progress, int32_t points);
