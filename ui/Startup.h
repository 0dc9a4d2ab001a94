// Start-up in its fixed order, then the user-interface loop: the whole life of the program.
#pragma once

// 0 after the loop has ended, -1 when start-up stops (a second copy, a panel that fails to load).
int QorxPowerControlSoftMain(int& argc, char** argv);

// 1 from the end of start-up until the first tick begins the silent start-up connect, so that it
// starts from a running loop.
extern int gStartupConnectDue;
// The start-up connect, once the main window is painted: nothing is reported when the port does
// not open.
void StartupConnect();
