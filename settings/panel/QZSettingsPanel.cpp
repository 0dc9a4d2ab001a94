/*
 * Moves the current QZ group between its record and the main window's single knobs, lamps and
 * buttons, and shows every QZ group on the group pop-up. It also reads and shows the QZ system
 * settings and fills the measurement readouts. Records hold integers in tenths (voltage,
 * frequency, rise time, OCP) or thousandths (compensation), which are divided back when shown. The
 * voltage knob holds line or phase voltage by the same KnobShowsLine test in both directions, so
 * reading and showing agree. Running state (output or alarm on) dims most controls, and
 * CalQZPowerUpDown fills the step points that ShowStepLamps compares Vol against.
 */
#include "settings/panel/QZSettingsPanel.h"

#include "QZGroupPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "numeric/NumericHelpers.h"
#include "platform/ui/UserInterface.h"
#include "settings/MeasurePoints.h"
#include "settings/NormalChecks.h"
#include "settings/ZJNormalRead.h"
#include "settings/panel/SettingsTabPages.h"
#include "ui/NormalSetGraph.h"
#include "ui/PanelHandles.h"

namespace {

// Highest frequency the knob sets (0.1 Hz); above it stand the fixed 100, 120, 200 and 240 Hz.
constexpr int32_t QZ_KNOB_FREQ_MAX = 650;
// The lowest line voltage whose phase voltage still passes the group check (1.7 V would read as a
// phase voltage the check resets to 220 V, sent at once while the output runs).
constexpr double QZK_LINE_KNOB_MIN = 1.8;
// Fixed voltages in tenths that light the 120 and 220 lamps.
constexpr int32_t VOL_120 = 1200;
constexpr int32_t VOL_220 = 2200;
// Limits for the step points in tenths: 1.0 V to 300.0 V.
constexpr int32_t STEP_VOL_MIN = 10;
constexpr int32_t STEP_VOL_MAX = 3000;
// The output-mode indicator of a QZY row: single phase.
constexpr int32_t QZY_MODE_SHOWN = 1;

// Judged from the row of the model in use. Only this variant gets the phase buttons and phase
// lamps here.
bool IsQZK()
{
    const ModelRow& row = ModelRowInUse();
    return row.family == ModelFamily::QZ && row.variantA;
}

// Returns 1 when output or alarm is on; callers pass this int straight in as a dimming value.
int32_t Running()
{
    return gPowerInfo.outputOn == 1 || gPowerInfo.alarmOn == 1 ? 1 : 0;
}

// The voltage knob shows the line voltage only on the QZK in line display with all three phases out.
bool KnobShowsLine(const NormalQZSet& s)
{
    return IsQZK() && gSystemSet.UDisMode == U_DIS_MODE_LINE && s.OutMode == OUT_MODE_COMMON;
}

void SetLamp(int control, bool lit)
{
    SetCtrlVal(gMainPanel, control, lit ? 1 : 0);
}

struct FreqLamps {
    int32_t freq;
    bool lamp50, lamp60, x2, x4;
};

const FreqLamps kFreqLamps[] = {
    {.freq = 500, .lamp50 = true, .lamp60 = false, .x2 = false, .x4 = false},
    {.freq = 600, .lamp50 = false, .lamp60 = true, .x2 = false, .x4 = false},
    {.freq = 1000, .lamp50 = true, .lamp60 = false, .x2 = true, .x4 = false},
    {.freq = 1200, .lamp50 = false, .lamp60 = true, .x2 = true, .x4 = false},
    {.freq = 2000, .lamp50 = true, .lamp60 = false, .x2 = false, .x4 = true},
    {.freq = 2400, .lamp50 = false, .lamp60 = true, .x2 = false, .x4 = true},
};

void ShowFreqLamps(int32_t freq)
{
    FreqLamps lit{.freq = freq, .lamp50 = false, .lamp60 = false, .x2 = false, .x4 = false};
    for (const FreqLamps& f : kFreqLamps)
        if (f.freq == freq)
            lit = f;
    SetLamp(MAIN_PANEL_LED_QZ_50, lit.lamp50);
    SetLamp(MAIN_PANEL_LED_QZ_60, lit.lamp60);
    SetLamp(MAIN_PANEL_LED_QZ_M2, lit.x2);
    SetLamp(MAIN_PANEL_LED_QZ_M4, lit.x4);
}

// Only the QZK lights phase lamps: all three in common mode, otherwise only the one matching
// OutMode.
void ShowPhaseLamps(const NormalQZSet& s)
{
    const int lamps[MEASURE_PHASES] = {MAIN_PANEL_LED_QZ_U, MAIN_PANEL_LED_QZ_V, MAIN_PANEL_LED_QZ_W};
    const int32_t modes[MEASURE_PHASES] = {OUT_MODE_QZ_U, OUT_MODE_QZ_V, OUT_MODE_QZ_W};
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        SetLamp(lamps[p], IsQZK() && (s.OutMode == OUT_MODE_COMMON || s.OutMode == modes[p]));
}

// Where Vol stands among the step points; the reference point wins over the others.
void ShowStepLamps(const NormalQZSet& s)
{
    // After CalQZPowerUpDown(0) all three points are 0, so any non-zero Vol lights neither lamp.
    // When high and low are equal, a Vol matching them lights only the up lamp.
    const bool atRef = s.Vol == s.volAdjRef;
    SetLamp(MAIN_PANEL_LED_QZ_UUP, !atRef && s.Vol == s.volAdjHigh);
    SetLamp(MAIN_PANEL_LED_QZ_UDOWN, !atRef && s.Vol != s.volAdjHigh && s.Vol == s.volAdjLow);
}

void ShowLamps(const NormalQZSet& s)
{
    ShowPhaseLamps(s);
    // VolLevel 0 lights the auto lamp, and any other value lights the high lamp.
    SetLamp(MAIN_PANEL_LED_QZ_AUTO, s.VolLevel == 0);
    SetLamp(MAIN_PANEL_LED_QZ_HIGH, s.VolLevel != 0);
    SetLamp(MAIN_PANEL_LED_QZ_120, s.Vol == VOL_120);
    SetLamp(MAIN_PANEL_LED_QZ_220, s.Vol == VOL_220);
    ShowFreqLamps(s.Freq);
    ShowStepLamps(s);
}

void ShowPhaseLineLamps()
{
    // Reads the current group itself; with no valid group both lamps go out.
    const NormalQZSet* s = CurrentQZGroup();
    const bool shown = IsQZK() && s && s->OutMode == OUT_MODE_COMMON;
    SetLamp(MAIN_PANEL_LED_QZ_PHASE, shown && gSystemSet.UDisMode == U_DIS_MODE_PHASE);
    SetLamp(MAIN_PANEL_LED_QZ_LINE, shown && gSystemSet.UDisMode == U_DIS_MODE_LINE);
}

// Ranges are set before values, so a value is never clipped by the window it leaves.
void ShowKnobs(const NormalQZSet& s)
{
    // Line display widens the voltage knob to 519.6 and raises its minimum to QZK_LINE_KNOB_MIN. A
    // frequency above QZ_KNOB_FREQ_MAX dims the knob and lifts its maximum to 240.0, so that 1200,
    // for example, can show as 120.0.
    const bool line = KnobShowsLine(s);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MAX_VALUE, line ? 519.6 : 300.0);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MIN_VALUE, line ? QZK_LINE_KNOB_MIN : 1.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, (line ? s.VolLine : s.Vol) / 10.0);
    const int32_t fixed = s.Freq > QZ_KNOB_FREQ_MAX ? 1 : 0;
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_NUM_FREQ_U, ATTR_MAX_VALUE, fixed ? 240.0 : 65.0);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_NUM_FREQ_U, ATTR_DIMMED, fixed);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_FREQ_U, s.Freq / 10.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_QZ_UUP_PER, s.UpUPer);
    // DownUPer is stored positive and shown negative; DataQZFromPanelToNormalVar turns it back
    // into the magnitude.
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_QZ_UDOWN_PER, -s.DownUPer);
}

