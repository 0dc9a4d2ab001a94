/*
 * Synthesises one period of a harmonic waveform in integer arithmetic and samples waveforms for a
 * preview in doubles. AddHarmonic walks HalfSineTable, adding the entry in the first half cycle
 * and subtracting it in the second, into 64-bit sums; Waver360MakeSinTHD scales and saturates
 * those sums into the output and returns its RMS. The two double samplers share one position
 * formula in degrees.
 */
#include "numeric/HarmonicSynthesis.h"

#include <cmath>
#include <limits>

#include "common/Codes.h"

// Entry 1440 (90°) is 32767 and entry 0 is 0.
const std::array<int32_t, HALF_SINE_TABLE_SIZE> HalfSineTable = [] {
    std::array<int32_t, HALF_SINE_TABLE_SIZE> table{};
    for (int32_t i = 0; i < HALF_SINE_TABLE_SIZE; i++)
        table[static_cast<size_t>(i)] =
            static_cast<int32_t>(std::round(32767.0 * std::sin(M_PI * i / HALF_SINE_TABLE_SIZE)));
    return table;
}();

namespace {

constexpr int32_t kCycleSteps = 2 * HALF_SINE_TABLE_SIZE;

// C++ % keeps the dividend's sign, so -10 gives -10 and is lifted to 3590.
int32_t NormaliseAngle(int32_t a)
{
    int32_t r = a % 3600;
    return r < 0 ? r + 3600 : r;
}

// Amplitudes from a file or the instrument are not bounded, so the sums are kept in 64 bits and
// the samples saturate: any input gives a defined result, and inputs within the amplitude limits
// give exactly the 32-bit values.
int32_t Saturate(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Phase is in tenths of a degree and 3277/2048 turns it into 1/16-degree table steps: phase 900
// gives 1440, entry 32767, and with amplitude 1000 adds 32767×1000>>3 = 4095875 at k = 0. Each k
// advances the fundamental by about 16 steps, one degree.
void AddHarmonic(int64_t* acc, int32_t order, int32_t phase, int32_t amplitude)
{
    const int64_t a = 3277LL * phase;
    const int64_t b = 13107LL * order;
    for (int32_t k = 0; k < THD_WAVE_POINTS; k++) {
        const int64_t p = ((a + ((5LL * k * b) >> 1)) >> 11) % kCycleSteps;
        if (p < HALF_SINE_TABLE_SIZE)
            acc[k] += (static_cast<int64_t>(HalfSineTable[static_cast<size_t>(p)]) * amplitude) >> 3;
        else
            acc[k] -= (static_cast<int64_t>(HalfSineTable[static_cast<size_t>(p - HALF_SINE_TABLE_SIZE)]) *
                       amplitude) >>
                3;
    }
}

__extension__ typedef unsigned __int128 WideSum;

int32_t WaveRms(const int32_t* out)
{
    WideSum sum = 0;
    for (int32_t k = 0; k < THD_WAVE_POINTS; k++)
        sum += static_cast<WideSum>(static_cast<int64_t>(out[k]) * out[k]);
    return Saturate(static_cast<int64_t>(std::sqrt(static_cast<double>(sum / THD_WAVE_POINTS))));
}

double SamplePosition(double phase, double freq, double rate, int32_t i, int32_t n)
{
    return phase + (i * (360.0 / (rate / freq))) / n;
}

}  // namespace

// Writes into the caller's arrays: amp[0] is forced to 1000 and ph[0] to 0, and every ph[h] for h
// below count is normalised even where its amplitude is 0. With count 0 or less the output is all
// zero.
int32_t Waver360MakeSinTHD(int32_t phase0, int32_t* amp, int32_t* ph, int32_t count, int32_t* out)
{
    if (count > THD_HARMONICS)
        count = THD_HARMONICS;
    amp[0] = 1000;
    ph[0] = 0;
    int64_t acc[THD_WAVE_POINTS] = {};
    phase0 = NormaliseAngle(phase0);
    for (int32_t h = 0; h < count; h++) {
        ph[h] = NormaliseAngle(ph[h]);
        if (amp[h] == 0)
            continue;
        AddHarmonic(acc, h + 1, ph[h] + phase0 * (h + 1), amp[h]);
    }
    for (int32_t k = 0; k < THD_WAVE_POINTS; k++)
        out[k] = Saturate(acc[k] >> 10);
    return WaveRms(out);
}

void WaverMakeSinByPeak(double phase, double peak, double freq, double rate, int32_t n, double* out)
{
    for (int32_t i = 0; i < n; i++)
        out[i] = peak * std::sin(SamplePosition(phase, freq, rate, i, n) * 6.2831852 / 360);
}

void WaverMakeTHDBy360BaseWave(double phase, double freq, double rate, int32_t n, const int32_t* base,
                               double* out)
{
    for (int32_t i = 0; i < n; i++) {
        const double x = SamplePosition(phase, freq, rate, i, n);
        // fmod keeps any far-off position inside an int before the whole degree is taken.
        int32_t j = static_cast<int32_t>(std::fmod(std::trunc(x), 360.0));
        while (j < 0)
            j += 360;
        // base must hold 360 entries; x = -1.5 truncates to -1 and reads base[359].
        out[i] = base[j % 360];
    }
}
