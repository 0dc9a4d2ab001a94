// The curves and the y range of the normal-settings preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/Records.h"
#include "settings/ModelCatalogue.h"
#include "settings/NormalGraphPoints.h"

namespace {

// ZJW is in force with group 2 in the common mode. It has 240.0 V on each phase and waveform 0,
// which draws a sine.
class NormalGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        gCurrentNormalGroup = 2;
        gNormalZJSet[2] = NormalZJSet{.OutMode = OUT_MODE_COMMON,
                                      .OutChannel = OUT_CHANNEL_ALL,
                                      .VolU = 2400,
                                      .VolV = 2400,
                                      .VolW = 2400,
                                      .VolLine = 4156,
                                      .VolLevel = 2,
                                      .FreqU = 5000,
                                      .FreqV = 5000,
                                      .FreqW = 5000,
                                      .RiseTime = 0,
                                      .AngleUV = 1200,
                                      .AngleVW = 1200,
                                      .AngleUW = 2400,
                                      .WaveU = 0,
                                      .WaveV = 0,
                                      .WaveW = 0};
    }
    void TearDown() override { gCurrentNormalGroup = 0; }

    // A synthesised group of RMS 1000: at 240.0 V its curve peaks at 0.24 V per unit of peak.
    static void GroupPeaking(int32_t g, int32_t peak)
    {
        // Marks the group as synthesised already, so the graph takes these numbers instead of
        // synthesising from the group's percentages.
        gTHDSet[g].waveValid = 1;
        gTHDSet[g].waveRms = 1000;
        gTHDSet[g].wavePeak = peak;
    }
};

TEST_F(NormalGraph, HarmonicPeakSetsTheRangeInStepsOf150)
{
    struct Case {
        int32_t peak;  // peaks at 300, 449.76, 450, 480 and 600 V
        double range;
    };
    // The peak voltage is 240.0 * peak / 1000, and the range is the next multiple of 150 strictly
    // above it. So 1874 gives 449.76 V and a range of 450, while 1875 gives exactly 450 V and
    // already a range of 600.
    const Case cases[] = {{1250, 450.0}, {1874, 450.0}, {1875, 600.0}, {2000, 600.0}, {2500, 750.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peak);
        GroupPeaking(4, c.peak);
        gNormalZJSet[2].WaveU = 5;
        // The arguments are the group indices for U, V and W, each the waveform number minus one,
        // so WaveU 5 names group 4.
        EXPECT_DOUBLE_EQ(FindMaxPeakScaleByNormalCurrentSet(4, 0, 0), c.range);
    }
}

TEST_F(NormalGraph, SeparatePhasesTakeTheLargestRange)
{
    GroupPeaking(1, 2000);
    GroupPeaking(6, 2542);  // 610 V
    NormalZJSet& s = gNormalZJSet[2];
    s.OutMode = OUT_MODE_SEPARATE;
    s.WaveV = 2;
    s.WaveW = 7;
    // U is the sine, which needs a range of 450. V reads group 1, peaking at 480 V and needing
    // 600, and W reads group 6 at 610 V, needing 750; the largest range wins.
    EXPECT_DOUBLE_EQ(FindMaxPeakScaleByNormalCurrentSet(0, 1, 6), 750.0);
    s.OutMode = OUT_MODE_COMMON;  // only phase U counts
    EXPECT_DOUBLE_EQ(FindMaxPeakScaleByNormalCurrentSet(0, 1, 6), 450.0);
    s.OutMode = OUT_MODE_QZ_U;  // no ZJ mode
    EXPECT_DOUBLE_EQ(FindMaxPeakScaleByNormalCurrentSet(0, 1, 6), 450.0);
}

// A waveform number from the instrument that names no harmonic group is drawn as a sine and never
// reads past the ten groups.
TEST_F(NormalGraph, WaveformAboveTenIsASine)
{
    for (int32_t wave : {11, 255, -3}) {
        SCOPED_TRACE(wave);
        gNormalZJSet[2].WaveU = wave;
        // Fills gNormalGraphU and returns the draw flag and the y half range.
        const NormalGraphPlan plan = NormalGraphComputeCurrent();
        ASSERT_EQ(plan.draw, 1);
        EXPECT_DOUBLE_EQ(plan.yHalfRange, 450.0);
        const double peak = *std::max_element(gNormalGraphU, gNormalGraphU + NORMAL_GRAPH_POINTS);
        // A sine at 240.0 V RMS peaks at 2400 * 0.1414 = 339.4 V, which gives the range of 450.
        EXPECT_NEAR(peak, 0.1414 * 2400, 0.5);
        // Indices 10, 254 and -4 lie outside the ten groups, so each phase is taken as the sine.
        EXPECT_DOUBLE_EQ(FindMaxPeakScaleByNormalCurrentSet(wave - 1, wave - 1, wave - 1), 450.0);
    }
}

TEST_F(NormalGraph, AHarmonicGroupNotYetSynthesisedIsSynthesisedFirst)
{
    gTHDSet[0].Percent[0] = 1000;
    gNormalZJSet[2].WaveU = 1;
    const NormalGraphPlan plan = NormalGraphComputeCurrent();
    // waveValid was 0, so computing the graph synthesised group 0 from its Percent values first.
    EXPECT_EQ(gTHDSet[0].waveValid, 1);
    ASSERT_EQ(plan.count, 3);
    // A pure fundamental scaled to 240.0 V RMS peaks near 339.4 V.
    const double peak = *std::max_element(gNormalGraphU, gNormalGraphU + NORMAL_GRAPH_POINTS);
    EXPECT_NEAR(peak, 339.4, 1.5);
}

TEST_F(NormalGraph, NothingDrawnForAModeOrGroupOutsideTheFamily)
{
    gNormalZJSet[2].OutMode = OUT_MODE_QZ_U;
    EXPECT_EQ(NormalGraphComputeCurrent().draw, 0);
    gNormalZJSet[2].OutMode = OUT_MODE_COMMON;
    // Group -1, and for QZK group QZ_NORMAL_GROUPS, one past its last group, are both outside the
    // table, so nothing is drawn.
    gCurrentNormalGroup = -1;
    EXPECT_EQ(NormalGraphComputeCurrent().draw, 0);
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    gCurrentNormalGroup = QZ_NORMAL_GROUPS;
    EXPECT_EQ(NormalGraphComputeCurrent().draw, 0);
}

TEST(ModelCatalogue, ProgramPagesByModel)
{
    // Only ZJW, ZJH and YQ have the program pages, and only YQ has the cross page. Every model has
    // the normal page.
    for (int32_t model = POWER_MODEL_QZK; model <= POWER_MODEL_JX; model++) {
        const bool programs = model == POWER_MODEL_ZJW || model == POWER_MODEL_ZJH || model == POWER_MODEL_YQ;
        SCOPED_TRACE(model);
        EXPECT_EQ(ModelHasPage(model, PAGE_NORMAL), 1);
        for (int32_t page : {PAGE_STEP, PAGE_LIST, PAGE_RAMP, PAGE_THD})
            EXPECT_EQ(ModelHasPage(model, page), programs ? 1 : 0);
        EXPECT_EQ(ModelHasPage(model, PAGE_CROSS), model == POWER_MODEL_YQ ? 1 : 0);
    }
}

}  // namespace