// On the QZK, the UVW button is locked while running, and phase/line is locked outside common
// mode. The step buttons work the other way round from the rest: usable only while running.
void ShowButtonStates(const NormalQZSet& s)
{
    const int32_t running = Running();
    if (IsQZK()) {
        SetCtrlAttribute(gMainPanel, MAIN_PANEL_BT_QZ_UVW, ATTR_DIMMED, running);
        SetCtrlAttribute(gMainPanel, MAIN_PANEL_BT_QZ_PL, ATTR_DIMMED, s.OutMode != OUT_MODE_COMMON ? 1 : 0);
    }
    for (int control : {MAIN_PANEL_BT_QZ_AUTO_HIGH, MAIN_PANEL_BT_QZ_120_220, MAIN_PANEL_BT_QZ_50_60,
                        MAIN_PANEL_BT_QZ_M2_M4, MAIN_PANEL_NUM_QZ_UUP_PER, MAIN_PANEL_NUM_QZ_UDOWN_PER})
        SetCtrlAttribute(gMainPanel, control, ATTR_DIMMED, running);
    for (int control : {MAIN_PANEL_BT_QZ_UUP, MAIN_PANEL_BT_QZ_UDOWN})
        SetCtrlAttribute(gMainPanel, control, ATTR_DIMMED, 1 - running);
}

