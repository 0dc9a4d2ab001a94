// What each model's profile shows on the main window, as one table, and the panel side of a choice.
#include <QLabel>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/core/ProgramPageNames.h"
#include "MainWindowFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "platform/ui/UiTestAccess.h"
#include "settings/ModelChoice.h"
#include "settings/panel/ModelProfiles.h"
#include "ui/DisplayInstall.h"

namespace {

// A function-local static, so the captureless recording lambdas below can reach the log; it
// persists across tests, and RecordCalls empties it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Empties the log and points each display hook in gDisplay at a recorder that logs its name and
// argument, so a test can read back which panel operations ApplyModelProfile ran and in what
// order.
void RecordCalls()
{
    Calls().clear();
    gDisplay.MainMenuSetProgramDimmed = [](int32_t dim) {
        Calls().push_back("Program(" + std::to_string(dim) + ")");
    };
    gDisplay.MainMenuSetTHDDimmed = [](int32_t dim) {
        Calls().push_back("THD(" + std::to_string(dim) + ")");
    };
    gDisplay.SetNormalMeasureDisplayGraph = [] { Calls().push_back("MeasureGraph"); };
    gDisplay.SetNormalMeasureDisplayGraphQZ = [] { Calls().push_back("MeasureGraphQZ"); };
    gDisplay.DataQZFromNormalVarToPanel = [] { Calls().push_back("QZNormal"); };
    gDisplay.DataQZFromSystemVarToPanel = [] { Calls().push_back("QZSystem"); };
    gDisplay.ClearMeasureGraphAll = [] { Calls().push_back("ClearCharts"); };
    gDisplay.ProgramPanelInit = [](int32_t page) {
        // Only the Step, List and Cross pages are logged on init, and only Step and Cross on exit,
        // so the log holds just the pages these tests check.
        if (page == PAGE_STEP || page == PAGE_LIST || page == PAGE_CROSS)
            Calls().push_back(ProgramPageName(page) + "Init");
    };
    gDisplay.ExitProgramToNormalPanel = [](int32_t page) {
        if (page == PAGE_STEP || page == PAGE_CROSS)
            Calls().push_back("Exit" + ProgramPageName(page));
    };
}

// One bit per settings-tab page index; ExpectProfile reads (tabs >> page) & 1 to decide whether a
// page must be shown.
constexpr int TABS_QZ = (1 << SET_TAB_QZ_NORMAL) | (1 << SET_TAB_QZ_SYSTEM);
constexpr int TABS_ZJ = (1 << SET_TAB_NORMAL) | (1 << SET_TAB_SYSTEM);
// The wave page is shown in addition to the two ZJ pages.
constexpr int TABS_WAVE = TABS_ZJ | (1 << SET_TAB_NORMAL_WAVE);

// Expected main-window state for one model. The flags hold 0 or 1: qzFront shows the QZ group and
// hides the ZJ group. rating is passed to UpdataOCPMax, and ocpMax is the maximum it must leave on
// all four OCP controls.
struct Profile {
    int32_t model;
    int menuItem;
    int textViewDimmed;
    int programsDimmed;
    int dcShown;
    int qzFront;
    int qzPhaseDimmed;
    int tabs;         // pages shown in mode 0
    int modeCaption;  // the caption of the one mode ring shown, 0 for none
    int compensation;
    double freqMax;
    int freqPrecision;
    double volMin;
    int32_t rating;
    double ocpMax;
};

// One row per model, in the field order of Profile; the two QZ rows use the QZ pages and show no
// mode caption.
const Profile kProfiles[] = {
    {POWER_MODEL_QZK, MAIN_MENU_MODEL_QZK, 1, 1, 0, 1, 0, TABS_QZ, 0, 0, 65.0, 1, 1.0, 5, 15.1},
    {POWER_MODEL_QZY, MAIN_MENU_MODEL_QZY, 1, 1, 0, 1, 1, TABS_QZ, 0, 0, 65.0, 1, 1.0, 5, 45.4},
    {POWER_MODEL_XVW, MAIN_MENU_MODEL_XVW, 0, 1, 0, 0, 0, TABS_ZJ, TAB_NORMAL_TXT_MODE, 1, 240.0, 2, 0.0, 30,
     272.7},
    {POWER_MODEL_XVH, MAIN_MENU_MODEL_XVH, 0, 1, 0, 0, 0, TABS_ZJ, TAB_NORMAL_TXT_MODE_XVH, 0, 240.0, 2, 0.0,
     30, 90.9},
    {POWER_MODEL_ZJW, MAIN_MENU_MODEL_ZJW, 0, 0, 0, 0, 0, TABS_WAVE, TAB_NORMAL_TXT_MODE_ZJW, 1, 240.0, 2,
     0.0, 30, 272.7},
    {POWER_MODEL_ZJH, MAIN_MENU_MODEL_ZJH, 0, 0, 0, 0, 0, TABS_WAVE, TAB_NORMAL_TXT_MODE_ZJH, 0, 240.0, 2,
     0.0, 1500, 4545.4},
    {POWER_MODEL_YQ, MAIN_MENU_MODEL_YQ, 0, 0, 1, 0, 0, TABS_WAVE, TAB_NORMAL_TXT_MODE_YQ, 1, 65.0, 2, 0.0,
     30, 45.4},
    {POWER_MODEL_JX, MAIN_MENU_MODEL_JX, 0, 1, 0, 0, 0, TABS_ZJ, 0, 1, 65.0, 2, 0.0, 30, 90.9},
};

// Every mode caption on the normal pages; only the profile's own caption may be visible.
const int kModeCaptions[] = {TAB_NORMAL_TXT_MODE, TAB_NORMAL_TXT_MODE_XVH, TAB_NORMAL_TXT_MODE_ZJW,
                             TAB_NORMAL_TXT_MODE_ZJH, TAB_NORMAL_TXT_MODE_YQ};
// Every model item, so ExpectProfile can check that exactly the chosen one is ticked.
const int kModelItems[] = {MAIN_MENU_MODEL_QZK, MAIN_MENU_MODEL_QZY, MAIN_MENU_MODEL_XVW, MAIN_MENU_MODEL_XVH,
                           MAIN_MENU_MODEL_ZJW, MAIN_MENU_MODEL_ZJH, MAIN_MENU_MODEL_YQ,  MAIN_MENU_MODEL_JX};

class ModelProfiles : public MainWindowTest { };

// Precondition: RecordCalls must run immediately before the ApplyModelProfile under test, because
// the checks read log entries 0 and 1 by position.
void ExpectProfile(const Profile& p)
{
    EXPECT_EQ(gPowerInfo.LastPowerModel, p.model);
    for (int item : kModelItems) {
        int checked = -1;
        GetMenuBarAttribute(gMainMenu, item, ATTR_CHECKED, &checked);
        EXPECT_EQ(checked, item == p.menuItem ? 1 : 0) << "menu item " << item;
    }
    int textDimmed = -1;
    GetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_MEASURE_TEXT, ATTR_DIMMED, &textDimmed);
    EXPECT_EQ(textDimmed, p.textViewDimmed);
    const std::string dim = std::to_string(p.programsDimmed);
    // The Program and THD hooks must be the first two calls, both with the profile's dim value.
    EXPECT_EQ(Calls().at(0), "Program(" + dim + ")");
    EXPECT_EQ(Calls().at(1), "THD(" + dim + ")");

    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_LED_DC_OUTPUT, ATTR_VISIBLE), p.dcShown);
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_NUM_DC_MEASURE, ATTR_VISIBLE), p.dcShown);
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_GROUP_QZ, ATTR_VISIBLE), p.qzFront);
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_GROUP_ZJ, ATTR_VISIBLE), 1 - p.qzFront);
    // The phase controls and the lamp caption exist only in the QZ group, so they are checked only
    // when it is shown.
    if (p.qzFront) {
        for (int control : {MAIN_PANEL_BT_QZ_UVW, MAIN_PANEL_LED_QZ_U, MAIN_PANEL_LED_QZ_LINE})
            EXPECT_EQ(Attr(gMainPanel, control, ATTR_DIMMED), p.qzPhaseDimmed) << control;
        // The lamp's caption is dimmed with it.
        const QWidget* lamp = UiControlWidget(gMainPanel, MAIN_PANEL_LED_QZ_U);
        // The caption is found by its object name among the lamp window's children, and its
        // enabled state must match the lamp's dimming.
        const auto* caption = lamp->window()->findChild<QLabel*>("label_1");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->isEnabled(), p.qzPhaseDimmed == 0);
        // The common captions stand beside the single knobs.
        EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_TXT_VOL, ATTR_VISIBLE), 1);
        EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_TXT_VOL_U, ATTR_VISIBLE), 0);
    }

    // Both settings tab controls must show exactly the pages whose bits are set in p.tabs.
    for (int tab : {MAIN_PANEL_TAB_SET, MAIN_PANEL_TAB_SET_E}) {
        for (int page = SET_TAB_NORMAL; page <= SET_TAB_SEPARATE; page++)
            EXPECT_EQ(TabShown(tab, page), (p.tabs >> page) & 1) << "tab " << tab << " page " << page;
        // The QZ profiles leave the page in front unless they hide it.
        if (p.qzFront)
            EXPECT_EQ(TabShown(tab, ActiveTab(tab)), 1);
        else
            EXPECT_EQ(ActiveTab(tab), SET_TAB_NORMAL);
    }

    // The normal page of the ZJ family is hidden on the QZ models, with whatever it holds.
    for (const int* page : {&gTabNormalSet, &gTabNormalESet}) {
        // On QZ models the ZJ normal pages are hidden, so their captions are not checked.
        if (p.qzFront)
            break;
        for (int caption : kModeCaptions)
            EXPECT_EQ(Attr(*page, caption, ATTR_VISIBLE), caption == p.modeCaption ? 1 : 0)
                << "mode caption " << caption;
    }
    if (!p.qzFront) {
        for (const int* page : {&gTabSystemSet, &gTabSystemESet}) {
            EXPECT_EQ(Attr(*page, TAB_SYSTEM_NUM_COMPENSATION, ATTR_VISIBLE), p.compensation);
            EXPECT_EQ(Attr(*page, TAB_SYSTEM_TXT_COMPENSATION, ATTR_VISIBLE), p.compensation);
        }
    }

    // The QZ group has a single frequency knob and the others have three; each has a minimum of
    // 45.
    const int freqKnobs = p.qzFront ? 1 : 3;
    const int freqs[] = {MAIN_PANEL_NUM_FREQ_U, MAIN_PANEL_NUM_FREQ_V, MAIN_PANEL_NUM_FREQ_W};
    for (int i = 0; i < freqKnobs; i++) {
        EXPECT_DOUBLE_EQ(DoubleAttr(gMainPanel, freqs[i], ATTR_MIN_VALUE), 45.0);
        EXPECT_DOUBLE_EQ(DoubleAttr(gMainPanel, freqs[i], ATTR_MAX_VALUE), p.freqMax);
        EXPECT_EQ(Attr(gMainPanel, freqs[i], ATTR_PRECISION), p.freqPrecision);
    }
    EXPECT_DOUBLE_EQ(DoubleAttr(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MIN_VALUE), p.volMin);
    EXPECT_DOUBLE_EQ(DoubleAttr(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MAX_VALUE), 300.0);

    // Recomputes the OCP limit for the row's rating and model, then compares the maximum on both
    // ZJ and both QZ system pages.
    UpdataOCPMax(p.rating, p.model);
    const int ocpPages[][2] = {{gTabSystemSet, TAB_SYSTEM_NUM_OCP},
                               {gTabSystemESet, TAB_SYSTEM_NUM_OCP},
                               {gTabQZSystemSet, TAB_QZ_SYSTEM_NUM_OCP},
                               {gTabQZSystemESet, TAB_QZ_SYSTEM_NUM_OCP}};
    for (const auto& ocp : ocpPages)
        EXPECT_NEAR(DoubleAttr(ocp[0], ocp[1], ATTR_MAX_VALUE), p.ocpMax, 1e-9);
}

