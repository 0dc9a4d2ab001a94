// "Set.Dat" names one model and another one answers on the link: the program must never file the
// first model's settings under the second model's name. Each case starts as the program does (the
// saved model chosen with its auto-save files), connects to the simulated instrument over TCP,
// and leaves through the exit's auto-save (which runs before the link is closed), after the whole
// initial read or right after the identification.
#include <csignal>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "RecordComparison.h"
#include "TempWorkFolder.h"
#include "common/Codes.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "settings/Defaults.h"
#include "settings/ModelChoice.h"
#include "storage/AutoSave.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/PacedTicks.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

constexpr int kMaxTicks = 3000;

int32_t gLinkShown = -1;

// Every record an auto-save file holds.
struct SavedRecords {
    NormalQZSet normalQZ[QZ_NORMAL_GROUPS];
    NormalZJSet normalZJ[ZJ_NORMAL_GROUPS];
    StepSet step;
    ListSet list;
    ListStep listSteps[LIST_STEPS];
    RampSet ramp;
    RampStep rampSteps[RAMP_STEPS];
    CrossListSet cross;
    CrossStep crossSteps[CROSS_STEPS];
    THDSet thd[THD_GROUPS];

    static SavedRecords Take()
    {
        SavedRecords s;
        std::memcpy(s.normalQZ, gNormalQZSet, sizeof s.normalQZ);
        std::memcpy(s.normalZJ, gNormalZJSet, sizeof s.normalZJ);
        s.step = gStepSet;
        s.list = gListSet;
        std::memcpy(s.listSteps, gListListSet, sizeof s.listSteps);
        s.ramp = gRampSet;
        std::memcpy(s.rampSteps, gRampRampSet, sizeof s.rampSteps);
        s.cross = gCrossListSet;
        std::memcpy(s.crossSteps, gCrossSet, sizeof s.crossSteps);
        std::memcpy(s.thd, gTHDSet, sizeof s.thd);
        return s;
    }
};

void SetAllDefaults()
{
    DataQZInitAll();
    DataZJInitNormalAll();
    DataZJInitStepAll();
    DataZJInitListAll();
    DataZJInitRampAll();
    DataZJInitCrossAll();
    DataZJInitTHDAll();
}

// Settings that tell one model's files from another's, all within every model's ranges.
void MarkRecords(int32_t tag)
{
    SetAllDefaults();
    for (int32_t g = 0; g < QZ_NORMAL_GROUPS; ++g)
        gNormalQZSet[g].Vol = 2000 + 10 * g + tag;
    for (int32_t g = 0; g < ZJ_NORMAL_GROUPS; ++g)
        gNormalZJSet[g].VolU = 2000 + 10 * g + tag;
    gStepSet.VolStartU = 2000 + tag;
    gListListSet[5].phase[0].Vol = 2000 + tag;
    gRampRampSet[7].phase[1].VolStop = 2000 + tag;
    gCrossSet[3].DropVol = 100 + tag;
    gTHDSet[4].Percent[3] = 10 + tag;
}

// Writes the model's auto-save files from marked records; what they read back as.
SavedRecords SaveMarked(int32_t model, int32_t tag)
{
    gPowerInfo.LastPowerModel = model;
    MarkRecords(tag);
    AutoSaveSetting();
    SetAllDefaults();
    AutoLoadSetting(model);
    return SavedRecords::Take();
}

SavedRecords ReadBack(int32_t model)
{
    gPowerInfo.LastPowerModel = model;
    SetAllDefaults();
    AutoLoadSetting(model);
    return SavedRecords::Take();
}

struct ModelChangeCase {
    const char* name;
    int32_t instrument;
    bool cutShort;
    bool instrumentFilesPresent;
};

class ModelChange : public ::testing::TestWithParam<ModelChangeCase> {
protected:
    void SetUp() override
    {
        previousSigpipe_ = std::signal(SIGPIPE, SIG_DFL);
        ResetGlobalRecords();
        gDisplay = DisplayOps{};
        gLinkShown = -1;
        gDisplay.SetLinkStateOnPanels = [](int32_t on) { gLinkShown = on; };
    }
    void TearDown() override
    {
        CommConnectDeal(0);
        gDisplay = DisplayOps{};
        std::signal(SIGPIPE, previousSigpipe_);
    }

