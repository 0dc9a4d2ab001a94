/*
 * Moves the ZJ-family normal group and system settings between the records and the panels, fills
 * the group pop-up, and writes measurements to the five measuring panels. Reading goes through
 * ReadNormalControls, which takes only the current-language copy of each page, then through
 * EditWithOutputLineNotice, so the group changes only when the output-line notice does not refuse.
 * Showing fills the pages, sets tab visibility, then the knob states and values, and redraws the
 * preview graph last. Locked dims the setting controls while the output or an alarm is on.
 */
#include "settings/panel/ZJSettingsPanel.h"

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "ZJGroupPanelIds.h"
#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/MeasurePoints.h"
#include "settings/panel/SettingsTabPages.h"
#include "ui/BehindPopup.h"
#include "ui/NormalSetGraph.h"
#include "ui/PanelHandles.h"

namespace {

// LOW_RANGE selects the 150 V phase limit in ShowKnobValues; HIDDEN_RANGE is the value written
// into whichever range ring ShowRangeRings hides.
constexpr int32_t LOW_RANGE = 1;
constexpr int32_t HIDDEN_RANGE = 2;
// The ring value of a phase that a single-phase group does not output (group pop-up only).
constexpr int32_t WAVE_NOT_OUTPUT = 11;

// Pairs a ModeRing with its control id; kModeRings is the single table that both ShowNormalPage
// and NormalModeRingControl scan.
struct RingControl {
    ModeRing ring;
    int control;
};

// The output-mode rings, each offering its models' modes.
const RingControl kModeRings[] = {
    {ModeRing::XVW, TAB_NORMAL_RING_MODE_XVW}, {ModeRing::XVH, TAB_NORMAL_RING_MODE_XVH},
    {ModeRing::ZJW, TAB_NORMAL_RING_MODE_ZJW}, {ModeRing::ZJH, TAB_NORMAL_RING_MODE_ZJH},
    {ModeRing::YQ, TAB_NORMAL_RING_MODE_YQ},
};

// Gives 0 when the model's ModeRing has no entry in kModeRings; ReadNormalControls then takes
// OUT_MODE_COMMON instead of reading a ring.
int ModeRingOfModel(int32_t model)
{
    return NormalModeRingControl(ModelRowOf(model).modeRing);
}

// The main panel's controls of one phase.
struct PhaseKnobs {
    int vol;
    int volLabel;
    int freq;
    int freqLabel;
    int wave;
    int outSwitch;
    // The OUT_CHANNEL_* bit of this phase, tested against OutChannel in separate mode.
    int32_t channel;
};

// Indexed U, V, W as 0, 1, 2; ShowKnobStates and ShowWavePage treat entry 0 as the phase that mode
// never dims.
const PhaseKnobs kPhases[MEASURE_PHASES] = {
    {MAIN_PANEL_NUM_VOL_U, MAIN_PANEL_TXT_VOL_U, MAIN_PANEL_NUM_FREQ_U, MAIN_PANEL_TXT_FREQ_U,
     TAB_NORMAL_WAVE_RING_WAVE_U, TAB_SEPARATE_SW_OUT_U, OUT_CHANNEL_U},
    {MAIN_PANEL_NUM_VOL_V, MAIN_PANEL_TXT_VOL_V, MAIN_PANEL_NUM_FREQ_V, MAIN_PANEL_TXT_FREQ_V,
     TAB_NORMAL_WAVE_RING_WAVE_V, TAB_SEPARATE_SW_OUT_V, OUT_CHANNEL_V},
    {MAIN_PANEL_NUM_VOL_W, MAIN_PANEL_TXT_VOL_W, MAIN_PANEL_NUM_FREQ_W, MAIN_PANEL_TXT_FREQ_W,
     TAB_NORMAL_WAVE_RING_WAVE_W, TAB_SEPARATE_SW_OUT_W, OUT_CHANNEL_W},
};

// Only an exact 1 in outputOn or alarmOn counts; the 0 or 1 result goes straight into ATTR_DIMMED.
int32_t Locked()
{
    return gPowerInfo.outputOn == 1 || gPowerInfo.alarmOn == 1 ? 1 : 0;
}

// Both bounds are inclusive, and the stored frequency is compared as it is.
bool InWaveBand(int32_t freq)
{
    return freq >= WAVE_FREQ_MIN && freq <= WAVE_FREQ_MAX;
}

bool PerPhaseMode(int32_t mode)
{
    return mode == OUT_MODE_SEPARATE || mode == OUT_MODE_FREE_ANGLE;
}

// Gathers raw display values (doubles for the numerics, ints for rings and switches) from the copy
// of the language in use, leaving conversion to record units to ZJNormalFromPanelValues. The knobs
// are read from the main panel itself, which has a single copy.
ZJNormalPanelValues ReadNormalControls(int32_t model)
{
    const int normal = PageOfLanguage(kNormalPages);
    const int wave = PageOfLanguage(kNormalWavePages);
    const int angle = PageOfLanguage(kNormalAnglePages);
    const int separate = PageOfLanguage(kSeparatePages);
    const int ring = ModeRingOfModel(model);
    ZJNormalPanelValues in{};
    in.mode = ring ? CtrlValInt(normal, ring) : OUT_MODE_COMMON;
    in.levelLowHigh = CtrlValInt(normal, TAB_NORMAL_RING_LEVEL_LOW_HIGH);
    in.levelHigh = CtrlValInt(normal, TAB_NORMAL_RING_LEVEL_HIGH);
    in.riseTime = CtrlValDouble(normal, TAB_NORMAL_NUM_RISE_TIME);
    in.waveU = CtrlValInt(wave, TAB_NORMAL_WAVE_RING_WAVE_U);
    in.waveV = CtrlValInt(wave, TAB_NORMAL_WAVE_RING_WAVE_V);
    in.waveW = CtrlValInt(wave, TAB_NORMAL_WAVE_RING_WAVE_W);
    in.angleUV = CtrlValDouble(angle, TAB_NORMAL_ANGLE_NUM_UV);
    in.angleUW = CtrlValDouble(angle, TAB_NORMAL_ANGLE_NUM_UW);
    in.volU = CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_VOL_U);
    in.volV = CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_VOL_V);
    in.volW = CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_VOL_W);
    in.freqU = CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_FREQ_U);
    in.freqV = CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_FREQ_V);
    in.freqW = CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_FREQ_W);
    in.outU = CtrlValInt(separate, TAB_SEPARATE_SW_OUT_U);
    in.outV = CtrlValInt(separate, TAB_SEPARATE_SW_OUT_V);
    in.outW = CtrlValInt(separate, TAB_SEPARATE_SW_OUT_W);
    return in;
}

