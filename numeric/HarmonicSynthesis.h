// One period of a harmonic waveform from its amplitudes and phases, in integer arithmetic over a
// sine table, and the two samplers of the normal-settings preview.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t HALF_SINE_TABLE_SIZE = 2880;

// Half a cycle of a sine in steps of 1/16 degree, scaled to 32767.
extern const std::array<int32_t, HALF_SINE_TABLE_SIZE> HalfSineTable;

int32_t Waver360MakeSinTHD(int32_t phase0, int32_t* amp, int32_t* ph, int32_t count, int32_t* out);
void WaverMakeSinByPeak(double phase, double peak, double freq, double rate, int32_t n, double* out);
void WaverMakeTHDBy360BaseWave(double phase, double freq, double rate, int32_t n, const int32_t* base,
                               double* out);
