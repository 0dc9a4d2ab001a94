// The main window's menu bar.
#pragma once

// Runs the table action whose id equals menuItem.
void MAIN_MENU_ITEM_CALLBACK(int menuBar, int menuItem, void* callbackData, int panel);
int BT_ABOUT_OK_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                         int eventData2);
// Hides the About panel on EVENT_CLOSE.
int ABOUTPANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
