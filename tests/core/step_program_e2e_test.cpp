// A Step program sent to the simulated instrument and read back from it over TCP, as the Step page
// sends it after an edit and reads it when it opens.
#include <cstring>

#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CommQueue.h"
#include "tests/core/ProgramLink.h"
#include "tests/core/RecordComparison.h"

namespace {

using programlink::Idle;
using programlink::TickUntil;

StepSet SeparateProgram()
{
    StepSet s{};
    s.OutMode = OUT_MODE_SEPARATE;
    s.WaveU = 2;
    s.WaveV = 0;
    s.WaveW = 3;
    s.VolStartU = 1000;
    s.VolStartV = 2000;
    s.VolStartW = 2500;
    s.VolStepU = -55;
    s.VolStepV = 100;
    s.VolStepW = 0;
    s.FreqStartU = 5000;
    s.FreqStartV = 6000;
    s.FreqStartW = 4550;
    s.FreqStepU = 100;
    s.FreqStepV = -250;
    s.FreqStepW = 0;
    s.StepCntU = 3;
    s.StepCntV = 9999;
    s.StepCntW = 0;
    s.StepTimeHU = 1;
    s.StepTimeMV = 59;
    s.StepTimeS2PW = 5998;
    // As a read derives them from phase U.
    s.VolLineStart = 1732;
    s.VolLineStep = -95;
    return s;
}

class StepProgramE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
        std::memset(&gPowerState, 0, sizeof gPowerState);
        std::memset(&gStepSet, 0, sizeof gStepSet);
        gCurrentPage = PAGE_NORMAL;
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        gDisplay = DisplayOps{};
        link_.Open();
    }
    void TearDown() override { link_.Close(); }

    programlink::ProgramLink link_{POWER_MODEL_ZJW};
    sim::SimInstrument& instrument_ = link_.Instrument();
};

TEST_F(StepProgramE2E, ADownloadedProgramReadsBackIdentical)
{
    const StepSet program = SeparateProgram();
    gStepSet = program;
    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_STEP, 0);
    ASSERT_TRUE(TickUntil(Idle));
    // The instrument keeps phase voltages only; the line voltages are the program's own view of them.
    StepSet held = program;
    held.VolLineStart = 0;
    held.VolLineStep = 0;
    ExpectSameWords(instrument_.State().settings.step, held);

    std::memset(&gStepSet, 0, sizeof gStepSet);
    CommSetNewCmdSingleGroup(CMD_READ, SEL_STEP, 0);
    ASSERT_TRUE(TickUntil(Idle));
    ExpectSameWords(gStepSet, program);
    EXPECT_EQ(gPowerInfo.connected, 1);
}

}  // namespace
