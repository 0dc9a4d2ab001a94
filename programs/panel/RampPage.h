// The Ramp page: the Ramp program of models 20, 21 and 22 (a start and a stop level per phase and step), edited one step at a time,
// shown, saved, loaded and sent. Its work is the one it shares with the List page (ListRampPage).
#pragma once

#include <cstdint>

void DataZJFromPanelToRampVar();
void DataZJFromPanelToRampRampVar();
void DataZJFromRampVarToPanel();
void RampPanelInit();
void MenuRampSaveLoadDimmed(int32_t dim);
void MenuRampSetWaveMode(int32_t singlePhase, int32_t running, int32_t mode);
void SetRampMeasureDisplayGraph();
void SetRampMeasureDisplayText();

void RAMP_MENU_ITEM_CALLBACK(int menuBar, int menuItem, void* callbackData, int panel);
int RAMP_SETCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
int RAMP_SETMODE_CHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                 int eventData2);
int RAMPRAMP_SETCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                int eventData2);
int RAMPNO_NUM_STEP_CHOOSE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                    int eventData2);
int BT_RAMPSET_ANGLE_STANDARD_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                       int eventData2);
int RAMP_RING_MEA_R1_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int RAMP_RING_MEA_R2_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int RAMP_RING_MEA_R3_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int RAMP_RING_MEA_R4_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
