/*
 * Tests the checks that repair invalid normal-group and system settings held in global records.
 * Each table case starts from defaults and edits one group. It applies the same edit plus the
 * expected repairs to a copy, runs the check for that group and compares the whole group word by
 * word, so any change beyond the expected ones fails. A check returns 1 when it reset a value and
 * 0 when everything already passed; copying U's values into V and W is not counted. NormalCheckOne
 * and NormalCheckAll choose the check and variant flag for each model, and the CheckAll tests also
 * cover the system values.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RecordComparison.h"
#include "common/Records.h"
#include "settings/Defaults.h"
#include "settings/NormalChecks.h"

namespace {

// Restores the global records and the QZ and ZJ normal defaults. Every test calls it first because
// the checks repair the globals in place, so one case's repairs would otherwise carry into the
// next.
void ResetAllSettings()
{
    ResetGlobalRecords();
    DataQZInitAll();
    DataZJInitNormalAll();
}

// ---- QZ family ----

struct QZCase {
    const char* name;
    // Non-zero for the QZK variant, zero for QZY; the test also uses it to pick the group's
    // starting output mode.
    int32_t isQZK;
    // Spoils the defaults of the group before the check runs.
    void (*edit)(NormalQZSet&);
    // Receives a copy that already carries the edit and adds only the repairs the check must make;
    // an empty lambda means nothing may change.
    void (*expect)(NormalQZSet&);
    // Expected return: 1 when a value was reset, 0 when the group passed.
    int32_t result;
};

// SetUp gives every parameterized case freshly defaulted records.
class QZGroupCheck : public testing::TestWithParam<QZCase> {
protected:
    void SetUp() override { ResetAllSettings(); }
};

TEST_P(QZGroupCheck, ResetsWhatTheModelRejects)
{
    const QZCase& c = GetParam();
    const int32_t g = 3;
    // The variant's own mode is set first so that the defaults pass and only the case's edit can
    // be reset. A QZY group left in the default mode would itself be moved to the single-phase
    // mode and return 1.
    gNormalQZSet[g].OutMode = c.isQZK ? OUT_MODE_COMMON : OUT_MODE_SINGLE_PHASE;
    c.edit(gNormalQZSet[g]);
    // The copy is taken after the edit, so it holds every edited value and expect only has to
    // state the repairs.
    NormalQZSet expected = gNormalQZSet[g];
    c.expect(expected);

    EXPECT_EQ(DataQZCheckOne(c.isQZK, g), c.result);
    // Compares the whole group, so a repair that also changed some other field fails the case.
    ExpectSameWords(gNormalQZSet[g], expected);
}

// Rows with one-line edits: a frequency of 700 or 449 is reset to 500, while 650 and 2400 pass.
// QZK output mode 5 becomes the common mode, while OUT_MODE_QZ_W stays. A QZY group in mode 0
// becomes single phase. VolLevel 2 is reset to 1, while 0 stays.
const QZCase kQZCases[] = {
    {"FixedFreq2400Passes", 1, [](NormalQZSet& s) { s.Freq = 2400; }, [](NormalQZSet&) {}, 0},
    {"Freq700Resets", 1, [](NormalQZSet& s) { s.Freq = 700; }, [](NormalQZSet& s) { s.Freq = 500; }, 1},
    {"Freq449Resets", 1, [](NormalQZSet& s) { s.Freq = 449; }, [](NormalQZSet& s) { s.Freq = 500; }, 1},
    {"BandEdgesPass", 1, [](NormalQZSet& s) { s.Freq = 650; }, [](NormalQZSet&) {}, 0},
    {"QZKMode5Resets", 1, [](NormalQZSet& s) { s.OutMode = 5; },
     [](NormalQZSet& s) { s.OutMode = OUT_MODE_COMMON; }, 1},
    {"QZKPhaseModeKept", 1, [](NormalQZSet& s) { s.OutMode = OUT_MODE_QZ_W; }, [](NormalQZSet&) {}, 0},
    {"QZYMode0Becomes5", 0, [](NormalQZSet& s) { s.OutMode = 0; },
     [](NormalQZSet& s) { s.OutMode = OUT_MODE_SINGLE_PHASE; }, 1},
    {"LowVolResetsBothVoltages", 1,
     [](NormalQZSet& s) {
         // With this pair, and with the next row's line of 5197, whichever voltage fails, the
         // repair writes both defaults together: 2200 and 3810.
         s.Vol = 5;
         s.VolLine = 100;
     },
     [](NormalQZSet& s) {
         s.Vol = 2200;
         s.VolLine = 3810;
     },
     1},
    {"HighLineResetsBothVoltages", 1,
     [](NormalQZSet& s) {
         s.Vol = 1000;
         s.VolLine = 5197;
     },
     [](NormalQZSet& s) {
         s.Vol = 2200;
         s.VolLine = 3810;
     },
     1},
    {"LineNotDerivedFromVol", 1,
     [](NormalQZSet& s) {
         // A line of 17 beside a phase of 1000 passes untouched, so the QZ check only ranges
         // VolLine and never recomputes it from Vol.
         s.Vol = 1000;
         s.VolLine = 17;
     },
     [](NormalQZSet&) {}, 0},
    {"VolLevel2Resets", 1, [](NormalQZSet& s) { s.VolLevel = 2; }, [](NormalQZSet& s) { s.VolLevel = 1; }, 1},
    {"VolLevel0Kept", 1, [](NormalQZSet& s) { s.VolLevel = 0; }, [](NormalQZSet&) {}, 0},
    {"AdjustPercentOutside", 0,
     [](NormalQZSet& s) {
         // 31 lies above and 4 below the accepted adjustment percentages, and both come back as 5.
         s.UpUPer = 31;
         s.DownUPer = 4;
     },
     [](NormalQZSet& s) {
         s.UpUPer = 5;
         s.DownUPer = 5;
     },
     1},
    {"RunTimeFieldsUntouched", 1,
     [](NormalQZSet& s) {
         // Even values such as -7 or 99999 in volAdjRef, volAdjHigh and volAdjLow are left as they
         // are.
         s.volAdjRef = -7;
         s.volAdjHigh = 99999;
         s.volAdjLow = -1;
     },
     [](NormalQZSet&) {}, 0},
};

// Each row's name becomes the test name, for example
// Table/QZGroupCheck.ResetsWhatTheModelRejects/Freq700Resets. gtest requires these names to be
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, QZGroupCheck, testing::ValuesIn(kQZCases),
                         [](const testing::TestParamInfo<QZCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(QZCheckAll, ChecksEveryGroupThenTheQZSystemValues)
{
    ResetAllSettings();
    // The first and the last group are spoiled, which shows the loop reaches both ends of the
    // record.
    gNormalQZSet[0].Freq = 0;
    gNormalQZSet[QZ_NORMAL_GROUPS - 1].Vol = 3001;
    // Designated initializers value-initialize every field not named, so the rest of the system
    // record is zero here.
    gSystemSet = {.UDisMode = 2,
                  .UCompensation = 5001,
                  .instrumentLanguage = 7,
                  .StartRise = 1000,
                  .IfKeySound = 2,
                  .OCP_Define = 12345};

    // A single 1 reports both the group repairs and the system repairs.
    EXPECT_EQ(DataQZCheckAll(1), 1);

    EXPECT_EQ(gNormalQZSet[0].Freq, 500);
    EXPECT_EQ(gNormalQZSet[QZ_NORMAL_GROUPS - 1].Vol, 2200);
    EXPECT_EQ(gSystemSet.UDisMode, 0);
    EXPECT_EQ(gSystemSet.UCompensation, 0);
    EXPECT_EQ(gSystemSet.StartRise, 0);
    EXPECT_EQ(gSystemSet.IfKeySound, 1);
    // instrumentLanguage and OCP_Define keep even these values. Unlike the ZJ-family check below,
    // the QZ check resets StartRise 1000 to 0.
    EXPECT_EQ(gSystemSet.instrumentLanguage, 7);
    EXPECT_EQ(gSystemSet.OCP_Define, 12345);
}

TEST(QZCheckAll, DefaultsOfAQZYOnlyGainTheSinglePhaseMode)
{
    ResetAllSettings();
    // Even untouched defaults return 1 with the QZY flag, because every group's mode is changed to
    // single phase.
    EXPECT_EQ(DataQZCheckAll(0), 1);
    for (const NormalQZSet& set : gNormalQZSet)
        EXPECT_EQ(set.OutMode, OUT_MODE_SINGLE_PHASE);
    // A second pass returns 0 because the first left every group valid.
    EXPECT_EQ(DataQZCheckAll(0), 0);
}

TEST(QZCheckOne, GroupOutsideTheRecordIsIgnored)
{
    ResetAllSettings();
    // Indices one below the record and one past it both return 0.
    EXPECT_EQ(DataQZCheckOne(1, -1), 0);
    EXPECT_EQ(DataQZCheckOne(1, QZ_NORMAL_GROUPS), 0);
}

// ---- Models 18 to 23 ----

int32_t NormalCheckOne(int32_t model, int32_t g)
{
    // Maps a model to its per-group check and variant flag. The W models pass 1 and the H models
    // pass 0. YQ takes no flag. Any other model, POWER_MODEL_JX included, goes to the JX check
    // with flag 1.
    switch (model) {
    case POWER_MODEL_XVW:
        return DataXVNormalCheckOne(1, g);
    case POWER_MODEL_XVH:
        return DataXVNormalCheckOne(0, g);
    case POWER_MODEL_ZJW:
        return DataZJNormalCheckOne(1, g);
    case POWER_MODEL_ZJH:
        return DataZJNormalCheckOne(0, g);
    case POWER_MODEL_YQ:
        return DataYQNormalCheckOne(g);
    default:
        return DataJXNormalCheckOne(1, g);
    }
}

// Same mapping as NormalCheckOne, for the checks that walk every group and then the system values.
int32_t NormalCheckAll(int32_t model)
{
    switch (model) {
    case POWER_MODEL_XVW:
        return DataXVNormalCheckAll(1);
    case POWER_MODEL_XVH:
        return DataXVNormalCheckAll(0);
    case POWER_MODEL_ZJW:
        return DataZJNormalCheckAll(1);
    case POWER_MODEL_ZJH:
        return DataZJNormalCheckAll(0);
    case POWER_MODEL_YQ:
        return DataYQNormalCheckAll();
    default:
        return DataJXNormalCheckAll(1);
    }
}

// One row of the ZJ-family table: model selects the check through NormalCheckOne, and edit, expect
// and result work as in QZCase but on a NormalZJSet group.
struct NormalCase {
    const char* name;
    int32_t model;
    void (*edit)(NormalZJSet&);
    void (*expect)(NormalZJSet&);
    int32_t result;
};

class NormalGroupCheck : public testing::TestWithParam<NormalCase> {
protected:
    void SetUp() override { ResetAllSettings(); }
};

TEST_P(NormalGroupCheck, ResetsCopiesAndDrops)
{
    const NormalCase& c = GetParam();
    // No mode is set beforehand, so the default mode applies unless the edit changes OutMode; the
    // common-mode rows rely on this.
    const int32_t g = 4;
    c.edit(gNormalZJSet[g]);
    NormalZJSet expected = gNormalZJSet[g];
    c.expect(expected);

    EXPECT_EQ(NormalCheckOne(c.model, g), c.result);
    ExpectSameWords(gNormalZJSet[g], expected);
}

// Sets the three waveform numbers. In these rows 0 is the sine and any other value is a harmonic
// waveform that some models drop.
void Waves(NormalZJSet& s, int32_t u, int32_t v, int32_t w)
{
    s.WaveU = u;
    s.WaveV = v;
    s.WaveW = w;
}

// Sets the three phase voltages and the line voltage in one call, so a row can state a whole
// voltage set.
void Volts(NormalZJSet& s, int32_t u, int32_t v, int32_t w, int32_t line)
{
    s.VolU = u;
    s.VolV = v;
    s.VolW = w;
    s.VolLine = line;
}

// A line voltage that strays from VolU times the square root of three is replaced and counted. For
// example, 2300 × 1.732 ≈ 3983.7 gives 3983, while 3982 and 3984 are left as they are. The same
// truncation gives 1732 for 1000, 2078 for 1200, 2598 for 1500 and 3810 for 2200.
const NormalCase kNormalCases[] = {
    // Defaults pass everywhere.
    {"XVWDefaults", POWER_MODEL_XVW, [](NormalZJSet&) {}, [](NormalZJSet&) {}, 0},
    {"XVHDefaults", POWER_MODEL_XVH, [](NormalZJSet&) {}, [](NormalZJSet&) {}, 0},
    {"ZJWDefaults", POWER_MODEL_ZJW, [](NormalZJSet&) {}, [](NormalZJSet&) {}, 0},
    {"ZJHDefaults", POWER_MODEL_ZJH, [](NormalZJSet&) {}, [](NormalZJSet&) {}, 0},
    {"YQDefaults", POWER_MODEL_YQ, [](NormalZJSet&) {}, [](NormalZJSet&) {}, 0},
    {"JXDefaults", POWER_MODEL_JX, [](NormalZJSet&) {}, [](NormalZJSet&) {}, 0},

    // Voltages.
    {"VolUOutsideResetsPhaseAndLine", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // VolU 3001 is above the range. Its repair also resets VolLine to 3810, the line of the
         // default 2200, while V and W keep their values in the separate mode.
         s.OutMode = 1;
         Volts(s, 3001, 1000, 1000, 1732);
     },
     [](NormalZJSet& s) {
         s.VolU = 2200;
         s.VolLine = 3810;
     },
     1},
    {"VolWOutsideResetsAlone", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // An out-of-range W voltage is reset to 2200 by itself, because the line voltage follows
         // only U.
         s.OutMode = 1;
         Volts(s, 1000, 1000, -1, 1732);
     },
     [](NormalZJSet& s) { s.VolW = 2200; }, 1},
    {"VolLineOutsideResetsLineAndU", POWER_MODEL_YQ,
     [](NormalZJSet& s) {
         // A line of 5197 is out of range, and the repair restores both U and the line. The
         // free-angle mode also rewrites AngleVW, as in FreeAngleDerivesVW.
         s.OutMode = 16;
         Volts(s, 1000, 900, 800, 5197);
     },
     [](NormalZJSet& s) {
         s.VolU = 2200;
         s.VolLine = 3810;
         s.AngleVW = 1200;
     },
     1},
    {"CommonModeCopiesUAndDerivesLine", POWER_MODEL_ZJW,
     [](NormalZJSet& s) { Volts(s, 2300, 2200, 2200, 3810); },
     [](NormalZJSet& s) { Volts(s, 2300, 2300, 2300, 3983); }, 1},
    {"LineOneBelowDerivedIsLeft", POWER_MODEL_ZJW, [](NormalZJSet& s) { Volts(s, 2300, 2300, 2300, 3982); },
     [](NormalZJSet&) {}, 0},
    {"LineOneAboveDerivedIsLeft", POWER_MODEL_ZJW, [](NormalZJSet& s) { Volts(s, 2300, 2300, 2300, 3984); },
     [](NormalZJSet&) {}, 0},
    {"CopyOfVAndWDoesNotCount", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // Only V and W are edited. The common mode copies U's 2200 over them and still returns 0.
         s.VolV = 1000;
         s.VolW = 0;
     },
     [](NormalZJSet& s) {
         s.VolV = 2200;
         s.VolW = 2200;
     },
     0},
    {"SinglePhaseModeCopiesToo", POWER_MODEL_XVW,
     [](NormalZJSet& s) {
         s.OutMode = 5;
         Volts(s, 1000, 2000, 3000, 1732);
     },
     [](NormalZJSet& s) {
         s.VolV = 1000;
         s.VolW = 1000;
     },
     0},
    {"SeparateModeKeepsPhases", POWER_MODEL_XVH,
     [](NormalZJSet& s) {
         // In the separate mode each phase keeps its own voltage.
         s.OutMode = 1;
         Volts(s, 1000, 2000, 3000, 1732);
     },
     [](NormalZJSet&) {}, 0},
    {"JXCopiesUWithoutDerivingLine", POWER_MODEL_JX,
     [](NormalZJSet& s) {
         Volts(s, 1000, 3001, 7, 3810);
         s.FreqV = 9999;
         s.FreqW = 1;
     },
     [](NormalZJSet& s) {
         Volts(s, 1000, 1000, 1000, 3810);
         s.FreqV = 5000;
         s.FreqW = 5000;
     },
     0},
    {"JXForcesCommonModeAndAllChannels", POWER_MODEL_JX,
     [](NormalZJSet& s) {
         // JX rewrites the mode to 0 and the channel mask to 7 without reporting a reset.
         s.OutMode = 1;
         s.OutChannel = 3;
     },
     [](NormalZJSet& s) {
         s.OutMode = 0;
         s.OutChannel = 7;
     },
     0},

    // Output modes by model.
    {"XVWSinglePhaseKept", POWER_MODEL_XVW, [](NormalZJSet& s) { s.OutMode = 5; }, [](NormalZJSet&) {}, 0},
    {"XVHSinglePhaseResets", POWER_MODEL_XVH, [](NormalZJSet& s) { s.OutMode = 5; },
     [](NormalZJSet& s) { s.OutMode = 0; }, 1},
    {"XVWFreeAngleBecomesCommonAndLosesWaves", POWER_MODEL_XVW,
     [](NormalZJSet& s) {
         // The XVW turns the free-angle mode into the common mode and drops every harmonic
         // waveform.
         s.OutMode = 16;
         Waves(s, 1, 2, 3);
     },
     [](NormalZJSet& s) {
         s.OutMode = 0;
         Waves(s, 0, 0, 0);
     },
     1},
    {"ZJHSinglePhaseResets", POWER_MODEL_ZJH, [](NormalZJSet& s) { s.OutMode = 5; },
     [](NormalZJSet& s) { s.OutMode = 0; }, 1},
    {"YQSeparateResets", POWER_MODEL_YQ, [](NormalZJSet& s) { s.OutMode = 1; },
     [](NormalZJSet& s) { s.OutMode = 0; }, 1},

    // Voltage ranges by model and mode.
    {"ZJWCommonLowRangeResets", POWER_MODEL_ZJW, [](NormalZJSet& s) { s.VolLevel = 1; },
     [](NormalZJSet& s) { s.VolLevel = 2; }, 1},
    {"ZJWSeparateLowRangeCaps", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // In the separate mode the ZJW accepts range 1 but caps each phase at 1500 and the line
         // at 2598, which is 1500 × √3 truncated. In the common mode it resets range 1 to 2
         // instead.
         s.OutMode = 1;
         s.VolLevel = 1;
         Volts(s, 2200, 1600, 1500, 3810);
     },
     [](NormalZJSet& s) { Volts(s, 1500, 1500, 1500, 2598); }, 1},
    {"ZJWSeparateRange3Resets", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // The ZJW keeps range 3 in the common and free-angle modes, but in the separate mode
         // range 3 falls back to 2.
         s.OutMode = 1;
         s.VolLevel = 3;
     },
     [](NormalZJSet& s) { s.VolLevel = 2; }, 1},
    {"ZJWCommonRange3Kept", POWER_MODEL_ZJW, [](NormalZJSet& s) { s.VolLevel = 3; }, [](NormalZJSet&) {}, 0},
    {"ZJHRange3Resets", POWER_MODEL_ZJH, [](NormalZJSet& s) { s.VolLevel = 3; },
     [](NormalZJSet& s) { s.VolLevel = 2; }, 1},
    {"ZJHCommonLowRangeCapsAfterCopy", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // The ZJH accepts range 1 in the common mode. U's 2300 is copied into V and W, then all
         // three are capped at 1500 and the line at 2598.
         s.VolLevel = 1;
         Volts(s, 2300, 0, 0, 3983);
     },
     [](NormalZJSet& s) { Volts(s, 1500, 1500, 1500, 2598); }, 1},
    {"XVHLowRangeKept", POWER_MODEL_XVH,
     [](NormalZJSet& s) {
         // The XVH keeps range 1 when every voltage is already within the cap.
         s.VolLevel = 1;
         Volts(s, 1000, 1000, 1000, 1732);
     },
     [](NormalZJSet&) {}, 0},
    {"XVWSeparateRange3Resets", POWER_MODEL_XVW,
     [](NormalZJSet& s) {
         // The XVW in the separate mode resets range 3 to 2, like the ZJW.
         s.OutMode = 1;
         s.VolLevel = 3;
     },
     [](NormalZJSet& s) { s.VolLevel = 2; }, 1},
    {"YQRange3Resets", POWER_MODEL_YQ, [](NormalZJSet& s) { s.VolLevel = 3; },
     [](NormalZJSet& s) { s.VolLevel = 2; }, 1},
    {"JXRange3Kept", POWER_MODEL_JX, [](NormalZJSet& s) { s.VolLevel = 3; }, [](NormalZJSet&) {}, 0},
    {"JXLowRangeResets", POWER_MODEL_JX, [](NormalZJSet& s) { s.VolLevel = 1; },
     [](NormalZJSet& s) { s.VolLevel = 2; }, 1},

    // The low range never raises a voltage, whatever line voltage a group carries.
    {"LowRangeKeepsLowVolUWithStaleLine", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // Phases under the cap stay. Only the line is recomputed from VolU, as 1732, instead of
         // restoring the defaults 2200 and 3810.
         s.OutMode = 1;
         s.VolLevel = 1;
         Volts(s, 1000, 900, 800, 3810);
     },
     [](NormalZJSet& s) { s.VolLine = 1732; }, 1},
    {"LowRangeFreeAngleKeepsLowVolU", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         s.OutMode = 16;
         s.VolLevel = 1;
         Volts(s, 1200, 1400, 1499, 2600);
     },
     [](NormalZJSet& s) { s.VolLine = 2078; }, 1},
    {"LowRangeXVHKeepsLowVolU", POWER_MODEL_XVH,
     [](NormalZJSet& s) {
         s.OutMode = 1;
         s.VolLevel = 1;
         Volts(s, 0, 0, 0, 5196);
     },
     [](NormalZJSet& s) { s.VolLine = 0; }, 1},
    {"LowRangeLineJustAboveCapAtFullVolU", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         s.VolLevel = 1;
         Volts(s, 1500, 1500, 1500, 2599);
     },
     [](NormalZJSet& s) { s.VolLine = 2598; }, 1},

    // Frequencies.
    {"ZJFreqUpTo24000", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // The ZJH accepts up to 24000 on each phase in the separate mode, so only W's 24001 is
         // reset to 5000.
         s.OutMode = 1;
         s.FreqU = 24000;
         s.FreqV = 4500;
         s.FreqW = 24001;
     },
     [](NormalZJSet& s) { s.FreqW = 5000; }, 1},
    {"YQFreqUpTo6500", POWER_MODEL_YQ, [](NormalZJSet& s) { s.FreqU = 6501; },
     [](NormalZJSet& s) { s.FreqU = 5000; }, 1},
    {"YQKeepsOwnVAndWFrequencies", POWER_MODEL_YQ,
     [](NormalZJSet& s) {
         // YQ does not copy U's frequency in the common mode: V keeps 6000 beside U's 5000.
         s.FreqU = 5000;
         s.FreqV = 6000;
     },
     [](NormalZJSet&) {}, 0},
    {"XVCommonModeCopiesFrequency", POWER_MODEL_XVW,
     [](NormalZJSet& s) {
         // XV models copy U's frequency into V and W in the common mode without counting the copy.
         s.FreqU = 10000;
         s.FreqV = 6000;
     },
     [](NormalZJSet& s) {
         s.FreqV = 10000;
         s.FreqW = 10000;
     },
     0},
    {"JXFreqUpTo6500", POWER_MODEL_JX, [](NormalZJSet& s) { s.FreqU = 6600; },
     [](NormalZJSet& s) { s.FreqU = 5000; }, 1},

    // Rise time and angles.
    {"YQRiseTime500Kept", POWER_MODEL_YQ, [](NormalZJSet& s) { s.RiseTime = 500; }, [](NormalZJSet&) {}, 0},
    {"YQRiseTime1000Resets", POWER_MODEL_YQ, [](NormalZJSet& s) { s.RiseTime = 1000; },
     [](NormalZJSet& s) { s.RiseTime = 0; }, 1},
    {"AnglesOutsideReset", POWER_MODEL_XVH,
     [](NormalZJSet& s) {
         // Each angle outside its range is reset on its own: UV to 1200, UW to 2400 and VW to
         // 1200.
         s.AngleUV = 3600;
         s.AngleUW = -1;
         s.AngleVW = 5000;
     },
     [](NormalZJSet& s) {
         s.AngleUV = 1200;
         s.AngleUW = 2400;
         s.AngleVW = 1200;
     },
     1},
    {"FreeAngleDerivesVW", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // In free-angle mode AngleVW is derived as AngleUW minus AngleUV, 3000 − 1000 = 2000, and
         // the derivation is not counted.
         s.OutMode = 16;
         s.AngleUV = 1000;
         s.AngleUW = 3000;
     },
     [](NormalZJSet& s) { s.AngleVW = 2000; }, 0},
    {"SeparateModeKeepsVW", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // The separate mode leaves AngleVW at its default.
         s.OutMode = 1;
         s.AngleUV = 1000;
         s.AngleUW = 3000;
     },
     [](NormalZJSet&) {}, 0},

    // Waveforms.
    {"XVDropsEveryHarmonicWave", POWER_MODEL_XVH, [](NormalZJSet& s) { Waves(s, 1, 0, 10); },
     [](NormalZJSet& s) { Waves(s, 0, 0, 0); }, 1},
    {"JXDropsEveryHarmonicWave", POWER_MODEL_JX, [](NormalZJSet& s) { Waves(s, 0, 4, 0); },
     [](NormalZJSet& s) { Waves(s, 0, 0, 0); }, 1},
    {"YQKeepsWavesUpTo10", POWER_MODEL_YQ, [](NormalZJSet& s) { Waves(s, 10, 1, 11); },
     [](NormalZJSet& s) { s.WaveW = 0; }, 1},
    {"ZJKeepsWaveInsideBand", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // At 6500 ZJ keeps harmonic waveforms on every phase. V and W only gain U's frequency
         // through the common-mode copy.
         s.FreqU = 6500;
         Waves(s, 3, 4, 5);
     },
     [](NormalZJSet& s) {
         s.FreqV = 6500;
         s.FreqW = 6500;
     },
     0},
    {"ZJWaveOutside0To10", POWER_MODEL_ZJW, [](NormalZJSet& s) { Waves(s, -1, 11, 2); },
     [](NormalZJSet& s) { Waves(s, 0, 0, 2); }, 1},
    {"ZJCommonHighFreqDropsAllWaves", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // Above 6500, here at 10000, the common mode drops every harmonic waveform.
         s.FreqU = 10000;
         Waves(s, 3, 3, 3);
     },
     [](NormalZJSet& s) {
         s.FreqV = 10000;
         s.FreqW = 10000;
         Waves(s, 0, 0, 0);
     },
     1},
    // V and W take U's waveform in this mode: their own fields are left while U is a sine.
    {"ZJCommonHighFreqKeepsVWaveWithSineU", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         s.FreqU = 10000;
         Waves(s, 0, 3, 0);
     },
     [](NormalZJSet& s) {
         s.FreqV = 10000;
         s.FreqW = 10000;
     },
     0},
    {"ZJWSinglePhaseHighFreqKeepsVWWavesWithSineU", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // The single-phase mode behaves like the common mode: with U a sine, even 24000 keeps V's
         // and W's own waveform fields.
         s.OutMode = 5;
         s.FreqU = 24000;
         Waves(s, 0, 10, 1);
     },
     [](NormalZJSet& s) {
         s.FreqV = 24000;
         s.FreqW = 24000;
     },
     0},
    {"ZJWSinglePhaseHighFreqDropsAllWavesWithU", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // At 6501 with a harmonic on U, all waveforms are dropped, V's and W's included.
         s.OutMode = 5;
         s.FreqU = 6501;
         Waves(s, 2, 0, 4);
     },
     [](NormalZJSet& s) {
         s.FreqV = 6501;
         s.FreqW = 6501;
         Waves(s, 0, 0, 0);
     },
     1},
    // With free angles each phase runs its own waveform, at U's frequency.
    {"ZJFreeAngleDropsVWaveWithSineU", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // Free angle judges V's waveform itself, so V's 3 is dropped at 10000 even though U is a
         // sine.
         s.OutMode = 16;
         s.FreqU = 10000;
         Waves(s, 0, 3, 0);
     },
     [](NormalZJSet& s) {
         s.FreqV = 10000;
         s.FreqW = 10000;
         Waves(s, 0, 0, 0);
     },
     1},
    {"ZJFreeAngleJudgesWaveAtUFreq", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // W's own 5000 does not help. U's 6501 is copied into V and W, W's waveform 7 is judged
         // at that frequency and dropped, and AngleVW is derived as well.
         s.OutMode = 16;
         s.FreqU = 6501;
         s.FreqW = 5000;
         Waves(s, 0, 0, 7);
     },
     [](NormalZJSet& s) {
         s.FreqV = 6501;
         s.FreqW = 6501;
         s.AngleVW = 1200;
         Waves(s, 0, 0, 0);
     },
     1},
    {"ZJCommonLowFreqKeepsWavesWithinBand", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // At 4500 the common mode copies U's frequency into V and W and keeps V's waveform 3.
         s.FreqU = 4500;
         s.FreqV = 7000;
         Waves(s, 0, 3, 0);
     },
     [](NormalZJSet& s) {
         s.FreqV = 4500;
         s.FreqW = 4500;
     },
     0},
    {"ZJSeparateJudgesEachPhase", POWER_MODEL_ZJH,
     [](NormalZJSet& s) {
         // The separate mode judges each phase at its own frequency. U at 5000 keeps waveform 3,
         // while V at 10000 and W at 6501 lose theirs.
         s.OutMode = 1;
         s.FreqU = 5000;
         s.FreqV = 10000;
         s.FreqW = 6501;
         Waves(s, 3, 3, 3);
     },
     [](NormalZJSet& s) { Waves(s, 3, 0, 0); }, 1},

    // Phase switches.
    {"SeparateChannelOutsideResets", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // In the separate mode a channel mask of 8 is reset to 7.
         s.OutMode = 1;
         s.OutChannel = 8;
     },
     [](NormalZJSet& s) { s.OutChannel = 7; }, 1},
    {"SeparateChannelNoneKept", POWER_MODEL_ZJW,
     [](NormalZJSet& s) {
         // A mask of 0, with no phase switched on, is accepted in the separate mode.
         s.OutMode = 1;
         s.OutChannel = 0;
     },
     [](NormalZJSet&) {}, 0},
    {"CommonModeChannelMustBeAll", POWER_MODEL_YQ, [](NormalZJSet& s) { s.OutChannel = 3; },
     [](NormalZJSet& s) { s.OutChannel = 7; }, 1},
};

// Row names become test names, as for the QZ table.
INSTANTIATE_TEST_SUITE_P(Table, NormalGroupCheck, testing::ValuesIn(kNormalCases),
                         [](const testing::TestParamInfo<NormalCase>& test) {
                             return std::string(test.param.name);
                         });

// Runs the CheckAll tests once for each model listed in the instantiation below.
class NormalCheckAllByModel : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override { ResetAllSettings(); }
};

TEST_P(NormalCheckAllByModel, ChecksEveryGroupThenTheSystemValues)
{
    // The first group's rise time and the last group's UV angle are spoiled, so both ends of the
    // loop are checked.
    gNormalZJSet[0].RiseTime = -1;
    gNormalZJSet[ZJ_NORMAL_GROUPS - 1].AngleUV = 3600;
    gSystemSet = {.UDisMode = -1,
                  .UCompensation = 5001,
                  .instrumentLanguage = 9,
                  .StartRise = 4321,
                  .IfKeySound = -1,
                  .OCP_Define = 777};

    // A single 1 reports both the group and the system repairs.
    EXPECT_EQ(NormalCheckAll(GetParam()), 1);

    EXPECT_EQ(gNormalZJSet[0].RiseTime, 0);
    EXPECT_EQ(gNormalZJSet[ZJ_NORMAL_GROUPS - 1].AngleUV, 1200);
    EXPECT_EQ(gSystemSet.UDisMode, 0);
    EXPECT_EQ(gSystemSet.UCompensation, 0);
    EXPECT_EQ(gSystemSet.IfKeySound, 1);
    // Unlike the QZ check, StartRise 4321 is kept here, and so are the language and OCP_Define
    // values.
    EXPECT_EQ(gSystemSet.StartRise, 4321);
    EXPECT_EQ(gSystemSet.instrumentLanguage, 9);
    EXPECT_EQ(gSystemSet.OCP_Define, 777);
    // A second pass finds nothing left to repair.
    EXPECT_EQ(NormalCheckAll(GetParam()), 0);
}

TEST_P(NormalCheckAllByModel, SystemValuesAtTheirBoundsPass)
{
    // UDisMode 1, UCompensation 5000 and IfKeySound 0 all pass, beside the resets of -1, 5001 and
    // -1 above.
    gSystemSet.UDisMode = 1;
    gSystemSet.UCompensation = 5000;
    gSystemSet.IfKeySound = 0;
    EXPECT_EQ(NormalCheckAll(GetParam()), 0);
}

TEST_P(NormalCheckAllByModel, GroupOutsideTheRecordIsIgnored)
{
    // Indices one below the record and one past it both return 0 for every model.
    EXPECT_EQ(NormalCheckOne(GetParam(), -1), 0);
    EXPECT_EQ(NormalCheckOne(GetParam(), ZJ_NORMAL_GROUPS), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, NormalCheckAllByModel,
                         testing::Values(POWER_MODEL_XVW, POWER_MODEL_XVH, POWER_MODEL_ZJW, POWER_MODEL_ZJH,
                                         POWER_MODEL_YQ, POWER_MODEL_JX));

// Any non-zero variant flag is the first variant of the series. A free-angle group in voltage
// range 3 tells the rules apart: ZJW keeps both, ZJH takes range 2, XVW takes the common mode and
// keeps range 3, XVH takes the common mode and range 2.
TEST(NormalCheckVariantFlag, EveryNonZeroFlagIsTheFirstVariant)
{
    struct Check {
        const char* name;
        // run hides the difference in signatures: the CheckAll function takes no group, so its
        // lambda ignores g.
        void (*run)(int32_t flag, int32_t g);
        int32_t secondMode, secondLevel;  // flag 0
        int32_t firstMode, firstLevel;    // any other flag
    };
    const Check checks[] = {
        {"ZJ one", [](int32_t flag, int32_t g) { DataZJNormalCheckOne(flag, g); }, OUT_MODE_FREE_ANGLE, 2,
         OUT_MODE_FREE_ANGLE, 3},
        {"ZJ all", [](int32_t flag, int32_t) { DataZJNormalCheckAll(flag); }, OUT_MODE_FREE_ANGLE, 2,
         OUT_MODE_FREE_ANGLE, 3},
        {"XV one", [](int32_t flag, int32_t g) { DataXVNormalCheckOne(flag, g); }, OUT_MODE_COMMON, 2,
         OUT_MODE_COMMON, 3},
    };
    const int32_t g = 2;
    for (const Check& check : checks)
        for (const int32_t flag : {0, 1, 2, 255, -1}) {
            // Records are reset inside the loop because each run repairs group 2 in place.
            ResetAllSettings();
            gNormalZJSet[g].OutMode = OUT_MODE_FREE_ANGLE;
            gNormalZJSet[g].VolLevel = 3;
            check.run(flag, g);
            // The ternary picks the first-variant result for 1, 2, 255 and -1 alike.
            EXPECT_EQ(gNormalZJSet[g].OutMode, flag ? check.firstMode : check.secondMode)
                << check.name << ", flag " << flag;
            EXPECT_EQ(gNormalZJSet[g].VolLevel, flag ? check.firstLevel : check.secondLevel)
                << check.name << ", flag " << flag;
        }
}

}  // namespace
