// The connect button of every panel and the buttons of the communication-settings pop-up.
#pragma once

int BT_COMM_CONNECT_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int BT_COMMSET_OK_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int BT_COMMSET_CANCEL_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                               int eventData2);
int COMM_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
