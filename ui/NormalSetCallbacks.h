// The callbacks of the ZJ-family settings on the main panel: the normal settings, the on-line knobs
// and wave rings (which serve the QZ models too), the phase switches, the standard angles, the
// system settings and the group ring.
#pragma once

int ZJ_NORMAL_CHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int ZJ_NORMAL_ONLINE_CHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                     int eventData2);
int LED_OUTPUT_SEPA_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int BT_NORSET_ANGLE_STANDARD_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                      int eventData2);
int ZJ_SYSTEM_SET_CHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                  int eventData2);
int RING_ZJ_GROUP_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
