// The Step page: the Step program of models 20, 21 and 22 edited, shown, saved, loaded and sent.
#pragma once

#include <cstdint>

// The tab pages into the record; 0 when the change was refused behind the output-line notice.
int32_t DataZJFromPanelToStepOverVar();
void DataZJFromPanelToStepVar();
void DataZJFromStepVarToPanel();
void StepPanelInit();
void MenuStepSaveLoadDimmed(int32_t dim);
void MenuStepSetWaveMode(int32_t dim, int32_t mode);

void STEP_MENU_ITEM_CALLBACK(int menuBar, int menuItem, void* callbackData, int panel);
int STEP_SETOVERCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                int eventData2);
int STEP_SETCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
int BT_STEPSET_ANGLE_STANDARD_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                       int eventData2);
