// A transfer cut short by the simulated instrument dropping the line at an exact request: the
// operator is told, once and in the interface language, which transfer did not complete and how
// many steps or groups got through; a link lost between transfers stays as quiet as before.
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

using programlink::TickUntil;

// One popup as posted, with title and text kept apart so the title can be checked against the
// interface language and the text against the case's whole message.
struct Posted {
    std::string title;
    std::string text;
};

// Every non-blocking popup posted during a case, in order; a cut must leave exactly one, or none
// when no transfer was under way.
std::vector<Posted> gPosted;
// Counts MessagePopup calls, which must stay at zero: losing the link during a tick must not block
// on the operator.
int gBlockingMessages = 0;
// Last value passed to DisplayPanelWait; it must be 0 once the loss is found, so no wait panel is
// left up.
int32_t gWaitShown = 0;

// One cut: the model and language the link runs with, queue to put the transfers on the command
// queue, and the request at which the simulated instrument drops the line.
struct CutCase {
    const char* name;
    int32_t model;
    int32_t language;
    void (*queue)();
    // The request at which the instrument drops the line.
    int cutSelector;
    // Rows cutting at the List head, the Step block or the state query use -1 here.
    int cutIndex;
    // Empty: nothing is said.
    std::string message;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.name;
}

// Opening line of every message; one line per transfer left incomplete follows it.
const std::string kLostEnglish = "The link to the instrument was lost.\n";
const std::string kLostChinese = "与电源的通讯已中断。\n";

// Cutting at an item index counts the items before it as done: List cut at 17 gives 17 of 100
// steps, Cross cut at 5 gives 5 of 8, and the harmonic read cut at group 4 gives 4 of 10. The last
// row cuts at the state query with nothing queued and expects no message.
const CutCase kCases[] = {
    {"ListDownload", POWER_MODEL_ZJW, LANGUAGE_ENGLISH, [] { CommSetNewCmdGroup(CMD_GROUP_WRITE_LIST); },
     SEL_LIST_ITEM, 17,
     kLostEnglish +
         "The download of the List program did not complete: 17 of 100 steps reached the instrument."},
    {"ListReadAtItsHead", POWER_MODEL_YQ, LANGUAGE_CHINESE, [] { CommSetNewCmdGroup(CMD_GROUP_READ_LIST); },
     SEL_LIST_HEAD, -1, kLostChinese + "列表程序读取未完成：100 步中已读取 0 步。"},
    {"RampDownloadAtItsLastStep", POWER_MODEL_YQ, LANGUAGE_ENGLISH,
     [] { CommSetNewCmdGroup(CMD_GROUP_WRITE_RAMP); }, SEL_RAMP_ITEM, 99,
     kLostEnglish +
         "The download of the Ramp program did not complete: 99 of 100 steps reached the instrument."},
    {"RampRead", POWER_MODEL_YQ, LANGUAGE_CHINESE, [] { CommSetNewCmdGroup(CMD_GROUP_READ_RAMP); },
     SEL_RAMP_ITEM, 50, kLostChinese + "渐变程序读取未完成：100 步中已读取 50 步。"},
    {"CrossDownload", POWER_MODEL_YQ, LANGUAGE_ENGLISH, [] { CommSetNewCmdGroup(CMD_GROUP_WRITE_CROSS); },
     SEL_CROSS_ITEM, 5,
     kLostEnglish +
         "The download of the Cross program did not complete: 5 of 8 steps reached the instrument."},
    {"CrossRead", POWER_MODEL_YQ, LANGUAGE_CHINESE, [] { CommSetNewCmdGroup(CMD_GROUP_READ_CROSS); },
     SEL_CROSS_ITEM, 3, kLostChinese + "跌落程序读取未完成：8 步中已读取 3 步。"},
    {"HarmonicRead", POWER_MODEL_ZJW, LANGUAGE_ENGLISH, [] { CommSetNewCmdGroup(CMD_GROUP_READ_THD); },
     SEL_THD, 4,
     kLostEnglish + "The read of the harmonic groups did not complete: 4 of 10 groups were read."},
    {"HarmonicReadBackOfDiscardedChanges", POWER_MODEL_ZJW, LANGUAGE_CHINESE,
     [] {
         // Queuing the read after THDSaveAfterReadBack makes it the read-back of discarded
         // changes, so its loss adds a second line saying the groups show what the instrument last
         // reported.
         THDSaveAfterReadBack();
         CommSetNewCmdGroup(CMD_GROUP_READ_THD);
     },
     SEL_THD, 4,
     kLostChinese + "谐波组读取未完成：10 组中已读取 4 组。\n" +
         "已更改的谐波数据未能从电源读回，更改已放弃：各谐波组为电源最近一次报告的数据。"},
    {"HarmonicDownloadOfThePendingGroups", POWER_MODEL_YQ, LANGUAGE_CHINESE,
     [] {
         // Only groups 2, 5 and 7 are marked, and the line drops at group 7, so the message counts
         // 2 of the 3 marked groups rather than of all ten.
         for (int32_t g : {2, 5, 7})
             gCommInfo.thdNeedDownload[g] = 1;
         CommSetNewCmdGroup(CMD_GROUP_WRITE_THD_PENDING);
     },
     SEL_THD, 7, kLostChinese + "谐波组下载未完成：3 组中有 2 组已送达电源。"},
    {"StepDownload", POWER_MODEL_YQ, LANGUAGE_ENGLISH,
     [] { CommSetNewCmdSingleGroup(CMD_WRITE, SEL_STEP, 0); }, SEL_STEP, -1,
     kLostEnglish + "The download of the Step program did not complete: the instrument did not confirm it."},
    {"StepRead", POWER_MODEL_ZJW, LANGUAGE_CHINESE, [] { CommSetNewCmdSingleGroup(CMD_READ, SEL_STEP, 0); },
     SEL_STEP, -1, kLostChinese + "步进程序读取未完成：程序未读取。"},
    {"ADownloadWaitingBehindTheCutOne", POWER_MODEL_YQ, LANGUAGE_ENGLISH,
     [] {
         // The Ramp download waits behind the List one, so it never starts; it is still reported,
         // at 0 of 100 steps, in the same popup.
         CommSetNewCmdGroup(CMD_GROUP_WRITE_LIST);
         CommSetNewCmdGroup(CMD_GROUP_WRITE_RAMP);
     },
     SEL_LIST_ITEM, 17,
     kLostEnglish +
         "The download of the List program did not complete: 17 of 100 steps reached the instrument.\n" +
         "The download of the Ramp program did not complete: 0 of 100 steps reached the instrument."},
    {"NoTransferUnderWay", POWER_MODEL_YQ, LANGUAGE_ENGLISH, [] {}, QUERY_STATE, -1, ""},
};

