#include "settings/panel/GroupPopups.h"

#include "QZGroupPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "ZJGroupPanelIds.h"
#include "common/Display.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/BehindPopup.h"
#include "ui/CallbackRules.h"
#include "ui/PanelHandles.h"
#include "ui/Pages.h"

const int QZGroupRadioCtrls[QZ_NORMAL_GROUPS] = {
    QZ_G_PANEL_RB_GROUP_0, QZ_G_PANEL_RB_GROUP_1, QZ_G_PANEL_RB_GROUP_2, QZ_G_PANEL_RB_GROUP_3,
    QZ_G_PANEL_RB_GROUP_4, QZ_G_PANEL_RB_GROUP_5, QZ_G_PANEL_RB_GROUP_6,
};
const int ZJGroupRadioCtrls[ZJ_NORMAL_GROUPS] = {
    ZJ_G_PANEL_RB_GROUP_0, ZJ_G_PANEL_RB_GROUP_1, ZJ_G_PANEL_RB_GROUP_2, ZJ_G_PANEL_RB_GROUP_3,
    ZJ_G_PANEL_RB_GROUP_4, ZJ_G_PANEL_RB_GROUP_5, ZJ_G_PANEL_RB_GROUP_6, ZJ_G_PANEL_RB_GROUP_7,
    ZJ_G_PANEL_RB_GROUP_8, ZJ_G_PANEL_RB_GROUP_9,
};

namespace {

// What tells the two pop-ups apart.
struct GroupPopup {
    const int* panel;
    const int* radios;
    int32_t groups;
    int32_t* marked;
    // The group ring of the normal page, on its Chinese and English copies.
    const int* ringPages[2];
    int ring;
    void (*showNormal)();
    void (*exit)();
};

void DataQZFromNormalVarToPanel()
{
    DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
}

const GroupPopup kQZ{
    .panel = &gQZGroupPanel,
    .radios = QZGroupRadioCtrls,
    .groups = QZ_NORMAL_GROUPS,
    .marked = &gChooseQZGroup,
    .ringPages = {&gTabQZNormalSet, &gTabQZNormalESet},
    .ring = TAB_QZ_NORMAL_RING_GROUP,
    .showNormal = DataQZFromNormalVarToPanel,
    .exit = ExitQZGroupToNormalPanel,
};

const GroupPopup kZJ{
    .panel = &gZJGroupPanel,
    .radios = ZJGroupRadioCtrls,
    .groups = ZJ_NORMAL_GROUPS,
    .marked = &gChooseZJGroup,
    .ringPages = {&gTabNormalSet, &gTabNormalESet},
    .ring = TAB_NORMAL_RING_GROUP,
    .showNormal = DataZJFromNormalVarToPanel,
    .exit = ExitZJGroupToNormalPanel,
};

void Choose(const GroupPopup& p, int32_t g)
{
    *p.marked = g;
    for (int32_t i = 0; i < p.groups; i++)
        SetCtrlVal(*p.panel, p.radios[i], i == g ? 1 : 0);
}

// The button that fired marks its group; a control outside the table keeps the mark, redrawn.
void MarkFromButton(const GroupPopup& p, int control)
{
    int32_t g = *p.marked;
    for (int32_t i = 0; i < p.groups; i++)
        if (p.radios[i] == control)
            g = i;
    Choose(p, g);
}

// What the tick may change while the pop-up is open, noted when it opened.
PopupWatch gGroupPopupWatch{};

// The pop-up shows the groups as they were when it opened: a link opened, lost or reopened since,
// or a read under way or landed meanwhile, leaves its choice stale, and an output come on must not
// take a whole group.
// The pop-up closes with the operator told, and opens again on what is now.
bool RefusedBehindGroupPopup(const GroupPopup& p)
{
    const uint32_t changed =
        ChangedBehindPopup(gGroupPopupWatch, RECHECK_OUTPUT | RECHECK_LINK | RECHECK_READ);
    if (changed == 0)
        return false;
    p.exit();
    TellNotDoneBehindPopup(changed, OUTCOME_GROUP_NOT_CHANGED);
    return true;
}

void Confirm(const GroupPopup& p)
{
    if (AlarmGuard(nullptr) || RefusedBehindGroupPopup(p))
        return;
    const int32_t g = *p.marked;
    if (g < 0 || g >= p.groups)
        return;
    gCurrentNormalGroup = g;
    for (const int* page : p.ringPages)
        SetCtrlVal(*page, p.ring, static_cast<int>(g));
    p.exit();
    p.showNormal();
    QueueWhenConnected(CMD_WRITE, SEL_NORMAL, gCurrentNormalGroup);
}

int OnCommit(int event, void (*action)())
{
    if (event == EVENT_COMMIT)
        action();
    return 0;
}

}  // namespace

void ChooseQZGroup(int32_t g)
{
    Choose(kQZ, g);
}

void ChooseZJGroup(int32_t g)
{
    Choose(kZJ, g);
}

void ExitQZGroupToNormalPanel()
{
    ReturnToMainPanel(gQZGroupPanel);
}

void ExitZJGroupToNormalPanel()
{
    ReturnToMainPanel(gZJGroupPanel);
}

int BT_GROUP_CHOOSE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || AlarmGuard(nullptr))
        return 0;
    gGroupPopupWatch = WatchBehindPopup();
    if (IsQZModel()) {
        PanelAllLanguageSet(PAGE_QZ_GROUP);
        DisplayCall(&DisplayOps::DataQZFromNormalVarToGroupPanel);
        ChooseQZGroup(gCurrentNormalGroup);
        DisplayQZGroupPanel();
    } else {
        PanelAllLanguageSet(PAGE_ZJ_GROUP);
        DataZJFromNormalVarToGroupPanel();
        ChooseZJGroup(gCurrentNormalGroup);
        DisplayZJGroupPanel();
    }
    return 0;
}

int RB_QZ_GROUP_CHOOSE_CALL(int, int control, int event, void*, int, int)
{
    if (event == EVENT_COMMIT)
        MarkFromButton(kQZ, control);
    return 0;
}

int RB_GROUP_CHOOSE_CALL(int, int control, int event, void*, int, int)
{
    if (event == EVENT_COMMIT)
        MarkFromButton(kZJ, control);
    return 0;
}

int BT_QZ_GROUP_OK_CALL(int, int, int event, void*, int, int)
{
    return OnCommit(event, [] { Confirm(kQZ); });
}

int BT_ZJ_GROUP_OK_CALL(int, int, int event, void*, int, int)
{
    return OnCommit(event, [] { Confirm(kZJ); });
}

int BT_QZ_GROUP_CANCEL_CALLBACK(int, int, int event, void*, int, int)
{
    return OnCommit(event, ExitQZGroupToNormalPanel);
}

int BT_ZJ_GROUP_CANCEL_CALLBACK(int, int, int event, void*, int, int)
{
    return OnCommit(event, ExitZJGroupToNormalPanel);
}

int QZ_G_PANEL_CALLBACK(int, int event, void*, int, int)
{
    if (event == EVENT_CLOSE)
        ExitQZGroupToNormalPanel();
    return 0;
}

int ZJ_G_PANEL_CALLBACK(int, int event, void*, int, int)
{
    if (event == EVENT_CLOSE)
        ExitZJGroupToNormalPanel();
    return 0;
}
