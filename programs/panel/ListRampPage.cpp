/*
 * Carries out the List and Ramp pages' work from one ListRampPage table per page, so each function
 * works for either page by going through its control ids, record pointers and step accessors.
 * ListRampVarToPanel is the central redraw: it tidies the header record, writes it to both
 * language copies of the header tabs, shows the current step with its covers and dimming, and sets
 * the display menu and graph. Each change callback first refuses edits while alarming (redrawing
 * the record to undo what the panel shows), copies the panel into the record, redraws, and only
 * then queues the write. Values are kept in the records as integers in tenths or hundredths and
 * are divided only for display.
 */
#include "programs/panel/ListRampPage.h"

#include <string>

#include "common/ModelTable.h"
#include "common/Records.h"
#include "numeric/NumericHelpers.h"
#include "platform/ui/UserInterface.h"
#include "programs/panel/ProgramPageGuards.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "storage/AutoSave.h"
#include "ui/FileChoice.h"
#include "ui/Help.h"
#include "ui/NotSavedMessage.h"

namespace {

// Index of the angle page within each tab control; index 0 is the header page, which PanelInit
// makes active while hiding this one until ShowHead finds free-angle mode.
constexpr int LIST_RAMP_TAB_ANGLE = 1;
// Graph heights for a step-window view and for a full view; ListRampSetWaveMode picks one from the
// display mode.
constexpr int GRAPH_HEIGHT_WINDOW = 158;
constexpr int GRAPH_HEIGHT_FULL = 184;
// Matched by index against page.modeRings, so each page's modeRings must list its rings in this
// same order.
constexpr ModeRing kRingModels[LIST_RAMP_MODE_RINGS] = {ModeRing::ZJW, ModeRing::ZJH, ModeRing::YQ};

int32_t Model()
{
    return gPowerInfo.LastPowerModel;
}

// Any value other than 1 counts as off, so the result can be passed straight as an ATTR_DIMMED
// value.
int32_t OutputOn()
{
    return gPowerInfo.outputOn == 1 ? 1 : 0;
}

// Returns the ring control of the given model's row, or 0 when the row's modeRing is none of the
// three; ShowHead then skips the mode and ReadHead falls back to OUT_MODE_COMMON.
int ModeRingOfModel(const ListRampPage& page, int32_t model)
{
    for (int i = 0; i < LIST_RAMP_MODE_RINGS; i++)
        if (kRingModels[i] == ModelRowOf(model).modeRing)
            return page.modeRings[i];
    return 0;
}

// Only in common output mode with line-voltage display does the page show the line-voltage
// controls in place of phase U's voltages.
bool LineDisplay(int32_t outMode)
{
    return outMode == OUT_MODE_COMMON && gSystemSet.UDisMode == U_DIS_MODE_LINE;
}

int32_t SinglePhase(const ListRampPage& page)
{
    return page.head->OutMode == OUT_MODE_SINGLE_PHASE ? 1 : 0;
}

// The step being edited; a curNo from outside the controls' range is brought into it first.
int32_t CurrentStep(const ListRampPage& page)
{
    // Written back so that the step shown, the step saved to and the step queued for writing are
    // the same one.
    page.head->curNo = ProgramStepNo(page.head->curNo);
    return page.head->curNo;
}

// Ids of 0 are skipped, so a phase without a cover or another absent control can still be listed.
void SetAll(int panel, std::initializer_list<int> controls, int attribute, int value)
{
    for (int control : controls)
        if (control)
            SetCtrlAttribute(panel, control, attribute, value);
}

// Writes the header to both language copies and dims its controls while the output is on. Angles
// are held in tenths of a degree, so AngleUV 1200 shows as 120.0. VW is computed from UV and UW
// rather than read from AngleVW.
void ShowHead(const ListRampPage& page, const ListSet& head, int32_t outputOn)
{
    const int ring = ModeRingOfModel(page, Model());
    if (ring)
        SetValOnBothCopies(page.headPages, ring, head.OutMode);
    SetValOnBothCopies(page.headPages, page.startNo, head.StartNo);
    SetValOnBothCopies(page.headPages, page.stopNo, head.StopNo);
    SetValOnBothCopies(page.headPages, page.circle, head.CircleDegree);
    // The angle tab is shown only in free-angle mode; its values are written only then.
    const int32_t angles = head.OutMode == OUT_MODE_FREE_ANGLE ? 1 : 0;
    for (int tab : page.tabControls)
        SetTabPageAttribute(*page.panel, tab, LIST_RAMP_TAB_ANGLE, ATTR_VISIBLE, angles);
    if (angles) {
        SetValOnBothCopies(page.anglePages, page.angleUV, head.AngleUV / 10.0);
        SetValOnBothCopies(page.anglePages, page.angleUW, head.AngleUW / 10.0);
        SetValOnBothCopies(page.anglePages, page.angleVW,
                           AngleABAC2AngleBC(head.AngleUV, head.AngleUW) / 10.0);
    }
    for (int control : {page.startNo, page.stopNo, page.circle})
        SetOnBothCopies(page.headPages, control, ATTR_DIMMED, outputOn);
    for (int control : page.modeRings)
        SetOnBothCopies(page.headPages, control, ATTR_DIMMED, outputOn);
    for (int control : {page.angleUV, page.angleUW, page.angleStandard})
        SetOnBothCopies(page.anglePages, control, ATTR_DIMMED, outputOn);
}

// Record units are tenths of a volt, hundredths of a hertz and hundredths of a second, so vol 2200
// shows 220.0 and freq 5000 shows 50.00. When zeroed, every number is multiplied by 0, so the
// column shows zeros while its record keeps its values.
void ShowPhase(const ListRampPage& page, const ListRampPhaseControls& c, const ProgramPhaseValues& v,
               bool zeroed)
{
    const int panel = *page.panel;
    const double k = zeroed ? 0.0 : 1.0;
    const int32_t ki = zeroed ? 0 : 1;
    for (int32_t i = 0; i < page.pairs; i++) {
        SetCtrlVal(panel, c.vol[i], k * v.vol[i] / 10.0);
        SetCtrlVal(panel, c.freq[i], k * v.freq[i] / 100.0);
    }
    SetCtrlVal(panel, c.timeH, ki * v.timeH);
    SetCtrlVal(panel, c.timeM, ki * v.timeM);
    SetCtrlVal(panel, c.timeS, k * v.timeS2P / 100.0);
    // Blanked columns keep their waveform rings as they are, behind the cover.
    if (!zeroed) {
        SetCtrlVal(panel, c.wave, v.wave);
        SetCtrlVal(panel, c.waveE, v.wave);
    }
    // Phase U's cover id is 0, so only V and W columns are ever covered.
    if (c.cover)
        SetCtrlAttribute(panel, c.cover, ATTR_VISIBLE, zeroed ? 1 : 0);
}

// Levels (voltages and waveform) and timing (frequencies and times) are dimmed separately, so V
// and W can follow U in one and not the other.
void DimPhase(const ListRampPage& page, const ListRampPhaseControls& c, int32_t dimLevels, int32_t dimTiming)
{
    const int panel = *page.panel;
    for (int32_t i = 0; i < page.pairs; i++) {
        SetCtrlAttribute(panel, c.vol[i], ATTR_DIMMED, dimLevels);
        SetCtrlAttribute(panel, c.freq[i], ATTR_DIMMED, dimTiming);
    }
    SetAll(panel, {c.wave, c.waveE}, ATTR_DIMMED, dimLevels);
    SetAll(panel, {c.timeH, c.timeM, c.timeS}, ATTR_DIMMED, dimTiming);
}

// Shows the record of the current step, read through page.readStep. The V and W columns are zeroed
// and covered in single-phase mode or in line display, where their headings are hidden too.
void ShowStep(const ListRampPage& page, int32_t outMode, int32_t outputOn)
{
    const int panel = *page.panel;
    const int32_t n = CurrentStep(page);
    const ProgramStepValues step = page.readStep(n);
    const bool line = LineDisplay(outMode);
    const bool zeroVW = outMode == OUT_MODE_SINGLE_PHASE || line;
    SetCtrlVal(panel, page.stepNo, n);
    for (int32_t i = 0; i < page.pairs; i++) {
        // The line voltage is kept only in phase U's entry of the step.
        SetCtrlVal(panel, page.volLine[i], step.phase[0].volLine[i] / 10.0);
        SetAll(panel, {page.volLine[i], page.volLineLabels[i]}, ATTR_VISIBLE, line ? 1 : 0);
        SetAll(panel, {page.phases[0].vol[i], page.volLabels[i]}, ATTR_VISIBLE, line ? 0 : 1);
        SetCtrlAttribute(panel, page.volLine[i], ATTR_DIMMED, outputOn);
    }
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        ShowPhase(page, page.phases[p], step.phase[p], p > 0 && zeroVW);
        SetCtrlAttribute(panel, page.phases[p].heading, ATTR_VISIBLE, zeroVW ? 0 : 1);
    }
    // Phase U is editable whenever the output is off.
    DimPhase(page, page.phases[0], outputOn, outputOn);
    // V and W levels are editable only with the output off in a mode other than common or
    // single-phase; their timing only in separate mode. With OUT_MODE_SEPARATE and the output off
    // both flags are 0.
    const int32_t dimLevels =
        outputOn || outMode == OUT_MODE_COMMON || outMode == OUT_MODE_SINGLE_PHASE ? 1 : 0;
    const int32_t dimTiming = outputOn || outMode != OUT_MODE_SEPARATE ? 1 : 0;
    for (int32_t p = 1; p < MEASURE_PHASES; p++)
        DimPhase(page, page.phases[p], dimLevels, dimTiming);
}

