/*
 * Checks the integer harmonic synthesis and the two floating-point wave samplers.
 * Waver360MakeSinTHD fills one sample per degree from per-harmonic amplitudes and phases in tenths
 * of a degree. It returns the RMS and writes back a forced fundamental and normalised phases.
 * Fixed cases pin exact samples, and random groups are compared with ReferenceSample, a
 * floating-point sum of the same harmonics at a peak of 4000 per 1000 of amplitude.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/Codes.h"
#include "numeric/HarmonicSynthesis.h"

namespace {

// Each Group starts with every amplitude and phase at zero, so a test sets only the harmonics it
// needs.
struct Group {
    int32_t amp[THD_HARMONICS] = {};
    int32_t ph[THD_HARMONICS] = {};
    int32_t out[THD_WAVE_POINTS] = {};
};

// A plain floating-point synthesis of the same wave, to check the integer one against.
double ReferenceSample(const Group& g, int32_t k)
{
    double v = 0;
    for (int32_t h = 0; h < THD_HARMONICS; h++) {
        // Harmonic h+1 turns h+1 times as fast as the fundamental, and its phase is given in
        // tenths of a degree.
        const double degrees = (h + 1) * k + g.ph[h] / 10.0;
        v += 4000.0 * g.amp[h] / 1000.0 * std::sin(degrees * M_PI / 180.0);
    }
    return v;
}

}  // namespace

TEST(HalfSineTable, HoldsTheRoundedSine)
{
    // The table rises from 0 to a plateau of 32767 around index 1440. Indices 480 and 2400, and 1
    // and 2879, sit symmetric about that plateau and hold equal values.
    EXPECT_EQ(HalfSineTable[0], 0);
    EXPECT_EQ(HalfSineTable[1], 36);
    EXPECT_EQ(HalfSineTable[1435], 32767);
    EXPECT_EQ(HalfSineTable[1445], 32767);
    EXPECT_EQ(HalfSineTable[480], 16383);
    EXPECT_EQ(HalfSineTable[2400], 16383);
    EXPECT_EQ(HalfSineTable[2879], 36);
}

TEST(HarmonicSynthesis, FundamentalAlone)
{
    Group g;
    // Every amplitude is zero here, yet the fundamental is forced to 1000, giving a peak near 4000
    // and an RMS of about 4000/√2 ≈ 2828.
    EXPECT_EQ(Waver360MakeSinTHD(0, g.amp, g.ph, THD_HARMONICS, g.out), 2828);
    EXPECT_EQ(g.out[0], 0);
    EXPECT_EQ(g.out[30], 1996);
    for (int k : {89, 90, 91})
        EXPECT_EQ(g.out[k], 3999);
    // Sample 180 reads 4, not 0, and the positive peak is 3999, not 4000; both follow from the
    // integer table.
    EXPECT_EQ(g.out[180], 4);
    for (int k : {269, 270, 271})
        EXPECT_EQ(g.out[k], -4000);
    EXPECT_EQ(*std::max_element(g.out, g.out + THD_WAVE_POINTS), 3999);

    // The first argument shifts the wave by 900 tenths, which is 90°, so sample 0 becomes the peak
    // and sample 90 the zero.
    Waver360MakeSinTHD(900, g.amp, g.ph, THD_HARMONICS, g.out);
    EXPECT_EQ(g.out[0], 3999);
    EXPECT_EQ(g.out[90], 0);
}

TEST(HarmonicSynthesis, ThirdHarmonic)
{
    Group g;
    g.amp[2] = 100;
    // At 90° the third harmonic is at 270°, so 10% of 4000 is taken from the peak: about 3600,
    // read as 3599. A phase of 1800 turns it round to add instead, giving 4399. The RMS is about
    // √(2828² + 283²) ≈ 2842.
    EXPECT_EQ(Waver360MakeSinTHD(0, g.amp, g.ph, THD_HARMONICS, g.out), 2842);
    EXPECT_EQ(g.out[90], 3599);
    g.ph[2] = 1800;
    EXPECT_EQ(Waver360MakeSinTHD(0, g.amp, g.ph, THD_HARMONICS, g.out), 2842);
    EXPECT_EQ(g.out[90], 4399);
}

TEST(HarmonicSynthesis, WritesBackFundamentalAndNormalisedPhases)
{
    Group g;
    g.amp[0] = 77;
    g.ph[0] = 450;
    g.ph[5] = -100;
    g.ph[6] = 3600;
    Waver360MakeSinTHD(0, g.amp, g.ph, THD_HARMONICS, g.out);
    // The fundamental is written back as amplitude 1000 and phase 0 whatever was given. Phases are
    // brought into 0 to 3599: -100 becomes 3500, and 3600 becomes 0.
    EXPECT_EQ(g.amp[0], 1000);
    EXPECT_EQ(g.ph[0], 0);
    EXPECT_EQ(g.ph[5], 3500);
    EXPECT_EQ(g.ph[6], 0);
}

TEST(HarmonicSynthesis, FollowsFloatingPointReferenceOnRandomGroups)
{
    std::mt19937 rng(20261216);
    for (int trial = 0; trial < 50; trial++) {
        Group g;
        for (int32_t h = 1; h < THD_HARMONICS; h++) {
            // Amplitude limits fall with harmonic order: 120 below order 10, 70 below order 30,
            // and 30 above that.
            const int32_t limit = h < 9 ? 120 : (h < 29 ? 70 : 30);
            g.amp[h] = std::uniform_int_distribution<int32_t>(0, limit)(rng);
            g.ph[h] = std::uniform_int_distribution<int32_t>(0, 3599)(rng);
        }
        const int32_t rms = Waver360MakeSinTHD(0, g.amp, g.ph, THD_HARMONICS, g.out);
        double sum = 0;
        for (int32_t k = 0; k < THD_WAVE_POINTS; k++) {
            const double ref = ReferenceSample(g, k);
            // The table's phase steps are not exactly 16 per degree, so high orders drift a little.
            EXPECT_NEAR(g.out[k], ref, 40.0) << "trial " << trial << " sample " << k;
            sum += ref * ref;
        }
        // The returned RMS must lie within 15 of the RMS of the reference samples.
        EXPECT_NEAR(rms, std::sqrt(sum / THD_WAVE_POINTS), 15.0) << "trial " << trial;
    }
}

TEST(HarmonicSynthesis, HugeAmplitudesGiveADefinedResult)
{
    Group g;
    for (int32_t h = 1; h < THD_HARMONICS; h++)
        g.amp[h] = (h % 2) ? 2147483647 : -2147483647;
    const int32_t rms = Waver360MakeSinTHD(0, g.amp, g.ph, THD_HARMONICS, g.out);
    EXPECT_GE(rms, 0);
}

TEST(WaveSamplers, SineByPeakDrawsWholeCycles)
{
    double out[8];
    // With these arguments eight samples cover one cycle: sample 2 is the peak of 100 and sample 6
    // the trough.
    WaverMakeSinByPeak(0, 100, 45, 45, 8, out);
    EXPECT_NEAR(out[0], 0, 1e-9);
    EXPECT_NEAR(out[2], 100, 1e-3);
    EXPECT_NEAR(out[6], -100, 1e-3);
}

TEST(WaveSamplers, BaseWaveTakesTheWholeDegreeTowardZero)
{
    int32_t base[THD_WAVE_POINTS];
    // base[k] = k, so each output sample shows which degree of the base wave was taken.
    for (int32_t k = 0; k < THD_WAVE_POINTS; k++)
        base[k] = k;
    double out[4];
    // -120 wraps round to degree 240, and -0.5 truncates toward zero to degree 0, not 359. The
    // next sample, 90° later at 89.5, gives 89.
    WaverMakeTHDBy360BaseWave(-120, 50, 50, 4, base, out);
    EXPECT_EQ(out[0], 240);
    WaverMakeTHDBy360BaseWave(-0.5, 50, 50, 4, base, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 89);
}
