// A whole List and a whole Ramp program, header and 100 steps, sent to the simulated instrument and
// read back from it over TCP, as the pages send them after a change of output mode or a file load and
// read them when they first open on a link.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CommQueue.h"
#include "numeric/NumericHelpers.h"
#include "tests/core/ProgramLink.h"
#include "tests/core/RecordComparison.h"

namespace {

using programlink::Idle;
using programlink::TickUntil;

// The last value the wait pop-up callback received; Download expects 0 once the group has
// finished.
int32_t gWaitShown = 0;
// The highest value the wait pop-up callback has received since it was last reset; Download
// expects 1, showing that the pop-up went up.
int32_t gWaitShownMost = 0;

// A separate-mode program in which every step and phase differs, within the instrument's ranges.
ListSet Head(int32_t stopNo)
{
    // List and Ramp both use this header; the Ramp test builds its RampSet from it.
    return ListSet{.StartNo = 3,
                   .StopNo = stopNo,
                   .CircleDegree = 999999,
                   .OutMode = OUT_MODE_SEPARATE,
                   .AngleUV = 0,
                   .AngleVW = 0,
                   .AngleUW = 0};
}

// Levels rise by 30 per step plus the phase, so no two phases or steps share a voltage. Times and
// wave are taken modulo 100, 60, 6000 and 11 to stay in range.
void FillList(ListStep (&steps)[LIST_STEPS])
{
    for (int32_t n = 0; n < LIST_STEPS; n++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++) {
            ListPhase& s = steps[n].phase[p];
            s = ListPhase{.Vol = 30 * n + p,
                          .Freq = 4500 + 20 * n + p,
                          .TimeH = n % 100,
                          .TimeM = (n + p) % 60,
                          .TimeS2P = (2 * (n * 3 + p)) % 6000,
                          .Wave = (n + p) % 11};
            // The instrument holds phase voltages; a read derives phase U's line voltage.
            s.VolLine = p == 0 ? PhaseToLine(s.Vol) : 0;
        }
}

// TimeS2P stays even and positive: for step 99 on phase 2 it is 5998 - 198 - 4 = 5796.
void FillRamp(RampStep (&steps)[RAMP_STEPS])
{
    for (int32_t n = 0; n < RAMP_STEPS; n++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++) {
            RampPhase& s = steps[n].phase[p];
            s = RampPhase{.VolStart = 30 * n + p,
                          .VolStop = 3000 - 30 * n - p,
                          .FreqStart = 4500 + 20 * n + p,
                          .FreqStop = 6500 - 20 * n - p,
                          .TimeH = (99 - n) % 100,
                          .TimeM = (n * 7 + p) % 60,
                          .TimeS2P = 5998 - 2 * n - 2 * p,
                          .Wave = (n * 3 + p) % 11};
            s.VolLineStart = p == 0 ? PhaseToLine(s.VolStart) : 0;
            s.VolLineStop = p == 0 ? PhaseToLine(s.VolStop) : 0;
        }
}

// What the instrument keeps of a step: no line voltages.
template <typename Step>
Step HeldByInstrument(Step step)
{
    // The requires-expression picks by member: a List phase has VolLine, and a Ramp phase has the
    // two VolLine fields instead.
    for (auto& phase : step.phase) {
        if constexpr (requires { phase.VolLine; })
            phase.VolLine = 0;
        else
            phase.VolLineStart = phase.VolLineStop = 0;
    }
    return step;
}

// The parameter is the instrument model under test. SetUp zeroes the globals the groups read and
// write, and installs a wait pop-up callback that also mirrors its value into
// gPowerInfo.waitPopupShown.
class ListRampProgramE2E : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override
    {
        std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
        std::memset(&gPowerState, 0, sizeof gPowerState);
        std::memset(&gListSet, 0, sizeof gListSet);
        std::memset(&gRampSet, 0, sizeof gRampSet);
        std::memset(gListListSet, 0, sizeof gListListSet);
        std::memset(gRampRampSet, 0, sizeof gRampRampSet);
        gCurrentPage = PAGE_NORMAL;
        gPowerInfo.LastPowerModel = GetParam();
        gDisplay = DisplayOps{};
        gWaitShown = gWaitShownMost = 0;
        gDisplay.DisplayPanelWait = [](int32_t show) {
            gWaitShown = show;
            gPowerInfo.waitPopupShown = show;
            gWaitShownMost = std::max(gWaitShownMost, show);
        };
        link_.Open();
        // If the link failed to open, the test stops here before any later step.
        if (HasFatalFailure())
            return;
        // Pop-ups shown while the link opens are not counted toward what the group shows.
        gWaitShownMost = 0;
    }
    void TearDown() override { link_.Close(); }

