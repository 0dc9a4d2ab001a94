/*
 * Drives the group pop-ups of the normal page through their callbacks; the group button opens the
 * ZJ or QZ pop-up as its own page, and the ZJ pop-up hides the main panel. A radio click only
 * marks a pending group. OK puts that group in force, updates the group rings on both language
 * tabs and queues a write while connected. Cancel or the close box returns to the normal page with
 * the group unchanged, and an alarm blocks both opening and OK with one error pop-up. The last
 * test checks that loading the program's panels leaves none of the listed callbacks unbound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuPagesFixture.h"
#include "PanelIds.h"
#include "settings/panel/GroupPopups.h"

namespace {

using Callback = int (*)(int, int, int, void*, int, int);

// Callbacks are called directly with EVENT_COMMIT, as a button press would deliver it.
void Press(Callback callback, int panel, int control)
{
    callback(panel, control, EVENT_COMMIT, nullptr, 0, 0);
}

void OpenWithButton()
{
    // Presses the button on the normal page's ZJ tab, the way the operator opens the pop-up.
    Press(BT_GROUP_CHOOSE_CALLBACK, gTabNormalSet, TAB_NORMAL_BT_GROUP_CHOOSE);
}

// The groups whose radio button is on.
std::vector<int32_t> MarkedButtons(int panel, const int* radios, int32_t groups)
{
    // Radios are indexed by group number, so the returned list holds group numbers.
    std::vector<int32_t> on;
    for (int32_t g = 0; g < groups; g++)
        if (CtrlInt(panel, radios[g]) == 1)
            on.push_back(g);
    return on;
}

std::vector<int32_t> ZJMarked()
{
    return MarkedButtons(gZJGroupPanel, ZJGroupRadioCtrls, ZJ_NORMAL_GROUPS);
}

std::vector<int32_t> QZMarked()
{
    return MarkedButtons(gQZGroupPanel, QZGroupRadioCtrls, QZ_NORMAL_GROUPS);
}

// The operator clicks a radio button: it toggles itself, then its callback runs.
void ClickRadio(int panel, int control, Callback callback)
{
    // The toggle comes first, so clicking an already marked button turns it off and the callback
    // must turn it back on.
    SetCtrlVal(panel, control, 1 - CtrlInt(panel, control));
    Press(callback, panel, control);
}

class GroupPopups : public MenuPages {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        // Group 4 in force makes any change by the pop-up visible.
        gCurrentNormalGroup = 4;
    }
};

TEST_F(GroupPopups, MarkingAGroupChangesNothingUntilOkAndCancelKeepsTheGroup)
{
    gPowerInfo.connected = 1;
    OpenWithButton();
    EXPECT_EQ(gCurrentPage, PAGE_ZJ_GROUP);
    EXPECT_EQ(UiInstalledPopup(), gZJGroupPanel);
    EXPECT_FALSE(PanelShown(gMainPanel));
    // On opening, the marked group is the one in force.
    EXPECT_EQ(ZJMarked(), std::vector<int32_t>{4});

    ClickRadio(gZJGroupPanel, ZJGroupRadioCtrls[2], RB_GROUP_CHOOSE_CALL);
    EXPECT_EQ(ZJMarked(), std::vector<int32_t>{2});
    // The mark is held apart as the pending choice, and the group in force is still 4.
    EXPECT_EQ(gChooseZJGroup, 2);
    EXPECT_EQ(gCurrentNormalGroup, 4);
    ClickRadio(gZJGroupPanel, ZJGroupRadioCtrls[2], RB_GROUP_CHOOSE_CALL);
    EXPECT_EQ(ZJMarked(), std::vector<int32_t>{2}) << "clicking the marked button keeps it marked";

    Press(BT_ZJ_GROUP_CANCEL_CALLBACK, gZJGroupPanel, ZJ_G_PANEL_BT_CANCEL);
    EXPECT_EQ(gCurrentNormalGroup, 4);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(UiInstalledPopup(), 0);
    EXPECT_TRUE(PanelShown(gMainPanel));
    EXPECT_TRUE(Queued().empty());
}

TEST_F(GroupPopups, OkPutsTheMarkedGroupInForceAndWritesItWhileConnected)
{
    gPowerInfo.connected = 1;
    gNormalZJSet[7].VolU = 1550;
    OpenWithButton();
    ClickRadio(gZJGroupPanel, ZJGroupRadioCtrls[7], RB_GROUP_CHOOSE_CALL);
    Press(BT_ZJ_GROUP_OK_CALL, gZJGroupPanel, ZJ_G_PANEL_BT_OK);
    EXPECT_EQ(gCurrentNormalGroup, 7);
    // Both language copies of the group ring follow the new group.
    EXPECT_EQ(CtrlInt(gTabNormalSet, TAB_NORMAL_RING_GROUP), 7);
    EXPECT_EQ(CtrlInt(gTabNormalESet, TAB_NORMAL_RING_GROUP), 7);
    double volU = 0;
    GetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, &volU);
    EXPECT_DOUBLE_EQ(volU, 155.0) << "the knobs show the group in force";
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(UiInstalledPopup(), 0);
    // One write of the chosen normal group, 7.
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_NORMAL, 7}}));
}

TEST_F(GroupPopups, OkWhileDisconnectedQueuesNothing)
{
    OpenWithButton();
    ClickRadio(gZJGroupPanel, ZJGroupRadioCtrls[0], RB_GROUP_CHOOSE_CALL);
    Press(BT_ZJ_GROUP_OK_CALL, gZJGroupPanel, ZJ_G_PANEL_BT_OK);
    // While disconnected, OK still puts group 0 in force; only the write is skipped.
    EXPECT_EQ(gCurrentNormalGroup, 0);
    EXPECT_EQ(CtrlInt(gTabNormalESet, TAB_NORMAL_RING_GROUP), 0);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(GroupPopups, OkInAlarmIsRefusedUntilTheAlarmIsCleared)
{
    // Both languages, each with the title and text the refusal must show.
    const struct {
        int32_t language;
        const char* title;
        const char* text;
    } languages[] = {
        {LANGUAGE_ENGLISH, "Error", "Power is alarming. Please exit alarm state."},
        {LANGUAGE_CHINESE, "错误", "电源报警，请退出报警态再操作！"},
    };
    gPowerInfo.connected = 1;
    for (const auto& l : languages) {
        popups.seen.clear();
        gPowerInfo.Language = l.language;
        gPowerInfo.alarmOn = 0;
        OpenWithButton();
        ClickRadio(gZJGroupPanel, ZJGroupRadioCtrls[9], RB_GROUP_CHOOSE_CALL);
        // The alarm comes on only after the mark, so it is OK itself that is refused.
        gPowerInfo.alarmOn = 1;
        Press(BT_ZJ_GROUP_OK_CALL, gZJGroupPanel, ZJ_G_PANEL_BT_OK);
        ASSERT_EQ(popups.seen.size(), 1u);
        EXPECT_EQ(popups.seen[0].title, l.title);
        EXPECT_EQ(popups.seen[0].text, l.text);
        EXPECT_EQ(gCurrentPage, PAGE_ZJ_GROUP) << "the pop-up stays open";
        EXPECT_EQ(UiInstalledPopup(), gZJGroupPanel);
        EXPECT_EQ(ZJMarked(), std::vector<int32_t>{9});
        EXPECT_EQ(gCurrentNormalGroup, 4);
        EXPECT_TRUE(Queued().empty());
        // Cancel closes the pop-up, so the next language starts from the normal page.
        Press(BT_ZJ_GROUP_CANCEL_CALLBACK, gZJGroupPanel, ZJ_G_PANEL_BT_CANCEL);
    }
    OpenWithButton();
    ClickRadio(gZJGroupPanel, ZJGroupRadioCtrls[9], RB_GROUP_CHOOSE_CALL);
    // Once the alarm is cleared, the same OK goes through and writes group 9.
    gPowerInfo.alarmOn = 0;
    Press(BT_ZJ_GROUP_OK_CALL, gZJGroupPanel, ZJ_G_PANEL_BT_OK);
    EXPECT_EQ(gCurrentNormalGroup, 9);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_NORMAL, 9}}));
}

TEST_F(GroupPopups, CloseBoxActsAsCancel)
{
    OpenWithButton();
    ClickRadio(gZJGroupPanel, ZJGroupRadioCtrls[1], RB_GROUP_CHOOSE_CALL);
    ZJ_G_PANEL_CALLBACK(gZJGroupPanel, EVENT_LEFT_CLICK, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_ZJ_GROUP) << "only the close event closes";
    // The close event backs out like Cancel and keeps group 4.
    ZJ_G_PANEL_CALLBACK(gZJGroupPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(gCurrentNormalGroup, 4);
    EXPECT_TRUE(PanelShown(gMainPanel));
}

TEST_F(GroupPopups, ButtonInAlarmOpensNothing)
{
    gPowerInfo.alarmOn = 1;
    OpenWithButton();
    EXPECT_EQ(popups.seen.size(), 1u);
    // Refused in alarm: one error pop-up, no page change and no pop-up installed.
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_EQ(UiInstalledPopup(), 0);
}

TEST_F(GroupPopups, QZModelsChooseFromTheirSevenGroups)
{
    // The vector is static, so the captureless lambdas installed in gDisplay can record into it.
    static std::vector<std::string> calls;
    calls.clear();
    gDisplay.DataQZFromNormalVarToGroupPanel = [] { calls.push_back("rows"); };
    gDisplay.DataQZFromNormalVarToPanel = [] { calls.push_back("normal"); };
    // A QZ model uses the QZ tab's button and the QZ pop-up.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    gPowerInfo.connected = 1;
    Press(BT_GROUP_CHOOSE_CALLBACK, gTabQZNormalSet, TAB_QZ_NORMAL_BT_GROUP_CHOOSE);
    EXPECT_EQ(gCurrentPage, PAGE_QZ_GROUP);
    EXPECT_EQ(UiInstalledPopup(), gQZGroupPanel);
    // The QZ pop-up also opens with the group in force, 4, marked.
    EXPECT_EQ(QZMarked(), std::vector<int32_t>{4});
    ClickRadio(gQZGroupPanel, QZGroupRadioCtrls[6], RB_QZ_GROUP_CHOOSE_CALL);
    EXPECT_EQ(QZMarked(), std::vector<int32_t>{6});
    Press(BT_QZ_GROUP_OK_CALL, gQZGroupPanel, QZ_G_PANEL_BT_OK);
    EXPECT_EQ(gCurrentNormalGroup, 6);
    EXPECT_EQ(CtrlInt(gTabQZNormalSet, TAB_QZ_NORMAL_RING_GROUP), 6);
    EXPECT_EQ(CtrlInt(gTabQZNormalESet, TAB_QZ_NORMAL_RING_GROUP), 6);
    EXPECT_EQ(Queued(), (std::vector<QueuedRequest>{{CMD_WRITE, SEL_NORMAL, 6}}));
    // The pop-up's rows are filled before anything else, and the normal page is refreshed last.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "rows");
    EXPECT_EQ(calls.back(), "normal");

    // Clearing the queue shows that closing the QZ pop-up queues nothing.
    gCommNewCmd = {};
    Press(BT_GROUP_CHOOSE_CALLBACK, gTabQZNormalSet, TAB_QZ_NORMAL_BT_GROUP_CHOOSE);
    QZ_G_PANEL_CALLBACK(gQZGroupPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    EXPECT_TRUE(Queued().empty());
}

// The column headings stand over both language copies of the rings: neither language hides them.
TEST_F(GroupPopups, HeadingsStayInEitherLanguage)
{
    for (const int32_t language : {LANGUAGE_ENGLISH, LANGUAGE_CHINESE}) {
        gPowerInfo.Language = language;
        // ZJW is used for the ZJ pop-up here, and QZY below for the QZ pop-up.
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        OpenWithButton();
        for (const int heading : {ZJ_G_PANEL_TXT_MODE, ZJ_G_PANEL_TXT_LEVEL, ZJ_G_PANEL_TXT_WAVE})
            EXPECT_EQ(CtrlVisible(gZJGroupPanel, heading), 1) << heading << " language " << language;
        // Each pop-up is closed before the next opens, so both are checked from the normal page.
        ExitZJGroupToNormalPanel();
        gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
        Press(BT_GROUP_CHOOSE_CALLBACK, gTabQZNormalSet, TAB_QZ_NORMAL_BT_GROUP_CHOOSE);
        for (const int heading : {QZ_G_PANEL_TXT_MODE, QZ_G_PANEL_TXT_LEVEL})
            EXPECT_EQ(CtrlVisible(gQZGroupPanel, heading), 1) << heading << " language " << language;
        ExitQZGroupToNormalPanel();
    }
}

TEST_F(GroupPopups, EveryCallbackOfThePagesIsBound)
{
    RegisterProgramCallbacks();
    const struct {
        const char* file;
        int resource;
    } panels[] = {{"QZGroupPanel.uir", QZ_G_PANEL}, {"ZJGroupPanel.uir", ZJ_G_PANEL}};
    std::vector<int> loaded;
    for (const auto& p : panels)
        loaded.push_back(LoadPanel(0, p.file, p.resource));
    for (const auto& [file, resource] : {std::pair{"StepPanel.uir", STEP_PANEL},
                                         {"ListPanel.uir", LIST_PANEL},
                                         {"RampPanel.uir", RAMP_PANEL},
                                         {"CrossPanel.uir", CROSS_PANEL},
                                         {"THDPanel.uir", THD_PANEL},
                                         {"MeasureDisplay.uir", MEASURE_PANEL}})
        loaded.push_back(LoadPanel(0, file, resource));
    // The unbound names are read while the panels are still loaded, and the registrations are
    // cleared afterwards.
    const std::vector<std::string> unbound = UiUnboundCallbackNames();
    for (const int panel : loaded)
        DiscardPanel(panel);
    UiClearCallbacks();
    // Each listed name must be absent from the unbound list.
    for (const char* name : {"BT_GROUP_CHOOSE_CALLBACK", "RB_QZ_GROUP_CHOOSE_CALL", "RB_GROUP_CHOOSE_CALL",
                             "BT_QZ_GROUP_OK_CALL", "BT_ZJ_GROUP_OK_CALL", "BT_QZ_GROUP_CANCEL_CALLBACK",
                             "BT_ZJ_GROUP_CANCEL_CALLBACK", "QZ_G_PANEL_CALLBACK", "ZJ_G_PANEL_CALLBACK",
                             "STEP_PANEL_CALLBACK", "LIST_PANEL_CALLBACK", "RAMP_PANEL_CALLBACK",
                             "CROS_PANEL_CALLBACK", "THD_PANEL_CALLBACK", "MEA_PANEL_CALLBACK"})
        EXPECT_EQ(std::count(unbound.begin(), unbound.end(), name), 0) << name;
}

}  // namespace
