// Connected to a simulated ZJW, the operator leaves a pop-up open that a callback waits on while the
// tick changes the world behind it: the link reopened with its initial read under way or done, a read
// of the instrument's settings started and ended, the link lost, the output switched on or an alarm
// raised at the instrument. Once answered, the callback
// does nothing of its action that it can no longer do whole: none of it reaches the instrument or the
// records, and the operator is told why. With nothing changed behind it, the action is done.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "MenuPagesFixture.h"
#include "ListPanelIds.h"
#include "RampPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "ZJGroupPanelIds.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/RampPage.h"
#include "programs/panel/StepPage.h"
#include "programs/panel/THDPage.h"
#include "settings/panel/GroupPopups.h"
#include "storage/SettingFiles.h"
#include "support/SimulatedLink.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"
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
enum class Behind { Nothing, ReopenedReading, ReopenedRead, ReadAndDone, Lost, OutputOn, Alarm };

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

// Opens a program page and lets its opening read end.
void OpenPage(int item)
{
    Menu(item);
    ASSERT_TRUE(Tick(LinkIdle));
}

// The operator picks single-phase output on the English copy of a page's mode ring.
void PickSinglePhase(int tab, int ring, int (*callback)(int, int, int, void*, int, int), int event)
{
    SetCtrlVal(tab, ring, OUT_MODE_SINGLE_PHASE);
    callback(tab, ring, event, nullptr, 0, 0);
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
    {.name = "StepOutputLineNotice",
     .prepare = [](const std::string&) { OpenPage(MAIN_MENU_PROGRAM_STEP); },
     .act =
         [] {
             PickSinglePhase(gTabStepESet, TAB_STEP_RING_MODE_ZJW, STEP_SETOVERCHANGE_CALLBACK, EVENT_COMMIT);
         },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 0,
     .writes = {SEL_STEP},
     .changed = [] { return gStepSet.OutMode == OUT_MODE_SINGLE_PHASE; },
     .outcome = "the change was not made.",
     .rechecksOutput = true},
    {.name = "ListOutputLineNotice",
     .prepare = [](const std::string&) { OpenPage(MAIN_MENU_PROGRAM_LIST); },
     .act =
         [] {
             PickSinglePhase(gTabListESet, TAB_LIST_RING_MODE_ZJW, LIST_SETMODE_CHANGE_CALLBACK,
                             EVENT_VAL_CHANGED);
         },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 0,
     .writes = {SEL_LIST_HEAD, SEL_LIST_ITEM},
     .changed = [] { return gListSet.OutMode == OUT_MODE_SINGLE_PHASE; },
     .outcome = "the change was not made.",
     .rechecksOutput = true},
    {.name = "RampOutputLineNotice",
     .prepare = [](const std::string&) { OpenPage(MAIN_MENU_PROGRAM_RAMP); },
     .act =
         [] {
             PickSinglePhase(gTabRampESet, TAB_RAMP_RING_MODE_ZJW, RAMP_SETMODE_CHANGE_CALLBACK,
                             EVENT_VAL_CHANGED);
         },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 0,
     .writes = {SEL_RAMP_HEAD, SEL_RAMP_ITEM},
     .changed = [] { return gRampSet.OutMode == OUT_MODE_SINGLE_PHASE; },
     .outcome = "the change was not made.",
     .rechecksOutput = true},
    {.name = "MainSaveAll",
     .prepare = [](const std::string& f) { gFile = f + "/Saved.ZJNorAll"; },
     .act = [] { Menu(MAIN_MENU_FILE_SAVE_ALL); },
     .blocking = true,
     .answer = nullptr,
     .answerFile = 1,
     .writes = {},
     .changed = [] { return std::filesystem::exists(gFile); },
     .outcome = "the file was not saved.",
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
    {"ReadStartedAndEnded", Behind::ReadAndDone, "The instrument's settings were read meanwhile"},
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

class LinkedZJW : public BoundMenuPages {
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

    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
};

class BehindPopup : public LinkedZJW, public ::testing::WithParamInterface<Case> {
protected:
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
        case Behind::ReadAndDone:
            CommSetNewCmdSingleGroup(CMD_READ, SEL_NORMAL, gCurrentNormalGroup);
            ASSERT_TRUE(Tick(LinkIdle));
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

// The Step page shows the program it held until its opening read lands. The operator picks
// single-phase output before then, and the read lands while the output-line notice is open: the
// program as read stays, on the page and at the instrument, and the operator is told.
TEST_F(LinkedZJW, TheStepPageOpeningReadLandingBehindTheNoticeIsNotWrittenOver)
{
    instrument_.Update([](sim::SimState& st) {
        st.settings.step.VolStartU = 1500;
        st.settings.step.OutMode = OUT_MODE_COMMON;
    });
    gStepSet.VolStartU = 1000;
    gStepSet.OutMode = OUT_MODE_COMMON;
    Menu(MAIN_MENU_PROGRAM_STEP);
    ASSERT_EQ(CommReadUnderWay(), 1);
    const size_t framesBefore = instrument_.Requests().size();
    popups.Answer(1);
    popups.whileOpen = [](const UiPopupRequest&) { ASSERT_TRUE(Tick(LinkIdle)); };
    PickSinglePhase(gTabStepESet, TAB_STEP_RING_MODE_ZJW, STEP_SETOVERCHANGE_CALLBACK, EVENT_COMMIT);
    popups.whileOpen = nullptr;
    ASSERT_TRUE(Tick(LinkIdle));

    const auto requests = instrument_.Requests();
    for (size_t i = framesBefore; i < requests.size(); ++i)
        EXPECT_FALSE(requests[i].kind == CMD_WRITE && requests[i].selector == SEL_STEP)
            << "a Step write went out";
    EXPECT_EQ(instrument_.State().settings.step.VolStartU, 1500);
    EXPECT_EQ(instrument_.State().settings.step.OutMode, OUT_MODE_COMMON);
    EXPECT_EQ(gStepSet.VolStartU, 1500);
    EXPECT_EQ(gStepSet.OutMode, OUT_MODE_COMMON);
    double shown = 0.0;
    GetCtrlVal(gStepPanel, STEP_PANEL_NUM_VOL_START_U, &shown);
    EXPECT_DOUBLE_EQ(shown, 150.0);
    int mode = -1;
    GetCtrlVal(gTabStepESet, TAB_STEP_RING_MODE_ZJW, &mode);
    EXPECT_EQ(mode, OUT_MODE_COMMON);
    ASSERT_FALSE(popups.seen.empty());
    EXPECT_EQ(popups.seen.back().text,
              "The instrument's settings were read meanwhile: the change was not made.");
}

// The link's own tick, with a connect's completion polled as the program's timer polls it.
void ConnectingTick()
{
    CommConnectPoll();
    CommTimerDeal();
}

// A ZJW chosen offline; the operator starts a connect and chooses File > Save All, offered as a
// ZJ file. The connect completes behind the file pop-up and identifies a QZK, whose groups the
// records then hold: a ZJ file of them would be ignored as the wrong kind by every later load. The
// connect to the loopback opens at once and its initial read runs behind the pop-up; or the operator
// starts it from elsewhere with the pop-up open.
struct SaveBehindConnect {
    const char* name;
    bool connectBeforeTheMenu;
    const char* told;
};

class SaveBehindAConnect : public BoundMenuPages, public ::testing::WithParamInterface<SaveBehindConnect> { };

TEST_P(SaveBehindAConnect, IdentifyingTheOtherFamilyIsRefused)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    sim::SimInstrument qzk{POWER_MODEL_QZK};
    const uint16_t port = qzk.StartTcp();
    ASSERT_NE(port, 0);
    sim::PointLinkAtLan(port);
    const bool before = GetParam().connectBeforeTheMenu;
    if (before)
        CommConnectDeal(1);
    const std::string path = dir_ + "/Saved.ZJNorAll";
    popups.AnswerFile(path);
    popups.whileOpen = [before](const UiPopupRequest&) {
        if (!before)
            CommConnectDeal(1);
        ASSERT_TRUE(simulatedlink::TickUntil(
            [] { return gPowerInfo.connected == 1 && gCommInfo.normalDone == 1 && LinkIdle(); }, kTicks,
            ConnectingTick));
    };
    Menu(MAIN_MENU_FILE_SAVE_ALL);
    popups.whileOpen = nullptr;

    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_QZK);
    ASSERT_FALSE(popups.seen.empty());
    EXPECT_EQ(popups.seen.front().text, "*.ZJNorAll");
    EXPECT_FALSE(std::filesystem::exists(path)) << "the QZK's groups were saved as a ZJ file";
    EXPECT_EQ(popups.seen.back().text, std::string(GetParam().told) + ": the file was not saved.");
    CommConnectDeal(0);
}

INSTANTIATE_TEST_SUITE_P(
    Connects, SaveBehindAConnect,
    ::testing::Values(SaveBehindConnect{"StartedBefore", true,
                                        "The instrument's settings were read meanwhile"},
                      SaveBehindConnect{"StartedBehind", false, "The instrument was connected meanwhile"}),
    [](const ::testing::TestParamInfo<SaveBehindConnect>& p) { return std::string(p.param.name); });

}  // namespace
