// The callbacks of the QZ front panel of the main window (models 16 and 17): its buttons, the group
// ring of the QZ normal page, the step numerics, the QZ system page and the QZ knobs.
#pragma once

#define QZ_CALLBACK(name)                                                                                    \
    int name(int panel, int control, int event, void* callbackData, int eventData1, int eventData2)

QZ_CALLBACK(BT_QZ_UVW_CALLBACK);
QZ_CALLBACK(BT_QZ_AUTO_HIGH_CALLBACK);
QZ_CALLBACK(BT_QZ_50_60_CALLBACK);
QZ_CALLBACK(BT_QZ_M2_M4_CALLBACK);
QZ_CALLBACK(BT_QZ_120_220_CALLBACK);
QZ_CALLBACK(BT_QZ_UUP_CALLBACK);
QZ_CALLBACK(BT_QZ_UDOWN_CALLBACK);
QZ_CALLBACK(BT_QZ_PL_CALLBACK);
QZ_CALLBACK(RING_GROUP_QZ_CALLBACK);
QZ_CALLBACK(QZ_NORMAL_SET_CHANGE_CALLBACK);
QZ_CALLBACK(QZ_SYSTEM_SET_CHANGE_CALLBACK);
QZ_CALLBACK(NUM_KNOB_VOL_U_CALLBACK);
QZ_CALLBACK(NUM_KNOB_FREQ_U_CALLBACK);

#undef QZ_CALLBACK
