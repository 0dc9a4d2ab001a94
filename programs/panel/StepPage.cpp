/*
 * Connects the Step program record gStepSet to the Step panel. It writes the record into two
 * language copies of each tab page and into the input controls on gStepPanel, reads them back into
 * the record, and answers the page's menu, value and button events. An event first checks
 * ProgramPageAlarmRefused, then converts the panel into the record, passes SEL_STEP to
 * ProgramPageQueueWrite, and finally redraws the panel from the record. The redraw runs even after
 * a refusal, so refused values go back on screen. StepPanelInit sets the control ranges and
 * visibility for the model before the transfers run.
 */
#include "programs/panel/StepPage.h"

#include <string>

#include "StepPanelIds.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "numeric/NumericHelpers.h"
#include "platform/ui/UserInterface.h"
#include "programs/ProgramChecks.h"
#include "programs/StepRules.h"
#include "programs/panel/DisplayModeMenu.h"
#include "programs/panel/ProgramPageGuards.h"
#include "settings/panel/SettingsTabPages.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"
#include "ui/FileChoice.h"
#include "ui/Help.h"
#include "ui/NotSavedMessage.h"
#include "ui/PageExits.h"
#include "ui/PanelHandles.h"
#include "ui/StepGraph.h"

namespace {

// Each pair holds the two language copies of one tab page. The *OnBothCopies helpers write to both
// copies, and reads take the copy that PageOfLanguage returns.
const LanguagePages kStepPages{&gTabStepSet, &gTabStepESet};
const LanguagePages kStepWavePages{&gTabStepWaveSet, &gTabStepWaveESet};
const LanguagePages kStepAnglePages{&gTabStepAngleSet, &gTabStepAngleESet};
// One tab control per language copy. Page STEP_TAB_ANGLE starts hidden and is shown only while the
// output mode is free angle.
const int kStepTabControls[] = {STEP_PANEL_TAB_SET, STEP_PANEL_TAB_SET_E};
constexpr int STEP_TAB_ANGLE = 2;

// Pairs a mode ring kind from the model table with its control. Only the control whose ring
// matches the model's row is visible.
struct StepModeRing {
    ModeRing ring;
    int control;
};

const StepModeRing kStepModeRings[] = {
    {ModeRing::ZJW, TAB_STEP_RING_MODE_ZJW},
    {ModeRing::ZJH, TAB_STEP_RING_MODE_ZJH},
    {ModeRing::YQ, TAB_STEP_RING_MODE_YQ},
};

// The inputs of one phase; phase U's start and step also have their line-voltage twins.
struct StepPhaseInputs {
    // Panel control ids for one phase. wave is on the wave tab page; every other id is on
    // gStepPanel.
    int volStart, volStep, freqStart, freqStep, stepCnt, timeH, timeM, timeS, wave, heading;
};

// Indexed by phase: 0 is U, 1 is V, 2 is W.
const StepPhaseInputs kStepInputs[MEASURE_PHASES] = {
    {STEP_PANEL_NUM_VOL_START_U, STEP_PANEL_NUM_VOL_STEP_U, STEP_PANEL_NUM_FREQ_START_U,
     STEP_PANEL_NUM_FREQ_STEP_U, STEP_PANEL_NUM_STEP_CNT_U, STEP_PANEL_NUM_TIME_H_U, STEP_PANEL_NUM_TIME_M_U,
     STEP_PANEL_NUM_TIME_S_U, TAB_STEP_WAVE_RING_WAVE_U, STEP_PANEL_TXT_PHASE_U},
    {STEP_PANEL_NUM_VOL_START_V, STEP_PANEL_NUM_VOL_STEP_V, STEP_PANEL_NUM_FREQ_START_V,
     STEP_PANEL_NUM_FREQ_STEP_V, STEP_PANEL_NUM_STEP_CNT_V, STEP_PANEL_NUM_TIME_H_V, STEP_PANEL_NUM_TIME_M_V,
     STEP_PANEL_NUM_TIME_S_V, TAB_STEP_WAVE_RING_WAVE_V, STEP_PANEL_TXT_PHASE_V},
    {STEP_PANEL_NUM_VOL_START_W, STEP_PANEL_NUM_VOL_STEP_W, STEP_PANEL_NUM_FREQ_START_W,
     STEP_PANEL_NUM_FREQ_STEP_W, STEP_PANEL_NUM_STEP_CNT_W, STEP_PANEL_NUM_TIME_H_W, STEP_PANEL_NUM_TIME_M_W,
     STEP_PANEL_NUM_TIME_S_W, TAB_STEP_WAVE_RING_WAVE_W, STEP_PANEL_TXT_PHASE_W},
};

// Menu items in the order all, U, V, W. DisplayModeOfItem maps an item to its mode and
// DisplayModeItemsSet sets them all.
const int kDisplayModeItems[DISPLAY_MODE_ITEMS] = {STEP_MENU_DISPLAY_ALL, STEP_MENU_DISPLAY_U,
                                                   STEP_MENU_DISPLAY_V, STEP_MENU_DISPLAY_W};

int32_t Model()
{
    return gPowerInfo.LastPowerModel;
}

// Returns 0 when no ring in kStepModeRings matches the model's row. ShowTabPages then writes no
// mode, and ReadTabValues falls back to OUT_MODE_COMMON.
int ModeRingOfModel(int32_t model)
{
    for (const StepModeRing& r : kStepModeRings)
        if (r.ring == ModelRowOf(model).modeRing)
            return r.control;
    return 0;
}

// True when the output is common and voltages are shown as line values. The line-voltage controls
// then stand in for phase U's start and step.
bool LineDisplay(const StepSet& s)
{
    return s.OutMode == OUT_MODE_COMMON && gSystemSet.UDisMode == U_DIS_MODE_LINE;
}

// In these modes V and W take U's voltages, so ShowInputs dims their voltage inputs.
bool TiesAllToU(int32_t mode)
{
    return mode == OUT_MODE_COMMON || mode == OUT_MODE_SINGLE_PHASE;
}

bool WaveBandModel(int32_t model)
{
    return ModelRowOf(model).waveBand;
}

void ShowAngleTab(int32_t shown)
{
    for (int tab : kStepTabControls)
        SetTabPageAttribute(gStepPanel, tab, STEP_TAB_ANGLE, ATTR_VISIBLE, shown);
}

// outputOn is 0 or 1 and dims the mode rings, the wave rings and the angle inputs while output is
// on.
void ShowTabPages(const StepSet& s, int32_t outputOn)
{
    const int32_t model = Model();
    const int ring = ModeRingOfModel(model);
    if (ring)
        SetValOnBothCopies(kStepPages, ring, s.OutMode);
    for (const StepModeRing& r : kStepModeRings)
        SetOnBothCopies(kStepPages, r.control, ATTR_DIMMED, outputOn);
    const int32_t waves[MEASURE_PHASES] = {s.WaveU, s.WaveV, s.WaveW};
    // Only separate and free-angle modes give each phase its own wave.
    const bool perPhase = s.OutMode == OUT_MODE_SEPARATE || s.OutMode == OUT_MODE_FREE_ANGLE;
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        SetValOnBothCopies(kStepWavePages, kStepInputs[p].wave, waves[p]);
        int32_t dim = outputOn;
        // The checks run in order, and only the first that applies sets dim. A harmonic-wave model
        // dims V and W unless waves are per phase. A wave-band model dims any phase outside the
        // band. Any other ring is dimmed only by outputOn.
        if (p > 0 && ModelRowOf(model).harmonicWaves && !perPhase)
            dim = 1;
        else if (WaveBandModel(model) && !StepPhaseInWaveBand(s, p))
            dim = 1;
        SetOnBothCopies(kStepWavePages, kStepInputs[p].wave, ATTR_DIMMED, dim);
    }
    if (s.OutMode == OUT_MODE_FREE_ANGLE) {
        ShowAngleTab(1);
        // VW is UW minus UV, raised by 3600 when negative. UV 1200 and UW 2400 give 1200. UV 2400
        // and UW 1200 give 1200 - 2400 + 3600 = 2400. Divided by 10, these show as 120.0 and
        // 240.0.
        const int32_t vw = s.AngleUW - s.AngleUV + (s.AngleUW < s.AngleUV ? 3600 : 0);
        SetValOnBothCopies(kStepAnglePages, TAB_STEP_ANGLE_NUM_UV, s.AngleUV / 10.0);
        SetValOnBothCopies(kStepAnglePages, TAB_STEP_ANGLE_NUM_UW, s.AngleUW / 10.0);
        SetValOnBothCopies(kStepAnglePages, TAB_STEP_ANGLE_NUM_VW, vw / 10.0);
    } else {
        ShowAngleTab(0);
    }
    // These are dimmed by outputOn even while the angle tab is hidden, so they are already right
    // when the mode changes to free angle.
    for (int control : {TAB_STEP_ANGLE_NUM_UV, TAB_STEP_ANGLE_NUM_UW, TAB_STEP_ANGLE_BT_STANDARD})
        SetOnBothCopies(kStepAnglePages, control, ATTR_DIMMED, outputOn);
}

