// The Cross page: the Cross program of model 22 edited, shown, preset, saved, loaded and sent.
#pragma once

#include <cstdint>

// Checks the Cross program, shows the DC controls only for models with a DC output, and draws the
// graph when gCommInfo.crossDone is set.
void CrossPanelInit();
void DataZJFromPanelToCrossListVar();
void DataZJFromPanelToCrossVar();
// Copies the records to the panel; it also raises StopNo to StartNo and arms the graph redraw.
void DataZJFromCrossVarToPanel();
// Dims or undims the four save and load items together.
void MenuCrossSaveLoadDimmed(int32_t dim);
void MenuCrossSetWaveMode(int32_t dim, int32_t mode);

// Handles the display-mode, file, help and exit items.
void CROSS_MENU_ITEM_CALLBACK(int menuBar, int menuItem, void* callbackData, int panel);
int CROSS_SETOVERCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                 int eventData2);
// Changes only the step shown and queues no write.
int CROSSNO_NUM_STEP_CHOOSE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                     int eventData2);
int CROSS_SETCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int BT_CORSS_STANDARD_GER_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                   int eventData2);
int BT_CORSS_STANDARD_USA_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                   int eventData2);
int BT_CORSS_STANDARD_ENG_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                   int eventData2);
int BT_CORSS_STANDARD_CHI_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                   int eventData2);