// Which range ring shows the range; the other is hidden and set to the high range.
void ShowRangeRings(const NormalZJSet& s, int32_t model)
{
    const ModelRow& row = ModelRowOf(model);
    // A fixed-range model shows neither ring and leaves both ring values as they were.
    if (row.fixedRange) {
        SetOnBothCopies(kNormalPages, TAB_NORMAL_RING_LEVEL_LOW_HIGH, ATTR_VISIBLE, 0);
        SetOnBothCopies(kNormalPages, TAB_NORMAL_RING_LEVEL_HIGH, ATTR_VISIBLE, 0);
        return;
    }
    // Separate mode forces the low/high ring even on a model without lowHighRange. For example,
    // with lowHighRange false and OutMode separate, LOW_HIGH shows VolLevel and HIGH is hidden
    // holding HIDDEN_RANGE.
    const bool lowHigh = row.lowHighRange || s.OutMode == OUT_MODE_SEPARATE;
    const int shown = lowHigh ? TAB_NORMAL_RING_LEVEL_LOW_HIGH : TAB_NORMAL_RING_LEVEL_HIGH;
    const int hidden = lowHigh ? TAB_NORMAL_RING_LEVEL_HIGH : TAB_NORMAL_RING_LEVEL_LOW_HIGH;
    SetOnBothCopies(kNormalPages, hidden, ATTR_VISIBLE, 0);
    // ReadNormalControls reads both rings, so the hidden one carries HIDDEN_RANGE rather than
    // whatever it held before.
    SetValOnBothCopies(kNormalPages, hidden, HIDDEN_RANGE);
    SetOnBothCopies(kNormalPages, shown, ATTR_VISIBLE, 1);
    SetValOnBothCopies(kNormalPages, shown, s.VolLevel);
}

