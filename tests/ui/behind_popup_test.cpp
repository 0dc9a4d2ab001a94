// Connected to a simulated ZJW, the operator leaves a pop-up open that a callback waits on while the
// tick changes the world behind it: the link reopened with its initial read under way or done, the
// link lost, the output switched on or an alarm raised at the instrument. Once answered, the callback
// does nothing of its action that it can no longer do whole: none of it reaches the instrument or the
// records, and the operator is told why. With nothing changed behind it, the action is done.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuPagesFixture.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "ZJGroupPanelIds.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/StepPage.h"
#include "programs/panel/THDPage.h"
#include "settings/panel/GroupPopups.h"
#include "storage/SettingFiles.h"
#include "support/SimulatedLink.h"
#include "tests/sim/SimInstrument.h"
#include "ui/NormalSetCallbacks.h"

namespace {

using simulatedlink::LinkIdle;

constexpr int kTicks = 3000;
constexpr int32_t kFileVol = 1234;    // 123.4 V: what the files and the edits put in
constexpr int32_t kFilePercent = 77;  // 7.7 % of a harmonic

bool Tick(const std::function<bool()>& done)
{
    return simulatedlink::TickUntil(done, kTicks);
}

// What the tick changes behind the pop-up.
enum class Behind { Nothing, ReopenedReading, ReopenedRead, Lost, OutputOn, Alarm };

// A callback that waits on a pop-up: how it is reached, how the pop-up is answered, the selectors its
// action writes, and whether the records hold its change.
struct Waiter {
    const char* name;
    void (*prepare)(const std::string& folder);
    void (*act)();
    bool blocking;     // the pop-up is a dialog the callback waits in; else a page closed by OK
    void (*answer)();  // a page pop-up's OK
    int answerFile;    // 1: a file dialog answered with the prepared file; else a yes
    std::set<int> writes;
    bool (*changed)();  // nullptr: the records keep the change whatever happens (the THD question)
    const char* outcome;
    bool rechecksOutput;
};

std::string gFile;

void WriteWith(int32_t* field, int32_t value, int32_t (*write)(const std::string&), const std::string& path)
{
    const int32_t kept = *field;
    *field = value;
    ASSERT_EQ(write(path), 1);
    *field = kept;
    gFile = path;
}

int32_t WriteStep(const std::string& path)
{
    return FileWriteStep(path);
}

void ExitTHDPage()
{
    THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_EXIT, nullptr, gTHDPanel);
}

