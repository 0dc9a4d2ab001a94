// A Cross program preset and edited, sent to a simulated model 22 and read back from it over TCP, as
// the Cross page sends it after a preset and reads it when it opens, with the wait pop-up around both.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CommQueue.h"
#include "programs/CrossRules.h"
#include "settings/Defaults.h"
#include "tests/core/ProgramLink.h"
#include "tests/core/RecordComparison.h"

namespace {

using programlink::Idle;
using programlink::TickUntil;

// gWaitShown records, in order, each argument that the DisplayPanelWait seam entry receives. The
// tests expect {1, 0} around each command group, meaning the wait pop-up was shown and then
// hidden.
std::vector<int32_t> gWaitShown;
// gCrossShown counts only the DataZJFromProgramVarToPanel calls made for PAGE_CROSS. After one
// completed read the test expects exactly 1.
int32_t gCrossShown = 0;

// The China preset with its last step edited by hand: a signed angle, a harmonic wave, odd times.
void EditedProgram()
{
    // Defaults come first, then the China preset over steps 0 to 6. The header is then set to run
    // steps 1 to 7 with 65000 cycles.
    DataZJInitCrossAll();
    SetCrossStandardStepAll(CROSS_STANDARD_CHI);
    gCrossListSet.StartNo = 1;
    gCrossListSet.StopNo = 7;
    gCrossListSet.CircleDegree = 65000;
    // Step 7 lies beyond the preset's steps, so it is replaced whole. Its negative angle, its wave
    // codes 10 and 3, and its times such as 99999 are all values that must survive the round trip
    // word for word.
    gCrossSet[7] = CrossStep{.reserved = 0,
                             .OutChannel = OUT_CHANNEL_V | OUT_CHANNEL_W,
                             .WaveU = 0,
                             .WaveV = 10,
                             .WaveW = 3,
                             .RatingVol = 2999,
                             .RatingFreq = 4501,
                             .RatingTime = 99999,
                             .CrossAngle = -600,
                             .DropVol = 1,
                             .KeepTime = 20,
                             .RiseTime = 0,
                             .ResumeVol = 3000,
                             .EndTime = 12345};
}

class CrossProgramE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zeroing both power records first means LastPowerModel, set next, is the only model the
        // link starts from.
        std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
        std::memset(&gPowerState, 0, sizeof gPowerState);
        gCurrentPage = PAGE_NORMAL;
        gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
        gDisplay = DisplayOps{};
        gWaitShown.clear();
        gCrossShown = 0;
        // Besides recording the call, the lambda mirrors the value into gPowerInfo.waitPopupShown,
        // so code that reads that field sees the pop-up state.
        gDisplay.DisplayPanelWait = [](int32_t show) {
            gWaitShown.push_back(show);
            gPowerInfo.waitPopupShown = show;
        };
        gDisplay.DataZJFromProgramVarToPanel = [](int32_t page) {
            if (page == PAGE_CROSS)
                gCrossShown++;
        };
        // A fatal failure while opening the link ends SetUp here, so the model check below is
        // skipped.
        link_.Open();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_YQ);
        // Pop-ups raised while opening are cleared, so each test sees only those from its own
        // command groups.
        gWaitShown.clear();
    }
    void TearDown() override { link_.Close(); }

    // instrument_ is bound to link_'s simulated instrument. It is declared after link_, so link_
    // is already built when the reference is taken.
    programlink::ProgramLink link_{POWER_MODEL_YQ};
    sim::SimInstrument& instrument_ = link_.Instrument();
};

TEST_F(CrossProgramE2E, APresetProgramDownloadedReadsBackIdentical)
{
    EditedProgram();
    // This keeps a copy of exactly what was sent, because the globals are wiped before the
    // read-back.
    CrossListSet head = gCrossListSet;
    CrossStep steps[CROSS_STEPS];
    std::memcpy(steps, gCrossSet, sizeof steps);

    // The write group is queued, and TickUntil(Idle) drives the link until it is idle. ASSERT
    // stops the test if that never happens.
    CommSetNewCmdGroup(CMD_GROUP_WRITE_CROSS);
    ASSERT_TRUE(TickUntil(Idle));
    EXPECT_EQ(gWaitShown, (std::vector<int32_t>{1, 0}));
    const sim::SimSettings& held = instrument_.State().settings;
    EXPECT_EQ(held.crossHead.StartNo, 1);
    EXPECT_EQ(held.crossHead.StopNo, 7);
    EXPECT_EQ(held.crossHead.CircleDegree, 65000);
    for (int32_t n = 0; n < CROSS_STEPS; n++) {
        SCOPED_TRACE(testing::Message() << "held step " << n);
        ExpectSameWords(held.cross[n], steps[n]);
    }

    // Wiping the steps, the header and crossDone means only the read can restore them. curNo is
    // set to 4 so its handling is visible afterwards.
    std::memset(gCrossSet, 0, sizeof gCrossSet);
    gCrossListSet = CrossListSet{.StartNo = 0, .StopNo = 0, .CircleDegree = 0, .curNo = 4};
    gCommInfo.crossDone = 0;
    gWaitShown.clear();
    CommSetNewCmdGroup(CMD_GROUP_READ_CROSS);
    ASSERT_TRUE(TickUntil(Idle));
    EXPECT_EQ(gWaitShown, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(gCommInfo.crossDone, 1);
    EXPECT_EQ(gCrossShown, 1);
    // curNo is not carried by the transfer, so the read leaves the 4 set before it.
    head.curNo = 4;  // the page's own, never sent
    ExpectSameWords(gCrossListSet, head);
    for (int32_t n = 0; n < CROSS_STEPS; n++) {
        SCOPED_TRACE(testing::Message() << "read step " << n);
        ExpectSameWords(gCrossSet[n], steps[n]);
    }
    EXPECT_EQ(gPowerInfo.connected, 1);
}

TEST_F(CrossProgramE2E, AnEditedStepIsSentAlone)
{
    EditedProgram();
    CommSetNewCmdGroup(CMD_GROUP_WRITE_CROSS);
    ASSERT_TRUE(TickUntil(Idle));
    // Step 2 is edited only after the whole program is held by the instrument. The single-item
    // write with SEL_CROSS_ITEM and index 2 then sends that step alone.
    gCrossSet[2].CrossAngle = 125;
    gCrossSet[2].KeepTime = 2500;
    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_CROSS_ITEM, 2);
    ASSERT_TRUE(TickUntil(Idle));
    ExpectSameWords(instrument_.State().settings.cross[2], gCrossSet[2]);
    // Step 3 on the instrument still shows the China preset's KeepTime of 1000 from the earlier
    // full write.
    EXPECT_EQ(instrument_.State().settings.cross[3].KeepTime, 1000);
}

}  // namespace
