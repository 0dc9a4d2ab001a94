/*
 * Edits the Cross program, with the header in gCrossListSet and the steps in gCrossSet, showing
 * one step at a time. DataZJFromPanelToCrossListVar and DataZJFromPanelToCrossVar carry values
 * from the panel into the records. DataZJFromCrossVarToPanel carries them back, dims the inputs
 * while the output is on and arms the delayed graph redraw. Edit callbacks act only on the
 * value-changed event. When ProgramPageAlarmRefused refuses, the panel is restored from the
 * record; otherwise the record is updated, shown again and a write is queued. Presets and file
 * loads replace steps and queue either the whole program or the one step.
 */
#include "programs/panel/CrossPage.h"

#include <string>

#include "CrossPanelIds.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "programs/CrossRules.h"
#include "programs/ProgramChecks.h"
#include "programs/panel/DisplayModeMenu.h"
#include "programs/panel/ProgramPageGuards.h"
#include "settings/panel/SettingsTabPages.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"
#include "ui/CrossGraph.h"
#include "ui/FileChoice.h"
#include "ui/Help.h"
#include "ui/NotSavedMessage.h"
#include "ui/PageExits.h"
#include "ui/PanelHandles.h"

namespace {

// The header page comes in two language copies; values are written to both and read from the copy
// of the current language.
const LanguagePages kCrossPages{&gTabCrossSet, &gTabCrossESet};

// The header page: start, stop and repetitions, and the preset buttons dimmed with them.
const int kHeaderControls[] = {
    TAB_CROSS_NUM_START_NO,    TAB_CROSS_NUM_STOP_NO,     TAB_CROSS_NUM_CIRCLE,     TAB_CROSS_BT_STANDARD_GER,
    TAB_CROSS_BT_STANDARD_USA, TAB_CROSS_BT_STANDARD_ENG, TAB_CROSS_BT_STANDARD_CHI};

struct CrossWaveRings {
    int chinese, english;
};

// Each phase's waveform ring exists in a Chinese and an English copy; both are set together, and
// the one of the current language is read.
const CrossWaveRings kWaveRings[MEASURE_PHASES] = {
    {CROSS_PANEL_RING_WAVE_U, CROSS_PANEL_RING_WAVE_U_E},
    {CROSS_PANEL_RING_WAVE_V, CROSS_PANEL_RING_WAVE_V_E},
    {CROSS_PANEL_RING_WAVE_W, CROSS_PANEL_RING_WAVE_W_E},
};

// In the order of CrossStepValueFields.
const int kValueControls[CROSS_STEP_VALUES] = {
    CROSS_PANEL_NUM_RATING_VOL,  CROSS_PANEL_NUM_DROP_VOL,    CROSS_PANEL_NUM_RESUME_VOL,
    CROSS_PANEL_NUM_RATING_FREQ, CROSS_PANEL_NUM_CROSS_ANGLE, CROSS_PANEL_NUM_RATING_TIME,
    CROSS_PANEL_NUM_KEEP_TIME,   CROSS_PANEL_NUM_RISE_TIME,   CROSS_PANEL_NUM_END_TIME,
};

// These are in mode order from DIS_MODE_ALL, because DisplayModeMenu maps item k to mode
// DIS_MODE_ALL + k.
const int kDisplayModeItems[DISPLAY_MODE_ITEMS] = {CROSS_MENU_DISPLAY_ALL, CROSS_MENU_DISPLAY_U,
                                                   CROSS_MENU_DISPLAY_V, CROSS_MENU_DISPLAY_W};

bool English()
{
    return gPowerInfo.Language == LANGUAGE_ENGLISH;
}

// The step shown; curNo is the page's own, held to the steps that exist before it indexes them.
int32_t CurNo()
{
    // An out-of-range step number is written back into the record as 0, so the record itself is
    // corrected, not just the index used.
    if (gCrossListSet.curNo < 0 || gCrossListSet.curNo >= CROSS_STEPS)
        gCrossListSet.curNo = 0;
    return gCrossListSet.curNo;
}

CrossStep& CurrentStep()
{
    return gCrossSet[CurNo()];
}

void ShowHeader(int32_t outputOn)
{
    SetValOnBothCopies(kCrossPages, TAB_CROSS_NUM_START_NO, gCrossListSet.StartNo);
    SetValOnBothCopies(kCrossPages, TAB_CROSS_NUM_STOP_NO, gCrossListSet.StopNo);
    SetValOnBothCopies(kCrossPages, TAB_CROSS_NUM_CIRCLE, gCrossListSet.CircleDegree);
    // The inputs and the preset buttons are dimmed together whenever outputOn is 1.
    for (int control : kHeaderControls)
        SetOnBothCopies(kCrossPages, control, ATTR_DIMMED, outputOn);
}

void ShowStep(int32_t outputOn)
{
    const CrossStep& s = CurrentStep();
    SetCtrlVal(gCrossPanel, CROSS_PANEL_NUM_STEP_NO, CurNo());
    SetCtrlVal(gCrossPanel, CROSS_PANEL_RING_OUT_CHANNEL, s.OutChannel);
    SetCtrlAttribute(gCrossPanel, CROSS_PANEL_RING_OUT_CHANNEL, ATTR_DIMMED, outputOn);
    const int32_t waves[MEASURE_PHASES] = {s.WaveU, s.WaveV, s.WaveW};
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        for (int ring : {kWaveRings[p].chinese, kWaveRings[p].english}) {
            SetCtrlVal(gCrossPanel, ring, waves[p]);
            SetCtrlAttribute(gCrossPanel, ring, ATTR_DIMMED, outputOn);
        }
    for (int32_t k = 0; k < CROSS_STEP_VALUES; k++) {
        const CrossStepValueField& f = CrossStepValueFields[k];
        // Each record field is shown divided by its scale, and entry k of kValueControls pairs
        // with entry k of CrossStepValueFields.
        SetCtrlVal(gCrossPanel, kValueControls[k], s.*f.field / f.scale);
        SetCtrlAttribute(gCrossPanel, kValueControls[k], ATTR_DIMMED, outputOn);
    }
}

void QueueWriteAll()
{
    ProgramPageQueueGroup(CMD_GROUP_WRITE_CROSS);
}

void QueueWriteStep()
{
    ProgramPageQueueWrite(SEL_CROSS_ITEM, CurNo());
}

struct CrossFileItem {
    int item;
    int button;
    const char* pattern;
    void (*run)(const std::string& path);
};

// Saves report an unwritten file through TellIfNotSaved. Loads read the file into the records,
// show them and queue a write of either all steps or the current one.
const CrossFileItem kCrossFileItems[] = {
    {CROSS_MENU_FILE_SAVE_ALL, VAL_SAVE_BUTTON, "*.CrossAll",
     [](const std::string& path) { TellIfNotSaved(FileWriteCrossAll(path), path); }},
    {CROSS_MENU_FILE_SAVE_ONE, VAL_SAVE_BUTTON, "*.CrossOne",
     [](const std::string& path) { TellIfNotSaved(FileWriteCrossOne(path, CurNo()), path); }},
    {CROSS_MENU_FILE_LOAD_ALL, VAL_LOAD_BUTTON, "*.CrossAll",
     [](const std::string& path) {
         FileReadCrossAll(path);
         DataZJFromCrossVarToPanel();
         QueueWriteAll();
     }},
    {CROSS_MENU_FILE_LOAD_ONE, VAL_LOAD_BUTTON, "*.CrossOne",
     [](const std::string& path) {
         FileReadCrossOne(path, CurNo());
         DataZJFromCrossVarToPanel();
         QueueWriteStep();
     }},
};

void FileMenu(const CrossFileItem& f)
{
    const std::string path = ChooseSettingFile(f.pattern, f.button);
    if (!path.empty())
        f.run(path);
}

void ChooseDisplayMode(int32_t mode)
{
    // Choosing the mode already in use redraws nothing.
    if (gCrossSetDisMode == mode)
        return;
    gCrossSetDisMode = mode;
    RefreshCrossSetGraph(0, 1, mode);
    MenuCrossSetWaveMode(0, mode);
}

int Preset(int event, int32_t standard)
{
    // Only the commit event acts. After SetCrossStandardStepAll fills the steps, the panel is
    // shown again and the whole group is queued.
    if (event != EVENT_COMMIT || ProgramPageAlarmRefused())
        return 0;
    SetCrossStandardStepAll(standard);
    DataZJFromCrossVarToPanel();
    QueueWriteAll();
    return 0;
}

// A typed value reports its change and then its commit: the page acts on the change alone, so one
// edit sends one write and, in alarm, shows one message.
bool EditEvent(int event)
{
    return event == EVENT_VAL_CHANGED;
}

}  // namespace

