// What every range check of the settings rests on: the values a check falls back to, and the
// tests that replace a field outside what the model accepts. Each test returns 1 when it replaced
// the field, so a check can report whether it changed anything.
#pragma once

#include <cstdint>
#include <span>

#include "common/Codes.h"
#include "numeric/NumericHelpers.h"

// Fallback values shared by several records; the same as their defaults.
constexpr int32_t RESET_VOL = 2200;
constexpr int32_t RESET_VOL_LINE = 3810;
constexpr int32_t RESET_FREQ = 5000;
constexpr int32_t RESET_TIME_S2P = 1500;
constexpr int32_t RESET_ANGLE_VW = 1200;

constexpr int32_t VOL_MAX = 3000;
constexpr int32_t VOL_LINE_MAX = 5196;
constexpr int32_t FREQ_MIN = 4500;
constexpr int32_t ANGLE_MAX = 3599;
constexpr int32_t WAVE_GROUP_MAX = 10;
constexpr int32_t TIME_H_MAX = 99;
constexpr int32_t TIME_M_MAX = 59;
constexpr int32_t TIME_S2P_MAX = 5998;
constexpr int32_t CIRCLE_DEGREE_MAX = 999999;

inline int32_t ResetOutside(int32_t& field, int32_t upper, int32_t lower, int32_t reset)
{
    if (!NumOutBound(field, upper, lower))
        return 0;
    field = reset;
    return 1;
}

inline int32_t ResetUnlisted(int32_t& field, std::span<const int32_t> accepted, int32_t reset)
{
    for (int32_t value : accepted)
        if (field == value)
            return 0;
    field = reset;
    return 1;
}

// A harmonic waveform is only synthesised by the instrument inside this band.
inline int32_t WaveFreqAllowed(int32_t freq)
{
    return NumInBound(freq, WAVE_FREQ_MAX, WAVE_FREQ_MIN);
}