void ShowNormalPage(const NormalZJSet& s, int32_t model)
{
    SetValOnBothCopies(kNormalPages, TAB_NORMAL_RING_GROUP, gCurrentNormalGroup);
    const ModeRing ring = ModelRowOf(model).modeRing;
    // Only the ring of the model's ModeRing is made visible and given OutMode; the others are
    // hidden with their values untouched.
    for (const RingControl& r : kModeRings) {
        SetOnBothCopies(kNormalPages, r.control, ATTR_VISIBLE, r.ring == ring ? 1 : 0);
        if (r.ring == ring)
            SetValOnBothCopies(kNormalPages, r.control, s.OutMode);
    }
    ShowRangeRings(s, model);
    // RiseTime is kept in tenths, so 25 shows as 2.5.
    SetValOnBothCopies(kNormalPages, TAB_NORMAL_NUM_RISE_TIME, s.RiseTime / 10.0);
    const int32_t locked = Locked();
    // All five mode rings are listed, hidden ones included, so whichever ring the model shows is
    // dimmed while Locked.
    const int lockedControls[] = {TAB_NORMAL_RING_MODE_XVW,   TAB_NORMAL_RING_MODE_XVH,
                                  TAB_NORMAL_RING_MODE_ZJW,   TAB_NORMAL_RING_MODE_ZJH,
                                  TAB_NORMAL_RING_MODE_YQ,    TAB_NORMAL_RING_LEVEL_LOW_HIGH,
                                  TAB_NORMAL_RING_LEVEL_HIGH, TAB_NORMAL_NUM_RISE_TIME,
                                  TAB_NORMAL_BT_GROUP_CHOOSE, TAB_NORMAL_RING_GROUP};
    for (int control : lockedControls)
        SetOnBothCopies(kNormalPages, control, ATTR_DIMMED, locked);
}

// A waveform ring is offered only where its phase runs its own waveform inside the band.
void ShowWavePage(const NormalZJSet& s)
{
    const int32_t waves[MEASURE_PHASES] = {s.WaveU, s.WaveV, s.WaveW};
    const int32_t freqs[MEASURE_PHASES] = {s.FreqU, s.FreqV, s.FreqW};
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        SetValOnBothCopies(kNormalWavePages, kPhases[p].wave, waves[p]);
        // Phase U needs only its frequency in band, while V and W also need a per-phase mode. For
        // example, common mode with FreqV in band still leaves V dimmed.
        bool offered = p == 0 ? InWaveBand(freqs[p]) : PerPhaseMode(s.OutMode) && InWaveBand(freqs[p]);
        // In separate mode, a phase whose channel bit is off is dimmed even when its frequency is
        // in band.
        if (s.OutMode == OUT_MODE_SEPARATE && (s.OutChannel & kPhases[p].channel) == 0)
            offered = false;
        SetOnBothCopies(kNormalWavePages, kPhases[p].wave, ATTR_DIMMED, offered ? 0 : 1);
    }
}

void ShowAnglePage(const NormalZJSet& s)
{
    // Outside free-angle mode the page keeps its old values, and the caller hides its tab.
    if (s.OutMode != OUT_MODE_FREE_ANGLE)
        return;
    // VW is UW minus UV, wrapped into 0..3600 tenths of a degree. For example, UV 2400 and UW 1200
    // give 1200 − 2400 + 3600 = 2400, shown as 240.0.
    const int32_t vw = s.AngleUW - s.AngleUV + (s.AngleUW < s.AngleUV ? 3600 : 0);
    SetValOnBothCopies(kNormalAnglePages, TAB_NORMAL_ANGLE_NUM_UV, s.AngleUV / 10.0);
    SetValOnBothCopies(kNormalAnglePages, TAB_NORMAL_ANGLE_NUM_UW, s.AngleUW / 10.0);
    SetValOnBothCopies(kNormalAnglePages, TAB_NORMAL_ANGLE_NUM_VW, vw / 10.0);
    const int32_t locked = Locked();
    for (int control : {TAB_NORMAL_ANGLE_NUM_UV, TAB_NORMAL_ANGLE_NUM_UW, TAB_NORMAL_ANGLE_BT_STANDARD})
        SetOnBothCopies(kNormalAnglePages, control, ATTR_DIMMED, locked);
}