// The record holds scaled integers. Voltage and step voltage are divided by 10, frequencies and
// the seconds by 100, while the count, hours and minutes are shown as they are. For example,
// VolStartU 2200 shows 220.0, FreqStartU 5000 shows 50.00 and StepTimeS2PU 1500 shows 15.00. When
// zeroed is true, every input shows 0 and the record is left as it was.
void ShowPhase(const StepSet& s, int32_t p, bool zeroed)
{
    const StepPhaseInputs& in = kStepInputs[p];
    const int32_t volStart[] = {s.VolStartU, s.VolStartV, s.VolStartW};
    const int32_t volStep[] = {s.VolStepU, s.VolStepV, s.VolStepW};
    const int32_t freqStart[] = {s.FreqStartU, s.FreqStartV, s.FreqStartW};
    const int32_t freqStep[] = {s.FreqStepU, s.FreqStepV, s.FreqStepW};
    const int32_t cnt[] = {s.StepCntU, s.StepCntV, s.StepCntW};
    const int32_t h[] = {s.StepTimeHU, s.StepTimeHV, s.StepTimeHW};
    const int32_t m[] = {s.StepTimeMU, s.StepTimeMV, s.StepTimeMW};
    const int32_t s2p[] = {s.StepTimeS2PU, s.StepTimeS2PV, s.StepTimeS2PW};
    const double k = zeroed ? 0.0 : 1.0;
    const int32_t ki = zeroed ? 0 : 1;
    SetCtrlVal(gStepPanel, in.volStart, k * volStart[p] / 10.0);
    SetCtrlVal(gStepPanel, in.volStep, k * volStep[p] / 10.0);
    SetCtrlVal(gStepPanel, in.freqStart, k * freqStart[p] / 100.0);
    SetCtrlVal(gStepPanel, in.freqStep, k * freqStep[p] / 100.0);
    SetCtrlVal(gStepPanel, in.stepCnt, ki * cnt[p]);
    SetCtrlVal(gStepPanel, in.timeH, ki * h[p]);
    SetCtrlVal(gStepPanel, in.timeM, ki * m[p]);
    SetCtrlVal(gStepPanel, in.timeS, k * s2p[p] / 100.0);
}

