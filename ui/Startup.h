// Start-up in its fixed order, then the user-interface loop: the whole life of the program.
#pragma once

// 0 after the loop has ended, -1 when start-up stops (a second copy, a panel that fails to load).
int QorxPowerControlSoftMain(int& argc, char** argv);