const Waiter kWaiters[] = {
    {.name = "MainLoadAll",
     .prepare =
         [](const std::string& f) {
             WriteWith(&gNormalZJSet[6].VolU, kFileVol, FileWriteNormalZJAll, f + "/All.ZJNorAll");
         },
     .act = [] { Menu(MAIN_MENU_FILE_LOAD_ALL); },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 1,
     .writes = {SEL_NORMAL, SEL_SYSTEM},
     .changed = [] { return gNormalZJSet[6].VolU == kFileVol; },
     .outcome = "the file was not loaded.",
     .rechecksOutput = true},
    {.name = "ListLoadAll",
     .prepare =
         [](const std::string& f) {
             Menu(MAIN_MENU_PROGRAM_LIST);
             ASSERT_TRUE(Tick(LinkIdle));
             WriteWith(&gListListSet[40].phase[0].Vol, kFileVol, FileWriteListAll, f + "/All.ListAll");
         },
     .act = [] { LIST_MENU_ITEM_CALLBACK(gListMenu, LIST_MENU_FILE_LOAD_ALL, nullptr, gListPanel); },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 1,
     .writes = {SEL_LIST_HEAD, SEL_LIST_ITEM},
     .changed = [] { return gListListSet[40].phase[0].Vol == kFileVol; },
     .outcome = "the file was not loaded.",
     .rechecksOutput = true},
    {.name = "StepLoad",
     .prepare =
         [](const std::string& f) {
             Menu(MAIN_MENU_PROGRAM_STEP);
             ASSERT_TRUE(Tick(LinkIdle));
             WriteWith(&gStepSet.VolStartU, kFileVol, WriteStep, f + "/Program.StepAll");
         },
     .act = [] { STEP_MENU_ITEM_CALLBACK(gStepMenu, STEP_MENU_FILE_LOAD, nullptr, gStepPanel); },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 1,
     .writes = {SEL_STEP},
     .changed = [] { return gStepSet.VolStartU == kFileVol; },
     .outcome = "the file was not loaded.",
     .rechecksOutput = true},
    {.name = "THDLoadAll",
     .prepare =
         [](const std::string& f) {
             Menu(MAIN_MENU_THD_SET);
             WriteWith(&gTHDSet[0].Percent[1], kFilePercent, FileWriteTHDAll, f + "/All.THDAll");
         },
     .act = [] { THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_FILE_LOAD_ALL, nullptr, gTHDPanel); },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 1,
     .writes = {},
     .changed = [] { return gTHDSet[0].Percent[1] == kFilePercent; },
     .outcome = "the file was not loaded.",
     .rechecksOutput = true},
    {.name = "ChooseGroupOK",
     .prepare = [](const std::string&) {},
     .act = [] { BT_GROUP_CHOOSE_CALLBACK(gTabNormalESet, 0, EVENT_COMMIT, nullptr, 0, 0); },
     .blocking = false,
     .answer =
         [] {
             ChooseZJGroup(6);
             BT_ZJ_GROUP_OK_CALL(gZJGroupPanel, 0, EVENT_COMMIT, nullptr, 0, 0);
         },
     .answerFile = 0,
     .writes = {SEL_NORMAL},
     .changed = [] { return gCurrentNormalGroup == 6; },
     .outcome = "the group was not changed.",
     .rechecksOutput = true},
    {.name = "THDQuestionYes",
     .prepare =
         [](const std::string&) {
             Menu(MAIN_MENU_THD_SET);
             SetCtrlVal(gTHDPanel, THD_PANEL_NUM_PERCENT_02_E, 12.3);
             THD_SETCHANGE_CALLBACK(gTHDPanel, THD_PANEL_NUM_PERCENT_02_E, EVENT_VAL_CHANGED, nullptr, 0, 0);
         },
     .act = ExitTHDPage,
     .blocking = true,
     .answer = nullptr,
     .answerFile = 0,
     .writes = {SEL_THD, SEL_THD_LOW, SEL_THD_HIGH},
     .changed = nullptr,
     .outcome = "the changed THD groups did not reach the instrument.",
     .rechecksOutput = false},
    {.name = "OutputLineNotice",
     .prepare = [](const std::string&) {},
     .act =
         [] {
             SetCtrlVal(gTabNormalESet, TAB_NORMAL_RING_MODE_ZJW, OUT_MODE_SINGLE_PHASE);
             ZJ_NORMAL_CHANGE_CALLBACK(gTabNormalESet, TAB_NORMAL_RING_MODE_ZJW, EVENT_VAL_CHANGED, nullptr,
                                       0, 0);
         },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 0,
     .writes = {SEL_NORMAL, SEL_ONLINE},
     .changed = [] { return gNormalZJSet[gCurrentNormalGroup].OutMode == OUT_MODE_SINGLE_PHASE; },
     .outcome = "the change was not made.",
     .rechecksOutput = true},
};

struct Change {
    const char* name;
    Behind behind;
    const char* reason;  // nullptr: the alarm's own message; "": nothing to tell
};

const Change kChanges[] = {
    {"Nothing", Behind::Nothing, ""},
    {"ReopenedWhileReading", Behind::ReopenedReading, "The instrument was connected meanwhile"},
    {"ReopenedAndRead", Behind::ReopenedRead, "The instrument was connected meanwhile"},
    {"Lost", Behind::Lost, "The link to the instrument was lost"},
    {"OutputOnAtTheInstrument", Behind::OutputOn, "The output is on"},
    {"AlarmAtTheInstrument", Behind::Alarm, nullptr},
};