// dimVolts covers the start and step voltages; dimSweep covers the frequencies, count and time.
void DimPhase(int32_t p, int32_t dimVolts, int32_t dimSweep)
{
    const StepPhaseInputs& in = kStepInputs[p];
    for (int control : {in.volStart, in.volStep})
        SetCtrlAttribute(gStepPanel, control, ATTR_DIMMED, dimVolts);
    for (int control : {in.freqStart, in.freqStep, in.stepCnt, in.timeH, in.timeM, in.timeS})
        SetCtrlAttribute(gStepPanel, control, ATTR_DIMMED, dimSweep);
}

void ShowInputs(const StepSet& s, int32_t outputOn)
{
    const bool line = LineDisplay(s);
    // In single-phase mode or line display, V and W show zeros and all three phase headings are
    // hidden, U's included.
    const bool zeroVW = s.OutMode == OUT_MODE_SINGLE_PHASE || line;
    SetCtrlVal(gStepPanel, STEP_PANEL_NUM_VOL_LINE_START, s.VolLineStart / 10.0);
    SetCtrlVal(gStepPanel, STEP_PANEL_NUM_VOL_LINE_STEP, s.VolLineStep / 10.0);
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        ShowPhase(s, p, p > 0 && zeroVW);
        SetCtrlAttribute(gStepPanel, kStepInputs[p].heading, ATTR_VISIBLE, zeroVW ? 0 : 1);
    }
    // The line-voltage pair and the phase-U voltage pair are shown in turn, never together. Which
    // one shows depends on the line display.
    for (int control : {STEP_PANEL_NUM_VOL_LINE_START, STEP_PANEL_NUM_VOL_LINE_STEP,
                        STEP_PANEL_TXT_VOL_LINE_START, STEP_PANEL_TXT_VOL_LINE_STEP})
        SetCtrlAttribute(gStepPanel, control, ATTR_VISIBLE, line ? 1 : 0);
    for (int control : {STEP_PANEL_NUM_VOL_START_U, STEP_PANEL_NUM_VOL_STEP_U, STEP_PANEL_TXT_VOL_START,
                        STEP_PANEL_TXT_VOL_STEP})
        SetCtrlAttribute(gStepPanel, control, ATTR_VISIBLE, line ? 0 : 1);
    for (int control : {STEP_PANEL_NUM_VOL_LINE_START, STEP_PANEL_NUM_VOL_LINE_STEP})
        SetCtrlAttribute(gStepPanel, control, ATTR_DIMMED, outputOn);
    // Phase U is dimmed only by outputOn.
    DimPhase(0, outputOn, outputOn);
    // The V and W voltages are also dimmed in modes that tie them to U. Their sweep inputs stay
    // editable only in separate mode, so free-angle mode allows per-phase voltages but not a
    // per-phase sweep.
    const int32_t dimVolts = outputOn || TiesAllToU(s.OutMode) ? 1 : 0;
    const int32_t dimSweep = outputOn || s.OutMode != OUT_MODE_SEPARATE ? 1 : 0;
    for (int32_t p = 1; p < MEASURE_PHASES; p++)
        DimPhase(p, dimVolts, dimSweep);
}

