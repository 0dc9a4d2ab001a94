// Range check of the harmonic waveform groups and the synthesised period that the THD page and
// the normal-settings preview draw.
#pragma once

#include <cstdint>

// Each returns 1 when it reset an amplitude or phase, else 0; waveValid is left to the caller.
int32_t DataTHDCheckAll();
int32_t DataTHDCheckOne(int32_t g);

// Synthesises group g into wave, waveRms and wavePeak and marks it valid; 0 for a bad index.
int32_t DataTHDCalWaveOne(int32_t g);
