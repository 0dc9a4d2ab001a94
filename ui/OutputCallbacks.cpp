#include "ui/OutputCallbacks.h"

#include <cstring>

#include "common/Display.h"
#include "common/InLanguage.h"
#include "common/Records.h"
#include "link/CommQueue.h"
#include "platform/ui/UserInterface.h"
#include "ui/CallbackRules.h"
#include "ui/MeasureDisplay.h"
#include "ui/OutputStateDisplay.h"

namespace {

// The settings that the open page writes before the output goes on.
struct PageSettingsWrite {
    int32_t page;
    int32_t selector;
};

const PageSettingsWrite kProgramPageWrites[] = {
    {PAGE_STEP, SEL_STEP},
    {PAGE_LIST, SEL_LIST_HEAD},
    {PAGE_RAMP, SEL_RAMP_HEAD},
    {PAGE_CROSS, SEL_CROSS_HEAD},
};

// While a connected output runs, the measurements stay until the instrument says it is off (its
// reply clears them): until then a record stored at a new second or a chart point must hold what was
// measured, not zeros put in by a click.
void ClearMeasurements()
{
    if (gPowerInfo.connected == 1 && gPowerInfo.outputOn != 0)
        return;
    std::memset(gArrMeasureOutput, 0, sizeof gArrMeasureOutput);
}

void SetQZVoltageSteps(int32_t on, int32_t qz)
{
    if (qz)
        DisplayCall(&DisplayOps::CalQZPowerUpDown, on);
}

// Switching on writes the settings shown first and then switches on, back to back; switching off
// sends output off alone.
void SwitchOutput(int32_t selector, int32_t param, int32_t qz)
{
    PowerInfo& info = gPowerInfo;
    if (info.connected == 1) {
        if (info.outputOn == 0) {
            ClearMeasurements();
            CommSetNewCmdSingleGroup(CMD_WRITE, selector, param);
            CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
            ClearMeasureGraphAll();
            SetQZVoltageSteps(1, qz);
        } else {
            CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_OFF, 0);
            SetQZVoltageSteps(0, qz);
        }
        return;
    }
    info.outputOn = info.outputOn == 1 ? 0 : 1;
    info.alarmOn = 0;
    SetQZVoltageSteps(info.outputOn != 0 ? 1 : 0, qz);
    RefreshOutputState();
    if (info.outputOn == 1)
        ClearMeasureGraphAll();
}

// Separate output with every phase switched off would switch on nothing.
int32_t NoChannelSelected()
{
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= ZJ_NORMAL_GROUPS)
        return 0;
    const NormalZJSet& group = gNormalZJSet[gCurrentNormalGroup];
    return group.OutMode == OUT_MODE_SEPARATE && group.OutChannel == 0 && gPowerInfo.outputOn == 0;
}

void SwitchNormalOutput()
{
    if (IsQZModel()) {
        SwitchOutput(SEL_NORMAL, gCurrentNormalGroup, 1);
        return;
    }
    if (NoChannelSelected()) {
        MessagePopup(InLanguage("Warning", "警告"),
                     InLanguage("Please set at least one channel is on!", "请至少设置一路输出为开!"));
        return;
    }
    SwitchOutput(SEL_NORMAL, gCurrentNormalGroup, 0);
}

void ShowClearAlarmWarning(const char* english, const char* chinese)
{
    MessagePopup(InLanguage("Warning", "警告"), InLanguage(english, chinese));
}

}  // namespace

int LED_OUTPUT_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_LEFT_CLICK)
        return 0;
    ClearMeasurements();
    if (gCurrentPage == PAGE_NORMAL) {
        SwitchNormalOutput();
        return 0;
    }
    for (const PageSettingsWrite& w : kProgramPageWrites)
        if (w.page == gCurrentPage)
            SwitchOutput(w.selector, 0, 0);
    return 0;
}

int LED_DC_OUTPUT_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_LEFT_CLICK || AlarmGuard(nullptr))
        return 0;
    if (gPowerInfo.connected == 1) {
        CommSetNewCmdSingleGroup(CMD_OUTPUT, gPowerState.dcOutputOn == 0 ? OUTPUT_DC_ON : OUTPUT_DC_OFF, 0);
        return 0;
    }
    gPowerState.dcOutputOn = gPowerState.dcOutputOn == 0 ? 1 : 0;
    gPowerState.dcMeasure = 0;
    RefreshDCOutputStateAndMeasure();
    return 0;
}

int BT_CLEAR_ALARM_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT)
        return 0;
    if (gPowerInfo.connected != 1) {
        gPowerInfo.alarmOn = 0;
        RefreshOutputState();
        return 0;
    }
    // These two alarms are cleared at the instrument itself, never from here.
    if (gPowerState.alarmCode == ALARM_EMERGENCY_STOP) {
        ShowClearAlarmWarning("Power is in emergency state, please manually cancel!",
                              "电源处于急停状态，请手动解除！");
    } else if (gPowerState.alarmCode == ALARM_INPUT_FAULT) {
        ShowClearAlarmWarning("Power input is error,please power off and check.",
                              "电源输入异常，请关机检查！");
    } else {
        CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0);
    }
    return 0;
}
