/*
 * Checks that each default operation writes the expected values into its global records. The
 * fixture first fills every record with 0x5A bytes and every gSystemSet field with 7, so any field
 * an operation misses shows up. The system fields checked after the QZ and ZJ defaults show which
 * of them each operation resets. The last test covers the single-group operations, which return 0
 * for indices out of range.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/Records.h"
#include "settings/Defaults.h"

namespace {

// The 0x5A fill and the 7s are what the tests compare against to see which fields an operation
// left alone.
class Defaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fill the records with junk so every field a default operation misses shows up.
        std::memset(gNormalQZSet, 0x5A, sizeof gNormalQZSet);
        std::memset(gNormalZJSet, 0x5A, sizeof gNormalZJSet);
        std::memset(&gStepSet, 0x5A, sizeof gStepSet);
        std::memset(&gListSet, 0x5A, sizeof gListSet);
        std::memset(gListListSet, 0x5A, sizeof gListListSet);
        std::memset(&gRampSet, 0x5A, sizeof gRampSet);
        std::memset(gRampRampSet, 0x5A, sizeof gRampRampSet);
        std::memset(&gCrossListSet, 0x5A, sizeof gCrossListSet);
        std::memset(gCrossSet, 0x5A, sizeof gCrossSet);
        std::memset(gTHDSet, 0x5A, sizeof gTHDSet);
        gSystemSet = {.UDisMode = 7,
                      .UCompensation = 7,
                      .instrumentLanguage = 7,
                      .StartRise = 7,
                      .IfKeySound = 7,
                      .OCP_Define = 7};
    }
};

// kJunk is the int32 value that a field filled with four 0x5A bytes reads as.
const int32_t kJunk = 0x5A5A5A5A;

}  // namespace

TEST_F(Defaults, QZGroupsAndSystem)
{
    // QZ defaults reset UDisMode, UCompensation, StartRise and IfKeySound. They leave OCP_Define
    // and instrumentLanguage at 7.
    DataQZInitAll();
    for (const NormalQZSet& g : gNormalQZSet) {
        const int32_t settings[] = {g.Freq, g.Vol, g.VolLine, g.VolLevel, g.OutMode, g.UpUPer, g.DownUPer};
        const int32_t expected[] = {500, 2200, 3810, 1, 0, 5, 5};
        EXPECT_TRUE(std::equal(std::begin(settings), std::end(settings), std::begin(expected)));
        EXPECT_EQ(g.volAdjRef, kJunk);  // run-time fields are not settings
    }
    EXPECT_EQ(gSystemSet.UDisMode, 0);
    EXPECT_EQ(gSystemSet.UCompensation, 0);
    EXPECT_EQ(gSystemSet.StartRise, 0);
    EXPECT_EQ(gSystemSet.IfKeySound, 1);
    EXPECT_EQ(gSystemSet.OCP_Define, 7);
    EXPECT_EQ(gSystemSet.instrumentLanguage, 7);
}

TEST_F(Defaults, ZJGroupsAndSystem)
{
    // Unlike the QZ defaults, ZJ defaults reset OCP_Define, leave StartRise at 7 and set
    // IfKeySound to 1.
    DataZJInitNormalAll();
    // Each group is compared with memcmp against a whole record, so every byte of every group must
    // match this one.
    const NormalZJSet expected = {.OutMode = 0,
                                  .OutChannel = 7,
                                  .VolU = 2200,
                                  .VolV = 2200,
                                  .VolW = 2200,
                                  .VolLine = 3810,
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
    for (const NormalZJSet& g : gNormalZJSet)
        EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
    EXPECT_EQ(gSystemSet.OCP_Define, 0);
    EXPECT_EQ(gSystemSet.IfKeySound, 1);
    EXPECT_EQ(gSystemSet.StartRise, 7);
    EXPECT_EQ(gSystemSet.instrumentLanguage, 7);
}

TEST_F(Defaults, StepUsesItsOwnLineVoltage)
{
    DataZJInitStepAll();
    // The step program's starting line voltage is expected as 3811, not the 3810 used by the other
    // programs.
    EXPECT_EQ(gStepSet.VolLineStart, 3811);
    EXPECT_EQ(gStepSet.VolLineStep, 0);
    EXPECT_EQ(gStepSet.AngleVW, 1200);
    EXPECT_EQ(gStepSet.StepTimeS2PW, 1500);
    EXPECT_EQ(gStepSet.FreqStartV, 5000);
    EXPECT_EQ(gStepSet.StepCntU, 0);
}

TEST_F(Defaults, ListAndRampEveryStep)
{
    DataZJInitListAll();
    DataZJInitRampAll();
    // The ramp header has the same ListSet type as the list header, so both are checked against
    // the same defaults.
    for (const ListSet* head : {&gListSet, &gRampSet}) {
        EXPECT_EQ(head->StartNo, 0);
        EXPECT_EQ(head->StopNo, 99);
        EXPECT_EQ(head->CircleDegree, 1);
        EXPECT_EQ(head->AngleVW, 1200);
        EXPECT_EQ(head->curNo, 0);
    }
    const ListPhase list = {.reserved = 0,
                            .Vol = 2200,
                            .VolLine = 3810,
                            .Freq = 5000,
                            .TimeH = 0,
                            .TimeM = 0,
                            .TimeS2P = 1500,
                            .Wave = 0};
    const RampPhase ramp = {.reserved = 0,
                            .VolStart = 2200,
                            .VolStop = 2200,
                            .VolLineStart = 3810,
                            .VolLineStop = 3810,
                            .FreqStart = 5000,
                            .FreqStop = 5000,
                            .TimeH = 0,
                            .TimeM = 0,
                            .TimeS2P = 1500,
                            .Wave = 0};
    // Each of the LIST_STEPS steps holds three phases, and every phase of both programs must equal
    // the record above.
    for (int n = 0; n < LIST_STEPS; n++)
        for (int p = 0; p < 3; p++) {
            EXPECT_EQ(std::memcmp(&gListListSet[n].phase[p], &list, sizeof list), 0) << n;
            EXPECT_EQ(std::memcmp(&gRampRampSet[n].phase[p], &ramp, sizeof ramp), 0) << n;
        }
}

TEST_F(Defaults, CrossHeaderAndSteps)
{
    DataZJInitCrossAll();
    EXPECT_EQ(gCrossListSet.StartNo, 0);
    EXPECT_EQ(gCrossListSet.StopNo, 7);
    EXPECT_EQ(gCrossListSet.CircleDegree, 1);
    EXPECT_EQ(gCrossListSet.curNo, 0);
    const CrossStep expected = {.reserved = 0,
                                .OutChannel = 7,
                                .WaveU = 0,
                                .WaveV = 0,
                                .WaveW = 0,
                                .RatingVol = 2200,
                                .RatingFreq = 5000,
                                .RatingTime = 1000,
                                .CrossAngle = 0,
                                .DropVol = 220,
                                .KeepTime = 600,
                                .RiseTime = 1000,
                                .ResumeVol = 1980,
                                .EndTime = 1000};
    for (const CrossStep& s : gCrossSet)
        EXPECT_EQ(std::memcmp(&s, &expected, sizeof s), 0);
}

// memcmp against a value-initialised THDSet requires every byte of every group to be zero.
TEST_F(Defaults, THDGroupIsWhollyZeroAndInvalid)
{
    DataZJInitTHDAll();
    const THDSet zero{};
    for (const THDSet& g : gTHDSet)
        EXPECT_EQ(std::memcmp(&g, &zero, sizeof g), 0);
}

TEST_F(Defaults, OneGroupOperationsRefuseIndicesOutOfRange)
{
    // -1, 10 and 1000 are refused by the normal, THD and cross single-group operations.
    for (int32_t bad : {-1, 10, 1000}) {
        EXPECT_EQ(DataZJInitNormalOne(bad), 0);
        EXPECT_EQ(DataZJInitTHDOne(bad), 0);
        EXPECT_EQ(DataZJInitCrossOne(bad), 0);
    }
    // The QZ, list and ramp operations are tried just past their own ends. QZ group 0 keeps kJunk,
    // so the refused QZ call wrote nothing there.
    EXPECT_EQ(DataQZInitOne(7), 0);
    EXPECT_EQ(DataZJInitListOne(100), 0);
    EXPECT_EQ(DataZJInitRampOne(-1), 0);
    EXPECT_EQ(gNormalQZSet[0].Freq, kJunk);
}
