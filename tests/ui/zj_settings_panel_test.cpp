// The ZJ-family settings between the records and the main panel with both copies of its tab pages,
// the group pop-up's rows and the measurement readouts.
#include <string>
#include <vector>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "ZJGroupPanelIds.h"
#include "MainWindowFixture.h"
#include "settings/panel/ModelProfiles.h"
#include "settings/panel/ZJSettingsPanel.h"

namespace {

// Drives the ZJ settings through the real panels: a record is pushed onto the panels, controls are
// set as the operator would, and the record is read back.
class ZJSettings : public MainWindowTest {
protected:
    // The profile is applied first, then the mode goes into the current group's record, then the
    // record is drawn, so every panel shows both the model and the mode.
    void UseModel(int32_t model, int32_t mode)
    {
        ApplyModelProfile(model);
        gNormalZJSet[gCurrentNormalGroup].OutMode = mode;
        DataZJFromNormalVarToPanel();
    }
    // The record of the group in force; tests write it directly before drawing and read it after
    // reading the panels.
    NormalZJSet& Group() { return gNormalZJSet[gCurrentNormalGroup]; }
    // The operator sets a control of the normal page of the Chinese copy, the one on screen.
    static void SetNormal(int control, int value) { ASSERT_GE(SetCtrlVal(gTabNormalSet, control, value), 0); }
    // An ASSERT inside these void helpers only leaves the helper; the test carries on and reports
    // the failure.
    static void SetKnob(int control, double value) { ASSERT_GE(SetCtrlVal(gMainPanel, control, value), 0); }
};

TEST_F(ZJSettings, ModeSwitchInLineDisplay)
{
    // In line display the U knob holds the line voltage: the common-mode cap 519.6 is the phase
    // cap 300.0 times √3.
    gSystemSet.UDisMode = U_DIS_MODE_LINE;
    UseModel(POWER_MODEL_ZJW, OUT_MODE_COMMON);
    EXPECT_DOUBLE_EQ(DoubleAttr(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MAX_VALUE), 519.6);
    EXPECT_DOUBLE_EQ(DoubleVal(gMainPanel, MAIN_PANEL_NUM_VOL_U), 381.0);

    // The ring is set to separate before reading, so the 380.0 typed is read as a line voltage.
    SetNormal(TAB_NORMAL_RING_MODE_ZJW, OUT_MODE_SEPARATE);
    SetKnob(MAIN_PANEL_NUM_VOL_U, 380.0);
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(Group().VolLine, 3800);
    EXPECT_EQ(Group().VolU, 2193);

    // Redrawn in separate mode the knob shows the phase value, 219.3, capped at 300.0, and the V
    // and W knobs come alive.
    DataZJFromNormalVarToPanel();
    EXPECT_DOUBLE_EQ(DoubleVal(gMainPanel, MAIN_PANEL_NUM_VOL_U), 219.3);
    EXPECT_DOUBLE_EQ(DoubleAttr(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MAX_VALUE), 300.0);
    for (int control :
         {MAIN_PANEL_NUM_VOL_V, MAIN_PANEL_NUM_VOL_W, MAIN_PANEL_NUM_FREQ_V, MAIN_PANEL_NUM_FREQ_W})
        EXPECT_EQ(Attr(gMainPanel, control, ATTR_DIMMED), 0) << control;
    // The separate page is shown and the common voltage caption gives way to the per-phase V
    // caption.
    EXPECT_EQ(TabShown(MAIN_PANEL_TAB_SET, SET_TAB_SEPARATE), 1);
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_TXT_VOL, ATTR_VISIBLE), 0);
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_TXT_VOL_V, ATTR_VISIBLE), 1);
}

