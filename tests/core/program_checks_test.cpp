/*
 * Table-driven tests of the range checks run on the global program records: Step, List, Ramp,
 * Cross and harmonic groups. Each parameterized test resets every record, applies the case's edit
 * to the global and its expect to a copy made after the edit. It then runs the check and requires
 * both the return value and a word-for-word match through ExpectSameWords. Copying phase U's
 * values into V and W, as the output mode asks, changes the record yet returns 0. Resetting an
 * out-of-range value or dropping a waveform returns 1. The step checks read the header's OutMode,
 * so cases set it before checking a step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "RecordComparison.h"
#include "common/Records.h"
#include "programs/ProgramChecks.h"
#include "settings/Defaults.h"
#include "settings/HarmonicGroupChecks.h"

namespace {

// Every test that edits the records starts from here. The records are globals, so a previous
// case's edits would otherwise carry over.
void ResetAllPrograms()
{
    ResetGlobalRecords();
    DataZJInitStepAll();
    DataZJInitListAll();
    DataZJInitRampAll();
    DataZJInitCrossAll();
    DataZJInitTHDAll();
}

// ---- Step ----

int32_t StepCheckFor(int32_t model)
{
    // YQ has its own Step check. The ZJ check gets 1 for ZJW and 0 for any other model, which here
    // means ZJH.
    if (model == POWER_MODEL_YQ)
        return DataYQStepCheck();
    return DataZJStepCheck(model == POWER_MODEL_ZJW ? 1 : 0);
}

// edit runs on gStepSet and expect on a copy taken after it, so expect lists only what the check
// should change. result is the return the check must give.
struct StepCase {
    const char* name;
    int32_t model;
    void (*edit)(StepSet&);
    void (*expect)(StepSet&);
    int32_t result;
};

class StepCheck : public testing::TestWithParam<StepCase> {
protected:
    void SetUp() override { ResetAllPrograms(); }
};

TEST_P(StepCheck, ResetsCopiesAndDrops)
{
    const StepCase& c = GetParam();
    c.edit(gStepSet);
    // The copy is taken after the edit, so fields the check leaves alone carry the edited values
    // into expected too.
    StepSet expected = gStepSet;
    c.expect(expected);

    EXPECT_EQ(StepCheckFor(c.model), c.result);
    ExpectSameWords(gStepSet, expected);
}

// Sets phase U's sweep. SweepCopied puts the same values into V and W, as the common and
// free-angle modes copy them from U.
void SweepU(StepSet& s, int32_t start, int32_t step, int32_t count)
{
    s.FreqStartU = start;
    s.FreqStepU = step;
    s.StepCntU = count;
}

void SweepCopied(StepSet& s, int32_t start, int32_t step, int32_t count)
{
    s.FreqStartV = s.FreqStartW = start;
    s.FreqStepV = s.FreqStepW = step;
    s.StepCntV = s.StepCntW = count;
}

void StepWaves(StepSet& s, int32_t u, int32_t v, int32_t w)
{
    s.WaveU = u;
    s.WaveV = v;
    s.WaveW = w;
}

const StepCase kStepCases[] = {
    {"ZJWDefaults", POWER_MODEL_ZJW, [](StepSet&) {}, [](StepSet&) {}, 0},
    {"YQDefaults", POWER_MODEL_YQ, [](StepSet&) {}, [](StepSet&) {}, 0},

    {"ZJHSinglePhaseResets", POWER_MODEL_ZJH, [](StepSet& s) { s.OutMode = 5; },
     [](StepSet& s) { s.OutMode = 0; }, 1},
    {"ZJWSinglePhaseKept", POWER_MODEL_ZJW, [](StepSet& s) { s.OutMode = 5; }, [](StepSet&) {}, 0},
    {"YQSeparateResets", POWER_MODEL_YQ, [](StepSet& s) { s.OutMode = 1; }, [](StepSet& s) { s.OutMode = 0; },
     1},
    {"FreeAngleDerivesVW", POWER_MODEL_YQ,
     [](StepSet& s) {
         // In free-angle mode VW is derived as UW − UV, wrapped into 0..3599: 50 − 100 + 3600 =
         // 3550.
         s.OutMode = 16;
         s.AngleUV = 100;
         s.AngleUW = 50;
     },
     [](StepSet& s) { s.AngleVW = 3550; }, 0},
    {"AnglesOutsideReset", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // Each out-of-range angle returns to its default: 1200, 2400 and 1200.
         s.OutMode = 1;
         s.AngleUV = -1;
         s.AngleUW = 3600;
         s.AngleVW = 3600;
     },
     [](StepSet& s) {
         s.AngleUV = 1200;
         s.AngleUW = 2400;
         s.AngleVW = 1200;
     },
     1},

    // Voltages, with the Step record's own line-voltage bounds.
    {"VolLineStart5197Accepted", POWER_MODEL_ZJW, [](StepSet& s) { s.VolLineStart = 5197; }, [](StepSet&) {},
     0},
    {"VolLineStart5198Resets", POWER_MODEL_ZJW,
     [](StepSet& s) {
         // 5198 is one past the line-voltage limit. VolStartU returns to 2200 along with it,
         // because the phase and line starts reset as a pair.
         s.VolStartU = 1000;
         s.VolLineStart = 5198;
     },
     [](StepSet& s) {
         s.VolStartU = 2200;
         s.VolLineStart = 3811;
     },
     1},
    {"VolStartUOutsideResetsWithLine", POWER_MODEL_YQ,
     [](StepSet& s) {
         // VolStartU 3001 is out of range, so its line value resets with it, even though 100 was
         // in range.
         s.VolStartU = 3001;
         s.VolLineStart = 100;
     },
     [](StepSet& s) {
         s.VolStartU = 2200;
         s.VolLineStart = 3811;
     },
     1},
    {"VolLineStartNotDerived", POWER_MODEL_ZJW, [](StepSet& s) { s.VolStartU = 1000; },
     [](StepSet& s) { s.VolStartV = s.VolStartW = 1000; }, 0},
    {"VolStartVOutsideResetsAlone", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // In separate mode a bad V voltage is reset alone, and U and the line value are left as
         // they are.
         s.OutMode = 1;
         s.VolStartV = -1;
     },
     [](StepSet& s) { s.VolStartV = 2200; }, 1},
    {"VolLineStepMinus5198Accepted", POWER_MODEL_ZJW, [](StepSet& s) { s.VolLineStep = -5198; },
     [](StepSet&) {}, 0},
    {"VolLineStepMinus5199ResetsBoth", POWER_MODEL_ZJW,
     [](StepSet& s) {
         // The line step accepts −5198 but not −5199. As with the starts, the phase step and the
         // line step reset to 0 together.
         s.VolStepU = -100;
         s.VolLineStep = -5199;
     },
     [](StepSet& s) {
         s.VolStepU = 0;
         s.VolLineStep = 0;
     },
     1},
    {"VolStepUOutsideResetsBoth", POWER_MODEL_ZJW,
     [](StepSet& s) {
         s.VolStepU = 3001;
         s.VolLineStep = 50;
     },
     [](StepSet& s) {
         s.VolStepU = 0;
         s.VolLineStep = 0;
     },
     1},

    // Frequencies and times.
    {"YQFreqStep2500Resets", POWER_MODEL_YQ, [](StepSet& s) { s.FreqStepU = 2500; },
     [](StepSet& s) { s.FreqStepU = 0; }, 1},
    {"ZJFreqStep2500Accepted", POWER_MODEL_ZJW, [](StepSet& s) { s.FreqStepU = 2500; },
     [](StepSet& s) { s.FreqStepV = s.FreqStepW = 2500; }, 0},
    {"YQFreqStart6600Resets", POWER_MODEL_YQ,
     [](StepSet& s) {
         s.OutMode = 16;
         s.FreqStartU = 6600;
     },
     [](StepSet& s) { s.FreqStartU = 5000; }, 1},
    {"ZJFreqStartLimits", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // The ZJ start range runs from 4500 to 24000 inclusive. U's 24000 stays, while V's 24001
         // and W's 4499 go back to 5000.
         s.OutMode = 1;
         s.FreqStartU = 24000;
         s.FreqStartV = 24001;
         s.FreqStartW = 4499;
     },
     [](StepSet& s) {
         s.FreqStartV = 5000;
         s.FreqStartW = 5000;
     },
     1},
    {"CountTimesOutside", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // Each count or time field resets on its own. 10000 steps, 100 hours and 60 minutes go to
         // 0. The split-seconds field 5999 is out of range and goes back to 1500.
         s.OutMode = 1;
         s.StepCntV = 10000;
         s.StepTimeHW = 100;
         s.StepTimeMU = 60;
         s.StepTimeS2PV = 5999;
     },
     [](StepSet& s) {
         s.StepCntV = 0;
         s.StepTimeHW = 0;
         s.StepTimeMU = 0;
         s.StepTimeS2PV = 1500;
     },
     1},

    // What the mode ties to phase U.
    {"CommonModeCopiesEverything", POWER_MODEL_ZJW,
     [](StepSet& s) {
         // Common mode overwrites every V and W value with U's, so V's own step of 7 becomes U's
         // 0. The return stays 0 because copying is not a reset.
         s.VolStartU = 1000;
         s.VolStepV = 7;
         SweepU(s, 5100, 10, 3);
         s.StepTimeHU = 1;
         s.StepTimeMU = 2;
         s.StepTimeS2PU = 4;
         StepWaves(s, 2, 0, 5);
     },
     [](StepSet& s) {
         s.VolStartV = s.VolStartW = 1000;
         s.VolStepV = 0;
         SweepCopied(s, 5100, 10, 3);
         s.StepTimeHV = s.StepTimeHW = 1;
         s.StepTimeMV = s.StepTimeMW = 2;
         s.StepTimeS2PV = s.StepTimeS2PW = 4;
         StepWaves(s, 2, 2, 2);
     },
     0},
    {"FreeAngleCopiesTimingOnly", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // Free-angle mode copies only U's sweep and timing, so V keeps its own start voltage and
         // every phase keeps its own waveform.
         s.OutMode = 16;
         s.VolStartV = 1000;
         SweepU(s, 5100, 10, 3);
         s.StepTimeS2PU = 4;
         StepWaves(s, 0, 1, 2);
     },
     [](StepSet& s) {
         SweepCopied(s, 5100, 10, 3);
         s.StepTimeS2PV = s.StepTimeS2PW = 4;
     },
     0},
    {"SeparateCopiesNothing", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // Separate mode copies nothing, so V's start, W's frequency and V's count stay as set.
         s.OutMode = 1;
         s.VolStartV = 1000;
         s.FreqStartW = 6000;
         s.StepCntV = 9;
     },
     [](StepSet&) {}, 0},

    // Harmonic waveforms against the frequencies the program sweeps through.
    {"ZJRisingSweepAboveBandDropsAllWaves", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // Frequencies are in hundredths of a hertz, and a rising sweep tops out at start + step ×
         // count: 6000 + 100 × 10 = 7000. That is above 6500, the highest frequency at which ZJ
         // keeps a harmonic waveform, so all three waves drop.
         SweepU(s, 6000, 100, 10);
         StepWaves(s, 2, 2, 2);
     },
     [](StepSet& s) {
         SweepCopied(s, 6000, 100, 10);
         StepWaves(s, 0, 0, 0);
     },
     1},
    {"ZJFallingSweepInsideBandKeepsWaves", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // A falling sweep's top is its start, 6000, which is inside the band, so the waves stay.
         SweepU(s, 6000, -100, 10);
         StepWaves(s, 2, 2, 2);
     },
     [](StepSet& s) { SweepCopied(s, 6000, -100, 10); }, 0},
    {"ZJSweepEndingOnBandEdgeKeepsWaves", POWER_MODEL_ZJW,
     [](StepSet& s) {
         // 5500 + 100 × 10 = 6500 lands on the band's edge, which still counts as inside.
         SweepU(s, 5500, 100, 10);
         StepWaves(s, 1, 1, 1);
     },
     [](StepSet& s) { SweepCopied(s, 5500, 100, 10); }, 0},
    {"ZJFallingSweepBelowBandKeepsWavesAtItsTop", POWER_MODEL_ZJW,
     [](StepSet& s) {
         // The sweep ends at 4000, but only its top, 5000, is judged.
         SweepU(s, 5000, -100, 10);
         StepWaves(s, 2, 2, 2);
     },
     [](StepSet& s) { SweepCopied(s, 5000, -100, 10); }, 0},
    {"ZJFallingSweepFromAboveBandDropsWave", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // The top is the start, 6600, which is above 6500.
         SweepU(s, 6600, -100, 10);
         StepWaves(s, 5, 0, 0);
     },
     [](StepSet& s) {
         SweepCopied(s, 6600, -100, 10);
         StepWaves(s, 0, 0, 0);
     },
     1},
    {"ZJStartAboveBandDropsWave", POWER_MODEL_ZJW,
     [](StepSet& s) {
         // With no steps only the start, 7000, is judged.
         SweepU(s, 7000, 0, 0);
         StepWaves(s, 3, 3, 3);
     },
     [](StepSet& s) {
         SweepCopied(s, 7000, 0, 0);
         StepWaves(s, 0, 0, 0);
     },
     1},
    {"ZJFreeAngleDropsVWaveOnUSweep", POWER_MODEL_ZJW,
     [](StepSet& s) {
         // V's wave is judged against the sweep copied from U, so it drops even though V set no
         // frequency of its own.
         s.OutMode = 16;
         SweepU(s, 6000, 100, 10);
         StepWaves(s, 0, 2, 0);
     },
     [](StepSet& s) {
         SweepCopied(s, 6000, 100, 10);
         StepWaves(s, 0, 0, 0);
     },
     1},
    {"ZJSeparateJudgesEachSweepAtItsTop", POWER_MODEL_ZJH,
     [](StepSet& s) {
         // In separate mode each phase's sweep is judged on its own. U tops at 7000 and loses its
         // wave, while V and W top at 5000 and keep theirs.
         s.OutMode = 1;
         SweepU(s, 6000, 100, 10);
         s.FreqStartV = 5000;
         s.FreqStepV = -10;
         s.StepCntV = 50;
         s.FreqStartW = 5000;
         s.FreqStepW = -10;
         s.StepCntW = 51;  // down to 44.90 Hz, but its top is 50.00 Hz
         StepWaves(s, 4, 4, 4);
     },
     [](StepSet& s) { StepWaves(s, 0, 4, 4); }, 1},
    {"WaveOutside0To10Resets", POWER_MODEL_YQ,
     [](StepSet& s) {
         // Waveform numbers run 0 to 10: 11 and −1 reset to 0, while 10 stays.
         s.OutMode = 16;
         StepWaves(s, 11, -1, 10);
     },
     [](StepSet& s) { StepWaves(s, 0, 0, 10); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, StepCheck, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& test) {
                             return std::string(test.param.name);
                         });

// ---- List and Ramp headers ----

struct HeadCase {
    const char* name;
    void (*edit)(ListSet&);
    void (*expect)(ListSet&);
    int32_t result;
};

class ProgramHeadCheck : public testing::TestWithParam<HeadCase> {
protected:
    void SetUp() override { ResetAllPrograms(); }
};

// List and Ramp headers follow the same rules; each case runs on both.
TEST_P(ProgramHeadCheck, ListAndRampHeadersAlike)
{
    // Both headers get the same edit and must both match the one expected copy built from
    // gListSet. Both are checked with flag 0, the ZJH variant.
    const HeadCase& c = GetParam();
    c.edit(gListSet);
    c.edit(gRampSet);
    ListSet expected = gListSet;
    c.expect(expected);

    EXPECT_EQ(DataZJListCheckAll(0), c.result);
    EXPECT_EQ(DataZJRampCheckAll(0), c.result);
    ExpectSameWords(gListSet, expected);
    ExpectSameWords(gRampSet, expected);
}

const HeadCase kHeadCases[] = {
    {"Defaults", [](ListSet&) {}, [](ListSet&) {}, 0},
    {"StartAfterStopGivesWholeRange",
     [](ListSet& h) {
         // A start after the stop abandons both values and sets the whole range, 0 to 99.
         h.StartNo = 50;
         h.StopNo = 20;
     },
     [](ListSet& h) {
         h.StartNo = 0;
         h.StopNo = 99;
     },
     1},
    {"StopOutsideKeepsStart",
     [](ListSet& h) {
         // Only the stop is out of range, so the start 50 stays and the stop goes to 99.
         h.StartNo = 50;
         h.StopNo = 150;
     },
     [](ListSet& h) { h.StopNo = 99; }, 1},
    {"StartOutside",
     [](ListSet& h) {
         h.StartNo = -1;
         h.StopNo = 30;
     },
     [](ListSet& h) { h.StartNo = 0; }, 1},
    {"CircleDegreeZero", [](ListSet& h) { h.CircleDegree = 0; }, [](ListSet& h) { h.CircleDegree = 1; }, 1},
    {"CircleDegreeMax", [](ListSet& h) { h.CircleDegree = 999999; }, [](ListSet&) {}, 0},
    {"CircleDegreeAboveMax", [](ListSet& h) { h.CircleDegree = 1000000; },
     [](ListSet& h) { h.CircleDegree = 1; }, 1},
    {"SinglePhaseModeResetsOnZJH", [](ListSet& h) { h.OutMode = 5; }, [](ListSet& h) { h.OutMode = 0; }, 1},
    {"FreeAngleDerivesVW",
     [](ListSet& h) {
         // VW is UW − UV wrapped into range: 0 − 3599 + 3600 = 1.
         h.OutMode = 16;
         h.AngleUV = 3599;
         h.AngleUW = 0;
     },
     [](ListSet& h) { h.AngleVW = 1; }, 0},
    {"AnglesOutside",
     [](ListSet& h) {
         // Each angle outside 0..3599 returns to 1200, 2400 and 1200.
         h.AngleUV = 3600;
         h.AngleUW = -1;
         h.AngleVW = 9999;
     },
     [](ListSet& h) {
         h.AngleUV = 1200;
         h.AngleUW = 2400;
         h.AngleVW = 1200;
     },
     1},
    {"CurNoUntouched", [](ListSet& h) { h.curNo = 4242; }, [](ListSet&) {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ProgramHeadCheck, testing::ValuesIn(kHeadCases),
                         [](const testing::TestParamInfo<HeadCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(ProgramHeadModes, ModesByModel)
{
    ResetAllPrograms();
    // Flag 1 (ZJW) keeps mode 5, which ZJH resets. YQ resets mode 1 on its Ramp header but keeps
    // 16 on its List header.
    gListSet.OutMode = 5;
    EXPECT_EQ(DataZJListCheckAll(1), 0);
    EXPECT_EQ(gListSet.OutMode, 5);
    gRampSet.OutMode = 1;
    EXPECT_EQ(DataYQRampCheckAll(), 1);
    EXPECT_EQ(gRampSet.OutMode, 0);
    gListSet.OutMode = 16;
    EXPECT_EQ(DataYQListCheckAll(), 0);
    EXPECT_EQ(gListSet.OutMode, 16);
}

// ---- List steps ----

enum ProgramOp { ZJ_W, ZJ_H, YQ };

// Picks the step check for each op: the ZJ check with flag 1 or 0, or the YQ check.
int32_t ListStepCheckFor(ProgramOp op, int32_t n)
{
    switch (op) {
    case ZJ_W:
        return DataZJListCheckOne(1, n);
    case ZJ_H:
        return DataZJListCheckOne(0, n);
    default:
        return DataYQListCheckOne(n);
    }
}

struct ListCase {
    const char* name;
    ProgramOp op;
    // Written to gListSet.OutMode before the check, because the step check follows the header's
    // mode.
    int32_t mode;
    void (*edit)(ListPhase (&)[MEASURE_PHASES]);
    void (*expect)(ListPhase (&)[MEASURE_PHASES]);
    int32_t result;
};

class ListStepCheck : public testing::TestWithParam<ListCase> {
protected:
    void SetUp() override { ResetAllPrograms(); }
};

TEST_P(ListStepCheck, ResetsCopiesAndDrops)
{
    const ListCase& c = GetParam();
    // A step inside the program, away from both ends. edit and expect touch only its three phases.
    const int32_t n = 37;
    gListSet.OutMode = c.mode;
    c.edit(gListListSet[n].phase);
    ListStep expected = gListListSet[n];
    c.expect(expected.phase);

    EXPECT_EQ(ListStepCheckFor(c.op, n), c.result);
    ExpectSameWords(gListListSet[n], expected);
}

using ListPhases = ListPhase (&)[MEASURE_PHASES];

const ListCase kListCases[] = {
    {"ZJDefaults", ZJ_W, 0, [](ListPhases) {}, [](ListPhases) {}, 0},
    {"YQDefaults", YQ, 16, [](ListPhases) {}, [](ListPhases) {}, 0},
    {"VolOutsideResetsWithLine", ZJ_H, 1,
     [](ListPhases p) {
         // Vol 3001 is out of range, so it resets together with its line value to 2200 and 3810.
         // The per-phase line default is 3810, while the Step record's is 3811.
         p[1].Vol = 3001;
         p[1].VolLine = 100;
     },
     [](ListPhases p) {
         p[1].Vol = 2200;
         p[1].VolLine = 3810;
     },
     1},
    {"VolLineOutsideResetsWithVol", YQ, 16,
     [](ListPhases p) {
         // Per phase, 5197 is already outside the line range, though the Step record accepts it.
         // The voltage pair resets together.
         p[2].Vol = 1000;
         p[2].VolLine = 5197;
     },
     [](ListPhases p) {
         p[2].Vol = 2200;
         p[2].VolLine = 3810;
     },
     1},
    {"ZJPerPhaseFreqAndTimes", ZJ_H, 1,
     [](ListPhases p) {
         // On ZJ separate mode each phase's frequency and times are checked on their own. 24001
         // goes back to 5000 and the −1 split-seconds to 1500, while 100 hours and 60 minutes go
         // to 0.
         p[1].Freq = 24001;
         p[2].TimeH = 100;
         p[0].TimeM = 60;
         p[2].TimeS2P = -1;
     },
     [](ListPhases p) {
         p[1].Freq = 5000;
         p[2].TimeH = 0;
         p[0].TimeM = 0;
         p[2].TimeS2P = 1500;
     },
     1},
    {"ZJCommonCopiesVoltsWaveAndTiming", ZJ_W, 0,
     [](ListPhases p) {
         // In common mode U's whole phase, edited here, is copied into V and W, which replaces V's
         // wave 5.
         p[0] = {0, 1000, 1732, 5500, 1, 2, 4, 3};
         p[1].Wave = 5;
     },
     [](ListPhases p) { p[1] = p[2] = p[0]; }, 0},
    {"ZJSinglePhaseCopiesLikeCommon", ZJ_W, 5,
     [](ListPhases p) {
         // ZJW keeps mode 5 and copies like common mode, so W's 6000 becomes U's 5000 without a
         // reset.
         p[0].Vol = 1000;
         p[2].Freq = 6000;
     },
     [](ListPhases p) {
         p[1].Vol = p[2].Vol = 1000;
         p[2].Freq = 5000;
     },
     0},
    {"ZJFreeAngleCopiesTimingOnly", ZJ_W, 16,
     [](ListPhases p) {
         // Free angle on ZJ copies U's frequency and timing but not voltage. V keeps 1000, but its
         // 5500 becomes 5000.
         p[1].Vol = 1000;
         p[1].Freq = 5500;
         p[0].TimeS2P = 8;
     },
     [](ListPhases p) {
         p[1].Freq = 5000;
         p[1].TimeS2P = p[2].TimeS2P = 8;
     },
     0},
    {"ZJSeparateKeepsVFreq", ZJ_W, 1, [](ListPhases p) { p[1].Freq = 5500; }, [](ListPhases) {}, 0},
    {"YQFreeAngleTakesUFreq", YQ, 16, [](ListPhases p) { p[1].Freq = 5500; },
     [](ListPhases p) { p[1].Freq = 5000; }, 0},
    {"YQSharesTimingInEveryMode", YQ, 1,
     [](ListPhases p) {
         // The return is 0, so W's 99999 and V's hours were replaced by U's values through
         // copying, even in separate mode.
         p[2].Freq = 99999;
         p[1].TimeH = 3;
     },
     [](ListPhases p) {
         p[2].Freq = 5000;
         p[1].TimeH = 0;
     },
     0},
    {"YQFreqAboveNarrowBand", YQ, 0, [](ListPhases p) { p[0].Freq = 6501; },
     [](ListPhases p) { p[0].Freq = 5000; }, 1},
    {"WaveOutside0To10", YQ, 16,
     [](ListPhases p) {
         // 10 is the highest waveform kept; 11 goes back to 0.
         p[0].Wave = 11;
         p[1].Wave = 10;
     },
     [](ListPhases p) { p[0].Wave = 0; }, 1},
    {"ZJSeparateDropsWaveOfHighPhase", ZJ_H, 1,
     [](ListPhases p) {
         // In separate mode V at 7000 loses its wave. W at 4500, the lowest accepted frequency,
         // and U at the default keep theirs.
         p[0].Wave = 3;
         p[1].Wave = 3;
         p[1].Freq = 7000;
         p[2].Wave = 3;
         p[2].Freq = 4500;
     },
     [](ListPhases p) { p[1].Wave = 0; }, 1},
    {"ZJCommonHighFreqDropsCopiedWave", ZJ_W, 0,
     [](ListPhases p) {
         // 6501 is a valid ZJ frequency but lies above the harmonic band. U's wave drops, and the
         // frequency is still copied into V and W.
         p[0].Freq = 6501;
         p[0].Wave = 2;
     },
     [](ListPhases p) {
         p[0].Wave = 0;
         p[1].Freq = p[2].Freq = 6501;
     },
     1},
    // V keeps its own waveform in free-angle mode but runs at U's frequency.
    {"ZJFreeAngleDropsVWaveAtUFreq", ZJ_W, 16,
     [](ListPhases p) {
         // U's 7000, once copied into V, is the frequency V's wave is judged at.
         p[0].Freq = 7000;
         p[1].Wave = 3;
     },
     [](ListPhases p) {
         p[1].Freq = p[2].Freq = 7000;
         p[1].Wave = 0;
     },
     1},
    {"ZJFreeAngleKeepsVWaveWhenUFreqInBand", ZJ_W, 16,
     [](ListPhases p) {
         // V's own 7000 is replaced by U's 5000 before its wave is judged, so the wave stays and
         // the return is 0.
         p[1].Freq = 7000;
         p[1].Wave = 3;
     },
     [](ListPhases p) { p[1].Freq = 5000; }, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ListStepCheck, testing::ValuesIn(kListCases),
                         [](const testing::TestParamInfo<ListCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(ListCheckAll, ChecksEveryStepWithTheHeaderModeLeftByTheHeaderCheck)
{
    ResetAllPrograms();
    gListSet.OutMode = 5;  // not offered by model 21: becomes common, which ties V and W to U
    gListListSet[0].phase[1].Vol = 1000;
    gListListSet[LIST_STEPS - 1].phase[2].Wave = 11;
    // One call fixes the header mode first and then checks every step. Step 0's V voltage takes
    // U's 2200 by copy, and the last step's wave 11 resets, which gives a return of 1.
    EXPECT_EQ(DataZJListCheckAll(0), 1);
    EXPECT_EQ(gListSet.OutMode, 0);
    EXPECT_EQ(gListListSet[0].phase[1].Vol, 2200);
    EXPECT_EQ(gListListSet[LIST_STEPS - 1].phase[2].Wave, 0);
}

// ---- Ramp steps ----

int32_t RampStepCheckFor(ProgramOp op, int32_t n)
{
    switch (op) {
    case ZJ_W:
        return DataZJRampCheckOne(1, n);
    case ZJ_H:
        return DataZJRampCheckOne(0, n);
    default:
        return DataYQRampCheckOne(n);
    }
}

using RampPhases = RampPhase (&)[MEASURE_PHASES];

struct RampCase {
    const char* name;
    ProgramOp op;
    int32_t mode;
    void (*edit)(RampPhases);
    void (*expect)(RampPhases);
    int32_t result;
};

class RampStepCheck : public testing::TestWithParam<RampCase> {
protected:
    void SetUp() override { ResetAllPrograms(); }
};

TEST_P(RampStepCheck, ResetsCopiesAndDrops)
{
    const RampCase& c = GetParam();
    // The last step shows that the top index is still inside the program.
    const int32_t n = RAMP_STEPS - 1;
    gRampSet.OutMode = c.mode;
    c.edit(gRampRampSet[n].phase);
    RampStep expected = gRampRampSet[n];
    c.expect(expected.phase);

    EXPECT_EQ(RampStepCheckFor(c.op, n), c.result);
    ExpectSameWords(gRampRampSet[n], expected);
}

const RampCase kRampCases[] = {
    {"ZJDefaults", ZJ_H, 0, [](RampPhases) {}, [](RampPhases) {}, 0},
    {"VolStopOutsideResetsStopPairOnly", ZJ_H, 1,
     [](RampPhases p) {
         // Only the stop pair resets. VolStart 1000 stays, while VolStop and its line value go to
         // 2200 and 3810.
         p[1].VolStart = 1000;
         p[1].VolStop = 3001;
         p[1].VolLineStop = 17;
     },
     [](RampPhases p) {
         p[1].VolStop = 2200;
         p[1].VolLineStop = 3810;
     },
     1},
    {"VolLineStartOutsideResetsStartPair", YQ, 16,
     [](RampPhases p) {
         p[2].VolStart = 1000;
         p[2].VolLineStart = 5197;
     },
     [](RampPhases p) {
         p[2].VolStart = 2200;
         p[2].VolLineStart = 3810;
     },
     1},
    {"ZJStopAboveBandDropsWave", ZJ_H, 1,
     [](RampPhases p) {
         // A stop frequency of 7000 is above the band, so U's wave drops.
         p[0].FreqStop = 7000;
         p[0].Wave = 1;
     },
     [](RampPhases p) { p[0].Wave = 0; }, 1},
    {"ZJStartBelowBandAfterResetKeepsWave", ZJ_H, 1,
     [](RampPhases p) {
         // 4499 resets to 5000 first, and the wave is judged on the corrected value, so it stays.
         // The reset alone makes the return 1.
         p[0].FreqStart = 4499;
         p[0].Wave = 1;
     },
     [](RampPhases p) { p[0].FreqStart = 5000; }, 1},
    {"ZJFreeAngleDropsVWaveOnUSweep", ZJ_W, 16,
     [](RampPhases p) {
         // V and W take U's stop frequency of 7000 and then lose their waves 1 and 2.
         p[0].FreqStop = 7000;
         p[1].Wave = 1;
         p[2].Wave = 2;
     },
     [](RampPhases p) {
         p[1].FreqStop = p[2].FreqStop = 7000;
         p[1].Wave = 0;
         p[2].Wave = 0;
     },
     1},
    {"ZJCommonCopiesVoltsAndWave", ZJ_W, 0,
     [](RampPhases p) {
         // Common mode copies U's whole phase into V and W: start and stop voltages, line values,
         // wave and stop frequency.
         p[0].VolStart = 100;
         p[0].VolStop = 200;
         p[0].VolLineStart = 173;
         p[0].VolLineStop = 346;
         p[0].Wave = 4;
         p[0].FreqStop = 6000;
     },
     [](RampPhases p) { p[1] = p[2] = p[0]; }, 0},
    {"YQFreqStopAboveNarrowBand", YQ, 0, [](RampPhases p) { p[0].FreqStop = 6600; },
     [](RampPhases p) { p[0].FreqStop = 5000; }, 1},
    {"YQSeparateStillSharesTiming", YQ, 1,
     [](RampPhases p) {
         // Separate mode on YQ still takes U's timing and frequency by copying. V's 6000 becomes
         // 5000 and the return stays 0.
         p[0].TimeM = 5;
         p[1].FreqStart = 6000;
     },
     [](RampPhases p) {
         p[1].TimeM = p[2].TimeM = 5;
         p[1].FreqStart = 5000;
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, RampStepCheck, testing::ValuesIn(kRampCases),
                         [](const testing::TestParamInfo<RampCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(ProgramStepIndex, StepOutsideTheProgramIsIgnored)
{
    ResetAllPrograms();
    // An index below 0, or equal to the step or group count, makes every check and calculator that
    // takes an index return 0.
    EXPECT_EQ(DataZJListCheckOne(1, -1), 0);
    EXPECT_EQ(DataYQListCheckOne(LIST_STEPS), 0);
    EXPECT_EQ(DataZJRampCheckOne(0, RAMP_STEPS), 0);
    EXPECT_EQ(DataYQRampCheckOne(-1), 0);
    EXPECT_EQ(DataYQCrossCheckOne(CROSS_STEPS), 0);
    EXPECT_EQ(DataTHDCheckOne(THD_GROUPS), 0);
    EXPECT_EQ(DataTHDCalWaveOne(-1), 0);
}

// ---- Cross ----

TEST(CrossCheck, HeaderRangeAndCurrentStep)
{
    ResetAllPrograms();
    // StartNo after StopNo gives the whole range, 0 to 7. CircleDegree 0 returns to 1, and curNo
    // 9, beyond the range, drops to 7.
    gCrossListSet = {.StartNo = 5, .StopNo = 3, .CircleDegree = 0, .curNo = 9};
    EXPECT_EQ(DataYQCrossCheckAll(), 1);
    EXPECT_EQ(gCrossListSet.StartNo, 0);
    EXPECT_EQ(gCrossListSet.StopNo, 7);
    EXPECT_EQ(gCrossListSet.CircleDegree, 1);
    EXPECT_EQ(gCrossListSet.curNo, 7);

    // Stop 8 is one past the last step and goes to 7, while start 2 and curNo 3 stay. A second
    // call finds nothing left to change and returns 0.
    gCrossListSet = {.StartNo = 2, .StopNo = 8, .CircleDegree = 999999, .curNo = 3};
    EXPECT_EQ(DataYQCrossCheckAll(), 1);
    EXPECT_EQ(gCrossListSet.StartNo, 2);
    EXPECT_EQ(gCrossListSet.StopNo, 7);
    EXPECT_EQ(gCrossListSet.CircleDegree, 999999);
    EXPECT_EQ(gCrossListSet.curNo, 3);
    EXPECT_EQ(DataYQCrossCheckAll(), 0);
}

// field points at the one CrossStep member a case sets, and expected is what that member must hold
// afterwards.
struct CrossCase {
    const char* name;
    int32_t CrossStep::*field;
    int32_t value;
    int32_t expected;
};

class CrossStepCheck : public testing::TestWithParam<CrossCase> {
protected:
    void SetUp() override { ResetAllPrograms(); }
};

TEST_P(CrossStepCheck, FieldByField)
{
    const CrossCase& c = GetParam();
    const int32_t n = 6;
    gCrossSet[n].*c.field = c.value;
    CrossStep expected = gCrossSet[n];
    expected.*c.field = c.expected;

    // The return must be 1 exactly when the value has to change, so each row's expected result
    // follows from its two numbers.
    EXPECT_EQ(DataYQCrossCheckOne(n), c.value != c.expected ? 1 : 0);
    ExpectSameWords(gCrossSet[n], expected);
}

const CrossCase kCrossCases[] = {
    {"OutChannelNone", &CrossStep::OutChannel, 0, 7},
    {"OutChannelU", &CrossStep::OutChannel, 1, 1},
    {"WaveW11", &CrossStep::WaveW, 11, 0},
    {"WaveU10", &CrossStep::WaveU, 10, 10},
    {"RatingVolAbove", &CrossStep::RatingVol, 3001, 2200},
    {"RatingFreqBelow", &CrossStep::RatingFreq, 4499, 5000},
    {"RatingFreqTop", &CrossStep::RatingFreq, 6500, 6500},
    {"RatingTime10", &CrossStep::RatingTime, 10, 1000},
    {"RatingTime20", &CrossStep::RatingTime, 20, 20},
    {"CrossAngleMinus600", &CrossStep::CrossAngle, -600, -600},
    {"CrossAngleMinus601", &CrossStep::CrossAngle, -601, 0},
    {"DropVolAbove", &CrossStep::DropVol, 3001, 220},
    {"KeepTime19", &CrossStep::KeepTime, 19, 600},
    {"RiseTime0Kept", &CrossStep::RiseTime, 0, 0},
    {"RiseTimeAbove", &CrossStep::RiseTime, 100000, 1000},
    {"ResumeVolNegative", &CrossStep::ResumeVol, -1, 1980},
    {"EndTimeAbove", &CrossStep::EndTime, 100000, 1000},
};

INSTANTIATE_TEST_SUITE_P(Table, CrossStepCheck, testing::ValuesIn(kCrossCases),
                         [](const testing::TestParamInfo<CrossCase>& test) {
                             return std::string(test.param.name);
                         });

// ---- Harmonic groups ----

TEST(THDCheck, AmplitudeLimitsFollowTheOrder)
{
    ResetAllPrograms();
    // Index k of Percent is harmonic order k + 1, and the limit falls as the order rises. 120
    // passes at order 9 but 80 fails at 10; 70 passes at 29 but 31 fails at 30; 30 passes at 40.
    THDSet& set = gTHDSet[2];
    set.Percent[0] = 0;    // the fundamental is not tested
    set.Percent[8] = 120;  // order 9
    set.Percent[9] = 80;   // order 10
    set.Percent[28] = 70;  // order 29
    set.Percent[29] = 31;  // order 30
    set.Percent[39] = 30;  // order 40
    set.Percent[1] = -1;
    // Index 0 keeps even 5000. Elsewhere an angle must lie in 0..3599, so 3600 and −1 reset to 0.
    set.Angle[0] = 5000;
    set.Angle[5] = 3600;
    set.Angle[6] = 3599;
    set.Angle[7] = -1;
    set.waveValid = 1;

    EXPECT_EQ(DataTHDCheckOne(2), 1);

    EXPECT_EQ(set.Percent[0], 0);
    EXPECT_EQ(set.Percent[8], 120);
    EXPECT_EQ(set.Percent[9], 0);
    EXPECT_EQ(set.Percent[28], 70);
    EXPECT_EQ(set.Percent[29], 0);
    EXPECT_EQ(set.Percent[39], 30);
    EXPECT_EQ(set.Percent[1], 0);
    EXPECT_EQ(set.Angle[0], 5000);
    EXPECT_EQ(set.Angle[5], 0);
    EXPECT_EQ(set.Angle[6], 3599);
    EXPECT_EQ(set.Angle[7], 0);
    // The check leaves waveValid as it was, and a second run finds nothing to reset.
    EXPECT_EQ(set.waveValid, 1);
    EXPECT_EQ(DataTHDCheckOne(2), 0);
}

TEST(THDCheck, AllChecksEveryGroup)
{
    ResetAllPrograms();
    // One bad value in the first group and one in the last both reset, so DataTHDCheckAll reaches
    // every group.
    gTHDSet[0].Percent[2] = 121;
    gTHDSet[THD_GROUPS - 1].Angle[39] = 4000;
    EXPECT_EQ(DataTHDCheckAll(), 1);
    EXPECT_EQ(gTHDSet[0].Percent[2], 0);
    EXPECT_EQ(gTHDSet[THD_GROUPS - 1].Angle[39], 0);
    EXPECT_EQ(DataTHDCheckAll(), 0);
}

TEST(THDCalWave, PureFundamental)
{
    ResetAllPrograms();
    THDSet& set = gTHDSet[4];
    // After the reset, group 4 computes a pure fundamental of 1000 at angle 0 and returns 1. Its
    // RMS of 2828 is 4000 / √2. Group 3 stays invalid, because only the named group is computed.
    EXPECT_EQ(DataTHDCalWaveOne(4), 1);
    EXPECT_EQ(set.Percent[0], 1000);
    EXPECT_EQ(set.Angle[0], 0);
    EXPECT_EQ(set.waveRms, 2828);
    EXPECT_EQ(set.wavePeak, 3999);
    EXPECT_EQ(set.wave[90], 3999);
    EXPECT_EQ(set.wave[270], -4000);
    EXPECT_EQ(set.waveValid, 1);
    EXPECT_EQ(gTHDSet[3].waveValid, 0);
}

TEST(THDCalWave, PeakFollowsTheHarmonics)
{
    ResetAllPrograms();
    THDSet& set = gTHDSet[0];
    set.Percent[2] = 100;  // order 3 at 10 %, in phase against the fundamental's crest
    set.Angle[2] = 1800;
    set.Angle[3] = -100;
    // At index 90, order 3 adds 10 % of 4000 onto the crest: 3999 + 400 = 4399. The RMS becomes
    // √(2828.4² + 282.8²) ≈ 2842. Angle[3] of −100 wraps to 3500. wavePeak is only bounded below
    // because the maximum may lie elsewhere.
    DataTHDCalWaveOne(0);
    EXPECT_EQ(set.wave[90], 4399);
    EXPECT_EQ(set.waveRms, 2842);
    EXPECT_GE(set.wavePeak, 4399);
    EXPECT_EQ(set.Angle[3], 3500);
}

}  // namespace
