// Each harmonic group as the instrument last held it, and what discarded changes give way to when their
// read-back cannot end: a group counts as reported only once all its orders went through, and a group
// the instrument in use never reported takes the model's saved settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Codes.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/THDPending.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"
#include "tests/core/TempWorkFolder.h"

namespace {

constexpr int32_t kGroup = 4;
constexpr int32_t kLastOrder = THD_HARMONICS - 1;
constexpr int32_t kHalf = 20;

// Orders first..last of a group on the wire.
struct Span {
    int32_t group, first, last;
};

struct CarriedCase {
    const char* name;
    std::vector<Span> spans;
    bool reported;
};

void PrintTo(const CarriedCase& c, std::ostream* out)
{
    *out << c.name;
}

const CarriedCase kCarriedCases[] = {
    {"WholeGroup", {{kGroup, 1, kLastOrder}}, true},
    {"BothHalves", {{kGroup, 1, kHalf}, {kGroup, kHalf + 1, kLastOrder}}, true},
    {"FirstHalfOnly", {{kGroup, 1, kHalf}}, false},
    {"SecondHalfOnly", {{kGroup, kHalf + 1, kLastOrder}}, false},
    {"SecondHalfAfterAnotherGroupsFirst", {{kGroup + 1, 1, kHalf}, {kGroup, kHalf + 1, kLastOrder}}, false},
    {"FirstHalfAgainAfterOneLeftIncomplete",
     {{kGroup, 1, kHalf}, {kGroup, 1, kHalf}, {kGroup, kHalf + 1, kLastOrder}},
     true},
    {"AGroupOutOfRange", {{THD_GROUPS, 1, kLastOrder}}, false},
};

class THDCarried : public ::testing::TestWithParam<CarriedCase> {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    }
};

TEST_P(THDCarried, AGroupIsReportedOnceAllItsOrdersWentThrough)
{
    const CarriedCase& c = GetParam();
    for (int32_t i = 1; i <= kLastOrder; ++i) {
        gTHDSet[kGroup].Percent[i] = i;
        gTHDSet[kGroup].Angle[i] = 100 + i;
    }
    // As each reply of a read lands.
    for (const Span& s : c.spans) {
        THDNoteCarried(s.group, s.first, s.last);
        THDNoteReported(s.group);
    }
    ASSERT_EQ(gTHDReported[kGroup].model, c.reported ? POWER_MODEL_YQ : 0);
    if (c.reported)
        for (int32_t i = 1; i <= kLastOrder; ++i) {
            EXPECT_EQ(gTHDReported[kGroup].Percent[i], i) << "order " << i + 1;
            EXPECT_EQ(gTHDReported[kGroup].Angle[i], 100 + i) << "order " << i + 1;
        }
}

INSTANTIATE_TEST_SUITE_P(Spans, THDCarried, ::testing::ValuesIn(kCarriedCases),
                         [](const ::testing::TestParamInfo<CarriedCase>& p) {
                             return std::string(p.param.name);
                         });

// What the instrument sent is what it holds, not a later edit of the records.
TEST(THDReported, AnEditAfterTheOrdersWentOutIsNotTakenForWhatTheInstrumentHolds)
{
    ResetGlobalRecords();
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gTHDSet[kGroup].Percent[3] = 55;
    THDNoteCarried(kGroup, 1, kHalf);
    gTHDSet[kGroup].Percent[3] = 66;
    THDNoteCarried(kGroup, kHalf + 1, kLastOrder);
    THDNoteReported(kGroup);
    EXPECT_EQ(gTHDReported[kGroup].Percent[3], 55);
}

std::vector<std::string> gPosted;

// Discarded changes to every group of a YQ whose instrument reported groups 0 to 5, while group 6 was
// last reported by a ZJW and groups 7 to 9 by none.
class THDGiveUp : public ::testing::Test {
protected:
    static constexpr int32_t kReported = 20;
    static constexpr int32_t kOtherModel = 30;
    static constexpr int32_t kSaved = 50;
    static constexpr int32_t kDiscarded = 99;

    void SetUp() override
    {
        ResetGlobalRecords();
        gDisplay = DisplayOps{};
        gPosted.clear();
        gDisplay.PostMessagePopup = [](const char* title, const char* text) {
            gPosted.push_back(std::string(title) + ": " + text);
        };
        gPowerInfo.Language = LANGUAGE_ENGLISH;
        for (int32_t g = 0; g <= 6; ++g) {
            gPowerInfo.LastPowerModel = g == 6 ? POWER_MODEL_ZJW : POWER_MODEL_YQ;
            gTHDSet[g].Percent[2] = g == 6 ? kOtherModel : kReported;
            THDNoteCarried(g, 1, kLastOrder);
            THDNoteReported(g);
        }
        gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
        SetOrder3(kSaved);
        ASSERT_EQ(FileWriteTHDAll(AutoSaveFileName(POWER_MODEL_YQ, FILE_EXT_THD_ALL)), 1);
        SetOrder3(kDiscarded);
        THDSaveAfterReadBack();
    }
    void TearDown() override
    {
        AutoSaveHoldTHD(0);
        gDisplay = DisplayOps{};
    }
    static void SetOrder3(int32_t percent)
    {
        for (THDSet& set : gTHDSet) {
            set.Percent[2] = percent;
            set.waveValid = 1;
        }
    }
    static void ExpectOrder3OfGroups0To5Reported6To9Saved()
    {
        for (int32_t g = 0; g < THD_GROUPS; ++g) {
            EXPECT_EQ(gTHDSet[g].Percent[2], g <= 5 ? kReported : kSaved) << "group " << g;
            EXPECT_EQ(gTHDSet[g].waveValid, 0) << "group " << g;
        }
    }

    TempWorkFolder folder_;
};

TEST_F(THDGiveUp, GroupsNeverReportedByThisModelTakeTheSavedSettingsAndTheOperatorIsToldSo)
{
    THDReadBackAbandoned();
    ExpectOrder3OfGroups0To5Reported6To9Saved();
    EXPECT_EQ(gPosted,
              std::vector<std::string>{
                  "Note: The changed THD groups were dropped without being read back from the "
                  "instrument: they show what the instrument last reported, and the saved settings "
                  "for a group it has not reported yet."});
    // The save owed since the changes were discarded holds the groups now in the records.
    EXPECT_EQ(AutoSaveTHDHeld(), 0);
    SetOrder3(kDiscarded);
    ASSERT_EQ(FileReadTHDAll(AutoSaveFileName(POWER_MODEL_YQ, FILE_EXT_THD_ALL)), 1);
    ExpectOrder3OfGroups0To5Reported6To9Saved();
}

TEST_F(THDGiveUp, NothingIsDoneOrToldWithNoReadBackOwed)
{
    AutoSaveHoldTHD(0);
    const char* english = nullptr;
    const char* chinese = nullptr;
    EXPECT_EQ(THDReadBackGiveUp(&english, &chinese), 0);
    THDReadBackAbandoned();
    EXPECT_EQ(gTHDSet[0].Percent[2], kDiscarded);
    EXPECT_TRUE(gPosted.empty());
}

}  // namespace
