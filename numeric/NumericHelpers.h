// Phase/line voltage, the third phase angle, and the inclusive range tests every check rests on.
#pragma once

#include <cstdint>

constexpr int32_t SQRT3_PERMILLE = 1732;

int32_t PhaseToLine(int32_t v);
int32_t LineToPhase(int32_t v);
int32_t AngleABAC2AngleBC(int32_t ab, int32_t ac);
int32_t NumOutBound(int32_t x, int32_t upper, int32_t lower);
int32_t NumInBound(int32_t x, int32_t upper, int32_t lower);