TEST_F(ModelProfiles, EachModelShowsItsProfile)
{
    // Each model after the one before, and after the one furthest from it.
    for (int32_t before : {POWER_MODEL_QZK, POWER_MODEL_YQ}) {
        for (const Profile& p : kProfiles) {
            SCOPED_TRACE(::testing::Message() << "model " << p.model << " after " << before);
            RecordCalls();
            ApplyModelProfile(before);
            RecordCalls();
            ApplyModelProfile(p.model);
            ExpectProfile(p);
        }
    }
}

TEST_F(ModelProfiles, PanelSideOfAChoiceInItsOrder)
{
    // The order matters: the QZY choice logs six calls, including the two QZ data transfers; ZJH
    // logs four, with the plain measure graph.
    RecordCalls();
    ApplyModelProfile(POWER_MODEL_QZY);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Program(1)", "THD(1)", "MeasureGraphQZ", "QZNormal", "QZSystem",
                                        "ClearCharts"}));
    RecordCalls();
    ApplyModelProfile(POWER_MODEL_ZJH);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Program(0)", "THD(0)", "MeasureGraph", "ClearCharts"}));
}

// An open program page is set up again when the new model keeps it and closed when it does not;
// CrossInit must never appear, even when switching to YQ with Step open.
TEST_F(ModelProfiles, TheOpenProgramPageIsSetUpAgainOrClosed)
{
    struct Case {
        int32_t page;
        int32_t model;
        const char* expected;
    };
    const Case cases[] = {
        {PAGE_LIST, POWER_MODEL_ZJH, "ListInit"},
        {PAGE_STEP, POWER_MODEL_YQ, "StepInit"},
        {PAGE_STEP, POWER_MODEL_XVW, "ExitStep"},
        {PAGE_CROSS, POWER_MODEL_ZJW, "ExitCross"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        gCurrentPage = c.page;
        RecordCalls();
        ApplyModelProfile(c.model);
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), c.expected), 1);
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "CrossInit"), 0) << "a page the model lacks";
    }
}