    // Sends the program as one group, with the wait pop-up up while it runs.
    void Download(int32_t group)
    {
        // The group is queued, and the ticks then run until the link reports idle.
        CommSetNewCmdGroup(group);
        ASSERT_TRUE(TickUntil(Idle));
        EXPECT_EQ(gWaitShownMost, 1);
        EXPECT_EQ(gWaitShown, 0);
        EXPECT_EQ(gPowerInfo.connected, 1);
    }

    // link_ is declared before instrument_, so it is built first and the reference that follows
    // binds to its instrument.
    programlink::ProgramLink link_{GetParam()};
    sim::SimInstrument& instrument_ = link_.Instrument();
};

TEST_P(ListRampProgramE2E, AWholeListReadsBackIdentical)
{
    const ListSet head = Head(98);
    // static keeps the 100-step table out of the test's stack frame.
    static ListStep steps[LIST_STEPS];
    FillList(steps);
    gListSet = head;
    std::memcpy(gListListSet, steps, sizeof steps);
    Download(CMD_GROUP_WRITE_LIST);
    EXPECT_EQ(gCommInfo.listDone, 1);
    // The instrument holds the header as sent and each step without its line voltages.
    ExpectSameWords(instrument_.State().settings.listHead, head);
    for (int32_t n = 0; n < LIST_STEPS; n++)
        ExpectSameWords(instrument_.State().settings.list[n], HeldByInstrument(steps[n]));

    // Both tables are cleared before the read, so every value compared afterwards came back from
    // the instrument. That includes phase U's line voltage, which the read derives again.
    std::memset(&gListSet, 0, sizeof gListSet);
    std::memset(gListListSet, 0, sizeof gListListSet);
    Download(CMD_GROUP_READ_LIST);
    ExpectSameWords(gListSet, head);
    for (int32_t n = 0; n < LIST_STEPS; n++)
        ExpectSameWords(gListListSet[n], steps[n]);
}

TEST_P(ListRampProgramE2E, AWholeRampReadsBackIdentical)
{
    const RampSet head = Head(99);
    static RampStep steps[RAMP_STEPS];
    FillRamp(steps);
    gRampSet = head;
    std::memcpy(gRampRampSet, steps, sizeof steps);
    Download(CMD_GROUP_WRITE_RAMP);
    EXPECT_EQ(gCommInfo.rampDone, 1);
    ExpectSameWords(instrument_.State().settings.rampHead, head);
    for (int32_t n = 0; n < RAMP_STEPS; n++)
        ExpectSameWords(instrument_.State().settings.ramp[n], HeldByInstrument(steps[n]));

    std::memset(&gRampSet, 0, sizeof gRampSet);
    std::memset(gRampRampSet, 0, sizeof gRampRampSet);
    Download(CMD_GROUP_READ_RAMP);
    ExpectSameWords(gRampSet, head);
    for (int32_t n = 0; n < RAMP_STEPS; n++)
        ExpectSameWords(gRampRampSet[n], steps[n]);
}

// Both tests run once for each model, and each run is named by its model.
INSTANTIATE_TEST_SUITE_P(Models, ListRampProgramE2E, ::testing::Values(POWER_MODEL_ZJW, POWER_MODEL_YQ),
                         [](const ::testing::TestParamInfo<int32_t>& model) {
                             return model.param == POWER_MODEL_YQ ? std::string("YQ") : std::string("ZJW");
                         });

}  // namespace
