// The two group-choosing pop-ups, QZ (7 groups) and ZJ (10 groups): every stored normal group side
// by side, one radio button each; OK puts the marked group in force, Cancel and the close box leave
// it as it was. The group-choose button of the normal page opens them.
#pragma once

#include <cstdint>

#include "common/Codes.h"

// The radio button of each group, in group order.
extern const int QZGroupRadioCtrls[QZ_NORMAL_GROUPS];
extern const int ZJGroupRadioCtrls[ZJ_NORMAL_GROUPS];

// Marks group g: its button on, every other off. A g outside the family's groups marks none.
void ChooseQZGroup(int32_t g);
void ChooseZJGroup(int32_t g);

// Removes the pop-up and shows the main window again.
void ExitQZGroupToNormalPanel();
void ExitZJGroupToNormalPanel();

int BT_GROUP_CHOOSE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int RB_QZ_GROUP_CHOOSE_CALL(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
int RB_GROUP_CHOOSE_CALL(int panel, int control, int event, void* callbackData, int eventData1,
                         int eventData2);
int BT_QZ_GROUP_OK_CALL(int panel, int control, int event, void* callbackData, int eventData1,
                        int eventData2);
int BT_ZJ_GROUP_OK_CALL(int panel, int control, int event, void* callbackData, int eventData1,
                        int eventData2);
int BT_QZ_GROUP_CANCEL_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                int eventData2);
int BT_ZJ_GROUP_CANCEL_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                int eventData2);
int QZ_G_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
int ZJ_G_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
