/*
 * Handles the QZ controls of the main window. Each callback edits the current QZ normal group from
 * CurrentQZGroup, or gSystemSet, then repaints the panel from those variables and queues a write
 * of the group or the system settings. Most buttons are refused while the output runs, and several
 * first pass AlarmGuard, which is handed a repaint function. The voltage step buttons are the
 * reverse: they work only while the output runs, and they queue an online write. Each callback
 * returns 0.
 */
#include "ui/QZCallbacks.h"

#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "numeric/NumericHelpers.h"
#include "platform/ui/UserInterface.h"
#include "settings/panel/QZSettingsPanel.h"
#include "settings/panel/SettingsTabPages.h"
#include "ui/CallbackRules.h"

namespace {

// Fixed frequencies above this, such as 1000, 1200, 2000 and 2400 from the buttons, are clamped to
// it by the frequency knob.
constexpr int32_t QZ_KNOB_FREQ_MAX = 650;
// The two voltages the 120/220 button toggles between, each paired with the line value stored with
// it.
constexpr int32_t VOL_120 = 1200;
constexpr int32_t VOL_220 = 2200;
constexpr int32_t VOL_LINE_120 = 2078;
constexpr int32_t VOL_LINE_220 = 3810;

void QueueGroupWrite()
{
    QueueWhenConnected(CMD_WRITE, SEL_NORMAL, gCurrentNormalGroup);
}

void QueueSystemWrite()
{
    QueueWhenConnected(CMD_WRITE, SEL_SYSTEM, 0);
}

void RefreshNormalAndSystem()
{
    DataQZFromNormalVarToPanel();
    DataQZFromSystemVarToPanel();
}

bool OutputOff()
{
    return gPowerInfo.outputOn == 0;
}

// The fixed-frequency pairs the 50/60 Hz button swaps; anything else falls back to 50 Hz.
int32_t Swap5060(int32_t freq)
{
    // Example: 1000 becomes 1200 and 1200 becomes 1000, while 650 becomes 500.
    static const int32_t kPairs[][2] = {{500, 600}, {1000, 1200}, {2000, 2400}};
    for (const auto& pair : kPairs) {
        if (freq == pair[0])
            return pair[1];
        if (freq == pair[1])
            return pair[0];
    }
    return 500;
}

int32_t NextPhaseMode(int32_t mode)
{
    // Cycles COMMON, U, V, W and back to COMMON; any other mode also goes to COMMON.
    switch (mode) {
    case OUT_MODE_COMMON:
        return OUT_MODE_QZ_U;
    case OUT_MODE_QZ_U:
        return OUT_MODE_QZ_V;
    case OUT_MODE_QZ_V:
        return OUT_MODE_QZ_W;
    default:
        return OUT_MODE_COMMON;
    }
}

// Returns the first adjustment point above Vol in the order low, ref, high. Example: with low
// 1000, ref 2200 and high 2400, a Vol of 1500 gives 2200, and a Vol of 2400 stays 2400.
int32_t StepUp(const NormalQZSet& s)
{
    for (int32_t point : {s.volAdjLow, s.volAdjRef, s.volAdjHigh})
        if (s.Vol < point)
            return point;
    return s.Vol;
}

// The mirror of StepUp, in the order high, ref, low. With the points above, a Vol of 1500 gives
// 1000.
int32_t StepDown(const NormalQZSet& s)
{
    for (int32_t point : {s.volAdjHigh, s.volAdjRef, s.volAdjLow})
        if (s.Vol > point)
            return point;
    return s.Vol;
}

// A press at the end of the range changes nothing, not even the panel.
void StepVoltage(int32_t (*step)(const NormalQZSet&))
{
    NormalQZSet* s = CurrentQZGroup();
    // Works only while the output is on, the reverse of the other group buttons.
    if (!s || gPowerInfo.outputOn == 0)
        return;
    const int32_t vol = step(*s);
    if (vol == s->Vol)
        return;
    s->Vol = vol;
    // The line value is derived from the new phase value so that the two stay together.
    s->VolLine = PhaseToLine(vol);
    DataQZFromNormalVarToPanel();
    // Queued as an online write of the current group, not a SEL_NORMAL write.
    QueueWhenConnected(CMD_WRITE, SEL_ONLINE, gCurrentNormalGroup);
}

}  // namespace

int BT_QZ_UVW_CALLBACK(int, int, int event, void*, int, int)
{
    NormalQZSet* s = CurrentQZGroup();
    if (event != EVENT_COMMIT || AlarmGuard(RefreshNormalAndSystem) || !OutputOff() || !s)
        return 0;
    s->OutMode = NextPhaseMode(s->OutMode);
    RefreshNormalAndSystem();
    QueueGroupWrite();
    return 0;
}

int BT_QZ_AUTO_HIGH_CALLBACK(int, int, int event, void*, int, int)
{
    NormalQZSet* s = CurrentQZGroup();
    if (event != EVENT_COMMIT || !OutputOff() || !s)
        return 0;
    // Any value other than 1 becomes 1, and 1 becomes 0.
    s->VolLevel = s->VolLevel != 1 ? 1 : 0;
    DataQZFromNormalVarToPanel();
    QueueGroupWrite();
    return 0;
}