TEST_F(ZJSettings, SeparatePhaseOffDimsItsKnobsLabelsAndWaveRing)
{
    // Channel mask U|W with V left out: V's knobs, captions and wave ring are dimmed in both
    // language copies.
    Group().OutChannel = OUT_CHANNEL_U | OUT_CHANNEL_W;
    UseModel(POWER_MODEL_ZJH, OUT_MODE_SEPARATE);
    for (int control :
         {MAIN_PANEL_NUM_VOL_V, MAIN_PANEL_TXT_VOL_V, MAIN_PANEL_NUM_FREQ_V, MAIN_PANEL_TXT_FREQ_V})
        EXPECT_EQ(Attr(gMainPanel, control, ATTR_DIMMED), 1) << control;
    for (int control : {MAIN_PANEL_NUM_VOL_W, MAIN_PANEL_NUM_FREQ_W, MAIN_PANEL_NUM_VOL_U})
        EXPECT_EQ(Attr(gMainPanel, control, ATTR_DIMMED), 0) << control;
    for (const int* page : {&gTabNormalWaveSet, &gTabNormalWaveESet}) {
        EXPECT_EQ(Attr(*page, TAB_NORMAL_WAVE_RING_WAVE_V, ATTR_DIMMED), 1);
        EXPECT_EQ(Attr(*page, TAB_NORMAL_WAVE_TXT_WAVE_V, ATTR_DIMMED), 1)
            << "the caption goes with its ring";
        EXPECT_EQ(Attr(*page, TAB_NORMAL_WAVE_RING_WAVE_W, ATTR_DIMMED), 0);
    }
    // The separate page's output switches mirror the mask, one switch per phase.
    for (const int* page : {&gTabSeparateSet, &gTabSeparateESet}) {
        EXPECT_EQ(IntVal(*page, TAB_SEPARATE_SW_OUT_U), 1);
        EXPECT_EQ(IntVal(*page, TAB_SEPARATE_SW_OUT_V), 0);
        EXPECT_EQ(IntVal(*page, TAB_SEPARATE_SW_OUT_W), 1);
    }
    // The mask is cleared only in the record, so getting U|W back proves reading takes it from the
    // switches.
    Group().OutChannel = 0;
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(Group().OutChannel, OUT_CHANNEL_U | OUT_CHANNEL_W);
}

// All three phases start with wave 3; at 70 Hz reading drops it to 0 on each phase and the rings
// are dimmed.
TEST_F(ZJSettings, HarmonicWaveOutsideTheBandIsDroppedAndItsRingsDimmed)
{
    Group().WaveU = Group().WaveV = Group().WaveW = 3;
    UseModel(POWER_MODEL_ZJW, OUT_MODE_COMMON);
    EXPECT_EQ(Attr(gTabNormalWaveSet, TAB_NORMAL_WAVE_RING_WAVE_U, ATTR_DIMMED), 0);
    SetKnob(MAIN_PANEL_NUM_FREQ_U, 70.0);
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(Group().WaveU, 0);
    EXPECT_EQ(Group().WaveV, 0);
    EXPECT_EQ(Group().WaveW, 0);
    DataZJFromNormalVarToPanel();
    for (int ring : {TAB_NORMAL_WAVE_RING_WAVE_U, TAB_NORMAL_WAVE_RING_WAVE_V, TAB_NORMAL_WAVE_RING_WAVE_W})
        EXPECT_EQ(Attr(gTabNormalWaveESet, ring, ATTR_DIMMED), 1) << ring;

    // Back at 50 Hz the rings come alive again but keep 0: a dropped wave is not restored.
    SetKnob(MAIN_PANEL_NUM_FREQ_U, 50.0);
    DataZJFromPanelToNormalVar();
    DataZJFromNormalVarToPanel();
    EXPECT_EQ(Attr(gTabNormalWaveSet, TAB_NORMAL_WAVE_RING_WAVE_U, ATTR_DIMMED), 0);
    EXPECT_EQ(IntVal(gTabNormalWaveSet, TAB_NORMAL_WAVE_RING_WAVE_U), 0);
}

// Decision: a V or W harmonic waveform does not survive outside the band in free-angle mode.
TEST_F(ZJSettings, FreeAngleDropsVAndWWavesOutsideTheBand)
{
    // Only V carries a wave here, yet at 70 Hz both U and V read back as 0.
    Group().WaveV = 4;
    UseModel(POWER_MODEL_ZJW, OUT_MODE_FREE_ANGLE);
    SetKnob(MAIN_PANEL_NUM_FREQ_U, 70.0);
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(Group().WaveU, 0);
    EXPECT_EQ(Group().WaveV, 0);
}

