/*
 * Callbacks for the ZJ normal settings, on-line knobs, phase switches, standard angles, system
 * settings and group ring. Each one ignores any event other than its own and anything stopped by
 * AlarmGuard. It then reads the panel into the records and redraws the panel from them. It queues
 * a write through QueueWhenConnected, some only when the panel value was taken. The system
 * settings and the group ring do nothing while the output is on.
 */
#include "ui/NormalSetCallbacks.h"

#include "QorxPowerControlSoftIds.h"
#include "common/Display.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/CallbackRules.h"
#include "ui/PanelHandles.h"

namespace {

// Highest QZ frequency the knob can set (0.1 Hz); above it stand the fixed 100, 120, 200, 240 Hz.
constexpr int32_t QZ_KNOB_FREQ_MAX = 650;

void QueueGroupWrite()
{
    // Writes the whole current group with SEL_NORMAL.
    QueueWhenConnected(CMD_WRITE, SEL_NORMAL, gCurrentNormalGroup);
}

// A running output takes the new values on-line; a stopped one gets the whole group.
void QueueChangeWrite()
{
    QueueWhenConnected(CMD_WRITE, gPowerInfo.outputOn == 1 ? SEL_ONLINE : SEL_NORMAL, gCurrentNormalGroup);
}

void RefreshSystemThenNormal()
{
    DataZJFromSystemVarToPanel();
    DataZJFromNormalVarToPanel();
}

// A fixed frequency above the knob's range stays in force while the output runs.
void QZOnlineRead()
{
    // Checks the index before it is used on gNormalQZSet.
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= QZ_NORMAL_GROUPS)
        return;
    NormalQZSet& group = gNormalQZSet[gCurrentNormalGroup];
    // Freq is kept before the panel read overwrites it. Take a fixed 1000 (100 Hz in 0.1 Hz
    // units): it is above 650, so while the output runs it is put back.
    const int32_t freq = group.Freq;
    DisplayCall(&DisplayOps::DataQZFromPanelToNormalVar);
    if (freq > QZ_KNOB_FREQ_MAX && gPowerInfo.outputOn == 1)
        group.Freq = freq;
}

}  // namespace

int ZJ_NORMAL_CHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED || AlarmGuard(DataZJFromNormalVarToPanel))
        return 0;
    // A nonzero result means the panel value was accepted. The panel is redrawn from the records
    // in either case, so a refused value is replaced by the stored one.
    const int32_t taken = DataZJFromPanelToNormalVar();
    DataZJFromNormalVarToPanel();
    if (taken)
        QueueGroupWrite();
    return 0;
}

int ZJ_NORMAL_ONLINE_CHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED || AlarmGuard(RefreshNormalOfFamily) || RiseGuard())
        return 0;
    // The QZ branch always queues the write. The ZJ branch queues it only when the panel value was
    // taken.
    if (IsQZModel()) {
        QZOnlineRead();
        DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
    } else {
        const int32_t taken = DataZJFromPanelToNormalVar();
        DataZJFromNormalVarToPanel();
        if (!taken)
            return 0;
    }
    QueueChangeWrite();
    return 0;
}

int LED_OUTPUT_SEPA_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED || AlarmGuard(DataZJFromNormalVarToPanel) || RiseGuard())
        return 0;
    const int32_t taken = DataZJFromPanelToNormalVar();
    DataZJFromNormalVarToPanel();
    if (taken)
        QueueChangeWrite();
    return 0;
}

int BT_NORSET_ANGLE_STANDARD_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || AlarmGuard(nullptr))
        return 0;
    // The angles are set in the records with no panel read, so the whole group is written every
    // time.
    DataZJSetAngleStandard();
    DataZJFromNormalVarToPanel();
    QueueGroupWrite();
    return 0;
}

int ZJ_SYSTEM_SET_CHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED || AlarmGuard(RefreshSystemThenNormal) || gPowerInfo.outputOn != 0)
        return 0;
    DataZJFromPanelToSystemVar();
    // The knobs follow the phase or line display.
    RefreshSystemThenNormal();
    // The system block is written with parameter 0.
    QueueWhenConnected(CMD_WRITE, SEL_SYSTEM, 0);
    return 0;
}

int RING_ZJ_GROUP_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED || AlarmGuard(DataZJFromNormalVarToPanel) || gPowerInfo.outputOn != 0)
        return 0;
    // gCurrentNormalGroup changes only if the read succeeds and gives 0..ZJ_NORMAL_GROUPS-1.
    // Otherwise the redraw and write use the group already current. The ring is read from the
    // English tab or the other tab, depending on the language.
    int group = 0;
    const int page = gPowerInfo.Language == LANGUAGE_ENGLISH ? gTabNormalESet : gTabNormalSet;
    if (GetCtrlVal(page, TAB_NORMAL_RING_GROUP, &group) >= 0 && group >= 0 && group < ZJ_NORMAL_GROUPS)
        gCurrentNormalGroup = group;
    DataZJFromNormalVarToPanel();
    QueueGroupWrite();
    return 0;
}
