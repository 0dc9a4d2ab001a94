#include "ui/OutputStateDisplay.h"

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/CallbackRules.h"
#include "ui/MainMenuDimming.h"
#include "ui/MeasureGraph.h"
#include "ui/PanelHandles.h"

int32_t gLastOutputOn = 255;
int32_t gLastAlarm = 255;

namespace {

struct StateControls {
    const int* panel;
    int outputLed;
    int outputOffText;
    int outputOnText;
    int alarmLed;
    int alarmText;
    int clearAlarmButton;
    int dcOutputLed;
    int dcValue;
};

#define STATE_CONTROLS(H, P)                                                                                 \
    {                                                                                                        \
        &H, P##_LED_OUTPUT, P##_TXT_OUTPUT_OFF, P##_TXT_OUTPUT_ON, P##_LED_ALARM, P##_TXT_ALARM,             \
            P##_BT_CLEAR_ALARM, P##_LED_DC_OUTPUT, P##_NUM_DC_MEASURE                                        \
    }

const StateControls kStatePanels[] = {
    STATE_CONTROLS(gMainPanel, MAIN_PANEL),   STATE_CONTROLS(gStepPanel, STEP_PANEL),
    STATE_CONTROLS(gListPanel, LIST_PANEL),   STATE_CONTROLS(gRampPanel, RAMP_PANEL),
    STATE_CONTROLS(gCrossPanel, CROSS_PANEL),
};

#undef STATE_CONTROLS

void RefreshNormalPage(int32_t busy)
{
    if (IsQZModel()) {
        // The step points live only while the output runs, whichever way it went off (reply, alarm,
        // the instrument's keys, a local switch or a cancelled settings pop-up); clearing is idempotent.
        if (gPowerInfo.outputOn == 0)
            DisplayCall(&DisplayOps::CalQZPowerUpDown, 0);
        DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
        DisplayCall(&DisplayOps::DataQZFromSystemVarToPanel);
    } else {
        DataZJFromNormalVarToPanel();
        DataZJFromSystemVarToPanel();
    }
    MainMenuNormalSaveLoadDimmed(busy);
}

// A five-step window of one phase cannot follow a running program: it falls back to that phase.
void LowerWindowMode(int32_t* disMode)
{
    if (*disMode >= DIS_MODE_WINDOW_U)
        *disMode -= 3;
}

void RefreshListRampPage(int32_t page, const ListSet& head, int32_t* disMode, int32_t busy, int32_t running)
{
    DisplayCall(&DisplayOps::DataZJFromProgramVarToPanel, page);
    DisplayCall(&DisplayOps::MenuProgramSaveLoadDimmed, page, busy);
    LowerWindowMode(disMode);
    DisplayCall(&DisplayOps::MenuProgramSetWaveMode, page, head.OutMode == OUT_MODE_SINGLE_PHASE ? 1 : 0,
                running, *disMode);
}

void RefreshOpenPage(int32_t busy)
{
    const int32_t running = gPowerInfo.outputOn;
    switch (gCurrentPage) {
    case PAGE_NORMAL:
        RefreshNormalPage(busy);
        break;
    case PAGE_STEP:
    case PAGE_CROSS:
        DisplayCall(&DisplayOps::DataZJFromProgramVarToPanel, gCurrentPage);
        DisplayCall(&DisplayOps::MenuProgramSaveLoadDimmed, gCurrentPage, busy);
        break;
    case PAGE_LIST:
        RefreshListRampPage(PAGE_LIST, gListSet, &gListSetDisMode, busy, running);
        break;
    case PAGE_RAMP:
        RefreshListRampPage(PAGE_RAMP, gRampSet, &gRampSetDisMode, busy, running);
        break;
    case PAGE_THD:
        DisplayCall(&DisplayOps::MenuProgramSaveLoadDimmed, PAGE_THD, busy);
        break;
    default:
        break;
    }
}

int32_t ProgramModel()
{
    return ModelRowInUse().hasPrograms;
}

// A switch that is on switches off at one click, whatever the operator left typed in a field: a refused
// text holds up only switching on.
void ShowOutputSwitch(int panel, int led, int on)
{
    SetCtrlVal(panel, led, on);
    SetCtrlAttribute(panel, led, ATTR_ACTS_OVER_REFUSED_TEXT, on);
}

}  // namespace

void RefreshOutputState()
{
    const PowerInfo& info = gPowerInfo;
    const int alarm = info.alarmOn == 1 ? 1 : 0;
    const int on = info.outputOn == 1 ? 1 : 0;
    for (const StateControls& s : kStatePanels) {
        SetCtrlAttribute(*s.panel, s.alarmLed, ATTR_VISIBLE, alarm);
        SetCtrlAttribute(*s.panel, s.clearAlarmButton, ATTR_DIMMED, 1 - alarm);
        SetCtrlAttribute(*s.panel, s.outputLed, ATTR_VISIBLE, 1 - alarm);
        ShowOutputSwitch(*s.panel, s.outputLed, on);
        ShowOutputSwitch(*s.panel, s.dcOutputLed, gPowerState.dcOutputOn != 0 ? 1 : 0);
    }
    StrAlarmLanguageSet(gPowerState.alarmCode);
    for (const StateControls& s : kStatePanels) {
        SetCtrlAttribute(*s.panel, s.alarmText, ATTR_VISIBLE, alarm);
        SetCtrlAttribute(*s.panel, s.outputOffText, ATTR_VISIBLE, alarm == 0 && on == 0 ? 1 : 0);
        SetCtrlAttribute(*s.panel, s.outputOnText, ATTR_VISIBLE, alarm == 0 && on == 1 ? 1 : 0);
    }
    if (gLastOutputOn != info.outputOn || gLastAlarm != info.alarmOn) {
        RefreshOpenPage(info.outputOn == 1 || info.alarmOn == 1 ? 1 : 0);
        MainMenuSetPowerModelDimmed(info.outputOn == 1 || info.connected == 1 ? 1 : 0);
    }
    if (ProgramModel()) {
        MainMenuSetProgramDimmed(info.outputOn == 1 ? 1 : 0);
        MainMenuSetTHDDimmed(info.outputOn == 1 ? 1 : 0);
    }
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_RECORD, ATTR_DIMMED, info.outputOn != 0 ? 1 : 0);
    for (const StateControls& s : kStatePanels)
        SetCtrlAttribute(*s.panel, s.dcOutputLed, ATTR_DIMMED, alarm);
    // The tick feeds the charts only while the output runs: however it went off (the operator, a
    // state reply, an alarm), they end at zero as the readouts do, not at the last live value.
    if (gLastOutputOn == 1 && info.outputOn != 1)
        DataOutputOffToMeasureGraph();
    gLastOutputOn = info.outputOn;
    gLastAlarm = info.alarmOn;
}

int RefreshDCOutputStateAndMeasure()
{
    int status = 0;
    for (const StateControls& s : kStatePanels)
        status = SetCtrlVal(*s.panel, s.dcValue, gPowerState.dcMeasure / 10.0);
    for (const StateControls& s : kStatePanels)
        ShowOutputSwitch(*s.panel, s.dcOutputLed, gPowerState.dcOutputOn != 0 ? 1 : 0);
    return status;
}