TEST_F(ZJSettings, LowRangeCapsTheKnob)
{
    // ZJH shows the low/high ring and its caption in place of the high ring.
    UseModel(POWER_MODEL_ZJH, OUT_MODE_COMMON);
    EXPECT_EQ(Attr(gTabNormalSet, TAB_NORMAL_RING_LEVEL_LOW_HIGH, ATTR_VISIBLE), 1);
    EXPECT_EQ(Attr(gTabNormalSet, TAB_NORMAL_TXT_LEVEL_LOW_HIGH, ATTR_VISIBLE), 1);
    EXPECT_EQ(Attr(gTabNormalSet, TAB_NORMAL_RING_LEVEL_HIGH, ATTR_VISIBLE), 0);
    EXPECT_EQ(Attr(gTabNormalSet, TAB_NORMAL_TXT_LEVEL, ATTR_VISIBLE), 0);
    SetNormal(TAB_NORMAL_RING_LEVEL_LOW_HIGH, 1);
    SetKnob(MAIN_PANEL_NUM_VOL_U, 200.0);
    DataZJFromPanelToNormalVar();
    // Level 1 caps the knob: 200.0 typed is stored as 1500 on U and W, and the line value 2598 is
    // 1500 × √3 ≈ 2598.08.
    EXPECT_EQ(Group().VolLevel, 1);
    EXPECT_EQ(Group().VolU, 1500);
    EXPECT_EQ(Group().VolW, 1500);
    EXPECT_EQ(Group().VolLine, 2598);
    DataZJFromNormalVarToPanel();
    // Drawn again, both the knob's cap and its value show 150.0.
    EXPECT_DOUBLE_EQ(DoubleAttr(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MAX_VALUE), 150.0);
    EXPECT_DOUBLE_EQ(DoubleVal(gMainPanel, MAIN_PANEL_NUM_VOL_U), 150.0);
}

TEST_F(ZJSettings, RangeRingsByModel)
{
    struct Case {
        int32_t model;
        int32_t mode;
        int lowHigh, high;
    };
    // Expected visibility of the two range rings per model and mode; each caption follows its
    // ring.
    const Case cases[] = {
        {POWER_MODEL_XVW, OUT_MODE_COMMON, 0, 1}, {POWER_MODEL_XVW, OUT_MODE_SEPARATE, 1, 0},
        {POWER_MODEL_XVH, OUT_MODE_COMMON, 1, 0}, {POWER_MODEL_JX, OUT_MODE_COMMON, 0, 1},
        {POWER_MODEL_YQ, OUT_MODE_COMMON, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " mode " << c.mode);
        UseModel(c.model, c.mode);
        // Both language copies of the normal page must agree.
        for (const int* page : {&gTabNormalSet, &gTabNormalESet}) {
            EXPECT_EQ(Attr(*page, TAB_NORMAL_RING_LEVEL_LOW_HIGH, ATTR_VISIBLE), c.lowHigh);
            EXPECT_EQ(Attr(*page, TAB_NORMAL_RING_LEVEL_HIGH, ATTR_VISIBLE), c.high);
            EXPECT_EQ(Attr(*page, TAB_NORMAL_TXT_LEVEL_LOW_HIGH, ATTR_VISIBLE), c.lowHigh);
            EXPECT_EQ(Attr(*page, TAB_NORMAL_TXT_LEVEL, ATTR_VISIBLE), c.high);
        }
    }
}

