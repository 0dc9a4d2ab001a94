#pragma once

// Switching the display to a given size for the life of the program. Only an X11 display with the
// RandR extension can be switched; elsewhere (Wayland, offscreen) nothing can.

// 1 when the display can be switched to width x height.
int ScreenModeCanSwitch(int width, int height);
// Switches to width x height at the current refresh rate; negative on failure.
int ScreenModeSwitch(int width, int height);
// Puts back the mode in force before the switch; nothing when there was none.
void ScreenModeRestore();