int BT_QZ_50_60_CALLBACK(int, int, int event, void*, int, int)
{
    NormalQZSet* s = CurrentQZGroup();
    if (event != EVENT_COMMIT || !OutputOff() || !s)
        return 0;
    s->Freq = Swap5060(s->Freq);
    DataQZFromNormalVarToPanel();
    QueueGroupWrite();
    return 0;
}

int BT_QZ_M2_M4_CALLBACK(int, int, int event, void*, int, int)
{
    NormalQZSet* s = CurrentQZGroup();
    if (event != EVENT_COMMIT || AlarmGuard(DataQZFromNormalVarToPanel) || !OutputOff() || !s)
        return 0;
    // Example: 600 doubles to 1200 and then to 2400, and 2400 divides by 4 back to 600; 500 cycles
    // the same way through 1000 and 2000. Any other frequency returns with no repaint and no
    // write.
    if (s->Freq == 500 || s->Freq == 600 || s->Freq == 1000 || s->Freq == 1200)
        s->Freq *= 2;
    else if (s->Freq == 2000 || s->Freq == 2400)
        s->Freq /= 4;
    else
        return 0;
    DataQZFromNormalVarToPanel();
    QueueGroupWrite();
    return 0;
}

int BT_QZ_120_220_CALLBACK(int, int, int event, void*, int, int)
{
    NormalQZSet* s = CurrentQZGroup();
    if (event != EVENT_COMMIT || AlarmGuard(DataQZFromNormalVarToPanel) || !OutputOff() || !s)
        return 0;
    // Only exactly VOL_120 goes to 220; any other voltage, 220 or a knob-set value, becomes 120.
    const bool to220 = s->Vol == VOL_120;
    s->Vol = to220 ? VOL_220 : VOL_120;
    s->VolLine = to220 ? VOL_LINE_220 : VOL_LINE_120;
    DataQZFromNormalVarToPanel();
    QueueGroupWrite();
    return 0;
}

int BT_QZ_UUP_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || AlarmGuard(RefreshNormalAndSystem) || RiseGuard())
        return 0;
    StepVoltage(StepUp);
    return 0;
}

int BT_QZ_UDOWN_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || AlarmGuard(DataQZFromNormalVarToPanel) || RiseGuard())
        return 0;
    StepVoltage(StepDown);
    return 0;
}

int BT_QZ_PL_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || AlarmGuard(RefreshNormalAndSystem))
        return 0;
    const NormalQZSet* s = CurrentQZGroup();
    // The line/phase display toggles only in common output mode. In any other mode the system
    // settings are still repainted and written unchanged.
    if (s && s->OutMode == OUT_MODE_COMMON)
        gSystemSet.UDisMode = gSystemSet.UDisMode == U_DIS_MODE_LINE ? U_DIS_MODE_PHASE : U_DIS_MODE_LINE;
    DataQZFromSystemVarToPanel();
    DataQZFromNormalVarToPanel();
    QueueSystemWrite();
    return 0;
}

int RING_GROUP_QZ_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED || AlarmGuard(RefreshNormalAndSystem) || !OutputOff())
        return 0;
    int group = 0;
    // The ring is read from the page of the current language. A failed read or a group outside
    // 0..QZ_NORMAL_GROUPS-1 keeps gCurrentNormalGroup, yet the repaint and the write still run.
    if (GetCtrlVal(PageOfLanguage(kQZNormalPages), TAB_QZ_NORMAL_RING_GROUP, &group) >= 0 && group >= 0 &&
        group < QZ_NORMAL_GROUPS)
        gCurrentNormalGroup = group;
    RefreshNormalAndSystem();
    QueueGroupWrite();
    return 0;
}

int QZ_NORMAL_SET_CHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED)
        return 0;
    // Taken with no alarm or output check, unlike the system page.
    DataQZFromPanelToNormalVar();
    QueueGroupWrite();
    return 0;
}

int QZ_SYSTEM_SET_CHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED || AlarmGuard(DataQZFromSystemVarToPanel) || !OutputOff())
        return 0;
    // Read into the variables and then painted back, so the panel shows the values as the
    // variables hold them.
    DataQZFromPanelToSystemVar();
    DataQZFromSystemVarToPanel();
    QueueSystemWrite();
    return 0;
}

int NUM_KNOB_VOL_U_CALLBACK(int, int, int event, void*, int, int)
{
    // A knob edit only updates the variables and queues no write.
    if (event != EVENT_VAL_CHANGED || !IsQZModel())
        return 0;
    DataQZFromPanelToNormalVar();
    return 0;
}

int NUM_KNOB_FREQ_U_CALLBACK(int, int, int event, void*, int, int)
{
    NormalQZSet* s = CurrentQZGroup();
    if (event != EVENT_VAL_CHANGED || !IsQZModel() || !s)
        return 0;
    // A fixed frequency is left by the knob at its top, not read back through the wider window.
    if (s->Freq > QZ_KNOB_FREQ_MAX)
        s->Freq = QZ_KNOB_FREQ_MAX;
    else
        DataQZFromPanelToNormalVar();
    // Repainted in both branches, so the knob shows either the clamped value, for example 1000
    // becoming 650, or the value just read.
    DataQZFromNormalVarToPanel();
    return 0;
}