// Reads the copy of the header and angle tabs for the current language, as shown values;
// ListRampHeadFromInputs turns them into record units.
ProgramHeadInputs ReadHead(const ListRampPage& page)
{
    const int tab = PageOfLanguage(page.headPages);
    const int angle = PageOfLanguage(page.anglePages);
    const int ring = ModeRingOfModel(page, Model());
    return ProgramHeadInputs{.outMode = ring ? CtrlValInt(tab, ring) : OUT_MODE_COMMON,
                             .startNo = CtrlValInt(tab, page.startNo),
                             .stopNo = CtrlValInt(tab, page.stopNo),
                             .circleDegree = CtrlValInt(tab, page.circle),
                             .angleUV = CtrlValDouble(angle, page.angleUV),
                             .angleUW = CtrlValDouble(angle, page.angleUW)};
}

// Reads raw shown values only; ProgramStepFromInputs converts them. The waveform is taken from the
// ring of the current language, since each phase has a Chinese and an English copy.
ProgramStepInputs ReadStep(const ListRampPage& page)
{
    const int panel = *page.panel;
    const bool english = gPowerInfo.Language == LANGUAGE_ENGLISH;
    ProgramStepInputs in{};
    for (int32_t i = 0; i < page.pairs; i++)
        in.volLine[i] = CtrlValDouble(panel, page.volLine[i]);
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        const ListRampPhaseControls& c = page.phases[p];
        for (int32_t i = 0; i < page.pairs; i++) {
            in.vol[p][i] = CtrlValDouble(panel, c.vol[i]);
            in.freq[p][i] = CtrlValDouble(panel, c.freq[i]);
        }
        in.timeH[p] = CtrlValInt(panel, c.timeH);
        in.timeM[p] = CtrlValInt(panel, c.timeM);
        in.timeS[p] = CtrlValDouble(panel, c.timeS);
        in.wave[p] = CtrlValInt(panel, english ? c.waveE : c.wave);
    }
    return in;
}