// The numeric and its label are dimmed together, so each label takes the state of its knob.
void DimPhaseKnobs(const PhaseKnobs& k, int32_t dimVol, int32_t dimFreq)
{
    SetCtrlAttribute(gMainPanel, k.vol, ATTR_DIMMED, dimVol);
    SetCtrlAttribute(gMainPanel, k.volLabel, ATTR_DIMMED, dimVol);
    SetCtrlAttribute(gMainPanel, k.freq, ATTR_DIMMED, dimFreq);
    SetCtrlAttribute(gMainPanel, k.freqLabel, ATTR_DIMMED, dimFreq);
}

// The knobs stay editable while the output runs: they change the output on-line.
void ShowKnobStates(const NormalZJSet& s)
{
    // Per-phase modes swap the shared VOL and FREQ labels for the per-phase labels.
    const int32_t perPhase = PerPhaseMode(s.OutMode) ? 1 : 0;
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_VOL, ATTR_VISIBLE, 1 - perPhase);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_FREQ, ATTR_VISIBLE, 1 - perPhase);
    for (const PhaseKnobs& k : kPhases) {
        SetCtrlAttribute(gMainPanel, k.volLabel, ATTR_VISIBLE, perPhase);
        SetCtrlAttribute(gMainPanel, k.freqLabel, ATTR_VISIBLE, perPhase);
    }
    const int32_t separate = s.OutMode == OUT_MODE_SEPARATE ? 1 : 0;
    // U is re-enabled on each call. V and W take voltage in both per-phase modes but frequency
    // only in separate mode, so in free-angle mode V's voltage is editable and its frequency
    // dimmed.
    DimPhaseKnobs(kPhases[0], 0, 0);
    for (int32_t p = 1; p < MEASURE_PHASES; p++)
        DimPhaseKnobs(kPhases[p], 1 - perPhase, 1 - separate);
    // Outside separate mode the channel switches are not written.
    if (!separate)
        return;
    for (const PhaseKnobs& k : kPhases) {
        const int32_t on = (s.OutChannel & k.channel) != 0 ? 1 : 0;
        SetValOnBothCopies(kSeparatePages, k.outSwitch, on);
        // A switched-off phase has all its knobs dimmed, phase U included, overriding the states
        // set above.
        if (!on)
            DimPhaseKnobs(k, 1, 1);
    }
}

void ShowKnobValues(const NormalZJSet& s)
{
    const bool low = s.VolLevel == LOW_RANGE;
    const double phaseMax = low ? 150.0 : 300.0;
    const bool line = s.OutMode == OUT_MODE_COMMON && gSystemSet.UDisMode == U_DIS_MODE_LINE;
    // Every phase's limit is reset first, to 150 or 300 by range, so leaving line display drops
    // the higher U limit that an earlier call set.
    for (const PhaseKnobs& k : kPhases)
        SetCtrlAttribute(gMainPanel, k.vol, ATTR_MAX_VALUE, phaseMax);
    // Line display applies only in common mode. U then takes the line limit, 150 × √3 ≈ 259.8 or
    // 300 × √3 ≈ 519.6, and shows VolLine.
    if (line)
        SetCtrlAttribute(gMainPanel, MAIN_PANEL_NUM_VOL_U, ATTR_MAX_VALUE, low ? 259.8 : 519.6);
    // Voltages are stored in tenths and frequencies in hundredths: VolU 2200 shows as 220.0 and
    // FreqU 5000 as 50.00.
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, (line ? s.VolLine : s.VolU) / 10.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_FREQ_U, s.FreqU / 100.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_V, s.VolV / 10.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_FREQ_V, s.FreqV / 100.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_W, s.VolW / 10.0);
    SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_FREQ_W, s.FreqW / 100.0);
}

// The controls of one row of the group pop-up; its rings exist in a Chinese and an English copy.
struct GroupRow {
    int volU, volV, volW, freqU, freqV, freqW, angleUV, angleUW, riseTime;
    int mode[2], level[2], waveU[2], waveV[2], waveW[2];
};

