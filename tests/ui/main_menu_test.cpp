/*
 * Tests of the main window's menu that set the shared globals (gPowerInfo, the normal groups, the
 * queued requests in gCommNewCmd), invoke an item through Menu or a panel's close callback, and
 * check what the MenuPages fixture records: the dialogs in popups.seen, the requests from Queued
 * and QueuedGroups, the page in gCurrentPage, and the dimmed or checked state of items and
 * controls. Requests pile up in gCommNewCmd across calls, so tests that check several steps clear
 * it with `gCommNewCmd = {}` before each one. File dialogs are answered in advance with
 * popups.AnswerFile; a menu item used without an answer finds its dialog cancelled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuPagesFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "link/panel/CommSetPanel.h"
#include "settings/Defaults.h"
#include "settings/panel/ModelProfiles.h"
#include "storage/SettingFiles.h"
#include "ui/PageExits.h"
#include "ui/Popups.h"

namespace {

// Expected as the last request each time the List page opens while connected: a write that selects
// the List mode, with index 0.
const QueuedRequest kModeList{CMD_WRITE, SEL_MODE_LIST, 0};

// Nonzero only for ZJW, ZJH and YQ. The dimming rules below use it so that on every other model
// the program and THD items stay dimmed whatever the output.
int32_t HasPrograms(int32_t model)
{
    return model == POWER_MODEL_ZJW || model == POWER_MODEL_ZJH || model == POWER_MODEL_YQ;
}

// Every menu rule at once: the model chosen (its profile), then the output, alarm and link state
// changing while a page is open, then the main window shown again.
TEST_F(MenuPages, DimmingFollowsModelOutputAlarmAndLink)
{
    // Eight models × output × alarm × link gives 64 passes, each checking all 17 rules below.
    const int32_t models[] = {POWER_MODEL_QZK, POWER_MODEL_QZY, POWER_MODEL_XVW, POWER_MODEL_XVH,
                              POWER_MODEL_ZJW, POWER_MODEL_ZJH, POWER_MODEL_YQ,  POWER_MODEL_JX};
    for (const int32_t model : models)
        for (const int32_t output : {0, 1})
            for (const int32_t alarm : {0, 1})
                for (const int32_t connected : {0, 1}) {
                    // Fresh records and display hooks on each pass, so a page, flag or profile
                    // left by the previous combination cannot decide this one's dimming.
                    ResetLiveRecords();
                    InstallDisplayOps();
                    // The model and its profile are applied while output, alarm and link are still
                    // at their reset values; the state under test is set only after a page is
                    // open.
                    gPowerInfo.LastPowerModel = model;
                    ApplyModelProfile(model);
                    RefreshOutputState();
                    // The state changes while the measure display page is open, so the dimming
                    // checked after closing it must have been recomputed when the main window came
                    // back.
                    Menu(MAIN_MENU_RECORD_DISPLAY);
                    ASSERT_EQ(gCurrentPage, PAGE_MEASURE_DISPLAY);
                    gPowerInfo.outputOn = output;
                    gPowerInfo.alarmOn = alarm;
                    gPowerInfo.connected = connected;
                    RefreshOutputState();
                    MEA_PANEL_CALLBACK(gMeasureDisplayPanel, EVENT_CLOSE, nullptr, 0, 0);
                    ASSERT_EQ(gCurrentPage, PAGE_NORMAL);

                    // Example: QZK with output 0 gives 1 (no programs), ZJW with output 0 gives 0,
                    // ZJW with output 1 gives 1. Alarm and link play no part in this rule.
                    const int programs = !HasPrograms(model) || output == 1;
                    const struct {
                        int item;
                        int dimmed;
                    } rules[] = {
                        {MAIN_MENU_FILE_SAVE_ALL, output || alarm},
                        {MAIN_MENU_FILE_LOAD_ALL, output || alarm},
                        {MAIN_MENU_FILE_SAVE_ONE, output || alarm},
                        {MAIN_MENU_FILE_LOAD_ONE, output || alarm},
                        {MAIN_MENU_MODEL, connected || output},
                        {MAIN_MENU_MODEL_JX, connected || output},
                        {MAIN_MENU_PROGRAM, programs},
                        {MAIN_MENU_PROGRAM_STEP, programs},
                        {MAIN_MENU_PROGRAM_LIST, programs},
                        {MAIN_MENU_PROGRAM_RAMP, programs},
                        {MAIN_MENU_PROGRAM_CROSS, model != POWER_MODEL_YQ || output == 1},
                        {MAIN_MENU_THD, programs},
                        {MAIN_MENU_THD_SET, programs},
                        {MAIN_MENU_RECORD, output},
                        {MAIN_MENU_SET_MEASURE_TEXT, model == POWER_MODEL_QZK || model == POWER_MODEL_QZY},
                        {MAIN_MENU_SET_COMM, 0},
                        {MAIN_MENU_FILE_EXIT, 0},
                    };
                    // The message names all four inputs, so a failure among the 1088 checks
                    // identifies its combination.
                    for (const auto& r : rules)
                        EXPECT_EQ(MenuDimmed(r.item), r.dimmed)
                            << "item " << r.item << " model " << model << " output " << output << " alarm "
                            << alarm << " connected " << connected;
                }
}

TEST_F(MenuPages, LoadDialogTakesOnlyAnExistingFile)
{
    // Connected, so any load that did happen would queue writes; the empty queue checked below
    // shows none did.
    gPowerInfo.connected = 1;
    // Distinct values in group 3 (the current one) and group 0 show whether either the whole set
    // or the current group was replaced, for instance by defaults.
    gCurrentNormalGroup = 3;
    gNormalZJSet[3].VolU = 1234;
    gNormalZJSet[0].VolU = 1111;
    // A name never created in dir_, answered to both the load-all and load-one dialogs.
    const std::string missing = dir_ + "/mistyped.ZJNorAll";
    popups.AnswerFile(missing);
    Menu(MAIN_MENU_FILE_LOAD_ALL);
    popups.AnswerFile(dir_ + "/mistyped.ZJNorOne");
    Menu(MAIN_MENU_FILE_LOAD_ONE);
    // One dialog per load, whose text is the file pattern and whose button is the load label.
    ASSERT_EQ(popups.seen.size(), 2u);
    EXPECT_EQ(popups.seen[0].buttonLabel, VAL_LOAD_BUTTON);
    EXPECT_EQ(popups.seen[0].text, "*.ZJNorAll");
    EXPECT_EQ(popups.seen[1].text, "*.ZJNorOne");
    EXPECT_EQ(gNormalZJSet[3].VolU, 1234) << "a missing file must not load the defaults";
    EXPECT_EQ(gNormalZJSet[0].VolU, 1111);
    EXPECT_TRUE(Queued().empty()) << "nothing may be written over the instrument's groups";
    // Loading must not create the file it failed to find.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(MenuPages, SavedGroupsLoadBackAndAreWrittenWhileConnected)
{
    gCurrentNormalGroup = 3;
    gNormalZJSet[3].VolU = 1234;
    // Given without an extension; the save dialog appends .ZJNorAll.
    const std::string all = dir_ + "/bench";
    popups.AnswerFile(all);
    Menu(MAIN_MENU_FILE_SAVE_ALL);
    ASSERT_TRUE(std::filesystem::exists(all + ".ZJNorAll")) << "the save dialog adds the extension";
    // Changed after saving, so reading 1234 back proves the file was loaded.
    gNormalZJSet[3].VolU = 2200;

    popups.AnswerFile(all + ".ZJNorAll");
    Menu(MAIN_MENU_FILE_LOAD_ALL);
    EXPECT_EQ(gNormalZJSet[3].VolU, 1234);
    // While disconnected a load updates only local records and panels.
    EXPECT_TRUE(Queued().empty()) << "disconnected: records and panels only";

    // The same load while connected queues one group write of the normal settings.
    gPowerInfo.connected = 1;
    popups.AnswerFile(all + ".ZJNorAll");
    Menu(MAIN_MENU_FILE_LOAD_ALL);
    EXPECT_EQ(QueuedGroups(), std::vector<int32_t>{CMD_GROUP_WRITE_NORMAL});

    gCommNewCmd = {};
    // Save-one stores the current group (3); loading it restores 1234 and queues a single write of
    // SEL_NORMAL index 3, not the whole group.
    popups.AnswerFile(dir_ + "/one.ZJNorOne");
    Menu(MAIN_MENU_FILE_SAVE_ONE);
    gNormalZJSet[3].VolU = 500;
    popups.AnswerFile(dir_ + "/one.ZJNorOne");
    Menu(MAIN_MENU_FILE_LOAD_ONE);
    EXPECT_EQ(gNormalZJSet[3].VolU, 1234);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_NORMAL, 3}}));
}

TEST_F(MenuPages, QZModelsUseTheirOwnFileKinds)
{
    // No AnswerFile here, so both dialogs are cancelled; only their QZ file patterns and the save
    // label are checked.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    Menu(MAIN_MENU_FILE_SAVE_ALL);
    Menu(MAIN_MENU_FILE_LOAD_ONE);
    ASSERT_EQ(popups.seen.size(), 2u);
    EXPECT_EQ(popups.seen[0].text, "*.QZNorAll");
    EXPECT_EQ(popups.seen[0].buttonLabel, VAL_SAVE_BUTTON);
    EXPECT_EQ(popups.seen[1].text, "*.QZNorOne");
    EXPECT_TRUE(std::filesystem::is_empty(dir_)) << "a cancelled dialog writes nothing";
}

TEST_F(MenuPages, RefusedProgramPageQueuesNothing)
{
    // Output on while connected makes the program page refuse to open.
    gPowerInfo.connected = 1;
    gPowerInfo.outputOn = 1;
    // The hooks must be captureless lambdas, so they reach the local counter through a static
    // pointer; any panel set-up call would raise it above 0.
    int setUp = 0;
    static int* counter = &setUp;
    gDisplay.ProgramPanelInit = [](int32_t) { ++*counter; };
    gDisplay.DataZJFromProgramVarToPanel = [](int32_t) { ++*counter; };
    Menu(MAIN_MENU_PROGRAM_LIST);
    ASSERT_EQ(popups.seen.size(), 1u);
    // The warning arrives in the language gPowerInfo holds by default; its title and text are
    // compared exactly.
    EXPECT_EQ(popups.seen[0].title, "警告");
    EXPECT_EQ(popups.seen[0].text, "电源处于运行态无法切换状态\n请停止输出后再退出!");
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_FALSE(PanelShown(gListPanel));
    EXPECT_TRUE(PanelShown(gMainPanel));
    EXPECT_EQ(setUp, 0);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(MenuPages, ProgramPagesReadOnceAndSwitchModeEveryOpening)
{
    gPowerInfo.connected = 1;
    // First opening of List while connected: the List read group, then the single-request group,
    // ending with the mode switch.
    Menu(MAIN_MENU_PROGRAM_LIST);
    EXPECT_EQ(gCurrentPage, PAGE_LIST);
    EXPECT_EQ(QueuedGroups(), (std::vector<int32_t>{CMD_GROUP_READ_LIST, CMD_GROUP_SINGLE}));
    EXPECT_EQ(Queued().back(), kModeList);
    LIST_PANEL_CALLBACK(gListPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);

    gCommNewCmd = {};
    // Once listDone marks the read as ended, reopening List queues only the mode switch.
    gCommInfo.listDone = 1;  // the read group has ended
    Menu(MAIN_MENU_PROGRAM_LIST);
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{kModeList}) << "read only the first time";
    LIST_PANEL_CALLBACK(gListPanel, EVENT_CLOSE, nullptr, 0, 0);

    // Step is opened twice to show its read and mode switch are queued on each opening, not only
    // the first.
    for (int opening = 0; opening < 2; opening++) {
        gCommNewCmd = {};
        Menu(MAIN_MENU_PROGRAM_STEP);
        EXPECT_EQ(Queued(),
                  (std::vector<QueuedRequest>{{CMD_READ, SEL_STEP, 0}, {CMD_WRITE, SEL_MODE_STEP, 0}}))
            << "the Step program is read on every opening";
        STEP_PANEL_CALLBACK(gStepPanel, EVENT_CLOSE, nullptr, 0, 0);
    }

    gCommNewCmd = {};
    // THD queues its read group only, with no mode write.
    Menu(MAIN_MENU_THD_SET);
    EXPECT_EQ(gCurrentPage, PAGE_THD);
    EXPECT_EQ(QueuedGroups(), std::vector<int32_t>{CMD_GROUP_READ_THD}) << "no mode switch for THD";
}

// Each page opens while disconnected, becomes the installed pop-up and hides the main panel;
// BackToMainWindow restores the main window before the next item.
TEST_F(MenuPages, PagesOpenDisconnectedWithoutRequests)
{
    const struct {
        int item;
        int32_t page;
        int* panel;
    } items[] = {
        {MAIN_MENU_PROGRAM_STEP, PAGE_STEP, &gStepPanel},
        {MAIN_MENU_PROGRAM_LIST, PAGE_LIST, &gListPanel},
        {MAIN_MENU_PROGRAM_RAMP, PAGE_RAMP, &gRampPanel},
        {MAIN_MENU_PROGRAM_CROSS, PAGE_CROSS, &gCrossPanel},
        {MAIN_MENU_THD_SET, PAGE_THD, &gTHDPanel},
        {MAIN_MENU_RECORD_DISPLAY, PAGE_MEASURE_DISPLAY, &gMeasureDisplayPanel},
    };
    for (const auto& i : items) {
        Menu(i.item);
        EXPECT_EQ(gCurrentPage, i.page);
        EXPECT_EQ(UiInstalledPopup(), *i.panel);
        EXPECT_FALSE(PanelShown(gMainPanel));
        BackToMainWindow();
    }
    // Across all six pages nothing is queued and no dialog appears.
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(popups.seen.empty());
}

TEST_F(MenuPages, InAlarmProgramAndTHDItemsOpenNothing)
{
    gPowerInfo.alarmOn = 1;
    gPowerInfo.connected = 1;
    // English, so the refusal text can be compared in English.
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // All five program and THD items are refused while alarming, each with its own error pop-up.
    for (const int item : {MAIN_MENU_PROGRAM_STEP, MAIN_MENU_PROGRAM_LIST, MAIN_MENU_PROGRAM_RAMP,
                           MAIN_MENU_PROGRAM_CROSS, MAIN_MENU_THD_SET})
        Menu(item);
    ASSERT_EQ(popups.seen.size(), 5u);
    for (const UiPopupRequest& p : popups.seen) {
        EXPECT_EQ(p.title, "Error");
        EXPECT_EQ(p.text, "Power is alarming. Please exit alarm state.");
    }
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(MenuPages, CommunicationSettingsFromTheMenuAreDimmedWhileConnected)
{
    gPowerInfo.connected = 1;
    Menu(MAIN_MENU_SET_COMM);
    // Opened while connected: OK, the link type ring and the RS232 port are dimmed, and Cancel
    // stays usable.
    ASSERT_GT(gCommPanel, 0);
    EXPECT_EQ(UiInstalledPopup(), gCommPanel);
    EXPECT_EQ(CtrlDimmed(gCommPanel, COMM_PANEL_BT_OK), 1);
    EXPECT_EQ(CtrlDimmed(gCommPanel, COMM_PANEL_RING_COMM_TYPE), 1);
    EXPECT_EQ(CtrlDimmed(gTabCommSetRS232, TAB_COMM_RS232_RING_PORT), 1);
    EXPECT_EQ(CtrlDimmed(gCommPanel, COMM_PANEL_BT_CANCEL), 0);
    // Closes the communication panel so the next Menu call loads it afresh.
    DisplayPanelCommSet(0);

    // Opened again while disconnected, the same controls are enabled.
    gPowerInfo.connected = 0;
    Menu(MAIN_MENU_SET_COMM);
    EXPECT_EQ(CtrlDimmed(gCommPanel, COMM_PANEL_BT_OK), 0);
    EXPECT_EQ(CtrlDimmed(gTabCommSetRS232, TAB_COMM_RS232_RING_PORT), 0);
    DisplayPanelCommSet(0);
    DisplayPanelCommSet(0);  // closing what is not loaded does nothing
    // After two closes the panel handle is 0.
    EXPECT_EQ(gCommPanel, 0);
}

TEST_F(MenuPages, LanguageSwitchTellsTheInstrumentOnlyWhereItFollows)
{
    struct Case {
        const char* name;
        int32_t model;
        int32_t from;
        int item;
        int32_t connected;
        int32_t output;
        std::vector<QueuedRequest> queued;
    };
    const QueuedRequest systemWrite{CMD_WRITE, SEL_SYSTEM, 0};
    // Only a connected ZJW with output off that actually changes language queues the system write;
    // QZK, output on, disconnected and an unchanged language queue nothing.
    const Case cases[] = {
        {"ZJW to English", POWER_MODEL_ZJW, LANGUAGE_CHINESE, MAIN_MENU_SET_ENGLISH, 1, 0, {systemWrite}},
        {"ZJW to Chinese", POWER_MODEL_ZJW, LANGUAGE_ENGLISH, MAIN_MENU_SET_CHINESE, 1, 0, {systemWrite}},
        {"already Chinese", POWER_MODEL_ZJW, LANGUAGE_CHINESE, MAIN_MENU_SET_CHINESE, 1, 0, {}},
        {"already English", POWER_MODEL_ZJW, LANGUAGE_ENGLISH, MAIN_MENU_SET_ENGLISH, 1, 0, {}},
        {"QZK", POWER_MODEL_QZK, LANGUAGE_CHINESE, MAIN_MENU_SET_ENGLISH, 1, 0, {}},
        {"output on", POWER_MODEL_ZJW, LANGUAGE_CHINESE, MAIN_MENU_SET_ENGLISH, 1, 1, {}},
        {"disconnected", POWER_MODEL_ZJW, LANGUAGE_CHINESE, MAIN_MENU_SET_ENGLISH, 0, 0, {}},
    };
    for (const Case& c : cases) {
        gCommNewCmd = {};
        gPowerInfo.LastPowerModel = c.model;
        gPowerInfo.Language = c.from;
        gPowerInfo.connected = c.connected;
        gPowerInfo.outputOn = c.output;
        // A value only a queued system write replaces, so the check at the end shows whether the
        // instrument's language was written.
        gSystemSet.instrumentLanguage = 7;
        Menu(c.item);
        // The program's own language changes in every case, whether or not the instrument is told.
        const int32_t target = c.item == MAIN_MENU_SET_ENGLISH ? LANGUAGE_ENGLISH : LANGUAGE_CHINESE;
        EXPECT_EQ(gPowerInfo.Language, target) << c.name;
        EXPECT_EQ(Queued(), c.queued) << c.name;
        EXPECT_EQ(gSystemSet.instrumentLanguage, c.queued.empty() ? 7 : target) << c.name;
    }
}

TEST_F(MenuPages, ViewModelHelpAndAboutItems)
{
    Menu(MAIN_MENU_SET_MEASURE_TEXT);
    EXPECT_EQ(gPowerInfo.measureView, MEASURE_VIEW_TEXT);
    Menu(MAIN_MENU_SET_MEASURE_GRAPH);
    EXPECT_EQ(gPowerInfo.measureView, MEASURE_VIEW_GRAPH);
    // Choosing a model item sets LastPowerModel and checks that item.
    Menu(MAIN_MENU_MODEL_YQ);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_YQ);
    EXPECT_EQ(MenuChecked(MAIN_MENU_MODEL_YQ), 1);
    Menu(MAIN_MENU_MODEL_JX);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_JX);
    Menu(MAIN_MENU_HELP_ABOUT);
    ASSERT_GT(gAboutPanel, 0);
    EXPECT_EQ(UiInstalledPopup(), gAboutPanel);
    // Closing the About panel discards it and resets gAboutPanel to 0.
    ABOUTPANEL_CALLBACK(gAboutPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gAboutPanel, 0);
    ABOUTPANEL_CALLBACK(0, EVENT_CLOSE, nullptr, 0, 0);  // a second close finds nothing to discard
    Menu(0);                                             // an identifier of no item does nothing
}

}  // namespace
