// The Cross program's rules: the four national presets, the header's start and stop as the operator
// moves them, and the scaling of a step's inputs.
#include <cstring>

#include <gtest/gtest.h>

#include "programs/CrossRules.h"
#include "tests/core/RecordComparison.h"

namespace {

// The fixture fills every step with 0x5A bytes and sets a header of start 3, stop 5, cycles 42 and
// curNo 6. Any field a rule writes then stands out from the junk.
class CrossRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t n = 0; n < CROSS_STEPS; n++)
            std::memset(&gCrossSet[n], 0x5A, sizeof gCrossSet[n]);
        gCrossListSet = CrossListSet{.StartNo = 3, .StopNo = 5, .CircleDegree = 42, .curNo = 6};
    }
};

// What every preset step holds, by standard: the per-standard values and the derived ones.
TEST_F(CrossRules, EachPresetWritesItsStandardIntoStepsZeroToSix)
{
    // Each row holds one standard's voltage, frequency, drop, keep, rise and resume values. These
    // are the only step fields that differ between presets.
    const struct {
        int32_t standard;
        int32_t ratingVol, ratingFreq, dropVol, keepTime, riseTime, resumeVol;
    } presets[] = {
        {CROSS_STANDARD_GER, 2300, 5000, 0, 150, 1350, 2070},
        {CROSS_STANDARD_USA, 1200, 6000, 180, 625, 2375, 1080},
        {CROSS_STANDARD_ENG, 2400, 5000, 0, 140, 1060, 2160},
        {CROSS_STANDARD_CHI, 2200, 5000, 440, 1000, 2000, 1980},
    };
    // This is the expected OutChannel for each preset step, in step order, and it is the same for
    // every standard.
    const int32_t channels[CROSS_PRESET_STEPS] = {7, 3, 5, 6, 1, 2, 4};
    for (const auto& p : presets) {
        // SetUp runs again for each standard, so each preset starts from the junk fill and not
        // from the previous preset.
        SetUp();
        // Step 7 is beyond CROSS_PRESET_STEPS, so the preset must leave it byte for byte as
        // filled.
        const CrossStep untouched = gCrossSet[7];
        ASSERT_EQ(SetCrossStandardStepAll(p.standard), 1);
        for (int32_t n = 0; n < CROSS_PRESET_STEPS; n++) {
            // reserved is taken from the step itself, so the preset may keep whatever reserved
            // held (here 0x5A bytes).
            const CrossStep expected{.reserved = gCrossSet[n].reserved,
                                     .OutChannel = channels[n],
                                     .WaveU = WAVE_SINE,
                                     .WaveV = WAVE_SINE,
                                     .WaveW = WAVE_SINE,
                                     .RatingVol = p.ratingVol,
                                     .RatingFreq = p.ratingFreq,
                                     .RatingTime = 1000,
                                     .CrossAngle = 0,
                                     .DropVol = p.dropVol,
                                     .KeepTime = p.keepTime,
                                     .RiseTime = p.riseTime,
                                     .ResumeVol = p.resumeVol,
                                     .EndTime = 1000};
            SCOPED_TRACE(testing::Message() << "standard " << p.standard << " step " << n);
            ExpectSameWords(gCrossSet[n], expected);
        }
        ExpectSameWords(gCrossSet[7], untouched);
        // The preset sets start 0 and stop 6 but keeps CircleDegree 42 and curNo 6 from the
        // fixture.
        ExpectSameWords(gCrossListSet,
                        CrossListSet{.StartNo = 0, .StopNo = 6, .CircleDegree = 42, .curNo = 6});
    }
}

TEST_F(CrossRules, AnUnknownStandardChangesNothing)
{
    CrossStep before[CROSS_STEPS];
    std::memcpy(before, gCrossSet, sizeof before);
    // -1, CROSS_STANDARDS (one past the last standard) and 255 each return 0. They leave every
    // step byte and the header's start and stop unchanged.
    for (int32_t standard : {-1, CROSS_STANDARDS, 255}) {
        EXPECT_EQ(SetCrossStandardStepAll(standard), 0);
        EXPECT_EQ(std::memcmp(before, gCrossSet, sizeof before), 0) << standard;
        EXPECT_EQ(gCrossListSet.StartNo, 3);
        EXPECT_EQ(gCrossListSet.StopNo, 5);
    }
}

// Against an old header of 2 to 5, a new start of 6 with stop 5 is stored as 5 to 5. A new stop of
// 1 with start 2 is stored as 2 to 2. CircleDegree takes the third argument, and curNo is never
// touched.
TEST(CrossHeader, AStartAboveTheStopMovesTheOtherEndAlong)
{
    const struct {
        const char* name;
        int32_t start, stop, storedStart, storedStop;
    } cases[] = {
        {"in order", 1, 6, 1, 6},
        {"start raised above the stop", 6, 5, 5, 5},
        {"stop lowered below the start", 2, 1, 2, 2},
        {"equal", 4, 4, 4, 4},
    };
    for (const auto& c : cases) {
        CrossListSet head{.StartNo = 2, .StopNo = 5, .CircleDegree = 1, .curNo = 3};
        CrossHeaderFromValues(head, c.start, c.stop, 9);
        EXPECT_EQ(head.StartNo, c.storedStart) << c.name;
        EXPECT_EQ(head.StopNo, c.storedStop) << c.name;
        EXPECT_EQ(head.CircleDegree, 9) << c.name;
        EXPECT_EQ(head.curNo, 3) << c.name;
    }
}

// Panel values map to fields by position, not in field order. For example, value 0 (220.04)
// becomes RatingVol 2200 at ×10, value 3 (60.004) becomes RatingFreq 6000 at ×100, and value 5
// (2.5) becomes RatingTime 2500 at ×1000. Halves round away from zero: 0.05×10 gives DropVol 1 and
// 0.0005×1000 gives KeepTime 1.
TEST(CrossStepValues, PanelUnitsAreScaledAndRoundedHalfAwayFromZero)
{
    CrossStepValues in{.outChannel = 5, .wave = {0, 3, 10}, .value = {}};
    const double typed[CROSS_STEP_VALUES] = {220.04, 0.05, 198.0, 60.004, -60.0, 2.5, 0.0005, 1.2344, 99.999};
    std::copy(std::begin(typed), std::end(typed), in.value);
    CrossStep step{};
    CrossStepFromValues(step, in);
    const CrossStep expected{.reserved = 0,
                             .OutChannel = 5,
                             .WaveU = 0,
                             .WaveV = 3,
                             .WaveW = 10,
                             .RatingVol = 2200,
                             .RatingFreq = 6000,
                             .RatingTime = 2500,
                             .CrossAngle = -600,
                             .DropVol = 1,
                             .KeepTime = 1,
                             .RiseTime = 1234,
                             .ResumeVol = 1980,
                             .EndTime = 99999};
    ExpectSameWords(step, expected);

    // A positive angle scales by the same ×10 as the negative one: 12.5 gives 125, as -60.0 gave
    // -600.
    in.value[4] = 12.5;
    CrossStepFromValues(step, in);
    EXPECT_EQ(step.CrossAngle, 125);
}

}  // namespace
