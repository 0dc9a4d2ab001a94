// The THD page: the ten harmonic waveform groups of models 20, 21 and 22 edited, shown, saved,
// loaded and sent.
#pragma once

#include <cstdint>

void THDPanelInit();
// Writes the current group into both tables. The graph is redrawn only when waveValid is 0.
void DataZJFromTHDVarToPanel();
// Reads the current language's table into the current group, rounded to whole tenths.
void DataZJFromPanelToTHDVar();
// Recomputes the wave when waveValid is 0, then plots it divided by its RMS.
void DrawTHDPanelGraph();
// The button is enabled only when CheckTHDNeedToDownload returns 1.
void CheckAndSetTHDDownloadButton();
void MenuTHDSaveLoadDimmed(int32_t dim);

void THD_MENU_ITEM_CALLBACK(int menuBar, int menuItem, void* callbackData, int panel);
int NUM_THD_GROUP_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int THD_SETCHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int BT_THD_CLEAR_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                          int eventData2);
int BT_THD_DOWNLOAD_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