class TransferCut : public ::testing::TestWithParam<CutCase> {
protected:
    // The cases share global records, so each one starts from zeroed power state and fresh program
    // tables before the link is opened.
    void SetUp() override
    {
        std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
        std::memset(&gPowerState, 0, sizeof gPowerState);
        DataZJInitStepAll();
        DataZJInitListAll();
        DataZJInitRampAll();
        DataZJInitCrossAll();
        DataZJInitTHDAll();
        gCurrentPage = PAGE_NORMAL;
        gPowerInfo.LastPowerModel = GetParam().model;
        gPowerInfo.Language = GetParam().language;
        gDisplay = DisplayOps{};
        gPosted.clear();
        gBlockingMessages = 0;
        gWaitShown = 0;
        gDisplay.PostMessagePopup = [](const char* title, const char* text) {
            gPosted.push_back({title, text});
        };
        gDisplay.MessagePopup = [](const char*, const char*) { ++gBlockingMessages; };
        // The flag is mirrored into gPowerInfo as well, so code that checks waitPopupShown sees
        // the same state as the display.
        gDisplay.DisplayPanelWait = [](int32_t show) {
            gWaitShown = show;
            gPowerInfo.waitPopupShown = show;
        };
        // Opened last, once the model, language and display hooks are in place.
        link_.Open();
    }
    void TearDown() override { link_.Close(); }

    TempWorkFolder folder_;  // the save owed by discarded harmonic changes lands here
    // Member initialisers run before SetUp, so the link is built with the case's model;
    // instrument_ is declared after link_ and so binds to a link that already exists.
    programlink::ProgramLink link_{GetParam().model};
    sim::SimInstrument& instrument_ = link_.Instrument();
};

TEST_P(TransferCut, TellsWhatDidNotCompleteAndHowFarItGot)
{
    const CutCase& c = GetParam();
    // The fault is armed on a connected link, so the loss found later can only come from the cut.
    ASSERT_EQ(gPowerInfo.connected, 1);
    // Armed before anything is queued, so the matching request is the one that drops the line.
    instrument_.SetFaultFrom(c.cutSelector, c.cutIndex, sim::Fault::Disconnect);
    c.queue();
    // Ticks the program until it marks the link lost; failing here means the cut went unnoticed.
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 0; })) << "the link was never found lost";
    EXPECT_EQ(gWaitShown, 0);
    EXPECT_EQ(gBlockingMessages, 0) << "the tick must not wait for the operator";
    if (c.message.empty()) {
        EXPECT_TRUE(gPosted.empty());
        return;
    }
    ASSERT_EQ(gPosted.size(), 1u);
    EXPECT_EQ(gPosted[0].title, c.language == LANGUAGE_ENGLISH ? "Warning" : "警告");
    EXPECT_EQ(gPosted[0].text, c.message);
}

INSTANTIATE_TEST_SUITE_P(Transfers, TransferCut, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CutCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