struct Case {
    const Waiter* waiter;
    const Change* change;
};

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Waiter& w : kWaiters)
        for (const Change& c : kChanges)
            cases.push_back({&w, &c});
    return cases;
}

class BehindPopup : public BoundMenuPages, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        gPowerInfo.Language = LANGUAGE_ENGLISH;
        ASSERT_NO_FATAL_FAILURE(simulatedlink::ConnectAndAwaitInitialRead(instrument_));
    }
    void TearDown() override
    {
        CommConnectDeal(0);
        instrument_.Stop();
        MenuPages::TearDown();
    }

    void ChangeBehind(Behind behind)
    {
        switch (behind) {
        case Behind::Nothing:
            return;
        case Behind::ReopenedReading:
        case Behind::ReopenedRead:
            CommConnectDeal(0);
            CommConnectDeal(1);
            ASSERT_EQ(gPowerInfo.connected, 1);
            if (behind == Behind::ReopenedRead)
                ASSERT_TRUE(Tick([] { return gCommInfo.normalDone == 1 && LinkIdle(); }));
            else
                ASSERT_TRUE(Tick([] {
                    return gCommInfo.presentGroup == CMD_GROUP_READ_INITIAL && gCommInfo.presentStep > 12;
                }));
            return;
        case Behind::Lost:
            instrument_.SetFault(sim::Fault::Silent);
            ASSERT_TRUE(Tick([] { return gPowerInfo.connected == 0; }));
            return;
        case Behind::OutputOn:
            instrument_.Update([](sim::SimState& s) { s.status.outputOn = 1; });
            ASSERT_TRUE(Tick([] { return gPowerInfo.outputOn == 1 && LinkIdle(); }));
            return;
        case Behind::Alarm:
            instrument_.Update([](sim::SimState& s) { s.status.alarmCode = ALARM_INPUT_FAULT; });
            ASSERT_TRUE(Tick([] { return gPowerInfo.alarmOn == 1 && LinkIdle(); }));
            return;
        }
    }

    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
};

TEST_P(BehindPopup, NothingOfAnActionThatCanNoLongerBeDoneWholeIsSentOrStored)
{
    const Waiter& w = *GetParam().waiter;
    const Change& c = *GetParam().change;
    ASSERT_NO_FATAL_FAILURE(w.prepare(dir_));
    if (w.answerFile)
        popups.AnswerFile(gFile);
    else
        popups.Answer(1);
    size_t framesAtAnswer = 0;
    size_t popupsAtAnswer = 0;
    const auto behind = [&] {
        ChangeBehind(c.behind);
        framesAtAnswer = instrument_.Requests().size();
        popupsAtAnswer = popups.seen.size();
    };
    if (w.blocking) {
        popups.whileOpen = [&, done = false](const UiPopupRequest&) mutable {
            if (!done)
                behind();
            done = true;
        };
        w.act();
    } else {
        w.act();
        behind();
        w.answer();
    }
    popups.whileOpen = nullptr;
    Tick([] { return !CommReadUnderWay() && LinkIdle(); });

    const bool refused = c.behind != Behind::Nothing && (c.behind != Behind::OutputOn || w.rechecksOutput);
    int writes = 0;
    const auto requests = instrument_.Requests();
    for (size_t i = framesAtAnswer; i < requests.size(); ++i)
        if (requests[i].kind == CMD_WRITE && w.writes.count(requests[i].selector))
            ++writes;
    if (!w.writes.empty()) {
        EXPECT_EQ(writes > 0, !refused) << writes << " writes of the action reached the instrument";
    }
    if (w.changed) {
        EXPECT_EQ(w.changed(), !refused) << "the records";
    }
    const std::string told = popups.seen.size() > popupsAtAnswer ? popups.seen.back().text : "";
    if (!refused)
        EXPECT_EQ(told, "");
    else if (!c.reason)
        EXPECT_EQ(told, "Power is alarming. Please exit alarm state.");
    else
        EXPECT_EQ(told, std::string(c.reason) + ": " + w.outcome);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, BehindPopup, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(p.param.waiter->name) + "_" + p.param.change->name;
                         });

}  // namespace
