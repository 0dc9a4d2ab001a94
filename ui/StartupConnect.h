// The silent connect that start-up leaves to the first tick, so that it starts from a running loop.
#pragma once

// 1 from the end of start-up until the first tick begins the start-up connect.
extern int gStartupConnectDue;
// The start-up connect, once the main window is painted: nothing is reported when the port does
// not open.
void StartupConnect();