// Reads the tab copy of the current language. The values stay in display units until
// StepFromTabValues converts them.
StepTabValues ReadTabValues()
{
    const int tab = PageOfLanguage(kStepPages);
    const int wave = PageOfLanguage(kStepWavePages);
    const int angle = PageOfLanguage(kStepAnglePages);
    const int ring = ModeRingOfModel(Model());
    StepTabValues in{};
    in.outMode = ring ? CtrlValInt(tab, ring) : OUT_MODE_COMMON;
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        in.wave[p] = CtrlValInt(wave, kStepInputs[p].wave);
    in.angleUV = CtrlValDouble(angle, TAB_STEP_ANGLE_NUM_UV);
    in.angleUW = CtrlValDouble(angle, TAB_STEP_ANGLE_NUM_UW);
    return in;
}

// Reads every phase's inputs, whether shown, dimmed or zeroed. StepFromPanelValues decides which
// ones it uses, given UDisMode and the model.
StepPanelValues ReadPanelValues()
{
    StepPanelValues in{};
    in.volLineStart = CtrlValDouble(gStepPanel, STEP_PANEL_NUM_VOL_LINE_START);
    in.volLineStep = CtrlValDouble(gStepPanel, STEP_PANEL_NUM_VOL_LINE_STEP);
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        const StepPhaseInputs& c = kStepInputs[p];
        in.volStart[p] = CtrlValDouble(gStepPanel, c.volStart);
        in.volStep[p] = CtrlValDouble(gStepPanel, c.volStep);
        in.freqStart[p] = CtrlValDouble(gStepPanel, c.freqStart);
        in.freqStep[p] = CtrlValDouble(gStepPanel, c.freqStep);
        in.stepCnt[p] = CtrlValInt(gStepPanel, c.stepCnt);
        in.timeH[p] = CtrlValInt(gStepPanel, c.timeH);
        in.timeM[p] = CtrlValInt(gStepPanel, c.timeM);
        in.timeS[p] = CtrlValDouble(gStepPanel, c.timeS);
    }
    return in;
}

