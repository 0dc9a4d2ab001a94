// Harmonic tables sent to a simulated YQ and read back from it over TCP, as the THD page's Download
// button and its read of all ten groups do.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CommQueue.h"
#include "link/THDPending.h"
#include "settings/Defaults.h"
#include "tests/core/ProgramLink.h"
#include "tests/core/TempWorkFolder.h"

namespace {

using programlink::Idle;
using programlink::TickUntil;

int32_t gButtonUpdates = 0;

// A different table in every group, with every order at its amplitude limit or below.
void FillTables(THDSet (&groups)[THD_GROUPS])
{
    for (int32_t g = 0; g < THD_GROUPS; g++)
        for (int32_t i = 1; i < THD_HARMONICS; i++) {
            const int32_t limit = i < 9 ? 120 : (i < 29 ? 70 : 30);
            groups[g].Percent[i] = (g * 7 + i * 3) % (limit + 1);
            groups[g].Angle[i] = (g * 811 + i * 97) % 3600;
        }
}

void ExpectSameTables(const THDSet (&got)[THD_GROUPS], const THDSet (&want)[THD_GROUPS])
{
    for (int32_t g = 0; g < THD_GROUPS; g++)
        for (int32_t i = 1; i < THD_HARMONICS; i++) {
            EXPECT_EQ(got[g].Percent[i], want[g].Percent[i]) << "group " << g << " order " << i + 1;
            EXPECT_EQ(got[g].Angle[i], want[g].Angle[i]) << "group " << g << " order " << i + 1;
        }
}

class THDProgramE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
        std::memset(&gPowerState, 0, sizeof gPowerState);
        DataZJInitTHDAll();
        gCurrentPage = PAGE_NORMAL;
        gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
        gDisplay = DisplayOps{};
        gButtonUpdates = 0;
        gDisplay.CheckAndSetTHDDownloadButton = [] { gButtonUpdates++; };
        link_.Open();
    }
    void TearDown() override { link_.Close(); }

    TempWorkFolder folder_;
    programlink::ProgramLink link_{POWER_MODEL_YQ};
    sim::SimInstrument& instrument_ = link_.Instrument();
};

TEST_F(THDProgramE2E, DownloadedTablesReadBackIdentical)
{
    THDSet tables[THD_GROUPS]{};
    FillTables(tables);
    std::memcpy(gTHDSet, tables, sizeof gTHDSet);
    for (int32_t& mark : gCommInfo.thdNeedDownload)
        mark = 1;
    CommSetNewCmdGroup(CMD_GROUP_WRITE_THD_PENDING);
    ASSERT_TRUE(TickUntil(Idle));
    EXPECT_EQ(CheckTHDNeedToDownload(), 0);
    EXPECT_EQ(gButtonUpdates, 1);
    ExpectSameTables(instrument_.State().settings.thd, tables);

    DataZJInitTHDAll();
    CommSetNewCmdGroup(CMD_GROUP_READ_THD);
    ASSERT_TRUE(TickUntil(Idle));
    ExpectSameTables(gTHDSet, tables);
    EXPECT_EQ(gPowerInfo.connected, 1);
}

TEST_F(THDProgramE2E, OnlyThePendingGroupsAreWritten)
{
    THDSet tables[THD_GROUPS]{};
    FillTables(tables);
    std::memcpy(gTHDSet, tables, sizeof gTHDSet);
    gCommInfo.thdNeedDownload[3] = 1;
    gCommInfo.thdNeedDownload[8] = 1;
    CommSetNewCmdGroup(CMD_GROUP_WRITE_THD_PENDING);
    ASSERT_TRUE(TickUntil(Idle));
    EXPECT_EQ(CheckTHDNeedToDownload(), 0);
    const sim::SimState held = instrument_.State();
    EXPECT_EQ(held.settings.thd[3].Percent[5], tables[3].Percent[5]);
    EXPECT_EQ(held.settings.thd[8].Angle[39], tables[8].Angle[39]);
    EXPECT_EQ(held.settings.thd[4].Angle[39], 0) << "a group not marked stays as the instrument had it";
}

// Changes discarded on the page, then the link closed before their read-back: every group goes back to
// what the instrument holds, a group written since the last read included, as it was sent and not as
// the records were edited while its write awaited the acknowledgement.
TEST_F(THDProgramE2E, DiscardedChangesGiveWayToWhatTheInstrumentWasLastSentOrRead)
{
    static std::vector<std::string> posted;
    posted.clear();
    gDisplay.PostMessagePopup = [](const char* title, const char* text) {
        posted.push_back(std::string(title) + ": " + text);
    };
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    THDSet tables[THD_GROUPS]{};
    FillTables(tables);
    instrument_.Update([&tables](sim::SimState& s) { std::memcpy(s.settings.thd, tables, sizeof tables); });
    CommSetNewCmdGroup(CMD_GROUP_READ_THD);
    ASSERT_TRUE(TickUntil(Idle));

    tables[5].Percent[2] = 33;
    gTHDSet[5].Percent[2] = 33;
    gCommInfo.thdNeedDownload[5] = 1;
    CommSetNewCmdGroup(CMD_GROUP_WRITE_THD_PENDING);
    ASSERT_TRUE(TickUntil([] { return gCommInfo.presentActive == 1 && gCommInfo.presentKind == CMD_WRITE; }));
    gTHDSet[5].Percent[2] = 44;
    ASSERT_TRUE(TickUntil(Idle));
    ASSERT_EQ(instrument_.State().settings.thd[5].Percent[2], 33);

    gTHDSet[8].Angle[20] = 1234;
    THDSaveAfterReadBack();
    CommConnectDeal(0);
    ExpectSameTables(gTHDSet, tables);
    EXPECT_EQ(posted,
              std::vector<std::string>{"Note: The changed THD groups were dropped without being read "
                                       "back from the instrument: they show what the instrument last "
                                       "reported."});
}

}  // namespace
