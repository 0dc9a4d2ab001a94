// The List page: the List program of models 20, 21 and 22 (one level per phase and step), edited one step at a time,
// shown, saved, loaded and sent. Its work is the one it shares with the Ramp page (ListRampPage).
#pragma once

#include <cstdint>

void DataZJFromPanelToListVar();
void DataZJFromPanelToListListVar();
void DataZJFromListVarToPanel();
void ListPanelInit();
void MenuListSaveLoadDimmed(int32_t dim);
void MenuListSetWaveMode(int32_t singlePhase, int32_t running, int32_t mode);
void SetListMeasureDisplayGraph();
void SetListMeasureDisplayText();

void LIST_MENU_ITEM_CALLBACK(int menuBar, int menuItem, void* callbackData, int panel);
int LIST_SETCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
int LIST_SETMODE_CHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                 int eventData2);
int LISTLIST_SETCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                int eventData2);
int LISTNO_NUM_STEP_CHOOSE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                    int eventData2);
int BT_LISTSET_ANGLE_STANDARD_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                       int eventData2);
int LIST_RING_MEA_R1_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int LIST_RING_MEA_R2_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int LIST_RING_MEA_R3_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int LIST_RING_MEA_R4_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