// Expands row n from the ZJ_G_PANEL ids ending in n, with the English rings' ids ending in n_E.
#define ZJ_GROUP_ROW(n)                                                                                      \
    {                                                                                                        \
        ZJ_G_PANEL_NUM_VOL_U_##n, ZJ_G_PANEL_NUM_VOL_V_##n, ZJ_G_PANEL_NUM_VOL_W_##n,                        \
            ZJ_G_PANEL_NUM_FREQ_U_##n, ZJ_G_PANEL_NUM_FREQ_V_##n, ZJ_G_PANEL_NUM_FREQ_W_##n,                 \
            ZJ_G_PANEL_NUM_ANGLE_UV_##n, ZJ_G_PANEL_NUM_ANGLE_UW_##n, ZJ_G_PANEL_NUM_RISE_TIME_##n,          \
            {ZJ_G_PANEL_RING_MODE_##n, ZJ_G_PANEL_RING_MODE_##n##_E},                                        \
            {ZJ_G_PANEL_RING_LEVEL_##n, ZJ_G_PANEL_RING_LEVEL_##n##_E},                                      \
            {ZJ_G_PANEL_RING_WAVE_U_##n, ZJ_G_PANEL_RING_WAVE_U_##n##_E},                                    \
            {ZJ_G_PANEL_RING_WAVE_V_##n, ZJ_G_PANEL_RING_WAVE_V_##n##_E},                                    \
        {                                                                                                    \
            ZJ_G_PANEL_RING_WAVE_W_##n, ZJ_G_PANEL_RING_WAVE_W_##n##_E                                       \
        }                                                                                                    \
    }

const GroupRow kGroupRows[ZJ_NORMAL_GROUPS] = {
    ZJ_GROUP_ROW(0), ZJ_GROUP_ROW(1), ZJ_GROUP_ROW(2), ZJ_GROUP_ROW(3), ZJ_GROUP_ROW(4),
    ZJ_GROUP_ROW(5), ZJ_GROUP_ROW(6), ZJ_GROUP_ROW(7), ZJ_GROUP_ROW(8), ZJ_GROUP_ROW(9),
};

#undef ZJ_GROUP_ROW

// Writes the same value to the Chinese and English copies of one ring.
void SetBothRings(const int (&rings)[2], int32_t value)
{
    for (int ring : rings)
        SetCtrlVal(gZJGroupPanel, ring, value);
}

void ShowGroupRow(const GroupRow& row, const NormalZJSet& s)
{
    // A single-phase group outputs no V and W, whatever copies of phase U the record holds.
    const bool single = s.OutMode == OUT_MODE_SINGLE_PHASE;
    SetCtrlVal(gZJGroupPanel, row.volU, s.VolU / 10.0);
    SetCtrlVal(gZJGroupPanel, row.volV, single ? 0.0 : s.VolV / 10.0);
    SetCtrlVal(gZJGroupPanel, row.volW, single ? 0.0 : s.VolW / 10.0);
    SetCtrlVal(gZJGroupPanel, row.freqU, s.FreqU / 100.0);
    SetCtrlVal(gZJGroupPanel, row.freqV, single ? 0.0 : s.FreqV / 100.0);
    SetCtrlVal(gZJGroupPanel, row.freqW, single ? 0.0 : s.FreqW / 100.0);
    // Angles and rise time are shown in every mode, including modes that do not use them.
    SetCtrlVal(gZJGroupPanel, row.angleUV, s.AngleUV / 10.0);
    SetCtrlVal(gZJGroupPanel, row.angleUW, s.AngleUW / 10.0);
    SetCtrlVal(gZJGroupPanel, row.riseTime, s.RiseTime / 10.0);
    SetBothRings(row.mode, s.OutMode);
    SetBothRings(row.level, s.VolLevel);
    SetBothRings(row.waveU, s.WaveU);
    // Single-phase rows show WAVE_NOT_OUTPUT for V and W in place of the stored waveform.
    SetBothRings(row.waveV, single ? WAVE_NOT_OUTPUT : s.WaveV);
    SetBothRings(row.waveW, single ? WAVE_NOT_OUTPUT : s.WaveW);
}

// The numeric readouts of one measuring panel: four groups and the text table, by phase.
struct MeasureReadouts {
    int group[MEASURE_GROUPS][MEASURE_PHASES];
    // Rows are indexed by MEASURE_ITEM_* value and listed in the initializer in order from VOL to
    // IPK, matching the loop in DataZJFromMeasureToPanel.
    int table[MEASURE_ITEM_IPK + 1][MEASURE_PHASES];
};

#define PHASES(name)                                                                                         \
    {                                                                                                        \
        name##_U, name##_V, name##_W                                                                         \
    }
// Builds one panel's readouts from its id prefix: rows R1 to R4, then the table items, each as U,
// V, W.
#define MEASURE_READOUTS(P)                                                                                  \
    {                                                                                                        \
        {PHASES(P##_NUM_MEA_R1), PHASES(P##_NUM_MEA_R2), PHASES(P##_NUM_MEA_R3), PHASES(P##_NUM_MEA_R4)},    \
        {                                                                                                    \
            PHASES(P##_NUM_TABLE_VOL), PHASES(P##_NUM_TABLE_CURR), PHASES(P##_NUM_TABLE_FREQ),               \
                PHASES(P##_NUM_TABLE_POWER), PHASES(P##_NUM_TABLE_VA), PHASES(P##_NUM_TABLE_PF),             \
                PHASES(P##_NUM_TABLE_CF), PHASES(P##_NUM_TABLE_IPK)                                          \
        }                                                                                                    \
    }

// In the order of MeasuringPanel: main, Step, List, Ramp, Cross.
const MeasureReadouts kMeasureReadouts[MEASURING_PANELS] = {
    MEASURE_READOUTS(MAIN_PANEL), MEASURE_READOUTS(STEP_PANEL),  MEASURE_READOUTS(LIST_PANEL),
    MEASURE_READOUTS(RAMP_PANEL), MEASURE_READOUTS(CROSS_PANEL),
};

#undef MEASURE_READOUTS
#undef PHASES

}  // namespace

// The normal page refreshes both the normal and the system settings, and the program pages go
// through DisplayCall with the page. Any other page is left alone.
void DataZJFromVarToPanel(int32_t page)
{
    switch (page) {
    case PAGE_NORMAL:
        DataZJFromNormalVarToPanel();
        DataZJFromSystemVarToPanel();
        return;
    case PAGE_STEP:
    case PAGE_LIST:
    case PAGE_RAMP:
    case PAGE_CROSS:
        DisplayCall(&DisplayOps::DataZJFromProgramVarToPanel, page);
        return;
    default:
        return;
    }
}

int32_t PopOutputLineChange()
{
    // The watch is taken before MessagePopup blocks, so RefusedBehindPopup judges what changed
    // while the notice was open.
    const PopupWatch watch = WatchBehindPopup();
    MessagePopup(InLanguage("Tip", "提示"),
                 InLanguage("Single/Phase3 outmode switch,please change output line!",
                            "单相输出/三相输出工作模式切换,请注意更换电源输出端子排!"));
    const uint32_t checks = RECHECK_ALARM | RECHECK_OUTPUT | RECHECK_LINK | RECHECK_READ;
    // A refusal under any of the four checks gives 0, and any other outcome gives 1.
    return RefusedBehindPopup(watch, checks, OUTCOME_CHANGE_NOT_MADE) ? 0 : 1;
}

int32_t DataZJFromPanelToNormalVar()
{
    NormalZJSet* s = CurrentZJGroup();
    // With no current group nothing is read, and 0 is returned, the same as for a refused change.
    if (!s)
        return 0;
    const int32_t model = gPowerInfo.LastPowerModel;
    // The controls are read before the edit, so the values kept are those on the panel when the
    // read began, not those after the notice closes.
    const ZJNormalPanelValues in = ReadNormalControls(model);
    // A refresh while the notice is up sees the group as it was, whole.
    return EditWithOutputLineNotice(*s, [&](NormalZJSet& edited) {
        // A nonzero result from ZJNormalFromPanelValues is what makes EditWithOutputLineNotice
        // raise the notice.
        return ZJNormalFromPanelValues(in, model, gSystemSet.UDisMode, &edited);
    });
}

void DataZJFromNormalVarToPanel()
{
    const NormalZJSet* s = CurrentZJGroup();
    if (!s)
        return;
    const int32_t model = gPowerInfo.LastPowerModel;
    // The pages are filled first and the preview graph is redrawn last, after every control shows
    // the group.
    ShowNormalPage(*s, model);
    ShowWavePage(*s);
    ShowAnglePage(*s);
    const uint32_t angle = SettingsTabBit(SET_TAB_NORMAL_ANGLE);
    const uint32_t separate = SettingsTabBit(SET_TAB_SEPARATE);
    // Only the angle and separate tabs are touched. Separate mode shows its own tab and hides the
    // angle tab, free-angle mode does the reverse, and any other mode hides both.
    const uint32_t shown =
        (s->OutMode == OUT_MODE_FREE_ANGLE ? angle : 0) | (s->OutMode == OUT_MODE_SEPARATE ? separate : 0);
    SetSettingsTabPagesShown(shown, (angle | separate) & ~shown);
    ShowKnobStates(*s);
    ShowKnobValues(*s);
    RefreshNormalSetGraph();
}

void DataZJFromNormalVarToGroupPanel()
{
    // Every group is written, not only the current one.
    for (int32_t g = 0; g < ZJ_NORMAL_GROUPS; g++)
        ShowGroupRow(kGroupRows[g], gNormalZJSet[g]);
}

void DataZJFromPanelToSystemVar()
{
    // Only the copy of the language in use is read; the other copy is set again only when
    // DataZJFromSystemVarToPanel runs.
    const int page = PageOfLanguage(kSystemPages);
    gSystemSet.UDisMode = CtrlValInt(page, TAB_SYSTEM_RING_U_DIS_MODE);
    gSystemSet.IfKeySound = CtrlValInt(page, TAB_SYSTEM_CHK_KEY_SOUND);
    // The scales 10 and 1000 match the divisions in DataZJFromSystemVarToPanel, so OCP is kept in
    // tenths and compensation in thousandths.
    gSystemSet.OCP_Define = PanelValueToUnits(CtrlValDouble(page, TAB_SYSTEM_NUM_OCP), 10);
    gSystemSet.UCompensation = PanelValueToUnits(CtrlValDouble(page, TAB_SYSTEM_NUM_COMPENSATION), 1000);
}

void DataZJFromSystemVarToPanel()
{
    SetValOnBothCopies(kSystemPages, TAB_SYSTEM_RING_U_DIS_MODE, gSystemSet.UDisMode);
    SetValOnBothCopies(kSystemPages, TAB_SYSTEM_CHK_KEY_SOUND, gSystemSet.IfKeySound);
    SetValOnBothCopies(kSystemPages, TAB_SYSTEM_NUM_OCP, gSystemSet.OCP_Define / 10.0);
    SetValOnBothCopies(kSystemPages, TAB_SYSTEM_NUM_COMPENSATION, gSystemSet.UCompensation / 1000.0);
    // The system controls are dimmed while Locked, like those of the normal page.
    const int32_t locked = Locked();
    for (int control : {TAB_SYSTEM_RING_U_DIS_MODE, TAB_SYSTEM_CHK_KEY_SOUND, TAB_SYSTEM_NUM_OCP,
                        TAB_SYSTEM_NUM_COMPENSATION})
        SetOnBothCopies(kSystemPages, control, ATTR_DIMMED, locked);
}

void DataZJFromMeasureToPanel()
{
    const int32_t groupItems[MEASURE_GROUPS] = {gPowerInfo.measureItemR1, gPowerInfo.measureItemR2,
                                                gPowerInfo.measureItemR3, gPowerInfo.measureItemR4};
    // Each value is computed once and then written to all five panels.
    double groups[MEASURE_GROUPS][MEASURE_PHASES];
    for (int32_t r = 0; r < MEASURE_GROUPS; r++)
        MeasureZJGroupPoint(groupItems[r], groups[r]);
    double table[MEASURE_ITEM_IPK + 1][MEASURE_PHASES];
    for (int32_t q = MEASURE_ITEM_VOL; q <= MEASURE_ITEM_IPK; q++)
        MeasureZJGroupPoint(q, table[q]);
    for (int32_t p = 0; p < MEASURING_PANELS; p++) {
        // MeasuringPanel(p) and kMeasureReadouts share the order main, Step, List, Ramp, Cross.
        const int panel = MeasuringPanel(p);
        const MeasureReadouts& readouts = kMeasureReadouts[p];
        for (int32_t phase = 0; phase < MEASURE_PHASES; phase++) {
            for (int32_t r = 0; r < MEASURE_GROUPS; r++)
                SetCtrlVal(panel, readouts.group[r][phase], groups[r][phase]);
            for (int32_t q = MEASURE_ITEM_VOL; q <= MEASURE_ITEM_IPK; q++)
                SetCtrlVal(panel, readouts.table[q][phase], table[q][phase]);
        }
    }
}

// A linear scan of kModeRings; 0 means no ring, which ReadNormalControls treats as common mode.
int NormalModeRingControl(ModeRing ring)
{
    for (const RingControl& r : kModeRings)
        if (r.ring == ring)
            return r.control;
    return 0;
}