void CrossPanelInit()
{
    // The check runs first, so the values shown afterwards are the checked ones.
    DataYQCrossCheckAll();
    // The DC switch and the DC measurement appear only for models whose table row has a DC output.
    const int32_t yq = ModelRowInUse().hasDcOutput;
    SetCtrlAttribute(gCrossPanel, CROSS_PANEL_LED_DC_OUTPUT, ATTR_VISIBLE, yq);
    SetCtrlAttribute(gCrossPanel, CROSS_PANEL_NUM_DC_MEASURE, ATTR_VISIBLE, yq);
    // Drops any pending redraw; the graph is drawn at once, and only when gCommInfo.crossDone is
    // set.
    gRefreshProWaveDelay = 0;
    if (gCommInfo.crossDone)
        RefreshCrossSetGraph(1, 1, gCrossSetDisMode);
}

void DataZJFromPanelToCrossListVar()
{
    const int tab = PageOfLanguage(kCrossPages);
    CrossHeaderFromValues(gCrossListSet, CtrlValInt(tab, TAB_CROSS_NUM_START_NO),
                          CtrlValInt(tab, TAB_CROSS_NUM_STOP_NO), CtrlValInt(tab, TAB_CROSS_NUM_CIRCLE));
}

void DataZJFromPanelToCrossVar()
{
    // Filled from the panel, then written into the step shown, with CrossStepFromValues doing the
    // conversion.
    CrossStepValues in{};
    in.outChannel = CtrlValInt(gCrossPanel, CROSS_PANEL_RING_OUT_CHANNEL);
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        in.wave[p] = CtrlValInt(gCrossPanel, English() ? kWaveRings[p].english : kWaveRings[p].chinese);
    for (int32_t k = 0; k < CROSS_STEP_VALUES; k++)
        in.value[k] = CtrlValDouble(gCrossPanel, kValueControls[k]);
    CrossStepFromValues(CurrentStep(), in);
}

