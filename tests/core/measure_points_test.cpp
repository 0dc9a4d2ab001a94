/*
 * Checks how the current normal group's measured outputs become display points, both for the ZJ
 * group view and for the QZ charts. The checks cover each quantity's scaling and which phases show
 * under each output mode and model. They also check that a quantity past the last one reads as
 * zero.
 */
#include <gtest/gtest.h>

#include "common/Records.h"
#include "settings/MeasurePoints.h"

namespace {

class MeasurePoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        gCurrentNormalGroup = 2;
        // Each output is 1000 × (item + 1) + phase, so every quantity and phase reads as a
        // distinct value; group 2 is the group whose settings the tests change.
        for (int32_t item = 0; item < MEASURE_ITEM_COUNT; item++)
            for (int32_t p = 0; p < MEASURE_PHASES; p++)
                gArrMeasureOutput[item][p] = 1000 * (item + 1) + p;
    }
};

}  // namespace

TEST_F(MeasurePoints, ZJPointIsScaledByTheQuantitysDivisor)
{
    double point[3];
    // A stored 3000 and 3002 read as 30.0 and 30.02, a divisor of 100; power's 4001 reads as
    // 4.001, a divisor of 1000.
    MeasureZJGroupPoint(MEASURE_ITEM_FREQ, point);
    EXPECT_DOUBLE_EQ(point[0], 30.0);
    EXPECT_DOUBLE_EQ(point[2], 30.02);
    MeasureZJGroupPoint(MEASURE_ITEM_POWER, point);
    EXPECT_DOUBLE_EQ(point[1], 4.001);
}

TEST_F(MeasurePoints, ZJSinglePhaseShowsOnlyU)
{
    gNormalZJSet[2].OutMode = OUT_MODE_SINGLE_PHASE;
    double point[3];
    MeasureZJGroupPoint(MEASURE_ITEM_VOL, point);
    EXPECT_DOUBLE_EQ(point[0], 100.0);
    EXPECT_DOUBLE_EQ(point[1], 0.0);
    EXPECT_DOUBLE_EQ(point[2], 0.0);
}

TEST_F(MeasurePoints, ZJQuantityOutOfRangeGivesZero)
{
    // Preset to 9 so that zeros can only come from the call.
    double point[3] = {9, 9, 9};
    MeasureZJGroupPoint(MEASURE_ITEM_COUNT, point);
    EXPECT_DOUBLE_EQ(point[0] + point[1] + point[2], 0.0);
}

TEST_F(MeasurePoints, QZPhasesFollowTheMode)
{
    struct Case {
        int32_t model, mode;
        double u, v, w;
    };
    // Chart R1 (voltage /10) of the phases U, V, W.
    const Case cases[] = {
        {POWER_MODEL_QZK, OUT_MODE_COMMON, 100.0, 100.1, 100.2},
        {POWER_MODEL_QZK, OUT_MODE_QZ_U, 100.0, 0.0, 0.0},
        {POWER_MODEL_QZK, OUT_MODE_QZ_V, 0.0, 100.1, 0.0},
        {POWER_MODEL_QZK, OUT_MODE_QZ_W, 0.0, 0.0, 100.2},
        {POWER_MODEL_QZY, OUT_MODE_SINGLE_PHASE, 100.0, 100.0, 100.0},
    };
    // QZY in single-phase mode repeats U's 1000 / 10 on all three phases.
    for (const Case& c : cases) {
        gPowerInfo.LastPowerModel = c.model;
        gNormalQZSet[2].OutMode = c.mode;
        double point[3];
        MeasureQZChartPoint(0, point);
        EXPECT_DOUBLE_EQ(point[0], c.u) << c.model << "/" << c.mode;
        EXPECT_DOUBLE_EQ(point[1], c.v) << c.model << "/" << c.mode;
        EXPECT_DOUBLE_EQ(point[2], c.w) << c.model << "/" << c.mode;
    }
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    gNormalQZSet[2].OutMode = OUT_MODE_COMMON;
    double power[3];
    // Chart 3 shows power: U's stored 4000 / 1000 gives 4.0.
    MeasureQZChartPoint(3, power);
    EXPECT_DOUBLE_EQ(power[0], 4.0);
}
