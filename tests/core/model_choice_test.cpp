/*
 * Checks how choosing a power-supply model loads that model's saved settings files into the global
 * records. SetUp resets the records and puts group 5 in force. It also installs a display whose
 * ApplyModelProfile only stores its argument in gProfileModel, so a test can see whether the
 * profile was applied and whether the group was reset. A test writes files with the file writers
 * and clears memory. A choose call must then bring the values back, leave them alone, or replace
 * values the chosen model's rules reject.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TempWorkFolder.h"
#include "common/Display.h"
#include "common/Records.h"
#include "settings/Defaults.h"
#include "settings/ModelChoice.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"

namespace {

// Last model handed to ApplyModelProfile; SetUp stores 0 here, so 0 means the profile was never
// applied.
int32_t gProfileModel;

class ModelChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        // A nonzero group, so that a reset to group 0 by a choose call can be seen.
        gCurrentNormalGroup = 5;
        gProfileModel = 0;
        gDisplay = {};
        gDisplay.ApplyModelProfile = [](int32_t model) { gProfileModel = model; };
    }
    void TearDown() override { gDisplay = {}; }
    TempWorkFolder folder_;
};

}  // namespace

TEST_F(ModelChoice, UnknownCodeAtStartUpBecomesXVWWithItsFile)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_XVW;
    DataZJInitNormalAll();
    gNormalZJSet[3].VolU = 1234;
    ASSERT_EQ(FileWriteNormalZJAll("AutoSaveXVW.ZJNorAll"), 1);
    std::memset(gNormalZJSet, 0, sizeof gNormalZJSet);

    // Code 0 names no model; the value 1234 coming back shows that the XVW file written above is
    // the one that gets read.
    gPowerInfo.LastPowerModel = 0;
    EXPECT_EQ(ModelTypeChoose(1), 1);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_XVW);
    EXPECT_EQ(gNormalZJSet[3].VolU, 1234);
    EXPECT_EQ(gCurrentNormalGroup, 0);
    EXPECT_EQ(gProfileModel, POWER_MODEL_XVW);
}

TEST_F(ModelChoice, MissingFilesGiveTheDefaults)
{
    // No file has been written in this test, so every table takes its defaults and the group in
    // force goes back to 0.
    EXPECT_EQ(ModelZJWChoose(0), 1);
    EXPECT_EQ(gNormalZJSet[9].VolU, 2200);
    EXPECT_EQ(gStepSet.VolLineStart, 3811);
    EXPECT_EQ(gListListSet[99].phase[2].TimeS2P, 1500);
    EXPECT_EQ(gCurrentNormalGroup, 0);
}

TEST_F(ModelChoice, ChoosingTheModelInUseChangesNothing)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJH;
    // Choosing the model already in force returns 0 and leaves the records, the group and the
    // display profile as they were.
    EXPECT_EQ(ModelZJHChoose(0), 0);
    EXPECT_EQ(gCurrentNormalGroup, 5);
    EXPECT_EQ(gNormalZJSet[0].VolU, 0);
    EXPECT_EQ(gProfileModel, 0);
}

TEST_F(ModelChoice, WhileConnectedNoFileIsRead)
{
    gPowerInfo.connected = 1;
    // While connected, the model and profile change but no file is read, so the zeroed records and
    // group 5 stay.
    EXPECT_EQ(ModelYQChoose(1), 1);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_YQ);
    EXPECT_EQ(gNormalZJSet[0].VolU, 0);
    EXPECT_EQ(gCurrentNormalGroup, 5);
    EXPECT_EQ(gProfileModel, POWER_MODEL_YQ);
}

TEST_F(ModelChoice, FilesAreCheckedByTheRulesOfTheChosenModel)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    DataQZInitAll();
    for (NormalQZSet& g : gNormalQZSet)
        g.OutMode = OUT_MODE_SINGLE_PHASE;
    // Written under the QZK name while QZY is in force, with every group single phase; reading it
    // under QZK's checks turns group 2 back to the common mode.
    ASSERT_EQ(FileWriteNormalQZAll("AutoSaveQZK.QZNorAll"), 1);
    EXPECT_EQ(ModelQZKChoose(0), 1);
    EXPECT_EQ(gNormalQZSet[2].OutMode, OUT_MODE_COMMON);
}

// A start without the instrument and an exit must give back the operator's files unchanged.
TEST_F(ModelChoice, StartAndExitKeepTheSavedSettings)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    DataZJInitNormalAll();
    DataZJInitStepAll();
    DataZJInitListAll();
    DataZJInitRampAll();
    DataZJInitTHDAll();
    // Values the checks keep: in the common mode V and W follow U.
    gNormalZJSet[1].FreqU = gNormalZJSet[1].FreqV = gNormalZJSet[1].FreqW = 6000;
    gStepSet.StepCntU = gStepSet.StepCntV = gStepSet.StepCntW = 42;
    AutoSaveSetting();
    const std::string normal = ReadBytes("AutoSaveZJW.ZJNorAll");
    const std::string step = ReadBytes("AutoSaveZJW.StepAll");

    std::memset(gNormalZJSet, 0, sizeof gNormalZJSet);
    std::memset(&gStepSet, 0, sizeof gStepSet);
    // Both tables are cleared first, so the values after the choice must come from the files and
    // not from memory.
    ModelTypeChoose(1);
    AutoSaveSetting();
    EXPECT_EQ(ReadBytes("AutoSaveZJW.ZJNorAll"), normal);
    EXPECT_EQ(ReadBytes("AutoSaveZJW.StepAll"), step);
    EXPECT_EQ(gStepSet.StepCntV, 42);
}

struct IdentifiedCase {
    const char* name;
    int32_t previous;
    int32_t identified;
    int32_t changed;
};

class ModelIdentified : public ModelChoice, public ::testing::WithParamInterface<IdentifiedCase> { };

// The identification while connected: another model's files are read with its rules and the
// group in force stays; the same model reads nothing.
TEST_P(ModelIdentified, ReadsTheFilesOfAnotherModelAndKeepsTheGroup)
{
    const IdentifiedCase c = GetParam();
    gPowerInfo.LastPowerModel = c.identified;
    DataZJInitNormalAll();
    gNormalZJSet[4].VolU = 1234;
    ASSERT_EQ(FileWriteNormalZJAll(AutoSaveFileName(c.identified, FILE_EXT_ZJ_NOR_ALL)), 1);
    std::memset(gNormalZJSet, 0, sizeof gNormalZJSet);
    gPowerInfo.connected = 1;
    gCurrentNormalGroup = 7;

    // The return is c.changed. Only on a change is the file read and the profile applied, and
    // group 7 stays either way.
    EXPECT_EQ(ModelIdentifiedChoose(c.previous), c.changed);
    EXPECT_EQ(gNormalZJSet[4].VolU, c.changed ? 1234 : 0);
    EXPECT_EQ(gCurrentNormalGroup, 7);
    EXPECT_EQ(gProfileModel, c.changed ? c.identified : 0);
    EXPECT_EQ(gPowerInfo.LastPowerModel, c.identified);
}

// The cases are a change within one family, a change across families and no change; the lambda
// gives each instance its name field as its test name.
INSTANTIATE_TEST_SUITE_P(Models, ModelIdentified,
                         ::testing::Values(IdentifiedCase{"ZJWToZJH", POWER_MODEL_ZJW, POWER_MODEL_ZJH, 1},
                                           IdentifiedCase{"XVWToJX", POWER_MODEL_XVW, POWER_MODEL_JX, 1},
                                           IdentifiedCase{"SameModel", POWER_MODEL_ZJH, POWER_MODEL_ZJH, 0}),
                         [](const ::testing::TestParamInfo<IdentifiedCase>& test) {
                             return std::string(test.param.name);
                         });
