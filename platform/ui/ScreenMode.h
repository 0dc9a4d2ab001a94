#pragma once

// Switching the display to a given size for the life of the program. Only an X11 display with the
// RandR extension can be switched; elsewhere (Wayland, offscreen) nothing can.
#include <functional>
#include <utility>
#include <vector>

// The size of the display now; negative when there is none.
int ScreenModeCurrentSize(int* width, int* height);
// Switches to width x height at the current refresh rate; negative on failure, also when the display
// has no such mode.
int ScreenModeSwitch(int width, int height);
// Puts back the mode in force before the switch; nothing when there was none.
void ScreenModeRestore();

// A stand-in for the display, for tests: its size now, the sizes (width, height) it offers and its
// switch (negative on failure). An empty one brings back the real display.
struct ScreenModeDisplay {
    std::function<std::pair<int, int>()> current;
    std::function<std::vector<std::pair<int, int>>()> sizes;
    std::function<int(int width, int height)> switchTo;
};
void ScreenModeUseDisplay(ScreenModeDisplay display);