// While the notice is up the tick may refresh the page from the record: it sees the group whole, as it
// was, and the group takes the change once the notice is answered with nothing changed behind it.
TEST_F(ZJSettings, RewiringNoticeOnceAfterTheWholeRead)
{
    UseModel(POWER_MODEL_ZJW, OUT_MODE_COMMON);
    // Kept so the record the notice sees can be compared with the record before the change.
    const NormalZJSet before = Group();
    struct Seen {
        std::string title, text;
        NormalZJSet record;
    };
    std::vector<Seen> seen;
    // The responder captures the record at the moment the notice comes up and answers with an
    // empty answer; it holds references to locals, so it is cleared before the test returns.
    SetPopupResponder([&](const UiPopupRequest& r) {
        seen.push_back({r.title, r.text, Group()});
        return UiPopupAnswer{};
    });
    SetNormal(TAB_NORMAL_RING_MODE_ZJW, OUT_MODE_SINGLE_PHASE);
    SetKnob(MAIN_PANEL_NUM_VOL_U, 110.0);
    SetNormal(TAB_NORMAL_RING_LEVEL_HIGH, 3);
    // Reading returns 1 when the mode change brought up the notice.
    EXPECT_EQ(DataZJFromPanelToNormalVar(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "提示");
    EXPECT_EQ(seen[0].text, "单相输出/三相输出工作模式切换,请注意更换电源输出端子排!");
    // The notice sees the old mode, voltage and level, so a tick refreshing the page meanwhile
    // draws a whole record.
    EXPECT_EQ(seen[0].record.OutMode, before.OutMode) << "the record was not whole when the notice came up";
    EXPECT_EQ(seen[0].record.VolU, before.VolU);
    EXPECT_EQ(seen[0].record.VolLevel, before.VolLevel);
    EXPECT_EQ(Group().OutMode, OUT_MODE_SINGLE_PHASE);
    // After the notice all changes land together: 110.0 V is stored as 1100, level 3, every
    // channel on.
    EXPECT_EQ(Group().VolU, 1100);
    EXPECT_EQ(Group().VolLevel, 3);
    EXPECT_EQ(Group().OutChannel, OUT_CHANNEL_ALL);

    DataZJFromNormalVarToPanel();
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // With English in use the English copy is read, and the notice comes in English.
    ASSERT_GE(SetCtrlVal(gTabNormalESet, TAB_NORMAL_RING_MODE_ZJW, OUT_MODE_FREE_ANGLE), 0);
    DataZJFromPanelToNormalVar();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Tip");
    EXPECT_EQ(seen[1].text, "Single/Phase3 outmode switch,please change output line!");

    DataZJFromNormalVarToPanel();
    // From free angle back to common the notice stays down.
    ASSERT_GE(SetCtrlVal(gTabNormalESet, TAB_NORMAL_RING_MODE_ZJW, OUT_MODE_COMMON), 0);
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(seen.size(), 2u) << "16 to 0 needs no rewiring";
    // Clears the responder that still refers to this test's locals.
    SetPopupResponder({});
}

TEST_F(ZJSettings, ReadsTheCopyOfTheLanguageInUse)
{
    UseModel(POWER_MODEL_ZJW, OUT_MODE_COMMON);
    // Each copy holds a different rise time so the one read is known: 1.0 s is stored as 10, 2.0 s
    // as 20, in 0.1 s.
    ASSERT_GE(SetCtrlVal(gTabNormalSet, TAB_NORMAL_NUM_RISE_TIME, 1.0), 0);
    ASSERT_GE(SetCtrlVal(gTabNormalESet, TAB_NORMAL_NUM_RISE_TIME, 2.0), 0);
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(Group().RiseTime, 10);
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(Group().RiseTime, 20);
    // Drawing writes the record into both copies, so the Chinese copy now shows the English value.
    DataZJFromNormalVarToPanel();
    EXPECT_DOUBLE_EQ(DoubleVal(gTabNormalSet, TAB_NORMAL_NUM_RISE_TIME), 2.0) << "both copies shown";
}

TEST_F(ZJSettings, JXShowsNoModeRing)
{
    // JX hides every mode ring and the mode caption, and reading then leaves the mode common.
    UseModel(POWER_MODEL_JX, OUT_MODE_COMMON);
    for (const int* page : {&gTabNormalSet, &gTabNormalESet})
        for (int ring : {TAB_NORMAL_RING_MODE_XVW, TAB_NORMAL_RING_MODE_XVH, TAB_NORMAL_RING_MODE_ZJW,
                         TAB_NORMAL_RING_MODE_ZJH, TAB_NORMAL_RING_MODE_YQ})
            EXPECT_EQ(Attr(*page, ring, ATTR_VISIBLE), 0) << ring;
    EXPECT_EQ(Attr(gTabNormalSet, TAB_NORMAL_TXT_MODE, ATTR_VISIBLE), 0);
    DataZJFromPanelToNormalVar();
    EXPECT_EQ(Group().OutMode, OUT_MODE_COMMON);
}

TEST_F(ZJSettings, FreeAnglePageShowsTheAngles)
{
    // Angles are in 0.1°: 3000 shows as 300.0 and 600 as 60.0; VW is not set in the record but
    // shown as 120.0.
    Group().AngleUV = 3000;
    Group().AngleUW = 600;
    UseModel(POWER_MODEL_ZJW, OUT_MODE_FREE_ANGLE);
    for (int tab : {MAIN_PANEL_TAB_SET, MAIN_PANEL_TAB_SET_E})
        EXPECT_EQ(TabShown(tab, SET_TAB_NORMAL_ANGLE), 1);
    for (const int* page : {&gTabNormalAngleSet, &gTabNormalAngleESet}) {
        EXPECT_DOUBLE_EQ(DoubleVal(*page, TAB_NORMAL_ANGLE_NUM_UV), 300.0);
        EXPECT_DOUBLE_EQ(DoubleVal(*page, TAB_NORMAL_ANGLE_NUM_UW), 60.0);
        EXPECT_DOUBLE_EQ(DoubleVal(*page, TAB_NORMAL_ANGLE_NUM_VW), 120.0);
    }
    DataZJFromPanelToNormalVar();
    // Reading stores the derived VW angle, 1200, in the record.
    EXPECT_EQ(Group().AngleVW, 1200) << "derived, since the instrument receives it";

    // The angle page in front goes when the mode leaves free angle; the first page shown comes forward.
    SetActiveTabPage(gMainPanel, MAIN_PANEL_TAB_SET, SET_TAB_NORMAL_ANGLE);
    // With the angle page in front, leaving free angle hides it and brings the normal page
    // forward.
    Group().OutMode = OUT_MODE_COMMON;
    DataZJFromNormalVarToPanel();
    EXPECT_EQ(TabShown(MAIN_PANEL_TAB_SET, SET_TAB_NORMAL_ANGLE), 0);
    EXPECT_EQ(ActiveTab(MAIN_PANEL_TAB_SET), SET_TAB_NORMAL);
}

TEST_F(ZJSettings, OutputOnLocksTheSettingsButNotTheKnobs)
{
    UseModel(POWER_MODEL_ZJW, OUT_MODE_SEPARATE);
    // Output on: group, mode, range and rise time are dimmed in both copies, as is the English OCP
    // field, while the knobs and wave rings stay live.
    gPowerInfo.outputOn = 1;
    DataZJFromNormalVarToPanel();
    DataZJFromSystemVarToPanel();
    for (const int* page : {&gTabNormalSet, &gTabNormalESet})
        for (int control : {TAB_NORMAL_RING_GROUP, TAB_NORMAL_BT_GROUP_CHOOSE, TAB_NORMAL_RING_MODE_ZJW,
                            TAB_NORMAL_RING_LEVEL_LOW_HIGH, TAB_NORMAL_NUM_RISE_TIME})
            EXPECT_EQ(Attr(*page, control, ATTR_DIMMED), 1) << control;
    EXPECT_EQ(Attr(gTabSystemESet, TAB_SYSTEM_NUM_OCP, ATTR_DIMMED), 1);
    for (int control : {MAIN_PANEL_NUM_VOL_U, MAIN_PANEL_NUM_VOL_V, MAIN_PANEL_NUM_VOL_W,
                        MAIN_PANEL_NUM_FREQ_U, MAIN_PANEL_NUM_FREQ_V, MAIN_PANEL_NUM_FREQ_W})
        EXPECT_EQ(Attr(gMainPanel, control, ATTR_DIMMED), 0) << control;
    EXPECT_EQ(Attr(gTabNormalWaveSet, TAB_NORMAL_WAVE_RING_WAVE_U, ATTR_DIMMED), 0);

    gPowerInfo.outputOn = 0;
    // An alarm dims the group ring too; clearing it frees the ring again.
    gPowerInfo.alarmOn = 1;
    DataZJFromNormalVarToPanel();
    EXPECT_EQ(Attr(gTabNormalSet, TAB_NORMAL_RING_GROUP, ATTR_DIMMED), 1);
    gPowerInfo.alarmOn = 0;
    DataZJFromNormalVarToPanel();
    EXPECT_EQ(Attr(gTabNormalSet, TAB_NORMAL_RING_GROUP, ATTR_DIMMED), 0);
}

TEST_F(ZJSettings, SystemSettingsBothWays)
{
    ApplyModelProfile(POWER_MODEL_YQ);
    // The OCP maximum is set for the model before drawing so 55.5 fits the field's range.
    UpdataOCPMax(100, POWER_MODEL_YQ);
    // Members not named are zeroed by this initializer.
    gSystemSet = {.UDisMode = U_DIS_MODE_LINE,
                  .UCompensation = 1234,
                  .instrumentLanguage = 1,
                  .StartRise = 0,
                  .IfKeySound = 1,
                  .OCP_Define = 555};
    DataZJFromSystemVarToPanel();
    for (const int* page : {&gTabSystemSet, &gTabSystemESet}) {
        EXPECT_EQ(IntVal(*page, TAB_SYSTEM_RING_U_DIS_MODE), U_DIS_MODE_LINE);
        EXPECT_EQ(IntVal(*page, TAB_SYSTEM_CHK_KEY_SOUND), 1);
        // OCP is stored in 0.1 A: 555 shows as 55.5.
        EXPECT_DOUBLE_EQ(DoubleVal(*page, TAB_SYSTEM_NUM_OCP), 55.5);
    }
    // The record is zeroed so every value read back must come from the panels; the compensation
    // 1234 survives the round trip.
    gSystemSet = {};
    DataZJFromPanelToSystemVar();
    EXPECT_EQ(gSystemSet.UDisMode, U_DIS_MODE_LINE);
    EXPECT_EQ(gSystemSet.IfKeySound, 1);
    EXPECT_EQ(gSystemSet.OCP_Define, 555);
    EXPECT_EQ(gSystemSet.UCompensation, 1234);
}

TEST_F(ZJSettings, GroupPopupShowsSinglePhaseRowsWithoutVAndW)
{
    // Row 3 is single phase with wave 2 on each phase; row 5 is free angle with its own values.
    gNormalZJSet[3].OutMode = OUT_MODE_SINGLE_PHASE;
    gNormalZJSet[3].WaveU = gNormalZJSet[3].WaveV = gNormalZJSet[3].WaveW = 2;
    gNormalZJSet[5].OutMode = OUT_MODE_FREE_ANGLE;
    gNormalZJSet[5].VolV = 1234;
    gNormalZJSet[5].FreqW = 6000;
    gNormalZJSet[5].AngleUW = 2000;
    gNormalZJSet[5].RiseTime = 15;
    DataZJFromNormalVarToGroupPanel();
    // A single-phase row shows U (2200 stored, 220.0 shown) and zeros for V and W voltage and
    // frequency.
    EXPECT_DOUBLE_EQ(DoubleVal(gZJGroupPanel, ZJ_G_PANEL_NUM_VOL_U_3), 220.0);
    EXPECT_DOUBLE_EQ(DoubleVal(gZJGroupPanel, ZJ_G_PANEL_NUM_VOL_V_3), 0.0);
    EXPECT_DOUBLE_EQ(DoubleVal(gZJGroupPanel, ZJ_G_PANEL_NUM_FREQ_W_3), 0.0);
    // The V and W wave rings of the single-phase row show 11 in both copies, not the record's 2.
    for (int ring : {ZJ_G_PANEL_RING_WAVE_V_3, ZJ_G_PANEL_RING_WAVE_W_3, ZJ_G_PANEL_RING_WAVE_V_3_E,
                     ZJ_G_PANEL_RING_WAVE_W_3_E})
        EXPECT_EQ(IntVal(gZJGroupPanel, ring), 11) << ring;
    EXPECT_EQ(IntVal(gZJGroupPanel, ZJ_G_PANEL_RING_WAVE_U_3_E), 2);
    EXPECT_EQ(IntVal(gZJGroupPanel, ZJ_G_PANEL_RING_MODE_3_E), OUT_MODE_SINGLE_PHASE);
    // Drawing the pop-up leaves the record's V copies untouched.
    EXPECT_EQ(gNormalZJSet[3].VolV, 2200) << "the record keeps its copies of phase U";
    EXPECT_EQ(gNormalZJSet[3].WaveV, 2);

    // Row 5 scales: 1234 to 123.4 V, 6000 to 60.0 Hz, 2000 to 200.0°, 15 to 1.5 s.
    EXPECT_DOUBLE_EQ(DoubleVal(gZJGroupPanel, ZJ_G_PANEL_NUM_VOL_V_5), 123.4);
    EXPECT_DOUBLE_EQ(DoubleVal(gZJGroupPanel, ZJ_G_PANEL_NUM_FREQ_W_5), 60.0);
    EXPECT_DOUBLE_EQ(DoubleVal(gZJGroupPanel, ZJ_G_PANEL_NUM_ANGLE_UW_5), 200.0);
    EXPECT_DOUBLE_EQ(DoubleVal(gZJGroupPanel, ZJ_G_PANEL_NUM_RISE_TIME_5), 1.5);
    EXPECT_EQ(IntVal(gZJGroupPanel, ZJ_G_PANEL_RING_MODE_5), OUT_MODE_FREE_ANGLE);
    EXPECT_EQ(IntVal(gZJGroupPanel, ZJ_G_PANEL_RING_LEVEL_5_E), 2);
}

TEST_F(ZJSettings, MeasurementsOnAllFiveMeasuringPanels)
{
    gPowerInfo.measureItemR1 = MEASURE_ITEM_VOL;
    gPowerInfo.measureItemR2 = MEASURE_ITEM_CURR;
    gPowerInfo.measureItemR3 = MEASURE_ITEM_FREQ;
    gPowerInfo.measureItemR4 = MEASURE_ITEM_PF;
    // Each value encodes its item and phase as (q + 1) × 1000 + p, so a misplaced readout shows
    // which slot it read.
    for (int32_t q = 0; q < MEASURE_ITEM_COUNT; q++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            gArrMeasureOutput[q][p] = (q + 1) * 1000 + p;
    const double volW = 100.2;  // 1002 in 0.1 V
    const double pfV = 6.001;   // 6001 in 0.001
    const double ipkU = 800.0;  // 8000 in 0.1 A
    struct Readouts {
        const int* panel;
        int volW, pfV, tableIpkU, tableVolV;
    };
    const Readouts panels[] = {
        {&gMainPanel, MAIN_PANEL_NUM_MEA_R1_W, MAIN_PANEL_NUM_MEA_R4_V, MAIN_PANEL_NUM_TABLE_IPK_U,
         MAIN_PANEL_NUM_TABLE_VOL_V},
        {&gStepPanel, STEP_PANEL_NUM_MEA_R1_W, STEP_PANEL_NUM_MEA_R4_V, STEP_PANEL_NUM_TABLE_IPK_U,
         STEP_PANEL_NUM_TABLE_VOL_V},
        {&gListPanel, LIST_PANEL_NUM_MEA_R1_W, LIST_PANEL_NUM_MEA_R4_V, LIST_PANEL_NUM_TABLE_IPK_U,
         LIST_PANEL_NUM_TABLE_VOL_V},
        {&gRampPanel, RAMP_PANEL_NUM_MEA_R1_W, RAMP_PANEL_NUM_MEA_R4_V, RAMP_PANEL_NUM_TABLE_IPK_U,
         RAMP_PANEL_NUM_TABLE_VOL_V},
        {&gCrossPanel, CROSS_PANEL_NUM_MEA_R1_W, CROSS_PANEL_NUM_MEA_R4_V, CROSS_PANEL_NUM_TABLE_IPK_U,
         CROSS_PANEL_NUM_TABLE_VOL_V},
    };
    // The readouts show as many decimals as their quantity has; these values need at most three.
    for (const Readouts& r : panels) {
        // Precision 3 keeps 6.001 and 800.0 from being rounded on the panel before comparison.
        SetCtrlAttribute(*r.panel, r.pfV, ATTR_PRECISION, 3);
        SetCtrlAttribute(*r.panel, r.tableIpkU, ATTR_PRECISION, 3);
    }
    DataZJFromMeasureToPanel();
    for (const Readouts& r : panels) {
        SCOPED_TRACE(*r.panel);
        EXPECT_NEAR(DoubleVal(*r.panel, r.volW), volW, 1e-9);
        EXPECT_NEAR(DoubleVal(*r.panel, r.pfV), pfV, 1e-9);
        EXPECT_NEAR(DoubleVal(*r.panel, r.tableIpkU), ipkU, 1e-9);
    }
    // A single-phase group in force shows nothing on V and W, on every panel.
    Group().OutMode = OUT_MODE_SINGLE_PHASE;
    DataZJFromMeasureToPanel();
    for (const Readouts& r : panels) {
        EXPECT_EQ(DoubleVal(*r.panel, r.volW), 0.0);
        EXPECT_EQ(DoubleVal(*r.panel, r.tableVolV), 0.0);
    }
    // The global measurements are zeroed so later tests start from nothing.
    for (auto& row : gArrMeasureOutput)
        for (int32_t& v : row)
            v = 0;
}

}  // namespace