    // The start-up of a fresh program whose "Set.Dat" names the ZJW: every record zero until the
    // model choice reads the ZJW's files.
    static void StartAsZJW()
    {
        std::memset(gNormalQZSet, 0, sizeof gNormalQZSet);
        std::memset(gNormalZJSet, 0, sizeof gNormalZJSet);
        gStepSet = {};
        gListSet = {};
        std::memset(gListListSet, 0, sizeof gListListSet);
        gRampSet = {};
        std::memset(gRampRampSet, 0, sizeof gRampRampSet);
        gCrossListSet = {};
        std::memset(gCrossSet, 0, sizeof gCrossSet);
        std::memset(gTHDSet, 0, sizeof gTHDSet);
        gPowerInfo = {};
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        ModelTypeChoose(1);
    }

    static bool TickUntil(const std::function<bool()>& done)
    {
        return pacedticks::TickUntil(done, kMaxTicks);
    }

    TempWorkFolder folder_;
    void (*previousSigpipe_)(int) = SIG_DFL;
};

TEST_P(ModelChange, ExitFilesOnlyTheConnectedModelsOwnSettings)
{
    const ModelChangeCase c = GetParam();
    const SavedRecords zjwFiles = SaveMarked(POWER_MODEL_ZJW, 1);
    const SavedRecords instrumentFiles = c.instrumentFilesPresent ? SaveMarked(c.instrument, 2) : [&] {
        gPowerInfo.LastPowerModel = c.instrument;
        SetAllDefaults();
        return SavedRecords::Take();
    }();

    sim::SimInstrument instrument(c.instrument);
    instrument.Update([](sim::SimState& s) {
        s.settings.currentGroup = 3;
        s.settings.normal[2].VolU = 1234;
    });
    const uint16_t port = instrument.StartTcp();
    ASSERT_NE(port, 0);
    StartAsZJW();
    sim::PointLinkAtLan(port, instrument.Address());
    ASSERT_TRUE(linktest::ConnectLink());
    if (c.cutShort) {
        ASSERT_TRUE(TickUntil([&] { return gPowerInfo.LastPowerModel == c.instrument; }));
    } else {
        ASSERT_TRUE(TickUntil([] { return gLinkShown == 1; }));
        EXPECT_EQ(gCurrentNormalGroup, 3) << "the group the instrument reports";
    }
    EXPECT_EQ(gPowerInfo.LastPowerModel, c.instrument);
    AutoSaveSetting();

    SavedRecords expected = instrumentFiles;
    const SavedRecords saved = ReadBack(c.instrument);
    if (!c.cutShort) {
        EXPECT_EQ(saved.normalZJ[2].VolU, 1234) << "the groups the instrument sent";
        std::memcpy(expected.normalZJ, saved.normalZJ, sizeof expected.normalZJ);
        std::memcpy(expected.thd, saved.thd, sizeof expected.thd);
    }
    ExpectSameWords(saved, expected);
    ExpectSameWords(ReadBack(POWER_MODEL_ZJW), zjwFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Instruments, ModelChange,
    ::testing::Values(ModelChangeCase{"ZJHReadWhole", POWER_MODEL_ZJH, false, true},
                      ModelChangeCase{"ZJHReadCutShort", POWER_MODEL_ZJH, true, true},
                      ModelChangeCase{"QZKReadCutShort", POWER_MODEL_QZK, true, true},
                      ModelChangeCase{"YQReadCutShort", POWER_MODEL_YQ, true, true},
                      ModelChangeCase{"YQWithoutFilesGetsDefaults", POWER_MODEL_YQ, true, false}),
    [](const ::testing::TestParamInfo<ModelChangeCase>& test) { return std::string(test.param.name); });

}  // namespace