// A profile that hides the page in front brings the first page still shown to the front.
TEST_F(ModelProfiles, HiddenActivePageGivesWayToTheFirstShown)
{
    RecordCalls();
    ApplyModelProfile(POWER_MODEL_ZJW);
    // Puts the wave page in front; QZK hides it, so the first QZ page shown must come forward. A
    // QZ system page already in front must stay there when QZY is applied.
    SetActiveTabPage(gMainPanel, MAIN_PANEL_TAB_SET, SET_TAB_NORMAL_WAVE);
    ApplyModelProfile(POWER_MODEL_QZK);
    EXPECT_EQ(ActiveTab(MAIN_PANEL_TAB_SET), SET_TAB_QZ_NORMAL);
    SetActiveTabPage(gMainPanel, MAIN_PANEL_TAB_SET, SET_TAB_QZ_SYSTEM);
    ApplyModelProfile(POWER_MODEL_QZY);
    EXPECT_EQ(ActiveTab(MAIN_PANEL_TAB_SET), SET_TAB_QZ_SYSTEM) << "a page still shown stays in front";
}

// The core's model choice reaches the panels through the seam the user interface installs.
TEST_F(ModelProfiles, ChoiceWhileConnectedAppliesTheIdentifiedProfile)
{
    // Installs the display operations in place of the recorders, so ModelTypeChoose reaches the
    // real panels.
    InstallDisplayOps();
    gPowerInfo.connected = 1;
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    gCurrentNormalGroup = 6;
    // While connected, the model comes from gPowerInfo (YQ here): group 6 is kept, the ring shows
    // it, and the YQ DC lamp appears.
    ASSERT_EQ(ModelTypeChoose(1), 1);
    EXPECT_EQ(gCurrentNormalGroup, 6) << "no file is read while connected";
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_LED_DC_OUTPUT, ATTR_VISIBLE), 1);
    EXPECT_EQ(IntVal(gTabNormalSet, TAB_NORMAL_RING_GROUP), 6);
    // gPowerInfo is global, so the connection flag is cleared before the test ends.
    gPowerInfo.connected = 0;
}

}  // namespace