// Control ids of one group's row on the pop-up. The mode and level rings each come in two copies,
// plain and _E, and both are written.
struct GroupRow {
    int vol, freq, uUp, uDown;
    int mode[2], level[2];
};

#define QZ_GROUP_ROW(n)                                                                                      \
    {                                                                                                        \
        QZ_G_PANEL_NUM_VOL_##n, QZ_G_PANEL_NUM_FREQ_##n, QZ_G_PANEL_NUM_UUP_##n, QZ_G_PANEL_NUM_UDOWN_##n,   \
            {QZ_G_PANEL_RING_MODE_##n, QZ_G_PANEL_RING_MODE_##n##_E},                                        \
        {                                                                                                    \
            QZ_G_PANEL_RING_LEVEL_##n, QZ_G_PANEL_RING_LEVEL_##n##_E                                         \
        }                                                                                                    \
    }

// Indexed by group number; DataQZFromNormalVarToGroupPanel walks all QZ_NORMAL_GROUPS rows.
const GroupRow kGroupRows[QZ_NORMAL_GROUPS] = {
    QZ_GROUP_ROW(0), QZ_GROUP_ROW(1), QZ_GROUP_ROW(2), QZ_GROUP_ROW(3),
    QZ_GROUP_ROW(4), QZ_GROUP_ROW(5), QZ_GROUP_ROW(6),
};

#undef QZ_GROUP_ROW

void ShowGroupRow(const GroupRow& row, const NormalQZSet& s)
{
    SetCtrlVal(gQZGroupPanel, row.vol, s.Vol / 10.0);
    SetCtrlVal(gQZGroupPanel, row.freq, s.Freq / 10.0);
    for (int ring : row.mode)
        SetCtrlVal(gQZGroupPanel, ring, IsQZK() ? s.OutMode : QZY_MODE_SHOWN);
    for (int ring : row.level)
        SetCtrlVal(gQZGroupPanel, ring, s.VolLevel);
    SetCtrlVal(gQZGroupPanel, row.uUp, s.UpUPer);
    SetCtrlVal(gQZGroupPanel, row.uDown, -s.DownUPer);
}

const int kMeasureReadouts[MEASURE_GROUPS][MEASURE_PHASES] = {
    {MAIN_PANEL_NUM_MEA_R1_U, MAIN_PANEL_NUM_MEA_R1_V, MAIN_PANEL_NUM_MEA_R1_W},
    {MAIN_PANEL_NUM_MEA_R2_U, MAIN_PANEL_NUM_MEA_R2_V, MAIN_PANEL_NUM_MEA_R2_W},
    {MAIN_PANEL_NUM_MEA_R3_U, MAIN_PANEL_NUM_MEA_R3_V, MAIN_PANEL_NUM_MEA_R3_W},
    {MAIN_PANEL_NUM_MEA_R4_U, MAIN_PANEL_NUM_MEA_R4_V, MAIN_PANEL_NUM_MEA_R4_W},
};

const int kSystemControls[] = {TAB_QZ_SYSTEM_NUM_OCP, TAB_QZ_SYSTEM_NUM_START_RISE,
                               TAB_QZ_SYSTEM_NUM_COMPENSATION, TAB_QZ_SYSTEM_CHK_KEY_SOUND};

}  // namespace

NormalQZSet* CurrentQZGroup()
{
    // The index is checked against the QZ group count; any other value gives nullptr.
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= QZ_NORMAL_GROUPS)
        return nullptr;
    return &gNormalQZSet[gCurrentNormalGroup];
}

int32_t DataQZFromPanelToNormalVar()
{
    // Returns 0 without touching anything when no group is current; otherwise it returns
    // DataQZCheckOne's result for the group.
    NormalQZSet* s = CurrentQZGroup();
    if (!s)
        return 0;
    const int32_t knob = PanelValueToUnits(CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_VOL_U), 10);
    // Uses the same test as ShowKnobs on the group's unchanged OutMode, so the knob is read in the
    // unit it was shown in. The other voltage is derived from it.
    if (KnobShowsLine(*s)) {
        s->VolLine = knob;
        s->Vol = LineToPhase(s->VolLine);
    } else {
        s->Vol = knob;
        s->VolLine = PhaseToLine(s->Vol);
    }
    s->Freq = PanelValueToUnits(CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_FREQ_U), 10);
    s->UpUPer = CtrlValInt(gMainPanel, MAIN_PANEL_NUM_QZ_UUP_PER);
    const int32_t down = CtrlValInt(gMainPanel, MAIN_PANEL_NUM_QZ_UDOWN_PER);
    // Either sign from the down knob gives the magnitude: -5 and 5 both store 5.
    s->DownUPer = down < 0 ? -down : down;
    return DataQZCheckOne(IsQZK() ? 1 : 0, gCurrentNormalGroup);
}