// An empty path means the chooser was left, and nothing happens. A save failure is reported by
// TellIfNotSaved. A load redraws the panel and queues a write, so the loaded program is sent
// without a further edit.
void FileMenu(int button)
{
    const std::string path = ChooseSettingFile("*.StepAll", button);
    if (path.empty())
        return;
    if (button == VAL_SAVE_BUTTON) {
        TellIfNotSaved(FileWriteStep(path), path);
        return;
    }
    FileReadStep(path);
    DataZJFromStepVarToPanel();
    ProgramPageQueueWrite(SEL_STEP);
}

// Choosing the mode already in use does nothing. Otherwise the graph is redrawn for the new mode,
// and the menu items stay dimmed while the program is single phase.
void ChooseDisplayMode(int32_t mode)
{
    if (gStepSetDisMode == mode)
        return;
    gStepSetDisMode = mode;
    RefreshStepSetGraph(0, 1, mode);
    MenuStepSetWaveMode(gStepSet.OutMode == OUT_MODE_SINGLE_PHASE ? 1 : 0, mode);
}

// The settings are auto-saved before leaving the page.
void LeaveStepPage()
{
    AutoSaveSetting();
    ExitStepToNormalPanel();
}

}  // namespace

// Reads the tab values before the edit, and then StepFromTabValues applies them to the record that
// EditWithOutputLineNotice hands over. The function returns EditWithOutputLineNotice's result.
int32_t DataZJFromPanelToStepOverVar()
{
    const StepTabValues in = ReadTabValues();
    return EditWithOutputLineNotice(gStepSet,
                                    [&](StepSet& edited) { return StepFromTabValues(edited, in, Model()); });
}

// Writes straight into gStepSet, with no notice and no result.
void DataZJFromPanelToStepVar()
{
    StepFromPanelValues(gStepSet, ReadPanelValues(), gSystemSet.UDisMode, Model());
}

void DataZJFromStepVarToPanel()
{
    // Any outputOn value other than 1 counts as off, so the dim attributes get only 0 or 1.
    const int32_t outputOn = gPowerInfo.outputOn == 1 ? 1 : 0;
    ShowTabPages(gStepSet, outputOn);
    ShowInputs(gStepSet, outputOn);
    // Renewed at every transfer, so a single-phase program leaves the items dimmed only while it lasts.
    MenuStepSetWaveMode(gStepSet.OutMode == OUT_MODE_SINGLE_PHASE ? 1 : 0, gStepSetDisMode);
    // Every transfer restarts this delay; StepPanelInit sets it to 0 instead.
    gRefreshProWaveDelay = PRO_WAVE_DELAY_TICKS;
}

