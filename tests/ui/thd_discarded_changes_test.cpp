// One harmonic group changed on the THD page of a simulated ZJW whose ten groups all differ from the
// defaults, in a fresh working folder; leaving the page, the operator discards the change (No), and the
// instrument's groups cannot be read back over it: the link dropped while the question was open, or was
// cut during the read-back. All ten groups go back to what the instrument last reported, in the records,
// the auto-save file and a file saved offline, and the operator is told in one message.
#include <algorithm>
#include <string>

#include "ProgramPanelsFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "THDPanelIds.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "programs/panel/THDPage.h"
#include "settings/Defaults.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"
#include "support/SimulatedLink.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"
#include "ui/DisplayInstall.h"
#include "ui/MainMenu.h"

namespace {

using simulatedlink::LinkIdle;

constexpr int kTickLimit = 3000;
// Past the groups read before the cuts below, so only a report from before the change brings it back.
constexpr int32_t kEditedGroup = 7;

// Over GPIB a group is read in two halves, elsewhere whole.
enum class Link { Gpib, Lan };

struct DropCase {
    const char* name;
    Link link;
    int32_t language;
    // The request of the read-back at which the instrument drops the line; 0: the line goes silent
    // while the question is open.
    int cutSelector;
    int cutIndex;
    const char* title;
    std::string message;
};

void PrintTo(const DropCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kDroppedEnglish = "The changed THD groups were dropped without being read back from the "
                                    "instrument: they show what the instrument last reported.";
const std::string kDroppedChinese =
    "已更改的谐波数据未能从电源读回，更改已放弃：各谐波组为电源最近一次报告的数据。";
const std::string kFourReadEnglish = "The link to the instrument was lost.\nThe read of the harmonic groups "
                                     "did not complete: 4 of 10 groups were read.\n";
const std::string kFourReadChinese = "与电源的通讯已中断。\n谐波组读取未完成：10 组中已读取 4 组。\n";

const DropCase kCases[] = {
    {"LostWhileAskedOverGpib", Link::Gpib, LANGUAGE_ENGLISH, 0, 0, "Note", kDroppedEnglish},
    {"LostWhileAskedOverLan", Link::Lan, LANGUAGE_CHINESE, 0, 0, "提示", kDroppedChinese},
    {"ReadBackCutBetweenGroupsOverLan", Link::Lan, LANGUAGE_ENGLISH, SEL_THD, 4, "Warning",
     kFourReadEnglish + kDroppedEnglish},
    {"ReadBackCutBetweenGroupsOverGpib", Link::Gpib, LANGUAGE_CHINESE, SEL_THD_LOW, 4, "警告",
     kFourReadChinese + kDroppedChinese},
    // Group 4's first half is in the records, its second half not.
    {"ReadBackCutBetweenHalvesOverGpib", Link::Gpib, LANGUAGE_ENGLISH, SEL_THD_HIGH, 4, "Warning",
     kFourReadEnglish + kDroppedEnglish},
};

bool TickUntil(const std::function<bool()>& done)
{
    return simulatedlink::TickUntil(done, kTickLimit);
}

// Every order of every group within the instrument's limits, and none zero.
void FillGroups(THDSet (&groups)[THD_GROUPS])
{
    for (int32_t g = 0; g < THD_GROUPS; g++)
        for (int32_t i = 1; i < THD_HARMONICS; i++) {
            const int32_t limit = i < 9 ? 120 : (i < 29 ? 70 : 30);
            groups[g].Percent[i] = 1 + (g * 7 + i * 3) % limit;
            groups[g].Angle[i] = 1 + (g * 811 + i * 97) % 3599;
        }
}

// The ten groups, held by value.
struct Groups {
    THDSet group[THD_GROUPS];
};

Groups Records()
{
    Groups groups;
    std::copy(std::begin(gTHDSet), std::end(gTHDSet), groups.group);
    return groups;
}

// The groups a harmonic file holds; the records are left as they were.
Groups InFile(const std::string& path)
{
    const Groups kept = Records();
    EXPECT_EQ(FileReadTHDAll(path), 1) << path;
    const Groups read = Records();
    std::copy(std::begin(kept.group), std::end(kept.group), gTHDSet);
    return read;
}

// The first of orders 2 to 40 in which two sets of groups differ; empty when none does.
std::string FirstDifference(const Groups& got, const Groups& want)
{
    for (int32_t g = 0; g < THD_GROUPS; g++)
        for (int32_t i = 1; i < THD_HARMONICS; i++)
            if (got.group[g].Percent[i] != want.group[g].Percent[i] ||
                got.group[g].Angle[i] != want.group[g].Angle[i])
                return "group " + std::to_string(g) + " order " + std::to_string(i + 1) + ": " +
                    std::to_string(got.group[g].Percent[i]) + "/" + std::to_string(got.group[g].Angle[i]) +
                    " for " + std::to_string(want.group[g].Percent[i]) + "/" +
                    std::to_string(want.group[g].Angle[i]);
    return "";
}

class THDDiscardedChanges : public ProgramPanels, public ::testing::WithParamInterface<DropCase> {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        DataZJInitTHDAll();
        AutoSaveHoldTHD(0);
        gTHDCurrentGroup = 0;
        instrument_.Update([](sim::SimState& s) { FillGroups(s.settings.thd); });
        InstallDisplayOps();
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        ASSERT_NO_FATAL_FAILURE(Connect());
        ASSERT_TRUE(TickUntil([] { return gCommInfo.thdDone == 1 && LinkIdle(); }));
        gPowerInfo.Language = GetParam().language;
        MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_THD_SET, nullptr, gMainPanel);
        ASSERT_EQ(gCurrentPage, PAGE_THD);
    }
    void TearDown() override
    {
        CommConnectDeal(0);
        instrument_.Stop();
        AutoSaveHoldTHD(0);
        ProgramPanels::TearDown();
    }
    void Connect()
    {
        if (GetParam().link == Link::Gpib) {
            simulatedlink::ConnectOverGpib(instrument_);
            return;
        }
        const uint16_t port = instrument_.StartTcp();
        ASSERT_NE(port, 0);
        sim::PointLinkAtLan(port);
        gPowerInfo.lanSocket = -1;
        gFirstConnect = 1;
        ASSERT_TRUE(linktest::ConnectLink());
        gFirstConnect = 0;
    }
    // Order 5 of the group shown, in the table of the interface language.
    static void EditOrder5(double value)
    {
        const int control =
            gPowerInfo.Language == LANGUAGE_ENGLISH ? THD_PANEL_NUM_PERCENT_05_E : THD_PANEL_NUM_PERCENT_05;
        SetCtrlVal(gTHDPanel, control, value);
        THD_SETCHANGE_CALLBACK(gTHDPanel, control, EVENT_VAL_CHANGED, nullptr, 0, 0);
    }

