// What the Step page stores from the operator's values: rounding (with the scaling every page shares),
// line voltages, the time grain, the harmonic-waveform band and the fields tied to phase U.
#include <gtest/gtest.h>

#include "programs/StepRules.h"
#include "settings/ZJNormalRead.h"

namespace {

StepPanelValues Inputs()
{
    StepPanelValues in{};
    for (int p = 0; p < MEASURE_PHASES; p++) {
        in.volStart[p] = 220.0;
        in.freqStart[p] = 50.0;
        in.stepCnt[p] = 2;
        in.timeS[p] = 1.0;
    }
    return in;
}

TEST(StepRules, SignedStepsRoundHalfAwayFromZero)
{
    const struct {
        double x, unit;
        int32_t stored;
    } cases[] = {{-0.05, 10, -1},    {-2.35, 10, -24}, {2.35, 10, 24},
                 {-1.25, 100, -125}, {1.25, 100, 125}, {0, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StepScaleSigned(c.x, c.unit), c.stored) << c.x;
}

// A control holds the double nearest its decimals, which are its unit's: each such value is its exact
// count of units, wherever the binary product falls (0.29 x 100 is 28.999...), signed or not.
TEST(StepRules, EveryValueAControlHoldsScalesToExactlyItsUnits)
{
    const struct {
        double unit;
        int32_t top;  // the largest count of units a control of that unit takes
    } grids[] = {{10, 9999}, {100, 24000}, {1000, 99999}};
    for (const auto& g : grids) {
        for (int32_t k = 0; k <= g.top; k++) {
            const double x = k / g.unit;
            ASSERT_EQ(StepScaleUnsigned(x, g.unit), k) << x;
            ASSERT_EQ(StepScaleSigned(-x, g.unit), -k) << -x;
            ASSERT_EQ(PanelValueToUnits(x, static_cast<int32_t>(g.unit)), k) << x;
        }
    }
}

TEST(StepRules, VoltageStepTypedOnThePanelIsStoredSigned)
{
    StepSet set{};
    set.OutMode = OUT_MODE_SEPARATE;
    StepPanelValues in = Inputs();
    in.volStep[0] = -0.05;
    in.volStep[1] = -2.35;
    in.volStep[2] = 2.35;
    in.freqStep[0] = -1.25;
    StepFromPanelValues(set, in, U_DIS_MODE_PHASE, POWER_MODEL_YQ);
    EXPECT_EQ(set.VolStepU, -1);
    EXPECT_EQ(set.VolStepV, -24);
    EXPECT_EQ(set.VolStepW, 24);
    EXPECT_EQ(set.FreqStepU, -125);
    EXPECT_EQ(set.VolLineStep, -1);  // PhaseToLine of -1, toward zero
}

TEST(StepRules, CommonModeWithLineDisplayTakesLineVoltages)
{
    StepSet set{};
    set.OutMode = OUT_MODE_COMMON;
    StepPanelValues in = Inputs();
    in.volLineStart = 380.0;
    in.volLineStep = -10.0;
    StepFromPanelValues(set, in, U_DIS_MODE_LINE, POWER_MODEL_ZJW);
    EXPECT_EQ(set.VolLineStart, 3800);
    EXPECT_EQ(set.VolLineStep, -100);
    EXPECT_EQ(set.VolStepU, -57);
    for (int32_t v : {set.VolStartU, set.VolStartV, set.VolStartW})
        EXPECT_EQ(v, 2193);
    EXPECT_EQ(set.VolStepV, -57);
    EXPECT_EQ(set.VolStepW, -57);
}

TEST(StepRules, SecondsKeepAnEvenGrainAndAZeroTimeBecomesTheShortest)
{
    const struct {
        int32_t h, m;
        double s;
        int32_t storedS2P;
    } cases[] = {{0, 0, 0.01, 2},   {0, 0, 0.0, 2}, {0, 0, 0.03, 2},
                 {0, 0, 1.25, 124}, {1, 0, 0.0, 0}, {0, 0, 59.98, 5998}};
    for (const auto& c : cases) {
        StepSet set{};
        set.OutMode = OUT_MODE_COMMON;
        StepPanelValues in = Inputs();
        in.timeH[0] = c.h;
        in.timeM[0] = c.m;
        in.timeS[0] = c.s;
        StepFromPanelValues(set, in, U_DIS_MODE_PHASE, POWER_MODEL_YQ);
        EXPECT_EQ(set.StepTimeS2PU, c.storedS2P) << c.s;
        EXPECT_EQ(set.StepTimeS2PW, c.storedS2P) << "copied to W";
    }
}

// Model 20, separate mode, phase V at 50.00 Hz with 10 steps of the given size and waveform 4.
int32_t WaveVAfterEdit(int32_t model, double freqStepV)
{
    StepSet set{};
    set.OutMode = OUT_MODE_SEPARATE;
    set.WaveU = 2;
    set.WaveV = 4;
    set.WaveW = 3;
    StepPanelValues in = Inputs();
    in.stepCnt[1] = 10;
    in.freqStep[1] = freqStepV;
    StepFromPanelValues(set, in, U_DIS_MODE_PHASE, model);
    EXPECT_EQ(set.WaveU, 2);
    EXPECT_EQ(set.WaveW, 3);
    return set.WaveV;
}

TEST(StepRules, HarmonicWaveformFollowsTheHighestFrequencyOfThePhase)
{
    EXPECT_EQ(WaveVAfterEdit(POWER_MODEL_ZJW, 2.0), WAVE_SINE);   // up to 70.00 Hz
    EXPECT_EQ(WaveVAfterEdit(POWER_MODEL_ZJW, -2.0), 4);          // down to 30.00 Hz: highest 50.00 Hz
    EXPECT_EQ(WaveVAfterEdit(POWER_MODEL_ZJW, 1.5), 4);           // up to 65.00 Hz, the band's edge
    EXPECT_EQ(WaveVAfterEdit(POWER_MODEL_ZJW, 1.51), WAVE_SINE);  // up to 65.10 Hz
    EXPECT_EQ(WaveVAfterEdit(POWER_MODEL_YQ, 2.0), 4);            // model 22 has no band rule
}

TEST(StepRules, CommonModeOutsideTheBandDropsAllThreeWaveforms)
{
    StepSet set{};
    set.OutMode = OUT_MODE_COMMON;
    set.WaveU = 5;
    set.WaveV = 5;
    set.WaveW = 5;
    StepPanelValues in = Inputs();
    in.freqStart[0] = 60.0;
    in.freqStep[0] = 3.0;  // 66.00 Hz after two steps
    StepFromPanelValues(set, in, U_DIS_MODE_PHASE, POWER_MODEL_ZJH);
    EXPECT_EQ(set.WaveU, WAVE_SINE);
    EXPECT_EQ(set.WaveV, WAVE_SINE);
    EXPECT_EQ(set.WaveW, WAVE_SINE);
}

TEST(StepRules, FreeAngleTiesTheSweepButKeepsVoltagesAndWaveforms)
{
    StepSet set{};
    const StepTabValues tab{
        .outMode = OUT_MODE_FREE_ANGLE, .wave = {1, 2, 3}, .angleUV = 100.0, .angleUW = 250.0};
    EXPECT_EQ(StepFromTabValues(set, tab, POWER_MODEL_YQ), 0);
    StepPanelValues in = Inputs();
    in.volStart[1] = 100.0;
    in.freqStart[1] = 60.0;
    in.stepCnt[2] = 7;
    StepFromPanelValues(set, in, U_DIS_MODE_PHASE, POWER_MODEL_YQ);
    EXPECT_EQ(set.VolStartV, 1000);
    EXPECT_EQ(set.FreqStartV, 5000);
    EXPECT_EQ(set.StepCntW, 2);
    EXPECT_EQ(set.WaveV, 2);
    EXPECT_EQ(set.WaveW, 3);
    EXPECT_EQ(set.AngleUV, 1000);
    EXPECT_EQ(set.AngleUW, 2500);
    EXPECT_EQ(set.AngleVW, 1500);
}

TEST(StepRules, TabPagesSetTheAnglesOfEachModeAndReportSinglePhaseChanges)
{
    StepSet set{};
    set.OutMode = OUT_MODE_COMMON;
    EXPECT_EQ(StepFromTabValues(set, {.outMode = OUT_MODE_SINGLE_PHASE, .wave = {1, 2, 3}}, POWER_MODEL_YQ),
              1);
    EXPECT_EQ(set.AngleUV, 0);
    EXPECT_EQ(set.WaveV, 1);
    EXPECT_EQ(StepFromTabValues(set, {.outMode = OUT_MODE_SEPARATE}, POWER_MODEL_ZJW), 1);
    EXPECT_EQ(StepFromTabValues(set, {.outMode = OUT_MODE_COMMON}, POWER_MODEL_ZJW), 0);
    EXPECT_EQ(set.AngleUV, ANGLE_STANDARD_UV);
    EXPECT_EQ(set.AngleUW, ANGLE_STANDARD_UW);
    EXPECT_EQ(set.AngleVW, 1200);
}

}  // namespace