// An empty path means the file dialog was cancelled, and nothing else happens. A save only reports
// whether it failed.
void FileMenu(const ListRampPage& page, int button, bool allSteps)
{
    const ListRampFiles& f = page.files;
    const std::string path = ChooseSettingFile(allSteps ? f.allFilter : f.oneFilter, button);
    if (path.empty())
        return;
    // Single-step files are saved from and loaded into the step being edited.
    const int32_t n = CurrentStep(page);
    if (button == VAL_SAVE_BUTTON) {
        TellIfNotSaved(allSteps ? f.writeAll(path) : f.writeOne(path, n), path);
        return;
    }
    if (allSteps)
        f.readAll(path);
    else
        f.readOne(path, n);
    // After a load the panel is redrawn from the records, then the loaded data is queued: the
    // whole group for all steps, one item for a single step.
    ListRampVarToPanel(page);
    if (allSteps)
        ProgramPageQueueGroup(page.groupWrite);
    else
        ProgramPageQueueWrite(page.selItem, n);
}

// Choosing the mode already in use does nothing; otherwise the graph is redrawn and the menu's
// checks and dimming follow the new mode.
void ChooseDisplayMode(const ListRampPage& page, int32_t mode)
{
    if (*page.disMode == mode)
        return;
    *page.disMode = mode;
    const int32_t window = ListRampIsWindowMode(mode);
    DisplayCall(&DisplayOps::RefreshProgramSetGraph, page.number, 0, window ? 0 : 1, mode);
    ListRampSetWaveMode(page, SinglePhase(page), OutputOn(), mode);
}

// The edits refused in alarm show the record again.
bool RefusedInAlarm(const ListRampPage& page)
{
    // Redrawing puts the record's values back over whatever the refused edit left on the panel.
    if (!ProgramPageAlarmRefused())
        return false;
    ListRampVarToPanel(page);
    return true;
}

}  // namespace