    TempWorkFolder folder_;
    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
    PopupRecorder popups_;
};

TEST_P(THDDiscardedChanges, AllGroupsGoBackToWhatTheInstrumentLastReportedAndTheOperatorIsTold)
{
    const DropCase& c = GetParam();
    Groups instrument;
    const sim::SimState held = instrument_.State();
    std::copy(std::begin(held.settings.thd), std::end(held.settings.thd), instrument.group);
    SetCtrlVal(gTHDPanel, THD_PANEL_NUM_GROUP, kEditedGroup);
    NUM_THD_GROUP_CALLBACK(gTHDPanel, THD_PANEL_NUM_GROUP, EVENT_VAL_CHANGED, nullptr, 0, 0);
    EditOrder5(8.5);
    ASSERT_EQ(gTHDSet[kEditedGroup].Percent[4], 85);
    ASSERT_NE(instrument.group[kEditedGroup].Percent[4], 85);

    if (c.cutSelector != 0)
        instrument_.SetFaultFrom(c.cutSelector, c.cutIndex, sim::Fault::Disconnect);
    else
        popups_.whileOpen = [this, done = false](const UiPopupRequest&) mutable {
            if (done)
                return;
            done = true;
            instrument_.SetFault(sim::Fault::Silent);
            ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 0; }));
        };
    popups_.Answer(0);
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_EXIT, nullptr, gTHDPanel);
    popups_.whileOpen = nullptr;
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 0; }));

    EXPECT_EQ(FirstDifference(Records(), instrument), "") << "the records";
    EXPECT_EQ(FirstDifference(InFile(AutoSaveFileName(POWER_MODEL_ZJW, FILE_EXT_THD_ALL)), instrument), "")
        << "the auto-save file";
    ASSERT_EQ(popups_.seen.size(), 2u) << "the question, then one message";
    EXPECT_EQ(popups_.seen[1].title, c.title);
    EXPECT_EQ(popups_.seen[1].text, c.message);

    // Shown again offline, the page holds the instrument's group, and a file saved from it all ten.
    MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_THD_SET, nullptr, gMainPanel);
    double order5 = -1;
    GetCtrlVal(gTHDPanel, THD_PANEL_NUM_PERCENT_05_E, &order5);
    EXPECT_DOUBLE_EQ(order5, instrument.group[kEditedGroup].Percent[4] / 10.0);
    const std::string saved = folder_.path() + "/Offline.THDAll";
    popups_.AnswerFile(saved);
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_FILE_SAVE_ALL, nullptr, gTHDPanel);
    EXPECT_EQ(FirstDifference(InFile(saved), instrument), "") << "the file saved offline";
}

INSTANTIATE_TEST_SUITE_P(Drops, THDDiscardedChanges, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DropCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
