// The one way out of the program: the main window's close box, the File menu's exit item, and the
// SIGTERM, SIGINT or SIGHUP of a logout, a Ctrl+C or a closed terminal; and the display going away.
#pragma once

// The single-instance lock held while the program runs.
extern int gSingleInstanceHandle;

int MAIN_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
void ExitMainPanel();

// A run begins with its exit not begun, also where an earlier run of the same process has left (the
// tests run the program's main, and the tick, several times over).
void ExitPathReset();

// From now on the display going away ends the program as ExitMainPanel does, with status 1: the
// settings saved once they are the operator's (ExitSavesFromNow), before only the database work
// stopped.
void ExitOnDisplayLossFromNow();
void ExitSavesFromNow();

// From the moment the exit path begins: a tick that the loop still delivers (one already due when the
// exit came) connects nothing, sends nothing, stores nothing and writes nothing.
bool ExitBegun();