int32_t ListRampHeadFromPanel(const ListRampPage& page)
{
    const ProgramHeadInputs in = ReadHead(page);
    // The lambda applies the inputs to the record it is handed; the result tells whether the
    // change was kept.
    return EditWithOutputLineNotice(*page.head,
                                    [&](ListSet& edited) { return ListRampHeadFromInputs(edited, in); });
}

void ListRampStepFromPanel(const ListRampPage& page)
{
    // The record is read first so that fields the panel does not show keep their values when the
    // inputs are merged in.
    const int32_t n = CurrentStep(page);
    ProgramStepValues step = page.readStep(n);
    ProgramStepFromInputs(step, page.pairs, ReadStep(page), page.head->OutMode, gSystemSet.UDisMode, Model());
    page.writeStep(n, step);
}

void ListRampVarToPanel(const ListRampPage& page)
{
    ListSet& head = *page.head;
    const int32_t outputOn = OutputOn();
    // Start and stop numbers are put in order in the record before they are shown.
    ListRampOrderStartStop(head);
    ShowHead(page, head, outputOn);
    ShowStep(page, head.OutMode, outputOn);
    // The wave refresh waits PRO_WAVE_DELAY_TICKS after each redraw; ListRampStepChosen clears the
    // wait for full views.
    gRefreshProWaveDelay = PRO_WAVE_DELAY_TICKS;
    // In single-phase mode the stored display mode is replaced by the one
    // ListRampSinglePhaseDisMode gives for it, before the menu is set from it.
    if (head.OutMode == OUT_MODE_SINGLE_PHASE)
        *page.disMode = ListRampSinglePhaseDisMode(*page.disMode);
    ListRampSetWaveMode(page, SinglePhase(page), outputOn, *page.disMode);
}

void ListRampPanelInit(const ListRampPage& page)
{
    // The record checks run for the model family in use, ZJ with the row's variant; other families
    // run none.
    const ModelRow& row = ModelRowInUse();
    if (row.family == ModelFamily::ZJ)
        page.checkZJ(row.variantA);
    else if (row.family == ModelFamily::YQ)
        page.checkYQ();
    const int panel = *page.panel;
    SetAll(panel, {page.dcSwitch, page.dcMeasure}, ATTR_VISIBLE, row.hasDcOutput);
    // The row's limit is in hundredths of a hertz, so 50000 makes each frequency control's maximum
    // 500.00.
    const double freqMax = row.programFreqMax / 100.0;
    for (const ListRampPhaseControls& c : page.phases)
        for (int32_t i = 0; i < page.pairs; i++)
            SetCtrlAttribute(panel, c.freq[i], ATTR_MAX_VALUE, freqMax);
    for (int tab : page.tabControls) {
        SetTabPageAttribute(panel, tab, 0, ATTR_VISIBLE, 1);
        SetTabPageAttribute(panel, tab, LIST_RAMP_TAB_ANGLE, ATTR_VISIBLE, 0);
        SetActiveTabPage(panel, tab, 0);
    }
    // Only the mode ring of the model in use is visible.
    for (int i = 0; i < LIST_RAMP_MODE_RINGS; i++)
        SetOnBothCopies(page.headPages, page.modeRings[i], ATTR_VISIBLE,
                        kRingModels[i] == row.modeRing ? 1 : 0);
    // The caption follows the ring it names in the panel file, which another model's ring may be.
    SetOnBothCopies(page.headPages, page.modeLabel, ATTR_VISIBLE, 1);
    // The graph is drawn at once, without the wave delay, and only when the page's read-done flag
    // in gCommInfo is set.
    gRefreshProWaveDelay = 0;
    if (gCommInfo.*page.readDone)
        DisplayCall(&DisplayOps::RefreshProgramSetGraph, page.number, 1, 1, *page.disMode);
}

void ListRampSaveLoadDimmed(const ListRampPage& page, int32_t dim)
{
    for (int item : {page.saveAll, page.loadAll, page.saveOne, page.loadOne})
        SetMenuBarAttribute(*page.menu, item, ATTR_DIMMED, dim);
}

