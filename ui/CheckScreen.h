#pragma once

// Below 1024x768 asks, once the main window is painted, whether to switch the display to that size
// until the program ends; a display that has no such mode is said to stay as it is.
void CheckScreen();