void DataQZFromNormalVarToPanel()
{
    const NormalQZSet* s = CurrentQZGroup();
    if (!s)
        return;
    const int32_t running = Running();
    // Both language copies of the group ring follow the current group. The ring and the choose
    // button are dimmed while running.
    SetValOnBothCopies(kQZNormalPages, TAB_QZ_NORMAL_RING_GROUP, gCurrentNormalGroup);
    SetOnBothCopies(kQZNormalPages, TAB_QZ_NORMAL_RING_GROUP, ATTR_DIMMED, running);
    SetOnBothCopies(kQZNormalPages, TAB_QZ_NORMAL_BT_GROUP_CHOOSE, ATTR_DIMMED, running);
    ShowKnobs(*s);
    ShowButtonStates(*s);
    ShowLamps(*s);
    RefreshNormalSetGraph();
}

void DataQZFromNormalVarToGroupPanel()
{
    for (int32_t g = 0; g < QZ_NORMAL_GROUPS; g++)
        ShowGroupRow(kGroupRows[g], gNormalQZSet[g]);
}

void DataQZFromPanelToSystemVar()
{
    // Reads only the page of the current language. Compensation uses factor 1000, so 0.015 gives
    // trunc(15.5) = 15.
    const int page = PageOfLanguage(kQZSystemPages);
    gSystemSet.OCP_Define = PanelValueToUnits(CtrlValDouble(page, TAB_QZ_SYSTEM_NUM_OCP), 10);
    gSystemSet.IfKeySound = CtrlValInt(page, TAB_QZ_SYSTEM_CHK_KEY_SOUND);
    gSystemSet.StartRise = PanelValueToUnits(CtrlValDouble(page, TAB_QZ_SYSTEM_NUM_START_RISE), 10);
    gSystemSet.UCompensation = PanelValueToUnits(CtrlValDouble(page, TAB_QZ_SYSTEM_NUM_COMPENSATION), 1000);
}

void DataQZFromSystemVarToPanel()
{
    // Writes both copies, so a language switch shows the same values. All four system inputs are
    // dimmed while running.
    SetValOnBothCopies(kQZSystemPages, TAB_QZ_SYSTEM_NUM_OCP, gSystemSet.OCP_Define / 10.0);
    SetValOnBothCopies(kQZSystemPages, TAB_QZ_SYSTEM_NUM_START_RISE, gSystemSet.StartRise / 10.0);
    SetValOnBothCopies(kQZSystemPages, TAB_QZ_SYSTEM_NUM_COMPENSATION, gSystemSet.UCompensation / 1000.0);
    SetValOnBothCopies(kQZSystemPages, TAB_QZ_SYSTEM_CHK_KEY_SOUND, gSystemSet.IfKeySound);
    const int32_t running = Running();
    for (int control : kSystemControls)
        SetOnBothCopies(kQZSystemPages, control, ATTR_DIMMED, running);
    ShowPhaseLineLamps();
}

void DataQZFromMeasureToPanel()
{
    for (int32_t r = 0; r < MEASURE_GROUPS; r++) {
        double point[MEASURE_PHASES];
        // MeasureQZPanelPoint fills one value for each phase of row r, and each goes to the
        // matching readout.
        MeasureQZPanelPoint(r, point);
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            SetCtrlVal(gMainPanel, kMeasureReadouts[r][p], point[p]);
    }
}

// on == 0 clears all three points. Otherwise the reference is Vol, and the low and high points are
// Vol scaled by the percentages with integer division, then clamped to STEP_VOL_MIN and
// STEP_VOL_MAX. For example, Vol 2200 with DownUPer 10 and UpUPer 5 gives low 2200*90/100 = 1980
// and high 2200*105/100 = 2310. Division truncates: 1234*95/100 gives 1172.
void CalQZPowerUpDown(int32_t on)
{
    NormalQZSet* s = CurrentQZGroup();
    if (!s)
        return;
    if (on == 0) {
        s->volAdjRef = s->volAdjHigh = s->volAdjLow = 0;
        return;
    }
    s->volAdjRef = s->Vol;
    s->volAdjLow = s->Vol * (100 - s->DownUPer) / 100;
    if (s->volAdjLow < STEP_VOL_MIN)
        s->volAdjLow = STEP_VOL_MIN;
    s->volAdjHigh = s->Vol * (100 + s->UpUPer) / 100;
    if (s->volAdjHigh > STEP_VOL_MAX)
        s->volAdjHigh = STEP_VOL_MAX;
}