void ListRampSetWaveMode(const ListRampPage& page, int32_t singlePhase, int32_t running, int32_t mode)
{
    // Display item k stands for mode DIS_MODE_ALL + k, so page.display must list its items in the
    // modes' order.
    for (int32_t k = 0; k < LIST_RAMP_DISPLAY_ITEMS; k++) {
        const int32_t itemMode = DIS_MODE_ALL + k;
        SetMenuBarAttribute(*page.menu, page.display[k], ATTR_DIMMED,
                            ListRampDisplayItemDimmed(itemMode, singlePhase, running));
        SetMenuBarAttribute(*page.menu, page.display[k], ATTR_CHECKED, itemMode == mode ? 1 : 0);
    }
    const int32_t window = ListRampIsWindowMode(mode);
    // The step-window indicators are visible only in a window mode, and the graph shrinks to make
    // room.
    for (int control : page.window)
        SetCtrlAttribute(*page.panel, control, ATTR_VISIBLE, window);
    SetCtrlAttribute(*page.panel, page.graphControl, ATTR_HEIGHT,
                     window ? GRAPH_HEIGHT_WINDOW : GRAPH_HEIGHT_FULL);
}

void ListRampMenuItem(const ListRampPage& page, int menuItem)
{
    // Display items are checked first; each returns once its mode is chosen.
    for (int32_t k = 0; k < LIST_RAMP_DISPLAY_ITEMS; k++)
        if (menuItem == page.display[k]) {
            ChooseDisplayMode(page, DIS_MODE_ALL + k);
            return;
        }
    if (menuItem == page.saveAll)
        FileMenu(page, VAL_SAVE_BUTTON, true);
    else if (menuItem == page.loadAll)
        FileMenu(page, VAL_LOAD_BUTTON, true);
    else if (menuItem == page.saveOne)
        FileMenu(page, VAL_SAVE_BUTTON, false);
    else if (menuItem == page.loadOne)
        FileMenu(page, VAL_LOAD_BUTTON, false);
    else if (menuItem == page.help)
        CallHelpFile();
    else if (menuItem == page.exit && !ProgramPageAlarmRefused()) {
        // Leaving is refused while alarming; otherwise the settings are saved before the page is
        // left.
        AutoSaveSetting();
        page.leave();
    }
}

void ListRampHeadChanged(const ListRampPage& page, int event)
{
    if (event != EVENT_VAL_CHANGED || RefusedInAlarm(page))
        return;
    // The panel is redrawn even when the change was refused, so it shows the record again; only a
    // kept change is written.
    const int32_t taken = ListRampHeadFromPanel(page);
    ListRampVarToPanel(page);
    if (taken)
        ProgramPageQueueWrite(page.selHead, 0);
}

void ListRampModeChanged(const ListRampPage& page, int event)
{
    if (event != EVENT_VAL_CHANGED || RefusedInAlarm(page))
        return;
    // The old mode is kept so that a change between modes that touches every step sends the whole
    // group instead of the header alone.
    const int32_t oldMode = page.head->OutMode;
    const int32_t taken = ListRampHeadFromPanel(page);
    ListRampVarToPanel(page);
    if (!taken)
        return;
    if (ListRampModeChangeWritesAll(oldMode, page.head->OutMode))
        ProgramPageQueueGroup(page.groupWrite);
    else
        ProgramPageQueueWrite(page.selHead, 0);
}

void ListRampStepChanged(const ListRampPage& page, int event)
{
    if (event != EVENT_VAL_CHANGED || RefusedInAlarm(page))
        return;
    ListRampStepFromPanel(page);
    ListRampVarToPanel(page);
    // Unlike header edits, a step edit is always queued, for the step being edited.
    ProgramPageQueueWrite(page.selItem, CurrentStep(page));
}

void ListRampStepChosen(const ListRampPage& page, int event)
{
    if (event != EVENT_VAL_CHANGED || RefusedInAlarm(page))
        return;
    // Choosing a step only changes which one is shown; nothing is written.
    page.head->curNo = ProgramStepNo(CtrlValInt(*page.panel, page.stepNo));
    ListRampVarToPanel(page);
    // A full view does not change with the step shown; a step window is drawn around it anew.
    if (!ListRampIsWindowMode(*page.disMode))
        gRefreshProWaveDelay = 0;
}

void ListRampAngleStandard(const ListRampPage& page, int event)
{
    // The standard-angle button acts on commit, not on value change.
    if (event != EVENT_COMMIT || ProgramPageAlarmRefused())
        return;
    ListSet& head = *page.head;
    head.AngleUV = ANGLE_STANDARD_UV;
    head.AngleUW = ANGLE_STANDARD_UW;
    // AngleVW is stored from the other two, as ShowHead derives it for display.
    head.AngleVW = AngleABAC2AngleBC(head.AngleUV, head.AngleUW);
    ListRampVarToPanel(page);
    ProgramPageQueueWrite(page.selHead, 0);
}