// Applies the current model's row. The DC controls show only when the model has DC output. The
// frequency maxima come from the row divided by 100, and the frequency step may range from minus
// to plus its maximum. Both tab controls open on page 0 with the angle page hidden.
void StepPanelInit()
{
    const ModelRow& row = ModelRowInUse();
    StepCheckOfModel(Model());
    SetCtrlAttribute(gStepPanel, STEP_PANEL_LED_DC_OUTPUT, ATTR_VISIBLE, row.hasDcOutput);
    SetCtrlAttribute(gStepPanel, STEP_PANEL_NUM_DC_MEASURE, ATTR_VISIBLE, row.hasDcOutput);
    const double freqMax = row.programFreqMax / 100.0;
    const double freqStepMax = row.programFreqStepMax / 100.0;
    for (const StepPhaseInputs& in : kStepInputs) {
        SetCtrlAttribute(gStepPanel, in.freqStart, ATTR_MAX_VALUE, freqMax);
        SetCtrlAttribute(gStepPanel, in.freqStep, ATTR_MIN_VALUE, -freqStepMax);
        SetCtrlAttribute(gStepPanel, in.freqStep, ATTR_MAX_VALUE, freqStepMax);
    }
    for (int tab : kStepTabControls) {
        SetTabPageAttribute(gStepPanel, tab, 0, ATTR_VISIBLE, 1);
        SetTabPageAttribute(gStepPanel, tab, 1, ATTR_VISIBLE, 1);
        SetTabPageAttribute(gStepPanel, tab, STEP_TAB_ANGLE, ATTR_VISIBLE, 0);
        SetActiveTabPage(gStepPanel, tab, 0);
    }
    for (const StepModeRing& r : kStepModeRings)
        SetOnBothCopies(kStepPages, r.control, ATTR_VISIBLE, r.ring == row.modeRing ? 1 : 0);
    // The caption follows the ring it names in the panel file, which another model's ring may be.
    SetOnBothCopies(kStepPages, TAB_STEP_TXT_MODE, ATTR_VISIBLE, 1);
    gRefreshProWaveDelay = 0;
    // The graph is drawn here only once gCommInfo.stepDone is set.
    if (gCommInfo.stepDone)
        RefreshStepSetGraph(1, 1, gStepSetDisMode);
}

void MenuStepSaveLoadDimmed(int32_t dim)
{
    SetMenuBarAttribute(gStepMenu, STEP_MENU_FILE_SAVE, ATTR_DIMMED, dim);
    SetMenuBarAttribute(gStepMenu, STEP_MENU_FILE_LOAD, ATTR_DIMMED, dim);
}

void MenuStepSetWaveMode(int32_t dim, int32_t mode)
{
    DisplayModeItemsSet(gStepMenu, kDisplayModeItems, dim, mode);
}

// DisplayModeOfItem returns 0 for anything that is not a display item, so those items fall through
// to the file, help and exit items. Exit is ignored while ProgramPageAlarmRefused returns true.
void STEP_MENU_ITEM_CALLBACK(int, int menuItem, void*, int)
{
    if (const int32_t mode = DisplayModeOfItem(kDisplayModeItems, menuItem)) {
        ChooseDisplayMode(mode);
        return;
    }
    if (menuItem == STEP_MENU_FILE_SAVE)
        FileMenu(VAL_SAVE_BUTTON);
    else if (menuItem == STEP_MENU_FILE_LOAD)
        FileMenu(VAL_LOAD_BUTTON);
    else if (menuItem == STEP_MENU_HELP)
        CallHelpFile();
    else if (menuItem == STEP_MENU_EXIT && !ProgramPageAlarmRefused())
        LeaveStepPage();
}

// The platform reports a typed value as a change followed by its commit: each callback takes one of
// the two, so one edit sends one write and refuses at most once.
int STEP_SETOVERCHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT)
        return 0;
    // A write is queued only when the page is not refused and the tab conversion returned nonzero.
    // The redraw always runs, so a refused or rejected edit shows the record's values again.
    if (!ProgramPageAlarmRefused() && DataZJFromPanelToStepOverVar())
        ProgramPageQueueWrite(SEL_STEP);
    DataZJFromStepVarToPanel();
    return 0;
}

int STEP_SETCHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED)
        return 0;
    // Panel values are always accepted here, so the write follows whenever the page is not
    // refused.
    if (!ProgramPageAlarmRefused()) {
        DataZJFromPanelToStepVar();
        ProgramPageQueueWrite(SEL_STEP);
    }
    DataZJFromStepVarToPanel();
    return 0;
}

int BT_STEPSET_ANGLE_STANDARD_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || ProgramPageAlarmRefused())
        return 0;
    // VW is derived from the standard UV and UW through AngleABAC2AngleBC, rather than being set
    // on its own.
    gStepSet.AngleUV = ANGLE_STANDARD_UV;
    gStepSet.AngleUW = ANGLE_STANDARD_UW;
    gStepSet.AngleVW = AngleABAC2AngleBC(gStepSet.AngleUV, gStepSet.AngleUW);
    DataZJFromStepVarToPanel();
    ProgramPageQueueWrite(SEL_STEP);
    return 0;
}
