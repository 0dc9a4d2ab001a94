// The one way out of the program: the main window's close box, the File menu's exit item, and the
// SIGTERM or SIGINT of a logout or a Ctrl+C.
#pragma once

// The single-instance lock held while the program runs.
extern int gSingleInstanceHandle;

int MAIN_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
void ExitMainPanel();