void DataZJFromCrossVarToPanel()
{
    // A stop below the start is raised to the start before display, and the record keeps that
    // change.
    if (gCrossListSet.StopNo < gCrossListSet.StartNo)
        gCrossListSet.StopNo = gCrossListSet.StartNo;
    // Only an outputOn of exactly 1 dims the inputs.
    const int32_t outputOn = gPowerInfo.outputOn == 1 ? 1 : 0;
    ShowHeader(outputOn);
    ShowStep(outputOn);
    // Arms the delayed graph redraw; paths that change nothing on the graph set it back to 0.
    gRefreshProWaveDelay = PRO_WAVE_DELAY_TICKS;
}

void MenuCrossSaveLoadDimmed(int32_t dim)
{
    for (const CrossFileItem& f : kCrossFileItems)
        SetMenuBarAttribute(gCrossMenu, f.item, ATTR_DIMMED, dim);
}

void MenuCrossSetWaveMode(int32_t dim, int32_t mode)
{
    DisplayModeItemsSet(gCrossMenu, kDisplayModeItems, dim, mode);
}

void CROSS_MENU_ITEM_CALLBACK(int, int menuItem, void*, int)
{
    // Display-mode items are matched first, relying on 0 meaning "no item"; then come the file
    // items, help and exit.
    if (const int32_t mode = DisplayModeOfItem(kDisplayModeItems, menuItem)) {
        ChooseDisplayMode(mode);
        return;
    }
    for (const CrossFileItem& f : kCrossFileItems)
        if (menuItem == f.item) {
            FileMenu(f);
            return;
        }
    if (menuItem == CROSS_MENU_HELP) {
        CallHelpFile();
    } else if (menuItem == CROSS_MENU_EXIT && !ProgramPageAlarmRefused()) {
        AutoSaveSetting();
        ExitCrossToNormalPanel();
    }
}

int CROSS_SETOVERCHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (!EditEvent(event))
        return 0;
    if (ProgramPageAlarmRefused()) {
        DataZJFromCrossVarToPanel();
        return 0;
    }
    DataZJFromPanelToCrossListVar();
    // Showing the header again at once makes a stop raised to the start appear on the page before
    // the header write is queued.
    DataZJFromCrossVarToPanel();
    ProgramPageQueueWrite(SEL_CROSS_HEAD);
    return 0;
}

int CROSSNO_NUM_STEP_CHOOSE_CALLBACK(int panel, int control, int event, void*, int, int)
{
    if (!EditEvent(event))
        return 0;
    if (ProgramPageAlarmRefused()) {
        DataZJFromCrossVarToPanel();
        return 0;
    }
    gCrossListSet.curNo = CtrlValInt(panel, control);
    DataZJFromCrossVarToPanel();
    // Choosing a step changes nothing on the graph; a redraw still pending from an edit is dropped too.
    gRefreshProWaveDelay = 0;
    return 0;
}

int CROSS_SETCHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (!EditEvent(event))
        return 0;
    if (ProgramPageAlarmRefused()) {
        DataZJFromCrossVarToPanel();
        return 0;
    }
    // The step's values go into the record, come back through the display, and only the shown step
    // is queued for writing.
    DataZJFromPanelToCrossVar();
    DataZJFromCrossVarToPanel();
    QueueWriteStep();
    return 0;
}

int BT_CORSS_STANDARD_GER_CALLBACK(int, int, int event, void*, int, int)
{
    // The four preset buttons differ only in the standard they pass.
    return Preset(event, CROSS_STANDARD_GER);
}

int BT_CORSS_STANDARD_USA_CALLBACK(int, int, int event, void*, int, int)
{
    return Preset(event, CROSS_STANDARD_USA);
}

int BT_CORSS_STANDARD_ENG_CALLBACK(int, int, int event, void*, int, int)
{
    return Preset(event, CROSS_STANDARD_ENG);
}

int BT_CORSS_STANDARD_CHI_CALLBACK(int, int, int event, void*, int, int)
{
    return Preset(event, CROSS_STANDARD_CHI);
}
